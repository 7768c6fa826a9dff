// The nodes that a new database starts with come with the programs, as server/seed.json. This finds and reads it.
#pragma once

#include <filesystem>
#include <string>

namespace backend {

// The seed beside the program, or in the folder above it (a build folder inside the source tree). Fails with a
// std::runtime_error of one clear line when there is none or it cannot be read.
std::string readSeed(const std::filesystem::path& programFolder);

} // namespace backend
