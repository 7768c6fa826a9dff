#include "engine/detail/Atlas.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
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

// Pictures drawn through a window's renderer, read back from the window. The display's graphics driver keeps
// allocations that a leak checker cannot name or free, so the window is drawn in a child process that ends without
// the leak check; the parent reads the picture it saved.
class WindowDrawing : public ::testing::Test {
protected:
    static constexpr int kPixels = 64;

    void SetUp() override {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display to open a window on";
        folder = fs::path(GLOPTRIX_BUILD_DIR) / "engine-window-drawing-test";
        fs::create_directories(folder);
        file = folder / (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".png");
        fs::remove(file);
    }

    // Draws in a window of kPixels square, design units being pixels, and reads what was drawn back.
    void drawInWindow(const std::function<void(Renderer&)>& drawing) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int status = 1;
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
                SDL_Window* window =
                    SDL_CreateWindow("drawing", 0, 0, kPixels, kPixels, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
                if (window) {
                    auto renderer = Renderer::forWindow(window);
                    renderer->setDesignSize({static_cast<float>(kPixels), static_cast<float>(kPixels)});
                    renderer->beginFrame(Color4B(0, 0, 255, 255));
                    drawing(*renderer);
                    renderer->savePng(file.string());
                    status = 0;
                }
            }
            _exit(status);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the window could not be drawn";
        SDL_Surface* read = IMG_Load(file.string().c_str());
        ASSERT_NE(read, nullptr) << IMG_GetError();
        shot = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(read);
        ASSERT_NE(shot, nullptr);
    }

    void TearDown() override {
        if (shot)
            SDL_FreeSurface(shot);
    }

    // Pixel (x, y) counted from the top left.
    Color4B at(int x, int y) const {
        const auto* p = static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    // Every pixel of the square from (x, y), counted from the top left, is that colour.
    void expectSquare(int x0, int y0, int side, Color4B colour) const {
        for (int y = y0; y < y0 + side; ++y)
            for (int x = x0; x < x0 + side; ++x)
                ASSERT_EQ(at(x, y), colour) << "at " << x << ", " << y;
    }

    fs::path folder;
    fs::path file;
    SDL_Surface* shot = nullptr;
};

TexturePtr solid(Color4B c, int w, int h) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < w * h; ++i)
        pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    return Texture::fromRgba(w, h, std::move(pixels), "solid");
}

TEST_F(WindowDrawing, PicturesBlownUpKeepTheirEdgesFreeOfTheirNeighbours) {
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), white(255, 255, 255, 255);
    // Small pictures made one after another, which lie side by side where pictures share a texture.
    const TexturePtr pictures[] = {solid(red, 2, 2), solid(green, 2, 2), solid(white, 2, 2)};
    drawInWindow([&](Renderer& renderer) {
        for (int index = 0; index < 3; ++index)
            renderer.drawTexture(*pictures[index], {0.f, 0.f, 2.f, 2.f},
                                 {static_cast<float>(index) * 20.f, 40.f, 16.f, 16.f}, AffineTransform::identity(),
                                 Color4B::White);
    });
    // Smooth sampling at a border reads the picture's own edge, never the picture beside it.
    expectSquare(0, 8, 16, red);
    expectSquare(20, 8, 16, green);
    expectSquare(40, 8, 16, white);
    EXPECT_EQ(at(18, 16), Color4B(0, 0, 255, 255)) << "nothing between them";
}

TEST_F(WindowDrawing, APictureAtItsOwnSizeShowsItsOwnPixelsAndPartsOfItTheirs) {
    // Four columns: black, grey, white, red; and a picture made before it, so that it does not lie at the corner of
    // a texture it shares.
    const TexturePtr before = solid(Color4B(0, 255, 0, 255), 1, 1);
    std::vector<std::uint8_t> pixels;
    for (int row = 0; row < 4; ++row)
        pixels.insert(pixels.end(), {0, 0, 0, 255, 128, 128, 128, 255, 255, 255, 255, 255, 255, 0, 0, 255});
    const TexturePtr columns = Texture::fromRgba(4, 4, std::move(pixels), "columns");
    drawInWindow([&](Renderer& renderer) {
        renderer.drawTexture(*before, {0.f, 0.f, 1.f, 1.f}, {60.f, 0.f, 1.f, 1.f}, AffineTransform::identity(),
                             Color4B::White);
        renderer.drawTexture(*columns, {0.f, 0.f, 4.f, 4.f}, {8.f, 8.f, 4.f, 4.f}, AffineTransform::identity(),
                             Color4B::White);
        // The middle two columns alone, twice as wide.
        renderer.drawTexture(*columns, {1.f, 0.f, 2.f, 4.f}, {20.f, 8.f, 2.f, 4.f}, AffineTransform::identity(),
                             Color4B::White);
    });
    const Color4B expected[] = {{0, 0, 0, 255}, {128, 128, 128, 255}, {255, 255, 255, 255}, {255, 0, 0, 255}};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(at(8 + x, kPixels - 10), expected[x]) << "column " << x;
    EXPECT_EQ(at(20, kPixels - 10), expected[1]);
    EXPECT_EQ(at(21, kPixels - 10), expected[2]);
}

} // namespace
} // namespace engine::testing
