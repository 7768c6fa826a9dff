#include "Online/GameId.h"

#include <algorithm>

namespace {

// Each character is drawn as a code from '1' to '9' and then on into the capitals, skipping the punctuation
// between them, so that 0 and O can never be confused.
constexpr int kFirstCode = '1';
constexpr int kLastCode = '9' + 26;
constexpr int kCapitalsShift = 'A' - ('9' + 1);

char randomIdCharacter(engine::Random& random) {
    const int code = random.integer(kFirstCode, kLastCode);
    return static_cast<char>(code > '9' ? code + kCapitalsShift : code);
}

bool isIdCharacter(char c) {
    return (c >= '1' && c <= '9') || (c >= 'A' && c <= 'Z');
}

} // namespace

std::string randomGameId(engine::Random& random) {
    std::string id;
    for (std::size_t i = 0; i < kGameIdLength; ++i)
        id += randomIdCharacter(random);
    return id;
}

bool isGameId(std::string_view text) {
    return text.size() == kGameIdLength && std::ranges::all_of(text, isIdCharacter);
}

std::string randomGuestName(engine::Random& random) {
    return std::string(kGuestNamePrefix) + randomGameId(random);
}

bool isGuestName(std::string_view name) {
    return name.size() == kGuestNamePrefix.size() + kGameIdLength && name.starts_with(kGuestNamePrefix);
}
