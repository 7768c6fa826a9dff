// What the pictures, the renderer and the labels share inside the engine: the picture's pixels and its uploads.
// Only the engine's own sources include this; it names the graphics library's types without including it.
#pragma once

#include "engine/Texture.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

struct Texture::Impl {
    SDL_Surface* surface = nullptr; // RGBA, straight alpha; owned
    std::string name;

    // The picture halved again and again (level 1 is half size), for renderers that cannot filter a large reduction
    // themselves; made on first use, owned.
    std::vector<SDL_Surface*> halves;

    struct Upload {
        std::uint64_t rendererId;
        int level;
        SDL_Texture* texture;
    };
    // One upload per renderer and level that drew it; made once, never again while the picture is unchanged.
    std::vector<Upload> uploads;

    ~Impl();
};

namespace detail {

// Takes ownership of an RGBA surface (SDL_PIXELFORMAT_RGBA32).
TexturePtr textureFromSurface(SDL_Surface* rgba, std::string name);

// The upload of a picture (or of one of its halved levels) for a renderer, made on first use.
SDL_Texture* uploadFor(Texture::Impl& texture, SDL_Renderer* renderer, std::uint64_t rendererId, int level = 0);

// How many times the picture can be halved before a side would fall below one pixel.
int levelCount(const Texture::Impl& texture);

// Renderers that are alive: uploads for a renderer that is gone were released with it.
bool rendererAlive(std::uint64_t rendererId);

// Starts the picture and font libraries once.
void startImageLibrary();
void startFontLibrary();

} // namespace detail
} // namespace engine
