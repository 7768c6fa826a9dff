// The operator's console: reads, writes and removes nodes of the game's database, in JSON.

#include "State/Version.h"
#include "backend/Console.h"
#include "backend/Seed.h"
#include "host/GameLoop.h"
#include "host/Home.h"
#include "host/HomeOptions.h"
#include "host/ProgramOptions.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App program("The operator's console of the Gloptrix database. A refused command changes nothing.",
                     "gloptrix-db");
    host::HomeOptions homeOptions;
    homeOptions.addTo(program);
    program.require_subcommand(1, 1);
    // --home and --db may come after the command's words as well.
    program.fallthrough();

    std::string path;
    std::string json;
    CLI::App* get = program.add_subcommand("get", "Prints the node at PATH as JSON, null when there is none");
    get->add_option("PATH", path, "Keys joined by /; empty for the whole tree")->required();
    CLI::App* set = program.add_subcommand("set", "Replaces the node at PATH with JSON; null removes it");
    set->add_option("PATH", path, "Keys joined by /, at least one")->required();
    set->add_option("JSON", json, "A value or an object; {\".sv\":\"timestamp\"} is the database's time")->required();
    CLI::App* remove = program.add_subcommand("remove", "Removes the node at PATH and everything below it");
    remove->add_option("PATH", path, "Keys joined by /, at least one")->required();
    if (const auto status = host::parseCommandLine(program, argc, argv, kAppVersion))
        return *status;

    // The whole tree holds every player's record and the server's settings: an empty PATH, as a shell variable
    // left unset gives, must not replace or remove all of it.
    if ((*set || *remove) && path.empty()) {
        std::cerr << "gloptrix-db: " << (*set ? "set" : "remove")
                  << " needs a PATH below the top; the whole tree is never replaced or removed\n";
        return 1;
    }

    try {
        // The first set on a machine where no game has run yet makes the home that its database lives in.
        if (*set && !homeOptions.databaseWasGiven())
            host::Home(homeOptions.homeFolder()).createFolder();
        backend::Console console(homeOptions.databaseLocation(), {}, backend::readSeed(host::programFolder()));
        if (*get)
            std::cout << console.get(path) << '\n';
        else if (*set)
            console.set(path, json);
        else if (*remove)
            console.remove(path);
    } catch (const std::exception& error) {
        std::cerr << "gloptrix-db: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
