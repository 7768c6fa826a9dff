// The place of a node in the tree, as a list of keys from the root.
// A key is kept exactly as given, never split or dropped; the database refuses a path that holds a bad one.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

inline constexpr std::size_t kMaxKeyBytes = 768;
inline constexpr std::size_t kMaxPathKeys = 32;

// A key is 1 to 768 bytes of UTF-8 without / . # $ [ ] or control characters.
bool isValidKey(std::string_view key);

// The order of children: integer keys first, by value, then the others by their bytes.
bool keyPrecedes(std::string_view left, std::string_view right);

// Keys as one text: joined by slashes, the empty text for none. Path::parse splits it again.
std::string joinedKeys(const std::vector<std::string>& keys);

class Path {
public:
    // The root.
    Path() = default;
    Path(std::initializer_list<std::string> keys) : parts(keys) {}

    // Splits a text at its slashes; "" and "/" are the root. Not for a text that a player typed.
    static Path parse(std::string_view text);

    Path child(std::string key) const;
    const std::vector<std::string>& keys() const { return parts; }

    // The last key; empty for the root.
    std::string key() const;

    // The keys joined by slashes.
    std::string text() const;

    bool isValid() const;

    // Whether the other path is this one or lies below it.
    bool contains(const Path& other) const;

    bool operator==(const Path&) const = default;

private:
    std::vector<std::string> parts;
};

} // namespace backend
