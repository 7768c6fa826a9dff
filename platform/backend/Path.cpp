/*
 * Keys are checked, ordered, split and joined here without locale or shared state. Parsing and
 * building a path accept anything, so a bad key stays in the list until isValid applies isValidKey
 * to each part.
 */
#include "backend/Path.h"

#include <fmt/format.h>
#include <utf8.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace backend {
namespace {

// Taking the byte as unsigned lets the bytes of multi-byte UTF-8, 0x80 and up, pass the test
// against the space.
bool isForbiddenInKey(unsigned char byte) {
    constexpr std::string_view kPunctuation = "/.#$[]\x7f";
    return byte < ' ' || kPunctuation.find(static_cast<char>(byte)) != std::string_view::npos;
}

// Only an integer's plain spelling counts, so that "7" and "07" stay two keys with an order between them.
std::optional<std::int64_t> integerOf(std::string_view key) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    // "7a" parses as 7 but fails the comparison; a number beyond 64 bits gives an error, so both
    // sort as text.
    if (error != std::errc{} || std::to_string(value) != key)
        return std::nullopt;
    return value;
}

// U+0080 to U+009F, the second block of control characters, are C2 80 to C2 9F in UTF-8.
bool holdsWideControl(std::string_view key) {
    // Relies on isValidKey having checked the UTF-8 first: only then is C2 surely a lead byte,
    // followed by 80 to BF.
    for (auto lead = key.find('\xc2'); lead != std::string_view::npos && lead + 1 < key.size();
         lead = key.find('\xc2', lead + 1))
        if (static_cast<unsigned char>(key[lead + 1]) <= 0x9f)
            return true;
    return false;
}

} // namespace

bool isValidKey(std::string_view key) {
    return !key.empty() && key.size() <= kMaxKeyBytes && std::ranges::none_of(key, isForbiddenInKey) &&
           utf8::is_valid(key.begin(), key.end()) && !holdsWideControl(key);
}

// A strict order, false for equal keys: "9", "10", "07", "a".
bool keyPrecedes(std::string_view left, std::string_view right) {
    const auto leftInteger = integerOf(left);
    const auto rightInteger = integerOf(right);
    if (leftInteger && rightInteger)
        return *leftInteger < *rightInteger;
    if (leftInteger || rightInteger)
        return leftInteger.has_value();
    return left < right;
}

Path Path::parse(std::string_view text) {
    if (text.starts_with('/'))
        text.remove_prefix(1);
    Path path;
    if (text.empty())
        return path;
    for (auto slash = text.find('/'); slash != std::string_view::npos; slash = text.find('/')) {
        path.parts.emplace_back(text.substr(0, slash));
        text.remove_prefix(slash + 1);
    }
    // The rest counts even when empty: "a/" gives "a" and "", which isValid refuses.
    path.parts.emplace_back(text);
    return path;
}

Path Path::child(std::string key) const {
    Path path = *this;
    path.parts.push_back(std::move(key));
    return path;
}

std::string Path::key() const {
    return parts.empty() ? std::string() : parts.back();
}

std::string joinedKeys(const std::vector<std::string>& keys) {
    return fmt::format("{}", fmt::join(keys, "/"));
}

std::string Path::text() const {
    return joinedKeys(parts);
}

bool Path::isValid() const {
    return parts.size() <= kMaxPathKeys && std::ranges::all_of(parts, isValidKey);
}

bool Path::contains(const Path& other) const {
    // The size test must come first, as std::equal reads as many keys from the other path as this
    // one has.
    return parts.size() <= other.parts.size() && std::equal(parts.begin(), parts.end(), other.parts.begin());
}

} // namespace backend
