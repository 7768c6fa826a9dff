#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/detail/Atlas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

namespace fs = std::filesystem;
using detail::ShelfPacker;

constexpr int kSide = 256;

struct Placed {
    ShelfPacker::Spot spot;
    int width;
    int height;
};

bool overlap(const Placed& a, const Placed& b) {
    return a.spot.x < b.spot.x + b.width && b.spot.x < a.spot.x + a.width && a.spot.y < b.spot.y + b.height &&
           b.spot.y < a.spot.y + a.height;
}

// Places rectangles of the sizes given until the packer refuses one; checks each lies on the page, apart from all
// the others.
std::vector<Placed> fill(ShelfPacker& packer, int width, const std::function<int(int)>& heightOf) {
    std::vector<Placed> placed;
    for (int index = 0;; ++index) {
        const int height = heightOf(index);
        const auto spot = packer.place(width, height);
        if (!spot)
            return placed;
        const Placed here{*spot, width, height};
        EXPECT_GE(here.spot.x, 0);
        EXPECT_GE(here.spot.y, 0);
        EXPECT_LE(here.spot.x + width, kSide);
        EXPECT_LE(here.spot.y + height, kSide);
        for (const Placed& other : placed)
            EXPECT_FALSE(overlap(here, other)) << "rectangle " << index;
        placed.push_back(here);
    }
}

TEST(ShelfPacker, PlacesApartUntilThePageIsFullAndRefusesWhatCannotFit) {
    ShelfPacker packer(kSide);
    EXPECT_FALSE(packer.place(kSide + 1, 4)) << "wider than the page";
    EXPECT_FALSE(packer.place(4, kSide)) << "taller than the tallest row";
    EXPECT_TRUE(packer.empty());
    // Rows of equal pictures fill the page: 8 across, 16 rows of 16.
    const std::vector<Placed> placed = fill(packer, 32, [](int) { return 16; });
    EXPECT_EQ(placed.size(), 8u * 16u);
    EXPECT_FALSE(packer.empty());
}

TEST(ShelfPacker, PicturesOfMixedHeightsShareRowsOfTheirHeight) {
    ShelfPacker packer(kSide);
    // Text of a few heights, interleaved as labels come: most of the page is used.
    const std::vector<Placed> placed = fill(packer, 20, [](int index) { return 13 + index % 4; });
    EXPECT_GE(static_cast<int>(placed.size()) * 20 * 16, kSide * kSide * 9 / 10);
}

TEST(ShelfPacker, PlacesGivenBackAreUsedAgainSoChurnNeedsNoMoreRoom) {
    constexpr int kChurnSide = 512;
    ShelfPacker packer(kChurnSide);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> width(4, 120), height(10, 30);
    std::vector<Placed> live;
    // Labels whose text changes over and over: a few dozen stand at a time, covering a fifth of the page.
    for (int round = 0; round < 20000; ++round) {
        if (live.size() >= 40) {
            const std::size_t gone = static_cast<std::size_t>(random()) % live.size();
            packer.release(live[gone].spot, live[gone].width);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(gone));
        }
        const int w = width(random), h = height(random);
        const auto spot = packer.place(w, h);
        ASSERT_TRUE(spot) << "refused a picture in round " << round << " with " << live.size() << " standing";
        live.push_back({*spot, w, h});
    }
    for (const Placed& gone : live)
        packer.release(gone.spot, gone.width);
    EXPECT_TRUE(packer.empty());
    // Empty again, the page takes a row of the tallest pictures at the top.
    const auto tall = packer.place(kChurnSide, 192);
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->y, 0);
}

// A window's drawing read back from the picture saved of it.
class Shot {
public:
    explicit Shot(const fs::path& file) {
        if (SDL_Surface* read = IMG_Load(file.string().c_str())) {
            pixels.reset(SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(read);
        }
    }
    bool ok() const { return pixels != nullptr; }
    // Pixel (x, y) counted from the top left.
    Color4B at(int x, int y) const {
        const auto* p = static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> pixels;
};

// Pictures drawn through a window's renderer, read back from the window. The display's graphics driver keeps
// allocations that a leak checker cannot name or free, so the window is drawn in a child process that ends without
// the leak check; the parent reads the picture it saved.
class WindowDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display to open a window on";
        folder = fs::path(GLOPTRIX_BUILD_DIR) / "engine-window-drawing-test";
        fs::create_directories(folder);
        name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }

    // Draws in a window `pixels` square, design units being pixels, on blue, and reads what was drawn back.
    Shot drawInWindow(int pixels, const std::function<void(Renderer&)>& drawing) {
        const fs::path file = folder / (name + "-" + std::to_string(++shots) + ".png");
        fs::remove(file);
        const pid_t child = fork();
        if (child == 0) {
            int status = 1;
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
                SDL_Window* window =
                    SDL_CreateWindow("drawing", 0, 0, pixels, pixels, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
                if (window) {
                    auto renderer = Renderer::forWindow(window);
                    renderer->setDesignSize({static_cast<float>(pixels), static_cast<float>(pixels)});
                    renderer->beginFrame(kBlue);
                    drawing(*renderer);
                    renderer->savePng(file.string());
                    status = 0;
                }
            }
            _exit(status);
        }
        int status = 0;
        EXPECT_TRUE(child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the window could not be drawn";
        return Shot(file);
    }

    static constexpr Color4B kBlue{0, 0, 255, 255};
    fs::path folder;
    std::string name;
    int shots = 0;
};

TexturePtr solid(Color4B c, int w, int h) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < w * h; ++i)
        pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    return Texture::fromRgba(w, h, std::move(pixels), "solid");
}

void drawAt(Renderer& renderer, const Texture& picture, const Rect& where, Color4B color = Color4B::White) {
    const Rect whole{0.f, 0.f, static_cast<float>(picture.getWidth()), static_cast<float>(picture.getHeight())};
    renderer.drawTexture(picture, whole, where, AffineTransform::identity(), color);
}

// Every pixel of the square from (x, y), counted from the top left, is that colour.
void expectSquare(const Shot& shot, int x0, int y0, int side, Color4B colour) {
    for (int y = y0; y < y0 + side; ++y)
        for (int x = x0; x < x0 + side; ++x)
            ASSERT_EQ(shot.at(x, y), colour) << "at " << x << ", " << y;
}

TEST_F(WindowDrawing, PicturesBlownUpKeepTheirEdgesFreeOfTheirNeighbours) {
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), white(255, 255, 255, 255);
    // Small pictures made one after another, which lie side by side where pictures share a texture.
    const TexturePtr pictures[] = {solid(red, 2, 2), solid(green, 2, 2), solid(white, 2, 2)};
    const Shot shot = drawInWindow(64, [&](Renderer& renderer) {
        for (int index = 0; index < 3; ++index)
            drawAt(renderer, *pictures[index], {static_cast<float>(index) * 20.f, 40.f, 16.f, 16.f});
    });
    ASSERT_TRUE(shot.ok());
    // Smooth sampling at a border reads the picture's own edge, never the picture beside it.
    expectSquare(shot, 0, 8, 16, red);
    expectSquare(shot, 20, 8, 16, green);
    expectSquare(shot, 40, 8, 16, white);
    EXPECT_EQ(shot.at(18, 16), kBlue) << "nothing between them";
}

TEST_F(WindowDrawing, APictureAtItsOwnSizeShowsItsOwnPixelsAndPartsOfItTheirs) {
    // Four columns: black, grey, white, red; and a picture made before it, so that it does not lie at the corner of
    // a texture it shares.
    const TexturePtr before = solid(Color4B(0, 255, 0, 255), 1, 1);
    std::vector<std::uint8_t> pixels;
    for (int row = 0; row < 4; ++row)
        pixels.insert(pixels.end(), {0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255, 255, 0, 0, 255});
    const TexturePtr columns = Texture::fromRgba(4, 4, std::move(pixels), "columns");
    const Shot shot = drawInWindow(64, [&](Renderer& renderer) {
        drawAt(renderer, *before, {60.f, 0.f, 1.f, 1.f});
        drawAt(renderer, *columns, {8.f, 8.f, 4.f, 4.f});
        // The middle two columns alone, twice as wide.
        renderer.drawTexture(*columns, {1.f, 0.f, 2.f, 4.f}, {20.f, 8.f, 2.f, 4.f}, AffineTransform::identity(),
                             Color4B::White);
    });
    ASSERT_TRUE(shot.ok());
    const Color4B expected[] = {{0, 0, 0, 255}, {128, 128, 128, 255}, {255, 255, 255, 255}, {255, 0, 0, 255}};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(shot.at(8 + x, 54), expected[x]) << "column " << x;
    EXPECT_EQ(shot.at(20, 54), expected[1]);
    EXPECT_EQ(shot.at(21, 54), expected[2]);
}

TEST_F(WindowDrawing, WhatAnOpaquePictureHidesIsLeftOutWithoutChangingAPixel) {
    constexpr int kWindow = 160;
    // A ground that changes across every pixel, under an opaque picture from a file at uneven edges and the same
    // picture at less than full opacity.
    std::vector<std::uint8_t> ramp;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            ramp.insert(ramp.end(), {static_cast<std::uint8_t>(60 * x), static_cast<std::uint8_t>(60 * y), 90, 255});
    const TexturePtr ground = Texture::fromRgba(4, 4, std::move(ramp), "ground");
    const Color4B orange(255, 128, 0, 255);
    const fs::path coverFile = folder / "cover.png";
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, orange.r, orange.g, orange.b, orange.a));
        ASSERT_EQ(IMG_SavePNG(surface, coverFile.string().c_str()), 0);
        SDL_FreeSurface(surface);
    }
    const TexturePtr cover = TextureCache::get(coverFile.string());
    const Rect opaque{30.75f, 40.25f, 49.5f, 60.f}, seeThrough{100.f, 100.f, 40.f, 40.f};
    const Shot bare = drawInWindow(kWindow, [&](Renderer& renderer) {
        drawAt(renderer, *ground, {0.f, 0.f, 160.f, 160.f});
    });
    const Shot covered = drawInWindow(kWindow, [&](Renderer& renderer) {
        drawAt(renderer, *ground, {0.f, 0.f, 160.f, 160.f});
        drawAt(renderer, *cover, opaque);
        drawAt(renderer, *cover, seeThrough, Color4B(255, 255, 255, 128));
    });
    ASSERT_TRUE(bare.ok() && covered.ok());
    // Pixels whose centres either picture covers are its own to draw; every other one, those it only touches at
    // its uneven edges too, shows the ground as it was.
    auto under = [](const Rect& r, int x, int y) {
        const float top = 160.f - r.maxY(), bottom = 160.f - r.minY();
        const float cx = static_cast<float>(x) + 0.5f, cy = static_cast<float>(y) + 0.5f;
        return cx >= r.minX() && cx <= r.maxX() && cy >= top && cy <= bottom;
    };
    for (int y = 0; y < kWindow; ++y)
        for (int x = 0; x < kWindow; ++x) {
            if (under(opaque, x, y) || under(seeThrough, x, y))
                continue;
            ASSERT_EQ(covered.at(x, y), bare.at(x, y)) << "at " << x << ", " << y;
        }
    // Counted from the top, the opaque picture spans columns 30.75 to 80.25 and rows 59.75 to 119.75.
    EXPECT_EQ(covered.at(31, 60), orange);
    EXPECT_EQ(covered.at(79, 119), orange);
    // Half the ground still shows through the picture at half opacity.
    const Color4B ground120 = bare.at(120, 40), mixed = covered.at(120, 40);
    EXPECT_NEAR(mixed.g, (ground120.g + orange.g) / 2, 2);
    EXPECT_NEAR(mixed.b, ground120.b / 2, 2);
}

} // namespace
} // namespace engine::testing
