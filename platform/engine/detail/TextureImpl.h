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

    struct Upload {
        std::uint64_t rendererId;
        SDL_Texture* texture;
    };
    // One upload per renderer that drew it; made once, never again while the picture is unchanged.
    std::vector<Upload> uploads;

    ~Impl();
};

namespace detail {

// Takes ownership of an RGBA surface (SDL_PIXELFORMAT_RGBA32).
TexturePtr textureFromSurface(SDL_Surface* rgba, std::string name);

// The upload of a picture for a renderer, made on first use.
SDL_Texture* uploadFor(Texture::Impl& texture, SDL_Renderer* renderer, std::uint64_t rendererId);

// Renderers that are alive: uploads for a renderer that is gone were released with it.
bool rendererAlive(std::uint64_t rendererId);

// Starts the picture and font libraries once.
void startImageLibrary();
void startFontLibrary();

} // namespace detail
} // namespace engine
