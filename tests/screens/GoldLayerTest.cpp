// The coin board as a player sees it: a coin not yet collected must show where it will go, on the night sky.
#include "ScreenKitFixture.h"

#include "Screens/GoldLayer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// A drawn frame read back from its PNG; luminance from 0 to 255, counted from the top left.
class Picture {
public:
    explicit Picture(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.string().c_str())) {
            pixels.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(loaded);
        }
    }
    bool ok() const { return pixels != nullptr; }

    // The median over a small square, so that one star in the sky does not decide.
    int luminanceAround(int x, int y) const {
        std::vector<int> found;
        for (int dy = -kReach; dy <= kReach; ++dy)
            for (int dx = -kReach; dx <= kReach; ++dx) {
                const auto* p =
                    static_cast<const std::uint8_t*>(pixels->pixels) + (y + dy) * pixels->pitch + (x + dx) * 4;
                found.push_back((p[0] * 299 + p[1] * 587 + p[2] * 114) / 1000);
            }
        std::nth_element(found.begin(), found.begin() + found.size() / 2, found.end());
        return found[found.size() / 2];
    }

private:
    static constexpr int kReach = 3;
    struct Free {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    std::unique_ptr<SDL_Surface, Free> pixels;
};

class GoldLayerTest : public ScreenKitFixture {};

TEST_F(GoldLayerTest, ACoinNotYetCollectedStandsOutFromTheSky) {
    constexpr int kLevel = 20;
    constexpr float kSkyX = 8.f; // left of the first column's coins, whatever their jitter
    constexpr int kLeastContrast = 40;
    for (const int height : {1920, 2340}) {
        startScene(1080, height);
        DataManager::getInstance().userLevel = kLevel;
        auto coins = GoldLayer::create();
        mainLayer->addChild(coins, 1004, GoldLayer::kName);
        coins->show(true, false);
        run(2.5);
        const std::string name = fmt::format("coins-dark-{}", height);
        shoot(name);
        const Picture picture(std::filesystem::path(GLOPTRIX_BUILD_DIR) / "progress-look" / (name + ".png"));
        ASSERT_TRUE(picture.ok());
        // Pixels are half design units, counted from the top.
        const auto pixel = [&](engine::Vec2 point) {
            return std::pair{static_cast<int>(point.x / 2),
                             static_cast<int>((static_cast<float>(height) - point.y) / 2)};
        };
        for (const int coin : {kLevel, kLevel + 5, kLevel + 10}) {
            const engine::Vec2 centre =
                coins->findDescendant(fmt::format("Gold_{}", coin))->getWorldBoundingBox().center();
            const auto [x, y] = pixel(centre);
            const auto [skyX, skyY] = pixel({kSkyX, centre.y});
            EXPECT_GE(picture.luminanceAround(x, y) - picture.luminanceAround(skyX, skyY), kLeastContrast)
                << "coin " << coin << " at a window 540 x " << height / 2;
        }
    }
}

} // namespace
