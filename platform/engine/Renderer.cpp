#include "engine/Renderer.h"

#include "engine/Error.h"
#include "engine/Texture.h"
#include "engine/detail/Atlas.h"
#include "engine/detail/Overdraw.h"
#include "engine/detail/TextureImpl.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

std::set<std::uint64_t>& aliveRenderers() {
    static std::set<std::uint64_t> ids;
    return ids;
}

std::uint64_t nextRendererId() {
    static std::uint64_t counter = 0;
    return ++counter;
}

SDL_BlendMode sdlBlend(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// An opaque picture drawn at full opacity with the normal blend paints over whatever is under it.
bool paintsOver(const Texture::Impl& picture, Color4B color, BlendMode mode) {
    return picture.opaque && color.a == 255 && mode == BlendMode::Normal;
}

// What paints over may be copied: that gives the same pixels and spares reading them back.
SDL_BlendMode sdlBlend(const Texture::Impl& picture, Color4B color, BlendMode mode) {
    return paintsOver(picture, color, mode) ? SDL_BLENDMODE_NONE : sdlBlend(mode);
}

// A picture on an atlas page is blended as its neighbours there are: at full opacity that leaves the same pixels as
// copying, and keeps their batch whole.
SDL_BlendMode sdlBlend(const Texture::Impl& picture, const detail::Placement& placed, Color4B color, BlendMode mode) {
    return placed.shared ? sdlBlend(mode) : sdlBlend(picture, color, mode);
}

} // namespace

bool detail::rendererAlive(std::uint64_t rendererId) {
    return aliveRenderers().count(rendererId) > 0;
}

namespace {

// Quads at least this many pixels large are drawn only where later opaque ones leave them in sight; smaller ones cost
// less to fill than to cut.
constexpr float kWorthCutting = 128.f * 128.f;
// Opaque quads smaller than this are not looked at as covers.
constexpr float kWorthCovering = 32.f * 32.f;
// A quad is drawn whole rather than in more parts than this.
constexpr std::size_t kMostParts = 16;

// Triangles that share a texture, a blend mode and a clip, drawn with one call.
struct Batch {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    std::optional<SDL_Rect> clip;
    std::vector<SDL_Vertex> vertices;
};

// An upright quad of a frame, six vertices from `first` in its batch, that may be hidden under later ones or hide
// earlier ones. Its texture coordinates run along x and y alone.
struct Upright {
    std::size_t batch;
    std::size_t first;
    detail::PixelRect whole;
    detail::PixelRect area; // what of it its clip lets through
    bool covers;            // what lies under it is painted over: an opaque picture at full opacity
    float u0, u1, v0, v1;   // at the edges of `whole`
    SDL_Color color;
    // What is left in sight of it once later quads are drawn, when that is less than the whole.
    std::optional<std::vector<detail::PixelRect>> parts;
};

detail::PixelRect pixelRect(const SDL_Rect& r) {
    return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.w),
            static_cast<float>(r.y + r.h)};
}

// The six vertices of a part of an upright quad, laid out as drawTexture lays out a whole one.
void addPart(const Upright& quad, const detail::PixelRect& part, std::vector<SDL_Vertex>& out) {
    auto along = [](float at, float from, float to, float a, float b) {
        return to == from ? a : a + (at - from) / (to - from) * (b - a);
    };
    auto corner = [&](float x, float y) {
        return SDL_Vertex{{x, y},
                          quad.color,
                          {along(x, quad.whole.x0, quad.whole.x1, quad.u0, quad.u1),
                           along(y, quad.whole.y0, quad.whole.y1, quad.v0, quad.v1)}};
    };
    const SDL_Vertex tl = corner(part.x0, part.y0), bl = corner(part.x0, part.y1);
    const SDL_Vertex tr = corner(part.x1, part.y0), br = corner(part.x1, part.y1);
    out.insert(out.end(), {tl, bl, tr, tr, bl, br});
}

} // namespace

struct Renderer::Impl {
    SDL_Renderer* sdl = nullptr;
    SDL_Surface* target = nullptr; // offscreen only
    // SDL's software triangles fail on large ones: there, quads go through its rectangle copies, or in tiles.
    bool software = false;
    std::uint64_t id = nextRendererId();
    Size design{1.f, 1.f};
    // Where the design area shows (the rest is the bands), and its pixels per design unit, taken again whenever the
    // design area or the window's size may have changed.
    Rect viewport{0.f, 0.f, 1.f, 1.f};
    bool banded = false;
    float scaleX = 1.f;
    float scaleY = 1.f;
    // A window's small pictures, on shared pages (none where the software renderer draws quads one by one).
    std::shared_ptr<detail::Atlas> atlas;

    std::vector<SDL_Vertex> batch;
    std::vector<Vertex> placedVertices; // triangles whose texture coordinates were carried onto their texture
    SDL_Texture* batchTexture = nullptr;
    SDL_BlendMode batchBlend = SDL_BLENDMODE_BLEND;
    std::vector<Rect> clips;            // world rectangles, each within the one before
    std::optional<SDL_Rect> clipPixels; // the last of them in pixels
    // A window's frame is held until its end, so that what is painted over is not filled first.
    std::vector<Batch> frame;
    std::vector<Upright> uprights;
    std::vector<SDL_Vertex> shown; // a batch's vertices as they are sent, the hidden parts taken out
    // Between frames: drawing only makes the uploads it needs and shows nothing.
    bool readying = false;

    ~Impl() {
        aliveRenderers().erase(id);
        atlas.reset();
        if (sdl)
            SDL_DestroyRenderer(sdl);
        if (target)
            SDL_FreeSurface(target);
    }

    int pixelWidth() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl, &w, &h);
        return w;
    }
    int pixelHeight() const {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl, &w, &h);
        return h;
    }
    detail::UploadKeeper keeper() const {
        return target ? detail::UploadKeeper::Offscreen : detail::UploadKeeper::Window;
    }
    void measure() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdl, &w, &h);
        const Size output{static_cast<float>(w), static_cast<float>(h)};
        viewport = fitWhole(design, output);
        banded = viewport.size != output;
        scaleX = viewport.size.width / design.width;
        scaleY = viewport.size.height / design.height;
    }
    // The design area in pixels, which nothing drawn leaves: what lies beyond its edges stays in the bands.
    SDL_Rect viewportPixels() const {
        return {static_cast<int>(viewport.minX()), static_cast<int>(viewport.minY()),
                static_cast<int>(viewport.size.width), static_cast<int>(viewport.size.height)};
    }
    detail::Placement upload(Texture::Impl& picture, int level) {
        return detail::uploadFor(picture, sdl, id, level, keeper(), atlas);
    }

    // The quads of the software renderer are drawn as they come; a window's wait for the frame's end.
    bool holdsFrame() const { return !software; }

    void send(SDL_Texture* texture, SDL_BlendMode blend, const std::vector<SDL_Vertex>& vertices) {
        if (texture)
            SDL_SetTextureBlendMode(texture, blend);
        else
            SDL_SetRenderDrawBlendMode(sdl, blend);
        SDL_RenderGeometry(sdl, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
    }

    void flush() {
        if (batch.empty())
            return;
        if (holdsFrame()) {
            frame.push_back({batchTexture, batchBlend, clipPixels, std::move(batch)});
            batch = {};
            return;
        }
        send(batchTexture, batchBlend, batch);
        batch.clear();
    }

    // Sends the frame held so far, each batch without what later opaque quads paint over.
    void sendFrame();
    // Of each upright quad worth cutting, the parts that later opaque ones leave in sight.
    void findHiddenParts();
    void noteUpright(const SDL_Vertex* quad, bool covers);

    void setClipPixels(std::optional<SDL_Rect> rect) {
        clipPixels = rect;
        if (!holdsFrame())
            SDL_RenderSetClipRect(sdl, rect ? &*rect : nullptr);
    }

    void applyClip() {
        if (readying)
            return;
        flush();
        if (clips.empty()) {
            setClipPixels(banded ? std::optional(viewportPixels()) : std::nullopt);
            return;
        }
        const Rect& r = clips.back();
        const SDL_FPoint topLeft = toPixels({r.minX(), r.maxY()});
        const SDL_FPoint bottomRight = toPixels({r.maxX(), r.minY()});
        const SDL_Rect area = viewportPixels();
        int x0 = std::max(area.x, static_cast<int>(std::floor(topLeft.x)));
        int x1 = std::min(area.x + area.w, static_cast<int>(std::ceil(bottomRight.x)));
        int y0 = std::max(area.y, static_cast<int>(std::floor(topLeft.y)));
        int y1 = std::min(area.y + area.h, static_cast<int>(std::ceil(bottomRight.y)));
        // SDL treats an empty clip rectangle as none, so an empty clip becomes one pixel off the surface.
        SDL_Rect rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        if (rect.w == 0 || rect.h == 0)
            rect = {-2, -2, 1, 1};
        setClipPixels(rect);
    }

    SDL_FPoint toPixels(Vec2 p) const {
        return {viewport.minX() + p.x * scaleX, viewport.minY() + (design.height - p.y) * scaleY};
    }

    // A quad of the software renderer: upright ones are copied or filled as rectangles, turned ones are drawn as
    // triangles cut small.
    void softwareQuad(Texture::Impl* picture, const Rect& source, const Rect& local, const AffineTransform& m,
                      Color4B color, BlendMode blend, bool flipX, bool flipY, float textureW, float textureH);
    void add(SDL_Texture* texture, SDL_BlendMode blend, const Vertex* vertices, std::size_t count) {
        if (readying)
            return;
        if (texture != batchTexture || blend != batchBlend) {
            flush();
            batchTexture = texture;
            batchBlend = blend;
        }
        for (std::size_t i = 0; i + 2 < count; i += 3) {
            SDL_Vertex a = toSdl(vertices[i]), b = toSdl(vertices[i + 1]), c = toSdl(vertices[i + 2]);
            if (software)
                addSmall(a, b, c, 0);
            else
                batch.insert(batch.end(), {a, b, c});
        }
    }

    SDL_Vertex toSdl(const Vertex& v) const {
        SDL_FPoint p = toPixels(v.position);
        return {p, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}};
    }

    // Cuts a triangle in four until each piece fits in a tile, for the software renderer.
    void addSmall(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth);
};

void Renderer::Impl::noteUpright(const SDL_Vertex* quad, bool covers) {
    // Laid out top left, bottom left, top right, top right, bottom left, bottom right.
    const SDL_Vertex &tl = quad[0], &bl = quad[1], &tr = quad[2], &br = quad[5];
    if (tl.position.x != bl.position.x || tr.position.x != br.position.x || tl.position.y != tr.position.y ||
        bl.position.y != br.position.y)
        return;
    const bool mirroredX = tr.position.x < tl.position.x, mirroredY = bl.position.y < tl.position.y;
    const SDL_Vertex& left = mirroredX ? tr : tl;
    const SDL_Vertex& right = mirroredX ? tl : tr;
    const SDL_Vertex& top = mirroredY ? bl : tl;
    const SDL_Vertex& bottom = mirroredY ? tl : bl;
    const detail::PixelRect whole{left.position.x, top.position.y, right.position.x, bottom.position.y};
    const detail::PixelRect area = clipPixels ? whole.intersection(pixelRect(*clipPixels)) : whole;
    if (area.area() < kWorthCutting && !(covers && area.area() >= kWorthCovering))
        return;
    uprights.push_back({frame.size(), batch.size() - 6, whole, area, covers, left.tex_coord.x, right.tex_coord.x,
                        top.tex_coord.y, bottom.tex_coord.y, tl.color, std::nullopt});
}

void Renderer::Impl::findHiddenParts() {
    std::vector<detail::PixelRect> covers;
    for (std::size_t index = 0; index < uprights.size(); ++index) {
        Upright& quad = uprights[index];
        if (quad.area.area() < kWorthCutting)
            continue;
        covers.clear();
        for (std::size_t later = index + 1; later < uprights.size(); ++later)
            if (uprights[later].covers && !uprights[later].area.intersection(quad.area).empty())
                covers.push_back(uprights[later].area);
        std::vector<detail::PixelRect> parts = detail::partsInSight(quad.whole, covers, kMostParts);
        if (parts.size() != 1 || parts.front() != quad.whole)
            quad.parts = std::move(parts);
    }
}

void Renderer::Impl::sendFrame() {
    findHiddenParts();
    auto cut = uprights.begin();
    std::optional<SDL_Rect> sentClip;
    for (std::size_t index = 0; index < frame.size(); ++index) {
        const Batch& sent = frame[index];
        if (index == 0 || sent.clip.has_value() != sentClip.has_value() ||
            (sent.clip && !SDL_RectEquals(&*sent.clip, &*sentClip)))
            SDL_RenderSetClipRect(sdl, sent.clip ? &*sent.clip : nullptr);
        sentClip = sent.clip;
        shown.clear();
        std::size_t from = 0;
        for (; cut != uprights.end() && cut->batch == index; ++cut) {
            if (!cut->parts)
                continue;
            shown.insert(shown.end(), sent.vertices.begin() + static_cast<std::ptrdiff_t>(from),
                         sent.vertices.begin() + static_cast<std::ptrdiff_t>(cut->first));
            for (const detail::PixelRect& part : *cut->parts)
                addPart(*cut, part, shown);
            from = cut->first + 6;
        }
        if (from == 0) {
            send(sent.texture, sent.blend, sent.vertices);
            continue;
        }
        shown.insert(shown.end(), sent.vertices.begin() + static_cast<std::ptrdiff_t>(from), sent.vertices.end());
        if (!shown.empty())
            send(sent.texture, sent.blend, shown);
    }
    frame.clear();
    uprights.clear();
}

namespace {

// The largest triangle, in pixels across, that the software renderer is given.
constexpr float kSoftwareTile = 128.f;
constexpr int kMostCuts = 8;

SDL_Vertex midpoint(const SDL_Vertex& p, const SDL_Vertex& q) {
    auto mid8 = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {{(p.position.x + q.position.x) / 2.f, (p.position.y + q.position.y) / 2.f},
            {mid8(p.color.r, q.color.r), mid8(p.color.g, q.color.g), mid8(p.color.b, q.color.b),
             mid8(p.color.a, q.color.a)},
            {(p.tex_coord.x + q.tex_coord.x) / 2.f, (p.tex_coord.y + q.tex_coord.y) / 2.f}};
}

} // namespace

void Renderer::Impl::addSmall(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth) {
    float x0 = std::min({a.position.x, b.position.x, c.position.x});
    float x1 = std::max({a.position.x, b.position.x, c.position.x});
    float y0 = std::min({a.position.y, b.position.y, c.position.y});
    float y1 = std::max({a.position.y, b.position.y, c.position.y});
    if ((x1 - x0 <= kSoftwareTile && y1 - y0 <= kSoftwareTile) || depth >= kMostCuts) {
        batch.insert(batch.end(), {a, b, c});
        return;
    }
    SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    addSmall(a, ab, ca, depth + 1);
    addSmall(ab, b, bc, depth + 1);
    addSmall(ca, bc, c, depth + 1);
    addSmall(ab, bc, ca, depth + 1);
}

namespace {

int levelFor(const Texture::Impl& picture, float reduction) {
    return detail::levelForScale(picture.width, picture.height, reduction);
}

bool isUpright(const AffineTransform& m) {
    return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
}

// Texture coordinates, across the texture that holds a placed picture, of a point `x` (or `y`) pixels into it.
float textureU(const detail::Placement& placed, float x) {
    return (static_cast<float>(placed.x) + x) / static_cast<float>(placed.textureWidth);
}
float textureV(const detail::Placement& placed, float y) {
    return (static_cast<float>(placed.y) + y) / static_cast<float>(placed.textureHeight);
}

} // namespace

void Renderer::Impl::softwareQuad(Texture::Impl* picture, const Rect& source, const Rect& local,
                                  const AffineTransform& m, Color4B color, BlendMode blend, bool flipX, bool flipY,
                                  float textureW, float textureH) {
    flush();
    if (!isUpright(m)) {
        SDL_Texture* texture = picture ? upload(*picture, 0).texture : nullptr;
        float u0 = source.minX() / textureW, u1 = source.maxX() / textureW;
        float v0 = source.minY() / textureH, v1 = source.maxY() / textureH;
        if (flipX)
            std::swap(u0, u1);
        if (flipY)
            std::swap(v0, v1);
        Vec2 bl = m.apply({local.minX(), local.minY()}), br = m.apply({local.maxX(), local.minY()});
        Vec2 tl = m.apply({local.minX(), local.maxY()}), tr = m.apply({local.maxX(), local.maxY()});
        const Vertex quad[6] = {{tl, color, {u0, v0}}, {bl, color, {u0, v1}}, {tr, color, {u1, v0}},
                                {tr, color, {u1, v0}}, {bl, color, {u0, v1}}, {br, color, {u1, v1}}};
        add(texture, picture ? sdlBlend(*picture, color, blend) : sdlBlend(blend), quad, 6);
        flush();
        return;
    }
    SDL_FPoint a = toPixels(m.apply({local.minX(), local.minY()}));
    SDL_FPoint b = toPixels(m.apply({local.maxX(), local.maxY()}));
    // Edges snap to whole pixels, so that the pieces of a nine-slice box meet without a seam.
    auto snap = [](float v) { return static_cast<int>(std::lround(v)); };
    int x0 = snap(std::min(a.x, b.x)), x1 = snap(std::max(a.x, b.x));
    int y0 = snap(std::min(a.y, b.y)), y1 = snap(std::max(a.y, b.y));
    SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
    if (dst.w <= 0 || dst.h <= 0)
        return;
    if (!picture) {
        if (readying)
            return;
        SDL_SetRenderDrawBlendMode(sdl, sdlBlend(blend));
        SDL_SetRenderDrawColor(sdl, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(sdl, &dst);
        return;
    }
    int level = levelFor(*picture, std::min(static_cast<float>(dst.w) / source.size.width,
                                            static_cast<float>(dst.h) / source.size.height));
    float shrink = static_cast<float>(1 << level);
    SDL_Rect src{snap(source.minX() / shrink), snap(source.minY() / shrink), snap(source.maxX() / shrink),
                 snap(source.maxY() / shrink)};
    src.w -= src.x;
    src.h -= src.y;
    if (src.w <= 0 || src.h <= 0)
        return;
    SDL_Texture* texture = upload(*picture, level).texture;
    if (readying)
        return;
    // A negative scale mirrors; y runs downwards in pixels, so an upright quad has a < 0 only when mirrored.
    bool mirrorX = flipX != (m.a < 0.f);
    bool mirrorY = flipY != (m.d < 0.f);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_SetTextureBlendMode(texture, sdlBlend(*picture, color, blend));
    int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyEx(sdl, texture, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : data(std::move(impl)) {
    aliveRenderers().insert(data->id);
}

Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::forWindow(void* sdlWindow) {
    auto impl = std::make_unique<Impl>();
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    impl->sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!impl->sdl)
        impl->sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->sdl)
        throw std::runtime_error(std::string("the window cannot be drawn: ") + SDL_GetError());
    SDL_RendererInfo info;
    impl->software = SDL_GetRendererInfo(impl->sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (!impl->software)
        impl->atlas = std::make_shared<detail::Atlas>(impl->sdl);
    impl->measure();
    detail::noteWindowOpen();
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

std::unique_ptr<Renderer> Renderer::offscreen(int widthPixels, int heightPixels) {
    auto impl = std::make_unique<Impl>();
    impl->target = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, widthPixels), std::max(1, heightPixels), 32,
                                                  SDL_PIXELFORMAT_RGBA32);
    if (!impl->target)
        throw std::runtime_error(std::string("no picture to draw into: ") + SDL_GetError());
    impl->sdl = SDL_CreateSoftwareRenderer(impl->target);
    if (!impl->sdl)
        throw std::runtime_error(std::string("no renderer for a picture: ") + SDL_GetError());
    impl->software = true;
    impl->design = {static_cast<float>(impl->target->w), static_cast<float>(impl->target->h)};
    impl->measure();
    return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

int Renderer::getPixelWidth() const {
    return data->pixelWidth();
}

int Renderer::getPixelHeight() const {
    return data->pixelHeight();
}

void Renderer::setDesignSize(Size design) {
    if (design.width <= 0.f || design.height <= 0.f || design == data->design)
        return;
    data->flush();
    data->design = design;
    data->measure();
    data->applyClip();
}

Size Renderer::getDesignSize() const {
    return data->design;
}

void Renderer::beginFrame(Color4B clear) {
    data->measure();
    data->batch.clear();
    data->frame.clear();
    data->uprights.clear();
    data->clips.clear();
    data->clipPixels.reset();
    SDL_RenderSetClipRect(data->sdl, nullptr);
    SDL_SetRenderDrawBlendMode(data->sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(data->sdl, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(data->sdl);
    data->applyClip();
}

void Renderer::endFrame() {
    data->flush();
    data->sendFrame();
    if (data->target)
        SDL_RenderFlush(data->sdl);
    else
        SDL_RenderPresent(data->sdl);
}

void Renderer::beginReadying() {
    data->flush();
    data->sendFrame();
    data->measure();
    data->readying = true;
}

void Renderer::endReadying() {
    data->readying = false;
    data->clips.clear();
}

void Renderer::savePng(const std::string& file) {
    data->flush();
    data->sendFrame();
    SDL_RenderFlush(data->sdl);
    SDL_Surface* shot = data->target;
    SDL_Surface* read = nullptr;
    if (!shot) {
        int w = data->pixelWidth(), h = data->pixelHeight();
        read = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!read || SDL_RenderReadPixels(data->sdl, nullptr, SDL_PIXELFORMAT_RGBA32, read->pixels, read->pitch) != 0) {
            if (read)
                SDL_FreeSurface(read);
            throw ResourceError(file, std::string("the window cannot be read: ") + SDL_GetError());
        }
        shot = read;
    }
    detail::startImageLibrary();
    int failed = IMG_SavePNG(shot, file.c_str());
    if (read)
        SDL_FreeSurface(read);
    if (failed != 0)
        throw ResourceError(file, std::string("cannot be written: ") + IMG_GetError());
}

void Renderer::drawTriangles(const Texture* texture, std::span<const Vertex> vertices, BlendMode blend) {
    const std::size_t count = vertices.size() - vertices.size() % 3;
    if (!texture) {
        data->add(nullptr, sdlBlend(blend), vertices.data(), count);
        return;
    }
    const detail::Placement placed = data->upload(texture->impl(), 0);
    // Texture coordinates across the picture become coordinates across the texture that holds it.
    data->placedVertices.assign(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(count));
    for (Vertex& vertex : data->placedVertices)
        vertex.uv = {textureU(placed, vertex.uv.x * static_cast<float>(placed.width)),
                     textureV(placed, vertex.uv.y * static_cast<float>(placed.height))};
    data->add(placed.texture, sdlBlend(blend), data->placedVertices.data(), count);
}

void Renderer::drawTexture(const Texture& texture, const Rect& source, const Rect& local,
                           const AffineTransform& transform, Color4B color, BlendMode blend, bool flipX, bool flipY) {
    if (data->software) {
        float tw = static_cast<float>(texture.getWidth()), th = static_cast<float>(texture.getHeight());
        data->softwareQuad(&texture.impl(), source, local, transform, color, blend, flipX, flipY, tw, th);
        return;
    }
    // The size on screen, in pixels, along each side of the quad.
    float across = std::hypot(transform.a * data->scaleX, transform.b * data->scaleY) * local.size.width;
    float down = std::hypot(transform.c * data->scaleX, transform.d * data->scaleY) * local.size.height;
    int level = source.size.width > 0.f && source.size.height > 0.f
                    ? levelFor(texture.impl(), std::min(across / source.size.width, down / source.size.height))
                    : 0;
    const detail::Placement placed = data->upload(texture.impl(), level);
    // A halved level covers the same picture, so its pixels are the picture's over the level's shrink.
    const float shrink = static_cast<float>(1 << level);
    float u0 = textureU(placed, source.minX() / shrink), u1 = textureU(placed, source.maxX() / shrink);
    float v0 = textureV(placed, source.minY() / shrink), v1 = textureV(placed, source.maxY() / shrink);
    if (flipX)
        std::swap(u0, u1);
    if (flipY)
        std::swap(v0, v1);
    // Texture rows run downwards, design y upwards: the top of the quad takes v0.
    Vec2 bl = transform.apply({local.minX(), local.minY()});
    Vec2 br = transform.apply({local.maxX(), local.minY()});
    Vec2 tl = transform.apply({local.minX(), local.maxY()});
    Vec2 tr = transform.apply({local.maxX(), local.maxY()});
    const Vertex quad[6] = {{tl, color, {u0, v0}}, {bl, color, {u0, v1}}, {tr, color, {u1, v0}},
                            {tr, color, {u1, v0}}, {bl, color, {u0, v1}}, {br, color, {u1, v1}}};
    data->add(placed.texture, sdlBlend(texture.impl(), placed, color, blend), quad, 6);
    if (!data->readying)
        data->noteUpright(&data->batch[data->batch.size() - 6], paintsOver(texture.impl(), color, blend));
}

void Renderer::fillRect(const Rect& local, const AffineTransform& transform, Color4B color, BlendMode blend) {
    if (data->software) {
        data->softwareQuad(nullptr, {}, local, transform, color, blend, false, false, 1.f, 1.f);
        return;
    }
    Vec2 bl = transform.apply({local.minX(), local.minY()});
    Vec2 br = transform.apply({local.maxX(), local.minY()});
    Vec2 tl = transform.apply({local.minX(), local.maxY()});
    Vec2 tr = transform.apply({local.maxX(), local.maxY()});
    const Vertex quad[6] = {{tl, color, {}}, {bl, color, {}}, {tr, color, {}},
                            {tr, color, {}}, {bl, color, {}}, {br, color, {}}};
    drawTriangles(nullptr, quad, blend);
}

void Renderer::pushClip(const Rect& world) {
    Rect clip = data->clips.empty() ? world : data->clips.back().intersection(world);
    data->clips.push_back(clip);
    data->applyClip();
}

void Renderer::popClip() {
    if (data->clips.empty())
        return;
    data->clips.pop_back();
    data->applyClip();
}

Rect Renderer::visibleWorldRect() const {
    Rect screen(0.f, 0.f, data->design.width, data->design.height);
    return data->clips.empty() ? screen : screen.intersection(data->clips.back());
}

bool Renderer::isOnScreen(const Rect& local, const AffineTransform& transform) const {
    Rect visible = visibleWorldRect();
    if (visible.size.width <= 0.f || visible.size.height <= 0.f)
        return false;
    return transform.applyToRect(local).intersects(visible);
}

} // namespace engine
