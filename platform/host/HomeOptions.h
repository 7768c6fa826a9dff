// The two options that every program takes, --home and --db, with their defaults.
#pragma once

#include <filesystem>
#include <string>

namespace CLI {
class App;
}

namespace host {

class HomeOptions {
public:
    // This object must outlive the parsing.
    void addTo(CLI::App& program);

    std::filesystem::path homeFolder() const;

    // A file or a postgresql:// address, for backend::Options::location.
    std::string databaseLocation() const;

    bool databaseWasGiven() const { return !database.empty(); }

private:
    std::string home;
    std::string database;
};

} // namespace host
