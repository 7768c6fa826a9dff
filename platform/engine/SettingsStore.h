// The local key-value store: a few settings and identifiers that stay on this device, kept as one flat JSON object.
// Once bound to a file, every change is on disk when its setter returns, and the file is only ever replaced whole,
// so a kill leaves either the old contents or the new. A damaged file is set aside, never overwritten.
#pragma once

#include <rapidjson/document.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

namespace engine {

class SettingsStore {
public:
    // The one store that the game reads and writes; the host binds it to the home's file at start.
    static SettingsStore& shared();

    // Starts empty and bound to no file: changes then live in memory only.
    SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Reads the file (a missing one is an empty store) and writes every later change to it. A file that is not a
    // JSON object is renamed aside, said once on standard error, and the store starts empty. A folder where the file
    // cannot be written fails with a std::runtime_error naming it.
    void open(const std::filesystem::path& file);
    const std::filesystem::path& file() const { return path; }

    // Each answers the fallback when the key is absent or holds another type. getDouble also reads integers.
    int getInt(std::string_view key, int fallback = 0) const;
    bool getBool(std::string_view key, bool fallback = false) const;
    double getDouble(std::string_view key, double fallback = 0.0) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;

    // Each replaces the value and the file at once. A file that cannot be written is said on standard error and
    // the value is kept in memory. Infinity and NaN have no JSON form, so setDouble refuses them on standard error.
    void setInt(std::string_view key, int value);
    void setBool(std::string_view key, bool value);
    void setDouble(std::string_view key, double value);
    void setString(std::string_view key, std::string_view value);

private:
    const rapidjson::Value* find(std::string_view key) const;
    // Both expect the mutex held.
    void put(std::string_view key, rapidjson::Value value);
    void save();

    mutable std::mutex mutex; // identifiers may be stored from the backend's callbacks
    rapidjson::Document values;
    std::filesystem::path path;
    bool lastSaveFailed = false;
};

} // namespace engine
