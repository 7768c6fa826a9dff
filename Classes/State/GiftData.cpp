// How a gift-box entry is stored: the key "<code>_<two-digit type>_<name>" holds the amount "%06d".
#include "State/GiftData.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cstddef>

namespace {

constexpr std::size_t kCodeLength = 4;
constexpr std::size_t kTypeAt = kCodeLength + 1;
constexpr std::size_t kTypeLength = 2;
constexpr std::size_t kNameAt = kTypeAt + kTypeLength + 1;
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

} // namespace

std::optional<GiftData> GiftData::fromBoxEntry(std::string_view key, std::string_view value) {
    if (key.size() < kNameAt || key[kCodeLength] != '_' || key[kNameAt - 1] != '_' ||
        !isDigits(key.substr(kTypeAt, kTypeLength)) || value.size() < kAmountLength ||
        !isDigits(value.substr(0, kAmountLength))) {
        return std::nullopt;
    }
    GiftData gift;
    gift.code = std::string(key.substr(0, kCodeLength));
    gift.type = numberOf(key.substr(kTypeAt, kTypeLength));
    gift.name = std::string(key.substr(kNameAt));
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
