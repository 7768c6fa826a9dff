// Finds the game's files by resource path ("6.Font/NanumSquareRegular.ttf") and reads them whole.
// A name is looked up under each search path in turn, first below the root folder the host sets (the program's
// folder), then below the working folder; a file that is found nowhere fails with its name.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Resources {
public:
    // The folder that search paths are resolved against first. Empty (the default) skips it.
    static void setRoot(const std::string& folder);
    static const std::string& root();

    // Adds a search path at the end ("res"). Adding one that is there already changes nothing.
    static void addSearchPath(const std::string& path);
    static const std::vector<std::string>& searchPaths();

    // The file's path on disk; throws ResourceError naming it when it is nowhere. An absolute path is taken as is.
    static std::string resolve(const std::string& name);
    static bool exists(const std::string& name);

    // The whole file's bytes; throws ResourceError naming it when it is missing or unreadable.
    static std::string read(const std::string& name);
};

} // namespace engine
