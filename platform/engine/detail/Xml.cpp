/*
 * Parses XML text into a document that can turn an element back into a line number, and reads
 * attributes as typed values. XmlFile::parse records where each line starts, and lineOf and fail
 * use that table for error messages. AttributeReader gathers an element's attributes, then
 * fallbacks; its typed getters go through text, which marks the entry as used, and throw on a
 * malformed value but return nullopt for an absent one. rejectUnused belongs after all the
 * getters, since it throws for whatever is still unmarked. Entries hold views and pointers into
 * the XmlFile, so every file given to a reader must outlive it.
 */
#include "engine/detail/Xml.h"

#include "engine/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine::detail {

std::shared_ptr<const XmlFile> XmlFile::load(const std::string& resource) {
    return parse(resource, Resources::read(resource));
}

std::shared_ptr<const XmlFile> XmlFile::parse(const std::string& name, std::string text) {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<XmlFile> file(new XmlFile);
    file->fileName = name;
    file->text = std::move(text);
    // Ascending byte offsets, one per line, as the binary searches below and in lineOf require.
    file->lineStarts.push_back(0);
    for (std::size_t i = 0; i < file->text.size(); ++i)
        if (file->text[i] == '\n')
            file->lineStarts.push_back(i + 1);

    // Fixing the encoding to UTF-8 keeps the parser from guessing another one and converting the
    // text, which would shift its offsets away from lineStarts.
    const pugi::xml_parse_result result =
        file->document.load_buffer(file->text.data(), file->text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        const auto line = std::upper_bound(file->lineStarts.begin(), file->lineStarts.end(),
                                           static_cast<std::size_t>(std::max<std::ptrdiff_t>(result.offset, 0))) -
                          file->lineStarts.begin();
        throw ResourceError(name, fmt::format("line {}: {}", line, result.description()));
    }
    if (!file->root())
        throw ResourceError(name, "holds no element");
    return file;
}

int XmlFile::lineOf(pugi::xml_node element) const {
    const std::ptrdiff_t offset = element.offset_debug();
    if (offset < 0)
        return 0;
    return static_cast<int>(std::upper_bound(lineStarts.begin(), lineStarts.end(), static_cast<std::size_t>(offset)) -
                            lineStarts.begin());
}

void XmlFile::fail(pugi::xml_node element, std::string_view reason) const {
    const int line = lineOf(element);
    throw ResourceError(fileName, line > 0 ? fmt::format("line {}: {}", line, reason) : std::string(reason));
}

// Commas separate as well as white space, and runs of them count as one, so "1, 2" gives "1" and
// "2". The words are views into the given text and must not outlive it.
std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t\r\n,", at);
        if (start == std::string_view::npos)
            break;
        // The last word has no separator after it; the search then gives npos, which min brings
        // down to the end of the text.
        const std::size_t end = std::min(text.find_first_of(" \t\r\n,", start), text.size());
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

std::optional<float> parseNumber(std::string_view text) {
    float value = 0.f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what rejects
    // "12px". It also accepts "inf" and "nan", which the finite check turns away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> parseInteger(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1.5" stops at the point and is rejected; a value too large for int comes back as an error.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<Color4B> parseColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    // Alpha starts at 255 and stays so for the seven-character form, where the loop runs three
    // times: "#ff8000" gives 255, 128, 0, 255.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
        const char* first = text.data() + 1 + 2 * i;
        const auto [end, error] = std::from_chars(first, first + 2, channels[i], 16);
        // The end check rejects a pair such as "fg", where only the first digit is hexadecimal.
        if (error != std::errc() || end != first + 2)
            return std::nullopt;
    }
    return Color4B(channels[0], channels[1], channels[2], channels[3]);
}

AttributeReader::AttributeReader(const XmlFile& file, pugi::xml_node element) : xml(file), node(element) {
    addFallbacks(file, element);
}

// An attribute whose name is already present is dropped, so the order of calls sets the
// precedence. Adding entries may move them in memory, so a pointer from find must not be kept
// across this call.
void AttributeReader::addFallbacks(const XmlFile& file, pugi::xml_node element,
                                   std::initializer_list<std::string_view> except) {
    for (const pugi::xml_attribute attribute : element.attributes())
        if (!find(attribute.name()) && std::find(except.begin(), except.end(), attribute.name()) == except.end())
            entries.push_back({attribute.name(), attribute.value(), &file, element});
}

AttributeReader::Entry* AttributeReader::find(std::string_view name) {
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
    return found == entries.end() ? nullptr : &*found;
}

const AttributeReader::Entry* AttributeReader::find(std::string_view name) const {
    return const_cast<AttributeReader*>(this)->find(name);
}

std::optional<std::string> AttributeReader::text(std::string_view name) {
    Entry* entry = find(name);
    if (!entry)
        return std::nullopt;
    // Marked before the value is parsed: being asked for is what counts, not being valid.
    entry->used = true;
    return std::string(entry->value);
}

void AttributeReader::failAttribute(std::string_view name, std::string_view reason) const {
    const Entry* entry = find(name);
    const std::string message = fmt::format("{}=\"{}\": {}", name, entry ? entry->value : "", reason);
    // The error points to where the attribute was written, which may be a style in another file;
    // an attribute that is absent is reported at the reader's own element.
    if (entry)
        entry->file->fail(entry->element, message);
    fail(message);
}

std::optional<float> AttributeReader::number(std::string_view name) {
    const auto raw = text(name);
    if (!raw)
        return std::nullopt;
    const auto value = parseNumber(*raw);
    if (!value)
        failAttribute(name, "not a number");
    return value;
}

std::optional<int> AttributeReader::integer(std::string_view name) {
    const auto raw = text(name);
    if (!raw)
        return std::nullopt;
    const auto value = parseInteger(*raw);
    if (!value)
        failAttribute(name, "not a whole number");
    return value;
}

std::optional<bool> AttributeReader::flag(std::string_view name) {
    const auto raw = text(name);
    if (!raw)
        return std::nullopt;
    if (*raw == "true")
        return true;
    if (*raw == "false")
        return false;
    failAttribute(name, "neither true nor false");
}

std::optional<Vec2> AttributeReader::pair(std::string_view name) {
    const auto raw = text(name);
    if (!raw)
        return std::nullopt;
    const auto words = splitWords(*raw);
    std::optional<float> x, y;
    // One word sets both, so "2" gives (2, 2); no words or more than two leave both unset and fail
    // below.
    if (words.size() == 1)
        x = y = parseNumber(words[0]);
    else if (words.size() == 2)
        x = parseNumber(words[0]), y = parseNumber(words[1]);
    if (!x || !y)
        failAttribute(name, "needs two numbers, \"x y\"");
    return Vec2(*x, *y);
}

std::optional<Color4B> AttributeReader::color(std::string_view name) {
    const auto raw = text(name);
    if (!raw)
        return std::nullopt;
    const auto value = parseColor(*raw);
    if (!value)
        failAttribute(name, "not a colour \"#rrggbb\" or \"#rrggbbaa\"");
    return value;
}

// The index follows the order of the list, so reordering the words changes what callers receive.
// Matching is exact, including case.
std::optional<int> AttributeReader::choice(std::string_view name, std::initializer_list<const char*> words) {
    const auto raw = text(name);
    if (!raw)
        return std::nullopt;
    int index = 0;
    for (const char* word : words) {
        if (*raw == word)
            return index;
        ++index;
    }
    std::string allowed;
    for (const char* word : words)
        allowed += fmt::format("{}\"{}\"", allowed.empty() ? "" : ", ", word);
    failAttribute(name, "must be one of " + allowed);
}

// A fallback that was overridden or excepted never became an entry, so it is not reported here.
void AttributeReader::rejectUnused() const {
    for (const Entry& entry : entries)
        if (!entry.used)
            entry.file->fail(entry.element, fmt::format("<{}> has no attribute \"{}\"{}", node.name(), entry.name,
                                                        entry.element == node ? "" : " (given by a style)"));
}

} // namespace engine::detail
