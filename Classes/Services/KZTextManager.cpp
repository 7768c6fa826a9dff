/*
 * Reads one JSON file into a map and answers every lookup from it. Construction loads through
 * getLanguage, which on a first start runs setLanguage, so the table is then loaded once inside
 * that call and once more after it. Lookups share find, whose null becomes the key itself plus one
 * warning.
 */
#include "Services/KZTextManager.h"

#include "engine/Button.h"
#include "engine/Error.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"
#include "host/Device.h"

#include <fmt/format.h>
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstdio>

namespace {

using TextTable = std::map<std::string, std::string, std::less<>>;

// One flat object of key -> text, or a ResourceError that names the file and what is wrong.
TextTable parseTable(const std::string& file, const std::string& bytes) {
    rapidjson::Document document;
    // With this flag, bytes that are not valid UTF-8 are a parse error rather than reaching the
    // screen as broken text.
    document.Parse<rapidjson::kParseValidateEncodingFlag>(bytes.data(), bytes.size());
    if (document.HasParseError()) {
        throw engine::ResourceError(file, fmt::format("not JSON at byte {}: {}", document.GetErrorOffset(),
                                                      rapidjson::GetParseError_En(document.GetParseError())));
    }
    if (!document.IsObject())
        throw engine::ResourceError(file, "not an object of texts");
    TextTable table;
    for (const auto& member : document.GetObject()) {
        const std::string key(member.name.GetString(), member.name.GetStringLength());
        if (!member.value.IsString())
            throw engine::ResourceError(file, fmt::format("the value of \"{}\" is not a text", key));
        // When a key occurs twice the later text wins: {"A":"x","A":"y"} gives "y".
        table.insert_or_assign(key, std::string(member.value.GetString(), member.value.GetStringLength()));
    }
    return table;
}

} // namespace

KZTextManager& KZTextManager::getInstance() {
    static KZTextManager instance;
    return instance;
}

KZTextManager::KZTextManager() {
    loadTextFile();
}

const char* KZTextManager::textFileOf(int language) {
    switch (language) {
    case kKorean:
        return "Text/ko.json";
    case kJapanese:
        return "Text/ja.json";
    // A stored number outside the enum also lands here, so it reads as English.
    default:
        return "Text/en.json";
    }
}

void KZTextManager::loadTextFile() {
    const std::string file = textFileOf(getLanguage());
    // The new table is complete before it is assigned, so a throw from reading or parsing leaves
    // the old one untouched.
    texts = parseTable(file, engine::Resources::read(file));
}

void KZTextManager::setLanguage(int language) {
    if (language == kNotChosen) {
        // Only Korean has a table of its own among the device languages we take; every other device, Japanese
        // included, starts in English and may choose in the options.
        language = host::deviceLanguage() == "ko" ? kKorean : kEnglish;
    }
    // Must come before the load: loadTextFile calls getLanguage, which would call back here
    // without end while nothing is stored.
    engine::SettingsStore::shared().setInt(kLanguageSetting, language);
    loadTextFile();
}

int KZTextManager::getLanguage() {
    auto& settings = engine::SettingsStore::shared();
    if (settings.getInt(kLanguageSetting, kNotChosen) == kNotChosen)
        setLanguage(kNotChosen);
    return settings.getInt(kLanguageSetting, kNotChosen);
}

const std::string* KZTextManager::find(std::string_view key) const {
    // The map's transparent comparison takes the view without making a string. The pointer handed
    // out is good only until the next load replaces the table.
    const auto found = texts.find(key);
    return found == texts.end() ? nullptr : &found->second;
}

std::string KZTextManager::getStringForKey(std::string_view key) const {
    if (const std::string* text = find(key))
        return *text;
    warnOnce(key, "is not in the text table");
    return std::string(key);
}

std::string KZTextManager::format(std::string_view key, std::span<const FormatArg> args) const {
    const std::string* text = find(key);
    if (text == nullptr) {
        // The key is shown as it is: it may be a player's text, and never becomes a format.
        warnOnce(key, "is not in the text table");
        return std::string(key);
    }
    if (auto formatted = formatText(*text, args))
        return std::move(*formatted);
    warnOnce(key, "has a text whose conversions do not fit its arguments");
    return *text;
}

void KZTextManager::warnOnce(std::string_view key, std::string_view problem) const {
    std::lock_guard lock(warnedMutex);
    // Key and problem together form the entry, so a key with two different problems is reported
    // once for each.
    std::string entry = fmt::format("{} {}", key, problem);
    // The precision bounds the printing because a view need not end in a zero byte, and the key
    // goes in as an argument, so a % in it is printed as it is.
    if (warned.insert(entry).second)
        std::fprintf(stderr, "gloptrix: text: \"%.*s\" %.*s\n", static_cast<int>(key.size()), key.data(),
                     static_cast<int>(problem.size()), problem.data());
}

void KZTextManager::setButtonStringForKey(engine::Button& button, std::string_view key) const {
    button.setTitleText(getStringForKey(key));
    button.setTitleFont(kFont);
}
