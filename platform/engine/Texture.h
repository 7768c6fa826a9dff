// A picture in memory, ready to draw, and the cache that loads pictures by resource path on first use and keeps
// them. A picture is uploaded to a renderer once and drawn with linear filtering, so it stays smooth when scaled
// down. A missing or unreadable picture fails with a ResourceError naming the file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    // From straight (not premultiplied) RGBA pixels, rows top to bottom; pixels.size() must be w * h * 4.
    static std::shared_ptr<Texture> fromRgba(int width, int height, std::vector<std::uint8_t> pixels,
                                             std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int getWidth() const;
    int getHeight() const;
    // The resource path it came from, or the name it was given.
    const std::string& getName() const;

    // For the engine's drawing; Impl is defined where pictures are decoded.
    struct Impl;
    explicit Texture(std::unique_ptr<Impl> impl);
    Impl& impl() const { return *data; }

private:
    std::unique_ptr<Impl> data;
};

using TexturePtr = std::shared_ptr<Texture>;

class TextureCache {
public:
    // The picture at a resource path ("3.Box/panel.png"), loaded on first use.
    static TexturePtr get(const std::string& path);
    // Starts reading these pictures on worker threads, in this order, so that their first get() finds them read or
    // waits only for the rest. Missing ones are left for get() to report.
    static void decodeAhead(const std::vector<std::string>& paths);
    // Whether it is loaded already.
    static bool contains(const std::string& path);
    // Lets go of every picture that nothing else holds.
    static void purgeUnused();
};

} // namespace engine
