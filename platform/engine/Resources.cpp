#include "engine/Resources.h"

#include "engine/Error.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string& rootFolder() {
    static std::string folder;
    return folder;
}

std::vector<std::string>& paths() {
    static std::vector<std::string> list;
    return list;
}

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Where names were found, so that building a screen does not search the paths again for each of its pictures and
// fonts; a file found there once is looked for again only when it has gone. Pictures are read on other threads too.
struct FoundFiles {
    std::mutex mutex;
    std::map<std::string, std::string, std::less<>> paths;
};

FoundFiles& foundFiles() {
    static FoundFiles found;
    return found;
}

void forgetFoundFiles() {
    FoundFiles& found = foundFiles();
    const std::lock_guard lock(found.mutex);
    found.paths.clear();
}

// Every place a name may be, in the order they are tried.
std::vector<fs::path> candidates(const std::string& name) {
    std::vector<fs::path> bases;
    for (const std::string& searchPath : paths()) {
        if (!rootFolder().empty())
            bases.push_back(fs::path(rootFolder()) / searchPath);
        bases.push_back(fs::path(searchPath));
    }
    if (!rootFolder().empty())
        bases.push_back(fs::path(rootFolder()));
    bases.push_back(fs::path("."));
    std::vector<fs::path> result;
    for (const fs::path& base : bases)
        result.push_back(base / name);
    return result;
}

// The file's path on disk, searched for as resolve() says; nothing when it is nowhere.
std::optional<std::string> search(const std::string& name) {
    if (fs::path(name).is_absolute())
        return isFile(name) ? std::optional<std::string>(name) : std::nullopt;
    for (const fs::path& candidate : candidates(name))
        if (isFile(candidate))
            return candidate.lexically_normal().string();
    return std::nullopt;
}

std::optional<std::string> find(const std::string& name) {
    FoundFiles& found = foundFiles();
    {
        const std::lock_guard lock(found.mutex);
        const auto known = found.paths.find(name);
        if (known != found.paths.end() && isFile(known->second))
            return known->second;
    }
    std::optional<std::string> path = search(name);
    if (path) {
        const std::lock_guard lock(found.mutex);
        found.paths[name] = *path;
    }
    return path;
}

} // namespace

void Resources::setRoot(const std::string& folder) {
    rootFolder() = folder;
    forgetFoundFiles();
}

const std::string& Resources::root() {
    return rootFolder();
}

void Resources::addSearchPath(const std::string& path) {
    if (std::find(paths().begin(), paths().end(), path) == paths().end()) {
        paths().push_back(path);
        forgetFoundFiles();
    }
}

const std::vector<std::string>& Resources::searchPaths() {
    return paths();
}

std::string Resources::resolve(const std::string& name) {
    if (name.empty())
        throw ResourceError("(empty name)", "no file has an empty name");
    if (std::optional<std::string> path = find(name))
        return *path;
    throw ResourceError(name, fs::path(name).is_absolute() ? "no such file" : "no such file in the search paths");
}

bool Resources::exists(const std::string& name) {
    return !name.empty() && find(name).has_value();
}

std::string Resources::read(const std::string& name) {
    std::string path = resolve(name);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ResourceError(name, "cannot be opened");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        throw ResourceError(name, "cannot be read");
    return std::move(bytes).str();
}

} // namespace engine
