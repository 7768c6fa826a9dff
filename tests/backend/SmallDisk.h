// A small filesystem of a test's own, in memory, that can be filled to the last byte and freed again: the disk that
// fills during play. Mounting it needs root; where that is not allowed, mounted() says so and the test is skipped.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <string>

#include <fcntl.h>

class SmallDisk {
public:
    SmallDisk(std::filesystem::path where, std::size_t bytes) : place(std::move(where)) {
        std::filesystem::create_directories(place);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
        isMounted = ::mount("tmpfs", place.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~SmallDisk() {
        if (isMounted)
            ::umount2(place.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return isMounted; }
    const std::filesystem::path& path() const { return place; }

    // Takes every byte that is left, down to the last one.
    void fill() const {
        const int ballast = ::open(ballastFile().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (ballast < 0)
            return;
        std::array<char, 65536> block{};
        for (std::size_t size = block.size(); size > 0;) {
            const ssize_t written = ::write(ballast, block.data(), size);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0 || static_cast<std::size_t>(written) < size)
                size /= 2;
        }
        ::close(ballast);
    }

    // Gives back what fill took.
    void free() const { std::filesystem::remove(ballastFile()); }

private:
    std::filesystem::path ballastFile() const { return place / "ballast"; }

    std::filesystem::path place;
    bool isMounted = false;
};
