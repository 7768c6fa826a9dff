// A player's game id: six characters of 1-9 and A-Z, easy to read out to support.
// A guest name is a fixed word followed by six such characters.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kGameIdLength = 6;

std::string randomGameId();
bool isGameId(std::string_view text);

std::string randomGuestName();
bool isGuestName(std::string_view name);
