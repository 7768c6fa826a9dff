#include "engine/Resources.h"

#include "engine/Error.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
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

} // namespace

void Resources::setRoot(const std::string& folder) {
    rootFolder() = folder;
}

const std::string& Resources::root() {
    return rootFolder();
}

void Resources::addSearchPath(const std::string& path) {
    if (std::find(paths().begin(), paths().end(), path) == paths().end())
        paths().push_back(path);
}

const std::vector<std::string>& Resources::searchPaths() {
    return paths();
}

std::string Resources::resolve(const std::string& name) {
    if (name.empty())
        throw ResourceError("(empty name)", "no file has an empty name");
    if (fs::path(name).is_absolute()) {
        if (isFile(name))
            return name;
        throw ResourceError(name, "no such file");
    }
    for (const fs::path& candidate : candidates(name))
        if (isFile(candidate))
            return candidate.lexically_normal().string();
    throw ResourceError(name, "no such file in the search paths");
}

bool Resources::exists(const std::string& name) {
    try {
        resolve(name);
        return true;
    } catch (const ResourceError&) {
        return false;
    }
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
