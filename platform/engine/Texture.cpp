#include "engine/Texture.h"

#include "engine/Error.h"
#include "engine/Resources.h"
#include "engine/detail/TextureImpl.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

namespace engine {

Texture::Impl::~Impl() {
    for (const Upload& upload : uploads)
        if (detail::rendererAlive(upload.rendererId))
            SDL_DestroyTexture(upload.texture);
    for (SDL_Surface* half : halves)
        SDL_FreeSurface(half);
    if (surface)
        SDL_FreeSurface(surface);
}

Texture::Texture(std::unique_ptr<Impl> impl) : data(std::move(impl)) {}

Texture::~Texture() = default;

int Texture::getWidth() const {
    return data->surface->w;
}

int Texture::getHeight() const {
    return data->surface->h;
}

const std::string& Texture::getName() const {
    return data->name;
}

TexturePtr Texture::fromRgba(int width, int height, std::vector<std::uint8_t> pixels, std::string name) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height * 4)
        throw std::invalid_argument("Texture::fromRgba: " + std::to_string(width) + "x" + std::to_string(height) +
                                    " does not match " + std::to_string(pixels.size()) + " bytes");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        throw std::runtime_error(std::string("Texture::fromRgba: ") + SDL_GetError());
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    pixels.data() + static_cast<std::size_t>(y) * width * 4, static_cast<std::size_t>(width) * 4);
    return detail::textureFromSurface(surface, std::move(name));
}

namespace detail {

TexturePtr textureFromSurface(SDL_Surface* rgba, std::string name) {
    auto impl = std::make_unique<Texture::Impl>();
    impl->surface = rgba;
    impl->name = std::move(name);
    return TexturePtr(new Texture(std::move(impl)));
}

namespace {

// Half the size, each pixel the average of four, weighted by their alpha so that clear pixels do not darken edges.
SDL_Surface* halve(const SDL_Surface* from) {
    int w = (from->w + 1) / 2, h = (from->h + 1) / 2; // an odd last column or row is averaged with itself
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!to)
        return nullptr;
    auto pixel = [&](int x, int y) {
        x = std::min(x, from->w - 1);
        y = std::min(y, from->h - 1);
        return static_cast<const std::uint8_t*>(from->pixels) + y * from->pitch + x * 4;
    };
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<std::uint8_t*>(to->pixels) + y * to->pitch;
        for (int x = 0; x < w; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int k = 0; k < 4; ++k) {
                const std::uint8_t* p = pixel(2 * x + (k & 1), 2 * y + (k >> 1));
                for (int c = 0; c < 3; ++c)
                    sum[c] += p[c] * p[3];
                sum[3] += p[3];
            }
            std::uint8_t* q = row + x * 4;
            for (int c = 0; c < 3; ++c)
                q[c] = static_cast<std::uint8_t>(sum[3] ? (sum[c] + sum[3] / 2) / sum[3] : 0);
            q[3] = static_cast<std::uint8_t>((sum[3] + 2) / 4);
        }
    }
    return to;
}

SDL_Surface* levelSurface(Texture::Impl& texture, int level) {
    while (static_cast<int>(texture.halves.size()) < level) {
        const SDL_Surface* from = texture.halves.empty() ? texture.surface : texture.halves.back();
        SDL_Surface* half = halve(from);
        if (!half)
            break;
        texture.halves.push_back(half);
    }
    level = std::min(level, static_cast<int>(texture.halves.size()));
    return level == 0 ? texture.surface : texture.halves[static_cast<std::size_t>(level - 1)];
}

} // namespace

int levelCount(const Texture::Impl& texture) {
    int levels = 0;
    for (int w = texture.surface->w, h = texture.surface->h; w >= 2 && h >= 2; w /= 2, h /= 2)
        ++levels;
    return levels;
}

SDL_Texture* uploadFor(Texture::Impl& texture, SDL_Renderer* renderer, std::uint64_t rendererId, int level) {
    for (const auto& upload : texture.uploads)
        if (upload.rendererId == rendererId && upload.level == level)
            return upload.texture;
    SDL_Texture* made = SDL_CreateTextureFromSurface(renderer, levelSurface(texture, level));
    if (!made)
        throw ResourceError(texture.name, std::string("cannot be uploaded: ") + SDL_GetError());
    // Smooth when scaled down.
    SDL_SetTextureScaleMode(made, SDL_ScaleModeLinear);
    std::erase_if(texture.uploads, [](const auto& u) { return !rendererAlive(u.rendererId); });
    texture.uploads.push_back({rendererId, level, made});
    return made;
}

void startImageLibrary() {
    static bool started = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)started;
}

void startFontLibrary() {
    static bool started = [] {
        if (TTF_Init() != 0)
            throw std::runtime_error(std::string("the font library cannot start: ") + TTF_GetError());
        return true;
    }();
    (void)started;
}

} // namespace detail

namespace {

std::map<std::string, TexturePtr>& cache() {
    static std::map<std::string, TexturePtr> pictures;
    return pictures;
}

TexturePtr loadPicture(const std::string& path) {
    detail::startImageLibrary();
    std::string file = Resources::resolve(path);
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded)
        throw ResourceError(path, std::string("is not a picture that can be read: ") + IMG_GetError());
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba)
        throw ResourceError(path, std::string("cannot be converted: ") + SDL_GetError());
    return detail::textureFromSurface(rgba, path);
}

} // namespace

TexturePtr TextureCache::get(const std::string& path) {
    auto& pictures = cache();
    if (auto it = pictures.find(path); it != pictures.end())
        return it->second;
    TexturePtr texture = loadPicture(path);
    pictures.emplace(path, texture);
    return texture;
}

bool TextureCache::contains(const std::string& path) {
    return cache().count(path) > 0;
}

void TextureCache::purgeUnused() {
    std::erase_if(cache(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

} // namespace engine
