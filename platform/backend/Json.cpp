/*
 * Turns JSON text into a flat list of leaves, each with the keys that lead to it, and turns a
 * snapshot back into JSON text. Reading parses the whole text first, then collect walks the
 * document depth first with one shared stack of keys, which also tells refuse where an error lies.
 * Writing recurses over the snapshot's children.
 */
#include "backend/Json.h"

#include "backend/Path.h"

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <set>
#include <stdexcept>

namespace backend {
namespace {

constexpr std::string_view kServerValueKey = ".sv";
constexpr std::string_view kTimestampName = "timestamp";

// With the keys a and b the message begins "bad JSON at a/b:"; at the top there is no place to
// name.
[[noreturn]] void refuse(const std::vector<std::string>& keys, std::string_view reason) {
    if (keys.empty())
        throw std::runtime_error(fmt::format("bad JSON: {}", reason));
    throw std::runtime_error(fmt::format("bad JSON at {}: {}", fmt::join(keys, "/"), reason));
}

// Exactly one member is required. With a second one the object is walked as a plain node, and the
// dot in .sv makes it an invalid key.
bool isServerTimestamp(const rapidjson::Value& json) {
    if (!json.IsObject() || json.MemberCount() != 1)
        return false;
    const auto& member = *json.MemberBegin();
    return std::string_view(member.name.GetString(), member.name.GetStringLength()) == kServerValueKey &&
           member.value.IsString() &&
           std::string_view(member.value.GetString(), member.value.GetStringLength()) == kTimestampName;
}

Value scalarOf(const rapidjson::Value& json, const std::vector<std::string>& keys) {
    if (json.IsBool())
        return Value(json.GetBool());
    // Tried before the general number: 5 becomes an integer, while 5.0 and 9223372036854775808,
    // one past the 64-bit range, become doubles.
    if (json.IsInt64())
        return Value(json.GetInt64());
    if (json.IsNumber())
        return Value(json.GetDouble());
    // Only a string can be left, since collect handles null, objects and arrays itself.
    Value text(std::string(json.GetString(), json.GetStringLength()));
    if (!text.isStorable())
        refuse(keys, "a text must be UTF-8 without zero bytes");
    return text;
}

// On entry keys holds the path to this node, and on return it is the same again. Depth is checked
// first, so even a null that lies too deep is refused.
void collect(const rapidjson::Value& json, std::vector<std::string>& keys, std::vector<Leaf>& leaves) {
    if (keys.size() > kMaxPathKeys)
        refuse(keys, fmt::format("more than {} keys deep", kMaxPathKeys));
    if (json.IsNull())
        return;
    if (isServerTimestamp(json)) {
        leaves.push_back({keys, Value::serverTimestamp()});
    } else if (json.IsObject()) {
        std::set<std::string_view> seen;
        for (const auto& member : json.GetObject()) {
            keys.emplace_back(member.name.GetString(), member.name.GetStringLength());
            if (!isValidKey(keys.back()))
                refuse(keys, "a key is 1 to 768 bytes of UTF-8 without / . # $ [ ] or control characters");
            // The views in seen point into the document, not into keys, whose strings are gone
            // after pop_back.
            if (!seen.emplace(member.name.GetString(), member.name.GetStringLength()).second)
                refuse(keys, "the key appears twice");
            collect(member.value, keys, leaves);
            keys.pop_back();
        }
    } else if (json.IsArray()) {
        for (rapidjson::SizeType index = 0; index < json.Size(); ++index) {
            // An index is kept even where null leaves a gap: [7,null,9] gives 7 at key 0 and 9 at
            // key 2.
            keys.push_back(std::to_string(index));
            collect(json[index], keys, leaves);
            keys.pop_back();
        }
    } else {
        leaves.push_back({keys, scalarOf(json, keys)});
    }
}

void write(const Snapshot& node, rapidjson::Writer<rapidjson::StringBuffer>& writer) {
    if (!node.exists()) {
        writer.Null();
        return;
    }
    // A node that exists without children holds a scalar.
    if (node.children().empty()) {
        const Value& value = node.value();
        if (value.isBool())
            writer.Bool(value.asBool());
        else if (value.isInteger())
            writer.Int64(value.asInteger());
        else if (value.isDouble())
            writer.Double(value.asDouble());
        else {
            const std::string text = value.asText();
            writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
        }
        return;
    }
    writer.StartObject();
    for (const auto& child : node.children()) {
        writer.Key(child.key().data(), static_cast<rapidjson::SizeType>(child.key().size()));
        write(child, writer);
    }
    writer.EndObject();
}

} // namespace

std::vector<Leaf> leavesOfJson(std::string_view json) {
    rapidjson::Document document;
    // Malformed UTF-8 fails the parse, and decimals are read at full precision rather than by the
    // faster approximate way.
    constexpr unsigned kFlags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag;
    document.Parse<kFlags>(json.data(), json.size());
    if (document.HasParseError())
        throw std::runtime_error(fmt::format("bad JSON at character {}: {}", document.GetErrorOffset(),
                                             rapidjson::GetParseError_En(document.GetParseError())));
    std::vector<std::string> keys;
    std::vector<Leaf> leaves;
    collect(document, keys, leaves);
    return leaves;
}

std::vector<Leaf> seedLeaves(std::string_view json) {
    if (json.empty())
        return {};
    auto leaves = leavesOfJson(json);
    // A leaf without keys means the whole text was one value, such as 5 or a lone server
    // timestamp.
    if (std::ranges::any_of(leaves, [](const Leaf& leaf) { return leaf.keys.empty(); }))
        throw std::runtime_error("a seed is a JSON object");
    return leaves;
}

std::string jsonOf(const Snapshot& snapshot) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    write(snapshot, writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace backend
