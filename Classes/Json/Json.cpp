/*
 * Holds the value's storage rules: a field for each kind of payload, with type_ telling which one
 * counts. Both assignments go through takeValue, which replaces only the field that the new type
 * uses, so a value that changes type still carries its old payloads in the others. Const lookups
 * return references, and a miss refers to one shared null.
 */
#include "Json/Json.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

namespace json98 {
namespace {

const Json& sharedNull() {
    static const Json null;
    return null;
}

/// A null that may be written to without harm, because it is made anew for each caller.
Json& throwawayNull() {
    // One per thread, so threads do not write to the same null. Making the next one destroys the
    // last, so a reference from a miss holds only until the next miss on that thread.
    thread_local std::optional<Json> null;
    return null.emplace();
}

} // namespace

template <typename Source>
void Json::takeValue(Source&& source) {
    type_ = source.type_;
    switch (type_) {
    case Type::Null:
        break;
    case Type::Integer:
    case Type::Double:
        number_ = source.number_;
        break;
    case Type::Boolean:
        setBoolean(source.bool_value());
        break;
    case Type::String:
        text_ = std::forward<Source>(source).text_;
        break;
    // By way of a temporary, since the source may live inside the container that it replaces.
    case Type::Array:
        array_ = Array(std::forward<Source>(source).array_);
        break;
    case Type::Object:
        object_ = Object(std::forward<Source>(source).object_);
        break;
    }
}

Json::Json() = default;

Json::Json(std::nullptr_t) {}

Json::Json(int value) : number_(value), type_(Type::Integer) {}

Json::Json(double value) : number_(value), type_(Type::Double) {}

Json::Json(bool value) : type_(Type::Boolean) {
    setBoolean(value);
}

Json::Json(std::string value) : text_(std::move(value)), type_(Type::String) {}

// Without this overload a literal would become a boolean, since a pointer converts to bool ahead
// of std::string. A null pointer gives a null.
Json::Json(const char* value) : Json(value ? Json(std::string(value)) : Json()) {}

Json::Json(Array items) : array_(std::move(items)), type_(Type::Array) {}

Json::Json(Object members) : object_(std::move(members)), type_(Type::Object) {}

Json::Json(const Json& other) {
    takeValue(other);
}

// Being noexcept, it lets a growing vector move its elements; a copy would reset their flags.
Json::Json(Json&& other) noexcept = default;

Json& Json::operator=(const Json& other) {
    // Copied first, since the source may be a container that holds this value.
    takeValue(Json(other));
    return *this;
}

Json& Json::operator=(Json&& other) noexcept {
    // The flags are read before takeValue, because replacing a container can destroy a source that
    // lives inside it.
    if (other.parseResult_) {
        valid_ = other.valid_;
        parseResult_ = true;
    }
    if (this != &other)
        takeValue(std::move(other));
    return *this;
}

Json::~Json() = default;

Json Json::parse(std::string_view text) {
    return JsonParser(text).parse();
}

int Json::int_value() const {
    using Limits = std::numeric_limits<std::int32_t>;
    // NaN is sorted out first, since clamp would pass it through and its cast to int is undefined.
    return std::isnan(number_) ? 0 : static_cast<int>(std::clamp<double>(number_, Limits::min(), Limits::max()));
}

bool Json::bool_value() const {
    unsigned char firstByte = 0;
    // Reads the byte that setBoolean wrote, whatever the type: the number 1.0 gives false on a
    // little-endian machine, where its first byte is zero.
    std::memcpy(&firstByte, &number_, sizeof firstByte);
    return firstByte != 0;
}

void Json::setBoolean(bool value) {
    const unsigned char firstByte = value;
    std::memcpy(&number_, &firstByte, sizeof firstByte);
}

const Json& Json::operator[](std::size_t index) const {
    return index < array_.size() ? array_[index] : sharedNull();
}

Json& Json::operator[](std::size_t index) {
    return index < array_.size() ? array_[index] : throwawayNull();
}

const Json& Json::operator[](const std::string& key) const {
    const auto member = object_.find(key);
    return member != object_.end() ? member->second : sharedNull();
}

Json& Json::operator[](const std::string& key) {
    // The assignment also drops members left over from an earlier object.
    if (is_null())
        *this = Object();
    return object_[key];
}

const Json& Json::JsonAtPath(std::string_view path) const {
    if (path.empty())
        return sharedNull();
    const Json* reached = this;
    for (auto slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/')) {
        reached = &(*reached)[std::string(path.substr(0, slash))];
        // A null may still carry the members of an object it replaced, so the walk must not look
        // inside it.
        if (reached->is_null())
            return sharedNull();
        path.remove_prefix(slash + 1);
    }
    return (*reached)[std::string(path)];
}

} // namespace json98
