// Reading the engine's readable XML files (layouts, styles, particles) with errors that name the file and line.
// An element's attributes are read through an AttributeReader, which remembers which ones were asked for, so
// that a misspelt attribute is an error instead of being silently ignored. Private to the engine.
#pragma once

#include "engine/Color.h"
#include "engine/Error.h"
#include "engine/Geometry.h"

#include <pugixml.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

class XmlFile {
public:
    // Reads and parses the resource; a missing or malformed file throws ResourceError naming it (and the line).
    static std::shared_ptr<const XmlFile> load(const std::string& resource);
    // For text that is already at hand; `name` is what errors call it.
    static std::shared_ptr<const XmlFile> parse(const std::string& name, std::string text);

    const std::string& name() const { return fileName; }
    pugi::xml_node root() const { return document.document_element(); }
    // 1 for the first line; 0 when the element's place is unknown.
    int lineOf(pugi::xml_node element) const;

    // Throws ResourceError "file: line N: reason".
    [[noreturn]] void fail(pugi::xml_node element, std::string_view reason) const;

private:
    XmlFile() = default;

    std::string fileName;
    std::string text;
    std::vector<std::size_t> lineStarts;
    pugi::xml_document document;
};

class AttributeReader {
public:
    // The element's own attributes.
    AttributeReader(const XmlFile& file, pugi::xml_node element);

    // Adds attributes that apply where the element does not set its own (a shared style), from wherever they were
    // written, so that an error in one names its own file and line. Later calls give way to earlier ones.
    void addFallbacks(const XmlFile& file, pugi::xml_node element, std::initializer_list<std::string_view> except = {});

    pugi::xml_node element() const { return node; }

    // The raw text of an attribute, marking it as used.
    std::optional<std::string> text(std::string_view name);
    std::optional<float> number(std::string_view name);
    std::optional<int> integer(std::string_view name);
    std::optional<bool> flag(std::string_view name);
    // "x y", or one number for both.
    std::optional<Vec2> pair(std::string_view name);
    // "#rrggbb" or "#rrggbbaa".
    std::optional<Color4B> color(std::string_view name);
    // One of the given words; its index.
    std::optional<int> choice(std::string_view name, std::initializer_list<const char*> words);

    // Throws for the first attribute that was never asked for.
    void rejectUnused() const;
    [[noreturn]] void fail(std::string_view reason) const { xml.fail(node, reason); }
    [[noreturn]] void failAttribute(std::string_view name, std::string_view reason) const;

private:
    struct Entry {
        std::string_view name;
        std::string_view value;
        const XmlFile* file;
        pugi::xml_node element;
        bool used = false;
    };
    Entry* find(std::string_view name);
    const Entry* find(std::string_view name) const;

    const XmlFile& xml;
    pugi::xml_node node;
    std::vector<Entry> entries;
};

// The number parsers, shared with the layout loader's own values: the whole text must be the number.
std::optional<float> parseNumber(std::string_view text);
std::optional<int> parseInteger(std::string_view text);
std::optional<Color4B> parseColor(std::string_view text);
// Words split at spaces.
std::vector<std::string_view> splitWords(std::string_view text);

} // namespace engine::detail
