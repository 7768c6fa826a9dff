// What the pictures, the renderer and the labels share inside the engine: the picture's pixels and its uploads.
// Only the engine's own sources include this; it names the graphics library's types without including it.
#pragma once

#include "engine/Texture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

namespace detail {

class Atlas;

// Where a picture's pixels are: the rectangle at (x, y) of a texture that is textureWidth by textureHeight pixels,
// the whole of it unless the picture shares an atlas page.
struct Placement {
    SDL_Texture* texture = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int textureWidth = 0;
    int textureHeight = 0;
    // On an atlas page, beside other pictures.
    bool shared = false;
};

} // namespace detail

struct Texture::Impl {
    // RGBA, straight alpha; owned. A picture that can be painted again lets its pixels go once a window holds them
    // (see uploadFor) and is painted again should another size of it be needed.
    SDL_Surface* surface = nullptr;
    int width = 0;
    int height = 0;
    std::string name;
    // Every pixel has full alpha.
    bool opaque = false;
    // Makes the same pixels again (reads the file again, draws the text again); may be empty.
    std::function<SDL_Surface*()> repaint;

    // The picture halved again and again (level 1 is half size), for renderers that cannot filter a large reduction
    // themselves; made on first use, owned.
    std::vector<SDL_Surface*> halves;

    struct Upload {
        std::uint64_t rendererId;
        int level;
        detail::Placement placed;
        // The atlas whose page holds it, when it shares one; its place is given back there.
        std::weak_ptr<detail::Atlas> atlas;
    };
    // One upload per renderer and level that drew it; made once, never again while the picture is unchanged.
    std::vector<Upload> uploads;

    ~Impl();
};

namespace detail {

// Takes ownership of an RGBA surface (SDL_PIXELFORMAT_RGBA32); `repaint` makes the same pixels again.
TexturePtr textureFromSurface(SDL_Surface* rgba, std::string name, std::function<SDL_Surface*()> repaint = {});

// Who keeps a picture's uploads: a window keeps them as long as it lives, so a picture that can be read again needs
// no pixels of its own once uploaded; a picture drawn offscreen (the driver's shots) is uploaded anew each time.
enum class UploadKeeper { Window, Offscreen };

// The upload of a picture (or of one of its halved levels) for a renderer, made on first use: on a page of the
// renderer's atlas when it has one and the picture is small enough, else as a texture of its own.
Placement uploadFor(Texture::Impl& texture, SDL_Renderer* renderer, std::uint64_t rendererId, int level,
                    UploadKeeper keeper, const std::shared_ptr<Atlas>& atlas);

// How many uploads have been made so far, by every renderer.
std::uint64_t uploadCount();

// The level a reduction to `scale` of the picture's size is drawn from: linear filtering averages two texels at
// most, so a reduction by half or more starts from the picture halved in advance, as often as needed.
int levelForScale(int width, int height, float scale);

// Renderers that are alive: uploads for a renderer that is gone were released with it.
bool rendererAlive(std::uint64_t rendererId);

// From the first window on, pictures are read at the size the window draws them, keeping only the halves it needs.
void noteWindowOpen();

// Starts the picture and font libraries once.
void startImageLibrary();
void startFontLibrary();

} // namespace detail
} // namespace engine
