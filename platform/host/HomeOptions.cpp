/*
 * Binds the two options to members that stay empty when not given, and works out the defaults only
 * when asked.
 */
#include "host/HomeOptions.h"

#include "host/Home.h"

#include <CLI/CLI.hpp>

namespace host {

void HomeOptions::addTo(CLI::App& program) {
    program.add_option("--home", home, "The device's folder (default: $XDG_DATA_HOME/gloptrix)")->type_name("DIR");
    program.add_option("--db", database, "The database (default: DIR/gloptrix.db)")->type_name("FILE|postgresql://...");
}

std::filesystem::path HomeOptions::homeFolder() const {
    return home.empty() ? Home::defaultFolder() : std::filesystem::path(home);
}

std::string HomeOptions::databaseLocation() const {
    // This Home only joins the path: it neither creates nor locks the folder.
    return databaseWasGiven() ? database : Home(homeFolder()).databaseFile().string();
}

} // namespace host
