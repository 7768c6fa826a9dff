// A player's game id: six characters of 1-9 and A-Z, easy to read out to support.
// A guest name is a fixed word followed by six such characters, so every guest name is twelve bytes long.
#pragma once

#include "engine/Random.h"

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t kGameIdLength = 6;
inline constexpr std::string_view kGuestNamePrefix = "손님"; // six bytes

/// Six characters drawn one by one from 1-9 and A-Z.
std::string randomGameId(engine::Random& random);
bool isGameId(std::string_view text);

std::string randomGuestName(engine::Random& random);
bool isGuestName(std::string_view name);
