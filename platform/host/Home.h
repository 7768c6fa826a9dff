// The folder that makes one device: its settings, its two secrets and, by default, its database.
// Nothing is created until it is asked for. Every failure is a std::runtime_error of one clear line.
#pragma once

#include <filesystem>
#include <string>

namespace host {

class Home {
public:
    // $XDG_DATA_HOME/gloptrix, or ~/.local/share/gloptrix.
    static std::filesystem::path defaultFolder();

    explicit Home(std::filesystem::path folder);
    ~Home();
    Home(const Home&) = delete;
    Home& operator=(const Home&) = delete;

    const std::filesystem::path& folder() const { return root; }
    std::filesystem::path settingsFile() const { return root / "settings.json"; }
    std::filesystem::path databaseFile() const { return root / "gloptrix.db"; }

    // Creates the folder and holds it until this object or the process ends. Fails if another game holds it.
    void lock();

    // Creates the folder, as a game does on its first run, when it is not there yet.
    void createFolder() const;

    // Each is made on first use, readable by its owner only. A damaged one is reported, never replaced.
    std::string deviceSecret() const { return secret("device"); }
    std::string accountSecret() const { return secret("account"); }

private:
    std::string secret(const std::string& name) const;

    std::filesystem::path root;
    int lockDescriptor = -1;
};

} // namespace host
