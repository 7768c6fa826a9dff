#include "engine/detail/Atlas.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace engine::detail {

namespace {

// A page's side in pixels. Pictures up to half as wide and up to the tallest row share pages; larger ones keep
// textures of their own.
constexpr int kPageSide = 2048;
constexpr int kWidestShared = kPageSide / 2;
// The heights rows are made in, a few pixels apart for small pictures and about a fifth apart for taller ones, so
// that a row wastes little above its pictures and few rows stand part-filled at any time.
constexpr int kRowHeights[] = {4, 8, 12, 16, 20, 24, 28, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192};
// The ring of copied edge pixels around each picture.
constexpr int kRing = 1;
static_assert(std::end(kRowHeights)[-1] == kTallestSharedPicture + 2 * kRing,
              "the tallest row holds the tallest shared picture");

// The height of the rows that take a rectangle of that height; 0 when none does.
int rowHeightFor(int height) {
    for (int row : kRowHeights)
        if (height <= row)
            return row;
    return 0;
}

// The picture's pixels in the page's format, with each edge row and column copied once more outside it.
std::vector<std::uint32_t> ringed(SDL_Surface* rgba) {
    const int w = rgba->w, h = rgba->h;
    const int pw = w + 2 * kRing, ph = h + 2 * kRing;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(pw) * ph);
    auto at = [&](int x, int y) -> std::uint32_t& { return pixels[static_cast<std::size_t>(y) * pw + x]; };
    SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, rgba->pixels, rgba->pitch, SDL_PIXELFORMAT_ARGB8888,
                      &at(kRing, kRing), pw * static_cast<int>(sizeof(std::uint32_t)));
    for (int y = kRing; y < kRing + h; ++y) {
        at(0, y) = at(kRing, y);
        at(pw - 1, y) = at(pw - 1 - kRing, y);
    }
    std::memcpy(&at(0, 0), &at(0, kRing), static_cast<std::size_t>(pw) * sizeof(std::uint32_t));
    std::memcpy(&at(0, ph - 1), &at(0, ph - 1 - kRing), static_cast<std::size_t>(pw) * sizeof(std::uint32_t));
    return pixels;
}

} // namespace

ShelfPacker::ShelfPacker(int pageSide) : side(pageSide) {}

bool ShelfPacker::isEmpty(const Shelf& shelf) const {
    return shelf.free.size() == 1 && shelf.free.front().width == side;
}

bool ShelfPacker::suits(const Shelf& shelf, int width, int height) const {
    if (shelf.height != rowHeightFor(height) && !(isEmpty(shelf) && shelf.height >= height))
        return false;
    return std::any_of(shelf.free.begin(), shelf.free.end(), [&](const Stretch& s) { return s.width >= width; });
}

std::optional<ShelfPacker::Spot> ShelfPacker::place(int width, int height) {
    if (width <= 0 || height <= 0 || width > side || rowHeightFor(height) == 0)
        return std::nullopt;
    Shelf* best = nullptr;
    for (Shelf& shelf : shelves)
        if (suits(shelf, width, height) && (!best || shelf.height < best->height))
            best = &shelf;
    if (!best) {
        const int top = shelves.empty() ? 0 : shelves.back().y + shelves.back().height;
        const int rowHeight = std::min(rowHeightFor(height), side - top);
        if (rowHeight < height)
            return std::nullopt;
        shelves.push_back({top, rowHeight, {{0, side}}});
        best = &shelves.back();
    }
    auto stretch =
        std::find_if(best->free.begin(), best->free.end(), [&](const Stretch& s) { return s.width >= width; });
    const Spot spot{stretch->x, best->y};
    stretch->x += width;
    stretch->width -= width;
    if (stretch->width == 0)
        best->free.erase(stretch);
    return spot;
}

void ShelfPacker::release(Spot spot, int width) {
    auto shelf = std::find_if(shelves.begin(), shelves.end(), [&](const Shelf& s) { return s.y == spot.y; });
    if (shelf == shelves.end())
        return;
    auto& free = shelf->free;
    auto next = std::lower_bound(free.begin(), free.end(), spot.x, [](const Stretch& s, int x) { return s.x < x; });
    next = free.insert(next, {spot.x, width});
    if (next + 1 != free.end() && next->x + next->width == (next + 1)->x) {
        next->width += (next + 1)->width;
        free.erase(next + 1);
    }
    if (next != free.begin() && (next - 1)->x + (next - 1)->width == next->x) {
        (next - 1)->width += next->width;
        free.erase(next);
    }
    while (!shelves.empty() && isEmpty(shelves.back()))
        shelves.pop_back();
}

Atlas::Atlas(SDL_Renderer* sdlRenderer) : renderer(sdlRenderer) {}

Atlas::~Atlas() {
    for (const Page& page : pages)
        SDL_DestroyTexture(page.texture);
}

std::optional<Placement> Atlas::add(SDL_Surface* rgba) {
    if (rgba->w + 2 * kRing > kWidestShared || rowHeightFor(rgba->h + 2 * kRing) == 0)
        return std::nullopt;
    for (Page& page : pages)
        if (auto placed = addTo(page, rgba))
            return placed;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSide, kPageSide);
    if (!texture)
        return std::nullopt;
    // Smooth when scaled down, as a picture's own texture is.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    pages.push_back({texture, ShelfPacker(kPageSide)});
    return addTo(pages.back(), rgba);
}

std::optional<Placement> Atlas::addTo(Page& page, SDL_Surface* rgba) {
    const int pw = rgba->w + 2 * kRing, ph = rgba->h + 2 * kRing;
    const auto spot = page.packer.place(pw, ph);
    if (!spot)
        return std::nullopt;
    const std::vector<std::uint32_t> pixels = ringed(rgba);
    const SDL_Rect where{spot->x, spot->y, pw, ph};
    if (SDL_UpdateTexture(page.texture, &where, pixels.data(), pw * static_cast<int>(sizeof(std::uint32_t))) != 0) {
        page.packer.release(*spot, pw);
        return std::nullopt;
    }
    return Placement{page.texture, spot->x + kRing, spot->y + kRing, rgba->w, rgba->h, kPageSide, kPageSide, true};
}

void Atlas::release(const Placement& placed) {
    auto page = std::find_if(pages.begin(), pages.end(), [&](const Page& p) { return p.texture == placed.texture; });
    if (page == pages.end())
        return;
    page->packer.release({placed.x - kRing, placed.y - kRing}, placed.width + 2 * kRing);
    if (page->packer.empty() && pages.size() > 1) {
        SDL_DestroyTexture(page->texture);
        pages.erase(page);
    }
}

} // namespace engine::detail
