/*
 * Looks for server/seed.json first in the program's folder and then in its parent, and returns the
 * bytes of the first one that opens.
 */
#include "backend/Seed.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace backend {

std::string readSeed(const std::filesystem::path& programFolder) {
    const std::filesystem::path relative = std::filesystem::path("server") / "seed.json";
    for (const auto& folder : {programFolder, programFolder.parent_path()}) {
        std::ifstream file(folder / relative, std::ios::binary);
        // A file that exists but cannot be opened is passed over like a missing one, so the folder
        // above may still answer.
        if (!file)
            continue;
        std::ostringstream text;
        text << file.rdbuf();
        if (!file.good() && !file.eof())
            throw std::runtime_error(fmt::format("{}: cannot be read", (folder / relative).string()));
        return text.str();
    }
    throw std::runtime_error(fmt::format("{} was found neither in {} nor in the folder above it", relative.string(),
                                         programFolder.string()));
}

} // namespace backend
