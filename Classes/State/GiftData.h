// One entry of the player's gift box: an amount of one currency, under the code and name of the gift it came with.
// It knows how it is stored, so that the box is written, read and emptied under the same key.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace GiftType {
enum : int { Jewel = 1, Force = 2, Gold = 3 };
}

struct GiftData {
    static constexpr int kMaxAmount = 999'999; // six digits are stored
    static constexpr std::size_t kCodeCharacters = 4;

    std::string code;
    std::string name;
    int type = 0; // a GiftType, unless an operator made up another
    int amount = 0;

    /// Whether the entry is of a kind this game pays.
    bool hasKnownType() const { return type >= GiftType::Jewel && type <= GiftType::Gold; }

    /// Whether `text` can be a gift's code: four characters, in whatever script they are written.
    static bool isCode(std::string_view text);

    /// The entry stored under `key` with `value`, or nothing when either is malformed.
    static std::optional<GiftData> fromBoxEntry(std::string_view key, std::string_view value);

    /// The entry's key and value under G/S.
    std::string boxKey() const;
    std::string boxValue() const;

    /// The key under G/G that records when the entry was taken.
    std::string claimKey() const;

    bool operator==(const GiftData&) const = default;
};
