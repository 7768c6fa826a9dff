// How a gift-box entry is stored: the key "<code>_<two-digit type>_<name>" holds the amount "%06d".
#include "State/GiftData.h"

#include <fmt/printf.h>
#include <utf8.h>

#include <algorithm>
#include <cstddef>

namespace {

// Where the type and the name begin, counted in bytes from the end of the code.
constexpr std::size_t kTypeAfterCode = 1;
constexpr std::size_t kTypeLength = 2;
constexpr std::size_t kNameAfterCode = kTypeAfterCode + kTypeLength + 1;
constexpr std::size_t kAmountLength = 6;

bool isDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int numberOf(std::string_view digits) {
    int number = 0;
    for (char digit : digits) {
        number = number * 10 + (digit - '0');
    }
    return number;
}

// The bytes that the code at the start of a key takes, or nothing when the key is not that long or not UTF-8.
std::optional<std::size_t> codeBytes(std::string_view key) {
    if (!utf8::is_valid(key.begin(), key.end()))
        return std::nullopt;
    auto end = key.begin();
    for (std::size_t character = 0; character < GiftData::kCodeCharacters; ++character) {
        if (end == key.end())
            return std::nullopt;
        utf8::unchecked::next(end);
    }
    return static_cast<std::size_t>(end - key.begin());
}

} // namespace

bool GiftData::isCode(std::string_view text) {
    return utf8::is_valid(text.begin(), text.end()) &&
           static_cast<std::size_t>(utf8::distance(text.begin(), text.end())) == kCodeCharacters;
}

std::optional<GiftData> GiftData::fromBoxEntry(std::string_view key, std::string_view value) {
    const std::optional<std::size_t> code = codeBytes(key);
    if (!code)
        return std::nullopt;
    const std::size_t typeAt = *code + kTypeAfterCode;
    const std::size_t nameAt = *code + kNameAfterCode;
    if (key.size() < nameAt || key[typeAt - 1] != '_' || key[nameAt - 1] != '_' ||
        !isDigits(key.substr(typeAt, kTypeLength)) || value.size() < kAmountLength ||
        !isDigits(value.substr(0, kAmountLength))) {
        return std::nullopt;
    }
    GiftData gift;
    gift.code = std::string(key.substr(0, *code));
    gift.type = numberOf(key.substr(typeAt, kTypeLength));
    gift.name = std::string(key.substr(nameAt));
    gift.amount = numberOf(value.substr(0, kAmountLength));
    return gift;
}

std::string GiftData::boxKey() const {
    return fmt::sprintf("%s_%02d_%s", code, type, name);
}

std::string GiftData::boxValue() const {
    return fmt::sprintf("%06d", std::clamp(amount, 0, kMaxAmount));
}

std::string GiftData::claimKey() const {
    return fmt::sprintf("%s_%02d_%06d", code, type, std::clamp(amount, 0, kMaxAmount));
}
