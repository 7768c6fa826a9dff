// The table of every text the player sees, in the player's language: a key gives a text, and a text may hold
// printf conversions that the formatting lookups fill. A key that the table lacks shows as the key itself, and a
// text whose conversions do not fit the arguments shows unformatted; each says so once on standard error. Texts
// from outside the table (a player's name) are only ever arguments, never formats.
#pragma once

#include "Services/TextFormat.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class Button;
}

class KZTextManager {
public:
    enum Language { kNotChosen = -1, kEnglish = 0, kKorean = 1, kJapanese = 2 };
    static constexpr const char* kLanguageSetting = "SAVE_LAGUAGE";
    static constexpr const char* kFont = "6.Font/NanumSquareRegular.ttf";

    static KZTextManager& getInstance();

    // Loads the table of the current language at once. Throws engine::ResourceError naming the file when the
    // table is missing or is not one flat object of texts.
    KZTextManager();
    KZTextManager(const KZTextManager&) = delete;
    KZTextManager& operator=(const KZTextManager&) = delete;

    // (Re)loads the table of the current language; on failure the previous table stays and the error is thrown.
    void loadTextFile();
    // Stores a language and reloads. kNotChosen takes the device's: Korean for a Korean device, else English.
    void setLanguage(int language);
    // The stored language, chosen from the device first when none is stored.
    int getLanguage();
    // The file of a language under the resource root.
    static const char* textFileOf(int language);

    // The text as stored, not formatted.
    std::string getStringForKey(std::string_view key) const;
    // The text formatted with the arguments in order (ints, floats, texts).
    template <class... Args>
    requires(sizeof...(Args) > 0) std::string getStringForKey(std::string_view key, const Args&... args)
    const {
        const FormatArg list[] = {FormatArg(args)...};
        return format(key, list);
    }

    // Sets a label's or text widget's text from the table, formatted as getStringForKey would, and gives it the
    // game's font.
    template <class TextNode, class... Args>
    void setTextStringForKey(TextNode& label, std::string_view key, const Args&... args) const {
        label.setString(getStringForKey(key, args...));
        label.setFont(kFont);
    }
    // Sets the button's title from the table and gives it the game's font.
    void setButtonStringForKey(engine::Button& button, std::string_view key) const;

private:
    std::string format(std::string_view key, std::span<const FormatArg> args) const;
    const std::string* find(std::string_view key) const;
    // Says a problem with a key on standard error, the first time only.
    void warnOnce(std::string_view key, std::string_view problem) const;

    std::map<std::string, std::string, std::less<>> texts;
    mutable std::mutex warnedMutex;
    mutable std::set<std::string, std::less<>> warned;
};
