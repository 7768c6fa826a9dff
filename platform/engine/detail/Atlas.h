// Shared pages for a window's small pictures: each page is one texture holding many of them, so that quads drawn one
// after another from different pictures use the same texture and go to the graphics card in one batch. A picture's
// place is given back when the picture goes, and a page left holding nothing is let go while another remains.
#pragma once

#include "engine/detail/TextureImpl.h"

#include <optional>
#include <vector>

namespace engine::detail {

// The tallest picture that shares a page with others; taller ones keep textures of their own.
constexpr int kTallestSharedPicture = 190;

// Places rectangles on a square page in rows and takes them back. A row's free stretches are reused by rectangles of
// about its height; a row left empty takes any that fits, and empty rows at the bottom are given up to new heights.
class ShelfPacker {
public:
    struct Spot {
        int x;
        int y;
    };

    explicit ShelfPacker(int side);

    // The top-left corner for a rectangle of that size, or nothing when the page has no room for it.
    std::optional<Spot> place(int width, int height);
    // Gives back a rectangle that place() handed out.
    void release(Spot spot, int width);
    bool empty() const { return shelves.empty(); }

private:
    struct Stretch {
        int x;
        int width;
    };
    struct Shelf {
        int y;
        int height;
        std::vector<Stretch> free; // by x, never touching one another
    };

    bool isEmpty(const Shelf& shelf) const;
    bool suits(const Shelf& shelf, int width, int height) const;

    int side;
    std::vector<Shelf> shelves; // top to bottom, each starting where the one before ends
};

class Atlas {
public:
    explicit Atlas(SDL_Renderer* renderer);
    ~Atlas();
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;

    // Copies an RGBA picture onto a page, ringed by a copy of its edge pixels so that smooth sampling at its border
    // reads what it would read from a texture of its own. Nothing when it is too large to share a page, or when no
    // page can be made.
    std::optional<Placement> add(SDL_Surface* rgba);
    // Gives a picture's place back.
    void release(const Placement& placed);

private:
    struct Page {
        SDL_Texture* texture;
        ShelfPacker packer;
    };

    std::optional<Placement> addTo(Page& page, SDL_Surface* rgba);

    SDL_Renderer* renderer;
    std::vector<Page> pages;
};

} // namespace engine::detail
