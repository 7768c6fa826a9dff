/*
 * Checks how particle descriptions are read from XML, how emitters live and die, and what the
 * game's effects look like. Most tests build a system from a scrap of XML, step it by hand at
 * sixty frames a second and then look at its count, state or bounds; no scene or scheduler drives
 * it. The last test draws offscreen, once without and once with each effect, and compares the two
 * pictures read back from disk.
 */
#include "engine/ParticleSystem.h"

#include "engine/Error.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

#include <SDL_image.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {
namespace {

using testing::HasSubstr;

constexpr float kFrame = 1.f / 60.f;

class ParticleSystemTest : public testing::Test {
protected:
    // Runs before each test, so the pictures and effect files are found even when a single test is
    // run by itself.
    void SetUp() override { Resources::addSearchPath("res"); }

    // Wraps the attributes and child elements in a <particles> element whose texture is already
    // set. Callers must not name a texture again, since XML allows an attribute only once in a
    // tag.
    static std::shared_ptr<ParticleSystem> make(const std::string& attributes, const std::string& children = "") {
        return ParticleSystem::create(ParticleConfig::parse(
            "test.plist", "<particles texture=\"7.Particle/dot.png\" " + attributes + ">" + children + "</particles>"));
    }

    // Steps whole frames until the time is reached. The small margin absorbs rounding in the
    // running sum: 0.25 s is 15 frames, and a sum that ends a hair below 0.25 would otherwise add
    // a sixteenth.
    static void run(ParticleSystem& system, float seconds) {
        for (float t = 0.f; t < seconds - 1e-4f; t += kFrame)
            system.update(kFrame);
    }
};

// Values are chosen to differ from one another, so that a setting stored in the wrong field shows
// up. Colours are read as red, green, blue and alpha bytes over 255: the 80 in #ff8000ff becomes
// 128/255, and the closing 00 of the end colour an alpha of 0.
TEST_F(ParticleSystemTest, AFileSetsEverySettingItNames) {
    const ParticleConfig config = ParticleConfig::parse("fever.plist", R"(<?xml version="1.0"?>
<particles texture="7.Particle/spark.png" blend="additive" maxParticles="40" duration="2.5" rate="30" mode="radial">
    <life value="1.5" variance="0.5"/>
    <position variance="100 20"/>
    <angle value="45" variance="10"/>
    <radius start="10" startVariance="2" end="300"/>
    <rotatePerSecond value="90" variance="30"/>
    <size start="40" end="0"/>
    <spin start="0" end="720" endVariance="90"/>
    <color start="#ff8000ff" startVariance="#10101000" end="#3df5c100"/>
</particles>)");
    EXPECT_EQ(config.texture, "7.Particle/spark.png");
    EXPECT_EQ(config.blend, BlendMode::Additive);
    EXPECT_EQ(config.mode, ParticleConfig::Mode::Radial);
    EXPECT_EQ(config.maxParticles, 40);
    EXPECT_FLOAT_EQ(config.duration, 2.5f);
    EXPECT_FLOAT_EQ(config.life.variance, 0.5f);
    EXPECT_EQ(config.positionVariance, Vec2(100.f, 20.f));
    EXPECT_FLOAT_EQ(config.endRadius.value, 300.f);
    EXPECT_FLOAT_EQ(config.rotatePerSecond.value, 90.f);
    EXPECT_FLOAT_EQ(config.endSize.value, 0.f);
    EXPECT_FLOAT_EQ(config.endSpin.variance, 90.f);
    EXPECT_FLOAT_EQ(config.startColor[1], 128.f / 255.f);
    EXPECT_FLOAT_EQ(config.startColorVariance[0], 16.f / 255.f);
    EXPECT_FLOAT_EQ(config.endColor[3], 0.f);
}

TEST_F(ParticleSystemTest, AFaultyFileIsRefusedWithItsNameAndLine) {
    const struct {
        const char* text;
        const char* said;
    } cases[] = {
        {"<particles texture=\"7.Particle/dot.png\">\n<life value=\"1\"", "line 2"},
        {"<emitter texture=\"7.Particle/dot.png\"/>", "<particles> was expected"},
        {"<particles rate=\"3\"/>", "needs a texture"},
        {"<particles texture=\"7.Particle/none.png\"/>", "7.Particle/none.png"},
        {"<particles texture=\"7.Particle/dot.png\"\n  colour=\"#fff\"/>",
         "line 1: <particles> has no attribute \"colour\""},
        {"<particles texture=\"7.Particle/dot.png\">\n\n<sparkle/></particles>", "line 3: <sparkle> is not"},
        {"<particles texture=\"7.Particle/dot.png\">\n<life valeu=\"1\"/></particles>",
         "line 2: <life> has no attribute"},
        {"<particles texture=\"7.Particle/dot.png\"><life value=\"1\"/><life value=\"2\"/></particles>", "twice"},
        {"<particles texture=\"7.Particle/dot.png\" rate=\"fast\"/>", "rate=\"fast\": not a number"},
        {"<particles texture=\"7.Particle/dot.png\" blend=\"screen\"/>", "\"normal\", \"additive\""},
        {"<particles texture=\"7.Particle/dot.png\" maxParticles=\"0\"/>", "at least 1"},
        {"<particles texture=\"7.Particle/dot.png\"><radius start=\"1\"/></particles>", "mode=\"gravity\""},
        {"<particles texture=\"7.Particle/dot.png\" mode=\"radial\"><gravity value=\"0 -9\"/></particles>",
         "mode=\"radial\""},
        {"<particles texture=\"7.Particle/dot.png\"><color start=\"#fff\"/></particles>", "not a colour"},
        {"<particles texture=\"7.Particle/dot.png\"><position variance=\"1 2 3\"/></particles>", "two numbers"},
    };
    for (const auto& fault : cases) {
        SCOPED_TRACE(fault.text);
        try {
            // Parsing has to throw here. ADD_FAILURE records a miss without leaving the test, so
            // the remaining rows still run, and an exception of another type is not caught and
            // fails the test.
            ParticleConfig::parse("7.Particle/bad.plist", fault.text);
            ADD_FAILURE() << "accepted";
        } catch (const ResourceError& error) {
            EXPECT_THAT(error.what(), HasSubstr("7.Particle/bad.plist: "));
            EXPECT_THAT(error.what(), HasSubstr(fault.said));
        }
    }
}

TEST_F(ParticleSystemTest, AMissingFileIsNamed) {
    try {
        ParticleSystem::create("7.Particle/none.plist");
        FAIL() << "created";
    } catch (const ResourceError& error) {
        // The error carries the name as it was asked for, without the search path in front.
        EXPECT_EQ(error.file(), "7.Particle/none.plist");
    }
}

TEST_F(ParticleSystemTest, ItEmitsAtItsRateForItsDurationAndThenFinishes) {
    // At 100 a second, a quarter second gives 25 particles; one either way is allowed for the
    // fraction left over between frames. By 0.75 s emission has ended at 50, and none has reached
    // its life of 1 s. The last ones, born near 0.5 s, are gone by 1.5 s, well before the run ends
    // at 1.75 s.
    auto system = make(R"(duration="0.5" rate="100" maxParticles="500")", R"(<life value="1"/>)");
    run(*system, 0.25f);
    EXPECT_NEAR(static_cast<int>(system->getParticleCount()), 25, 1);
    run(*system, 0.5f);
    EXPECT_FALSE(system->isActive());
    EXPECT_NEAR(static_cast<int>(system->getParticleCount()), 50, 1);
    run(*system, 1.f);
    EXPECT_TRUE(system->isFinished());

    // Resetting must bring a finished system back to emitting, not merely clear it.
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    run(*system, 0.1f);
    EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ALongFrameStillEmitsOnlyTheDurationsWorth) {
    auto system = make(R"(duration="0.1" rate="300" maxParticles="500")", R"(<life value="5"/>)");
    // One step of 2 s spans the whole duration of 0.1 s. Only 300 * 0.1 = 30 particles may appear,
    // not the 600 that the step's length would give, and with a life of 5 s they are all still
    // there to be counted.
    system->update(2.f);
    EXPECT_EQ(system->getParticleCount(), 30u);
}

TEST_F(ParticleSystemTest, TheCountStaysUnderTheMostAndAFullSystemDoesNotBurstLater) {
    // At 1000 a second the 20 places fill within two frames, and emission is then blocked for the
    // rest of the 0.4 s. The particles missed in that time must not be owed: once places come
    // free, the count may refill but not pass 20.
    auto system = make(R"(rate="1000" maxParticles="20")", R"(<life value="0.5"/>)");
    run(*system, 0.4f);
    EXPECT_EQ(system->getParticleCount(), 20u);
    system->update(0.11f); // the first twenty die together
    EXPECT_LE(system->getParticleCount(), 20u);
    EXPECT_GE(system->getParticleCount(), 1u);
}

TEST_F(ParticleSystemTest, StoppingEndsEmittingAndParticlesLiveOutTheirLives) {
    // With a life of 0.5 s the count settles at about 30. After the stop no new ones are born, so
    // one frame later some remain, and another half second outlasts the youngest.
    auto system = make(R"(rate="60")", R"(<life value="0.5"/>)");
    run(*system, 1.f);
    EXPECT_TRUE(system->isActive()); // no duration: for ever
    const std::size_t before = system->getParticleCount();
    system->stopSystem();
    system->update(kFrame);
    EXPECT_LE(system->getParticleCount(), before);
    EXPECT_GT(system->getParticleCount(), 0u);
    run(*system, 0.5f);
    EXPECT_TRUE(system->isFinished());
}

// Both systems share one configuration and differ only in the flag. Emission for 0.1 s and a life
// of 0.2 s end well within the 0.5 s run. The local pointer keeps the removed system alive after
// its parent lets go, so its parent can still be asked for.
TEST_F(ParticleSystemTest, AFinishedSystemLeavesItsParentOnlyWhenAskedTo) {
    auto parent = Node::create();
    auto kept = make(R"(duration="0.1" rate="50")", R"(<life value="0.2"/>)");
    auto removed = ParticleSystem::create(kept->getConfig());
    removed->setAutoRemoveOnFinish(true);
    parent->addChild(kept);
    parent->addChild(removed);
    run(*kept, 0.5f);
    run(*removed, 0.5f);
    EXPECT_EQ(kept->getParent(), parent.get());
    EXPECT_EQ(removed->getParent(), nullptr);
}

// With no speed, gravity alone moves the particles: the oldest has fallen about 500 * 1 * 1 / 2 =
// 250 after a second, while the newest is still at the emitter, which keeps the top of the bounds
// near 0.
TEST_F(ParticleSystemTest, ParticlesFallUnderGravityAndCircleInRadialMode) {
    auto falling = make(R"(rate="60")", R"(<life value="2"/><speed value="0"/><gravity value="0 -500"/>
                                          <size start="4"/>)");
    run(*falling, 1.f);
    const Rect fell = falling->drawBounds();
    EXPECT_LT(fell.minY(), -200.f);
    EXPECT_LT(fell.maxY(), 10.f);
    EXPECT_NEAR(fell.midX(), 0.f, 5.f);

    // Start angles spread by 180 either way fill the whole circle, so the bounds reach about 100
    // from the centre on each side. The tolerance of 5 takes in the particle size and the gaps
    // between random angles.
    auto circling = make(R"(rate="60" mode="radial")", R"(<life value="2"/><angle value="0" variance="180"/>
                            <radius start="100"/><rotatePerSecond value="90"/><size start="4"/>)");
    run(*circling, 1.f);
    const Rect ring = circling->drawBounds();
    EXPECT_NEAR(ring.maxX(), 100.f, 5.f);
    EXPECT_NEAR(ring.minY(), -100.f, 5.f);
}

// Loads the real files rather than scraps of XML, so a misspelt setting or a missing texture in
// one of them fails here under its name.
TEST_F(ParticleSystemTest, EveryFileTheGameUsesLoadsAndEmits) {
    for (const char* file :
         {"7.Particle/fever.plist", "7.Particle/open.plist", "7.Particle/open_object.plist",
          "7.Particle/particle_event.plist", "7.Particle/plus.plist", "7.Particle/show_skill.plist"}) {
        SCOPED_TRACE(file);
        auto system = ParticleSystem::create(file);
        run(*system, 0.4f);
        EXPECT_GT(system->getParticleCount(), 0u);
        EXPECT_GT(system->drawBounds().size.width, 0.f);
    }
}

// Each effect at a telling moment of its life, over the board's wall and shelves where the game shows it, drawn
// to build/shots/particle-*.png for a look. The picture must differ from the bare background around the emitter.
TEST_F(ParticleSystemTest, EveryEffectShowsOverTheBoard) {
    const struct {
        const char* file;
        Vec2 at;      // where the game places it, on the 1080 wide board
        float scale;  // as the game adds it
        float moment; // seconds after it starts
    } effects[] = {
        {"7.Particle/plus.plist", {540.f, 1140.f}, 1.f, 0.2f},
        {"7.Particle/show_skill.plist", {540.f, 1160.f}, 1.f, 0.15f},
        {"7.Particle/open.plist", {540.f, 1180.f}, 1.f, 0.35f},
        {"7.Particle/open_object.plist", {540.f, 1100.f}, 1.f, 2.f},
        {"7.Particle/fever.plist", {210.f, 500.f}, 1.f, 0.4f},
        {"7.Particle/particle_event.plist", {540.f, 2240.f}, 1.f, 6.f},
    };
    constexpr float kView = 720.f;
    // The build has to define GLOPTRIX_BUILD_DIR as a path string. Creating the folder again when
    // it already exists is no error.
    const std::filesystem::path shots = std::filesystem::path(GLOPTRIX_BUILD_DIR) / "shots";
    std::filesystem::create_directories(shots);
    auto renderer = Renderer::offscreen(static_cast<int>(kView), static_cast<int>(kView));
    renderer->setDesignSize({kView, kView});

    // Draws the board around a point, with the effect on top if there is one, saves the picture
    // and loads it back. A null effect gives the bare background. The surface frees itself, and
    // the result is null when the file could not be loaded.
    const auto render = [&](const Vec2& centre, const NodePtr& effect, const std::string& file) {
        auto world = Node::create();
        // Shifts the world so that the point lies in the middle of the view, but holds the view
        // inside the 1080 by 2240 board. For the effect at (210, 500) x is held at 360, so the
        // shift is (0, -140) and the emitter shows left of the middle.
        world->setPosition(kView / 2 - std::clamp(centre.x, kView / 2, 1080.f - kView / 2),
                           kView / 2 - std::clamp(centre.y, kView / 2, 2240.f - kView / 2));
        auto wall = Sprite::create("2.Scene/Game/board_bg.png");
        wall->setAnchorPoint({0.f, 0.f});
        world->addChild(wall);
        for (int row = 0; row < 6; ++row) {
            auto shelf = Sprite::create("2.Scene/Game/shelf.png");
            shelf->setAnchorPoint({0.f, 0.f});
            // Six shelves stand 240 apart, from 1300 down to 100.
            shelf->setPosition(0.f, 1300.f - 240.f * static_cast<float>(row));
            world->addChild(shelf);
        }
        if (effect)
            world->addChild(effect);
        renderer->beginFrame(Color4B::Black);
        world->visit(*renderer, DrawContext{});
        renderer->endFrame();
        renderer->savePng(file);
        return std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>(IMG_Load(file.c_str()), SDL_FreeSurface);
    };

    for (const auto& effect : effects) {
        SCOPED_TRACE(effect.file);
        const std::string name = std::filesystem::path(effect.file).stem().string();
        auto bare = render(effect.at, nullptr, (shots / ("particle-" + name + "-bare.png")).string());
        auto system = ParticleSystem::create(effect.file);
        system->setPosition(effect.at);
        system->setScale(effect.scale);
        // The effect is brought to its moment before it is drawn; rendering itself does not
        // advance it.
        run(*system, effect.moment);
        auto shown = render(effect.at, system, (shots / ("particle-" + name + ".png")).string());
        ASSERT_TRUE(bare && shown);
        // One index walks both buffers below, so they must be equally long; the assertion leaves
        // the test before a shorter one could be overrun.
        ASSERT_EQ(bare->pitch * bare->h, shown->pitch * shown->h);
        const auto* a = static_cast<const std::uint8_t*>(bare->pixels);
        const auto* b = static_cast<const std::uint8_t*>(shown->pixels);
        int changed = 0;
        // Counts bytes, not pixels, so one changed pixel can count once for each of its channels.
        // Differences of up to 24 are ignored as too faint to count as the effect showing.
        for (int i = 0; i < bare->pitch * bare->h; ++i)
            changed += std::abs(a[i] - b[i]) > 24;
        EXPECT_GT(changed, 2000);
        // Only the picture with the effect is kept for looking at.
        std::filesystem::remove(shots / ("particle-" + name + "-bare.png"));
    }
}

} // namespace
} // namespace engine
