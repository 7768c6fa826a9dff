// Checks the three text tables against each other and against the fonts that show them: the same keys everywhere,
// the same printf conversions in every language, and a glyph for every character.
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <utf8.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Table = std::map<std::string, std::string>;

constexpr const char* kLanguages[] = {"en", "ko", "ja"};
constexpr const char* kFonts[] = {"NanumSquareRegular.ttf", "Fallback.ttf"};

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

/// Reads one table, failing the test for anything but one flat object of distinct keys and valid UTF-8 strings.
Table loadTable(const std::string& language) {
    const std::string path = std::string(GLOPTRIX_SOURCE_DIR) + "/res/Text/" + language + ".json";
    const std::string text = readFile(path);
    rapidjson::Document document;
    document.Parse<rapidjson::kParseValidateEncodingFlag>(text.c_str(), text.size());
    Table table;
    if (document.HasParseError()) {
        ADD_FAILURE() << path << " at byte " << document.GetErrorOffset() << ": "
                      << rapidjson::GetParseError_En(document.GetParseError());
        return table;
    }
    if (!document.IsObject()) {
        ADD_FAILURE() << path << " is not an object";
        return table;
    }
    for (const auto& member : document.GetObject()) {
        const std::string key = member.name.GetString();
        if (!member.value.IsString())
            ADD_FAILURE() << language << " " << key << " is not a string";
        else if (!table.emplace(key, member.value.GetString()).second)
            ADD_FAILURE() << language << " " << key << " appears twice";
    }
    return table;
}

const std::map<std::string, Table>& tables() {
    static const auto loaded = [] {
        std::map<std::string, Table> all;
        for (const char* language : kLanguages)
            all[language] = loadTable(language);
        return all;
    }();
    return loaded;
}

/// The kind of argument that a conversion letter takes, or 0 for a letter that is no conversion.
char kindOfLetter(char letter) {
    static const std::map<char, char> kinds = {
        {'d', 'd'}, {'i', 'd'}, {'u', 'u'}, {'o', 'u'}, {'x', 'u'}, {'X', 'u'}, {'f', 'f'}, {'F', 'f'}, {'e', 'f'},
        {'E', 'f'}, {'g', 'f'}, {'G', 'f'}, {'a', 'f'}, {'A', 'f'}, {'c', 'c'}, {'s', 's'}, {'p', 'p'}, {'n', 'n'},
    };
    const auto kind = kinds.find(letter);
    return kind == kinds.end() ? 0 : kind->second;
}

/// The kinds of argument that a text's printf conversions take, in order. A conversion's flags, width and precision
/// do not change its kind; its length does, and a star takes an int of its own. "%%" takes none, and a "%" that starts
/// no conversion is shown as it is.
std::vector<std::string> conversionKinds(const std::string& text) {
    const auto at = [&](std::size_t index) { return index < text.size() ? text[index] : '\0'; };
    std::vector<std::string> kinds;
    for (std::size_t percent = text.find('%'); percent != std::string::npos; percent = text.find('%', percent + 1)) {
        std::size_t next = percent + 1;
        if (at(next) == '%') {
            percent = next;
            continue;
        }
        std::vector<std::string> found;
        const auto skipCount = [&] {
            if (at(next) == '*') {
                found.emplace_back("*");
                ++next;
            }
            while (std::isdigit(static_cast<unsigned char>(at(next))))
                ++next;
        };
        while (std::string_view("-+ #0'").find(at(next)) != std::string_view::npos)
            ++next;
        skipCount();
        if (at(next) == '.') {
            ++next;
            skipCount();
        }
        std::string length;
        for (const char* modifier : {"hh", "ll", "h", "l", "L", "j", "z", "t", "q"}) {
            if (text.compare(next, std::strlen(modifier), modifier) == 0) {
                length = modifier;
                next += length.size();
                break;
            }
        }
        if (const char kind = kindOfLetter(at(next)); kind != 0) {
            found.push_back(length + kind);
            kinds.insert(kinds.end(), found.begin(), found.end());
            percent = next;
        }
    }
    return kinds;
}

std::string describe(const std::vector<std::string>& kinds) {
    std::string text;
    for (const std::string& kind : kinds)
        text += "%" + kind + " ";
    return text;
}

TEST(TextTables, HoldTheSameKeys) {
    const Table& english = tables().at("en");
    ASSERT_FALSE(english.empty());
    for (const char* language : kLanguages) {
        const Table& table = tables().at(language);
        for (const auto& [key, text] : english)
            EXPECT_TRUE(table.contains(key)) << language << " lacks " << key;
        for (const auto& [key, text] : table)
            EXPECT_TRUE(english.contains(key)) << language << " has " << key << ", which English lacks";
    }
}

TEST(TextTables, TakeTheSameArgumentsInEveryLanguage) {
    for (const auto& [key, english] : tables().at("en")) {
        const auto expected = conversionKinds(english);
        for (const char* language : kLanguages) {
            const Table& table = tables().at(language);
            if (const auto text = table.find(key); text != table.end()) {
                EXPECT_EQ(describe(conversionKinds(text->second)), describe(expected)) << language << " " << key;
            }
        }
    }
}

TEST(TextTables, ConversionKindsAreReadAsPrintfReadsThem) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain", ""},
        {"100%% of %d", "%d "},
        {"%s has %.1f%% and %02d:%02d", "%s %f %d %d "},
        {"%ld, %5.2e, %x, %*d", "%ld %f %u %* %d "},
        {"+50% and 10%, 20%!", "%f "},
    };
    for (const auto& [text, kinds] : cases)
        EXPECT_EQ(describe(conversionKinds(text)), kinds) << text;
}

// The title appends growing dots to the loading tip; they must follow a word of their own, never the tip's words,
// where they would read as its full stop or as a typo after it ("too..", "Lv.10..").
TEST(TextTables, TheLoadingTipsEndInAWordForTheLoadingDots) {
    for (const char* language : kLanguages) {
        const Table& table = tables().at(language);
        std::set<std::string> lastLines;
        for (int tip = 0; tip < 3; ++tip) {
            const std::string key = "START_GAME_" + std::to_string(tip);
            const std::string& text = table.at(key);
            const auto lineStart = text.rfind('\n');
            ASSERT_NE(lineStart, std::string::npos) << language << " " << key << " has no line for the dots";
            lastLines.insert(text.substr(lineStart + 1));
            const char last = text.back();
            EXPECT_FALSE(std::ispunct(static_cast<unsigned char>(last)) ||
                         std::isdigit(static_cast<unsigned char>(last)))
                << language << " " << key;
        }
        EXPECT_EQ(lastLines.size(), 1u) << language << ": every tip ends in the same loading word";
    }
}

struct FontCloser {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

TEST(TextTables, EveryCharacterHasAGlyph) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    std::vector<std::unique_ptr<TTF_Font, FontCloser>> fonts;
    for (const char* name : kFonts) {
        const std::string path = std::string(GLOPTRIX_BUILD_DIR) + "/res/6.Font/" + name;
        fonts.emplace_back(TTF_OpenFont(path.c_str(), 32));
        ASSERT_NE(fonts.back(), nullptr) << path << ": " << TTF_GetError();
    }
    const auto shown = [&](char32_t character) {
        for (const auto& font : fonts)
            if (TTF_GlyphIsProvided32(font.get(), character))
                return true;
        return false;
    };

    for (const auto& [language, table] : tables()) {
        std::set<char32_t> missing;
        for (const auto& [key, text] : table) {
            ASSERT_TRUE(utf8::is_valid(text.begin(), text.end())) << language << " " << key;
            for (auto at = text.begin(); at != text.end();) {
                const char32_t character = utf8::next(at, text.end());
                // Line breaks are layout, not glyphs.
                if (character != U'\n' && !shown(character) && missing.insert(character).second)
                    ADD_FAILURE() << language << " " << key << ": no glyph for U+" << std::hex
                                  << static_cast<unsigned>(character);
            }
        }
    }
    fonts.clear();
    TTF_Quit();
}

} // namespace
