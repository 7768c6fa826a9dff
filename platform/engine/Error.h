// The one error the engine raises: something it was asked to load cannot be used.
// Its message always names the file, so a missing picture is never a null pointer further on.
#pragma once

#include <stdexcept>
#include <string>

namespace engine {

class ResourceError : public std::runtime_error {
public:
    ResourceError(const std::string& file, const std::string& reason)
        : std::runtime_error(file + ": " + reason), fileName(file) {}

    const std::string& file() const { return fileName; }

private:
    std::string fileName;
};

} // namespace engine
