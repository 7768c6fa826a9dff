// The merge skill's highlight on a board Zorby, drawn and read back pixel by pixel: it must shine around the Zorby
// and leave the Zorby's own picture as it is, whichever way the glow is blended.
#include "SceneFixture.h"

#include "engine/LayoutLoader.h"
#include "engine/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Used for the window, the design size and the renderer alike, so one design unit is one pixel and
// the picture can be indexed directly.
constexpr int kShotSize = 300;
// The colour the frame is cleared to, and also the reference by which the test tells the ground
// from the Zorby.
const engine::Color4B kShelf(34, 29, 74, 255);

// One drawn frame as RGBA pixels, read back from the PNG the renderer writes.
struct Picture {
    // Stored row by row, 300 to a row, so pixel (5, 2) is at 605. It stays empty when the file
    // cannot be loaded, so check that before calling at.
    std::vector<engine::Color4B> pixels;
    engine::Color4B at(int x, int y) const { return pixels[static_cast<std::size_t>(y * kShotSize + x)]; }
};

// The largest difference in a single channel, leaving alpha out: (34, 29, 74) against (74, 30, 74)
// gives 40.
int difference(engine::Color4B a, engine::Color4B b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// A plain sum from 0 to 765. Unlike the difference above it tells lighter from darker, which is
// what the glow test needs.
int brightness(engine::Color4B c) {
    return c.r + c.g + c.b;
}

class ZorbyHighlight : public SceneFixture, public testing::WithParamInterface<engine::BlendMode> {
protected:
    // The highlight starts hidden so that the first picture shows the Zorby alone. The blend mode
    // under test is set on the glow sprite here, before anything is drawn.
    void SetUp() override {
        auto& director = engine::Director::instance();
        director.setFrameSize({kShotSize, kShotSize});
        director.setDesignResolution({kShotSize, kShotSize}, engine::ViewFit::Letterbox);
        layer = runSceneWithMainLayer();
        zorby = engine::LayoutLoader::load("0.Node/Object/Object.csb");
        zorby->setPosition(kShotSize / 2.f, 60.f);
        layer->addChild(zorby);
        zorby->findDescendant<engine::Sprite>("object")->setTexture("5.Code/Object/3.png");
        highlight().setVisible(false);
        highlight().findDescendant<engine::Sprite>("glow")->setBlendMode(GetParam());
    }

    void TearDown() override { engine::Director::instance().runWithScene(nullptr); }

    engine::Node& highlight() const { return *zorby->findDescendant("Panel_Bright"); }

    Picture draw(const std::string& name) const {
        auto renderer = engine::Renderer::offscreen(kShotSize, kShotSize);
        renderer->setDesignSize(engine::Director::instance().getVisibleSize());
        renderer->beginFrame(kShelf);
        engine::Director::instance().draw(*renderer);
        renderer->endFrame();
        // The blend mode is part of the name, so the two runs of the test do not overwrite each
        // other's pictures.
        const auto file = std::filesystem::path(GLOPTRIX_BUILD_DIR) /
                          ("zorby-highlight-" + name + "-" + std::to_string(static_cast<int>(GetParam())) + ".png");
        renderer->savePng(file.string());
        Picture picture;
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        // The conversion fixes the byte order as red, green, blue, alpha, whatever format the PNG
        // was loaded in.
        SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba) {
            for (int y = 0; y < kShotSize; ++y)
                for (int x = 0; x < kShotSize; ++x) {
                    // Rows are stepped by the pitch, which counts bytes and may be larger than
                    // four times the width.
                    auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
                    picture.pixels.emplace_back(p[0], p[1], p[2], p[3]);
                }
        }
        // SDL_FreeSurface ignores null, so a failed load or conversion needs no branch of its own.
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(loaded);
        return picture;
    }

    engine::NodePtr layer;
    engine::NodePtr zorby;
};

TEST_P(ZorbyHighlight, ShinesAroundTheZorbyAndLeavesItsPictureAsItIs) {
    const Picture plain = draw("off");
    highlight().setVisible(true);
    const Picture lit = draw("on");
    ASSERT_EQ(plain.pixels.size(), lit.pixels.size());
    // Two failed loads would also have equal sizes, so the sizes alone prove nothing.
    ASSERT_FALSE(plain.pixels.empty());

    int body = 0, bodyChanged = 0, ground = 0, groundLit = 0;
    for (int y = 0; y < kShotSize; ++y)
        for (int x = 0; x < kShotSize; ++x) {
            const engine::Color4B before = plain.at(x, y), after = lit.at(x, y);
            // Each pixel is sorted by the plain picture only, so glow cannot turn ground into
            // body. A pixel within 40 of the shelf colour counts as ground.
            if (difference(before, kShelf) > 40) {
                body += 1;
                bodyChanged += difference(before, after) > 24 ? 1 : 0;
            } else {
                ground += 1;
                // The 60 is over the sum of three channels, about 20 in each, so slight changes do
                // not pass for light.
                groundLit += brightness(after) > brightness(before) + 60 ? 1 : 0;
            }
        }
    // Without this, a Zorby that failed to draw would show up only as a puzzling failure of the
    // ratio below.
    ASSERT_GT(body, 2000) << "the Zorby is drawn";
    // Only the soft rim of the silhouette, where the picture lets light through, may take some of the glow.
    EXPECT_LT(bodyChanged, body / 10) << "of " << body << " pixels of the Zorby, " << bodyChanged << " changed";
    // 6000 of the 90000 pixels, one in fifteen, must be clearly lighter.
    EXPECT_GT(groundLit, 6000) << "the light around the Zorby";
}

INSTANTIATE_TEST_SUITE_P(BlendModes, ZorbyHighlight,
                         testing::Values(engine::BlendMode::Additive, engine::BlendMode::Normal),
                         [](const testing::TestParamInfo<engine::BlendMode>& param) {
                             // Test names must be unique within the suite, so a third blend mode
                             // would need a name of its own here; as written it would also be
                             // called Normal.
                             return param.param == engine::BlendMode::Additive ? "Additive" : "Normal";
                         });

} // namespace
