// Draws a small scene of the core's pieces offscreen into engine-core-scene.png in the build folder: pictures
// scaled, turned, mirrored and tinted, nine-slice boxes, labels in English, Korean and Japanese with outlines,
// wrapping and shrinking, and both blend modes. The picture is for looking at; the test checks that it was drawn.
#include "CoreFixture.h"

#include "engine/Label.h"
#include "engine/NineSlice.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace engine::testing {
namespace {

constexpr Color4B kMint{61, 245, 193};
constexpr Color4B kInk{20, 18, 43};

// The label joins its parent before it is returned, so callers can ignore the result or go on to
// style it. The position is in the parent's coordinates.
LabelPtr text(const std::string& s, float size, Vec2 at, Node& parent, const char* font = Label::kDefaultFont) {
    auto label = Label::create(s, font, size);
    label->setPosition(at);
    parent.addChild(label);
    return label;
}

// The size is that of the finished box, not of the picture, which is stretched between its
// corners.
NineSlicePtr box(const std::string& picture, Size size, Vec2 at, Node& parent) {
    auto b = NineSlice::create(picture);
    b->setContentSize(size);
    b->setPosition(at);
    parent.addChild(b);
    return b;
}

// Lays everything out in the 1080 by 1920 design space under one root node. The ground is added
// first so that the rest is drawn over it.
NodePtr buildScene(Scene& scene) {
    auto root = Node::create();
    scene.addChild(root);
    auto ground = Sprite::create("2.Scene/Game/board_bg.png");
    ground->setPosition(540.f, 960.f);
    root->addChild(ground);

    auto title = text("Gloptrix core", 84.f, {540.f, 1820.f}, *root, "6.Font/NanumSquareBold.ttf");
    title->setTextColor(kMint);
    title->enableOutline(kInk, 5);

    auto panel = box("3.Box/panel.png", {960.f, 860.f}, {540.f, 1300.f}, *root);
    // The last line mixes accents with bytes that are not valid UTF-8, so drawing has to get
    // through broken text. The space after \xc3 matters: without it the e of "end" would be read
    // as part of the hex number.
    const char* lines[] = {
        "Merge two Zorbies of one grade to brew one of the next grade. Every shelf you open earns gold each second.",
        "같은 등급의 조비 둘을 합치면 다음 등급 하나가 됩니다. 연 선반마다 매초 골드를 벌어요.",
        "同じグレードのゾービーを二つ合わせると、次のグレードになります。棚ごとに毎秒ゴールドを稼ぎます。",
        "Café crème, naïve façade; bad bytes: \xff\xfe\xc3 end",
    };
    // The top edge of the next label. Anchoring at the top lets each label grow downwards from it.
    float y = 800.f;
    for (const char* line : lines) {
        auto label = text(line, 36.f, {480.f, y}, *panel);
        label->setAnchorPoint({0.5f, 1.f});
        // Wraps at 860 and leaves the height to follow from the number of lines.
        label->setDimensions({860.f, 0.f});
        label->setHorizontalAlignment(HAlign::Center);
        label->enableOutline(Color4B::Black, 2);
        // The height is read only after the width and outline are set, since wrapping decides it;
        // 36 is the gap to the next text.
        y -= label->getContentSize().height + 36.f;
    }
    // A box too small for its text: the text shrinks to fit.
    auto field = box("3.Box/field.png", {600.f, 90.f}, {480.f, 120.f}, *panel);
    auto shrunk = text("This line is far too long for the light field that holds it", 36.f, {300.f, 45.f}, *field);
    // Leaves 20 free at each side of the 600 by 90 field, and 10 above and below.
    shrunk->setDimensions({560.f, 70.f});
    shrunk->setAlignment(HAlign::Center, VAlign::Center);
    shrunk->setTextColor(Color4B::Black);

    const char* buttons[] = {"3.Box/button_mint.png", "3.Box/button_pink.png", "3.Box/button_off.png"};
    const char* titles[] = {"Start", "시작", "スタート"};
    for (int i = 0; i < 3; ++i) {
        auto button = box(buttons[i], {300.f, 110.f}, {200.f + 340.f * i, 740.f}, *root);
        // The caption sits at 59, a little above the button's middle at 55.
        auto caption = text(titles[i], 44.f, {150.f, 59.f}, *button, "6.Font/NanumSquareBold.ttf");
        caption->enableOutline(kInk, 3);
    }

    // Pictures: scaled down smoothly, mirrored, turned, tinted.
    for (int i = 0; i < 3; ++i) {
        // Loads pictures 3, 8 and 13.
        auto zorby = Sprite::create("5.Code/Object/" + std::to_string(3 + i * 5) + ".png");
        zorby->setPosition(200.f + 340.f * i, 540.f);
        zorby->setScale(i == 0 ? 0.5f : 1.f);
        // The middle one gets a horizontal scale of -1, which mirrors it. This has to follow
        // setScale, which sets both directions and would undo the mirroring.
        zorby->setScaleX(i == 1 ? -zorby->getScaleY() : zorby->getScaleX());
        root->addChild(zorby);
    }
    auto hand = Sprite::create("4.UI/hand.png");
    hand->setPosition(880.f, 560.f);
    hand->setRotation(-20.f);
    root->addChild(hand);
    auto tinted = box("3.Box/white.png", {300.f, 80.f}, {200.f, 400.f}, *root);
    tinted->setColor({255, 95, 162});
    // Colour cascades: a tinted box tints its text as well.
    text("tinted box", 36.f, {150.f, 40.f}, *tinted)->setTextColor({155, 123, 255});
    auto tintedText = text("tinted text", 40.f, {540.f, 400.f}, *root);
    tintedText->enableOutline(kInk, 3);
    tintedText->setColor({255, 220, 80});

    // The same stars and glow, normal then additive.
    for (int i = 0; i < 2; ++i) {
        // The first group is centred on x 370 and the second on 710. In each, five stars cross the
        // glow 40 apart, every other one raised by 30, so that they overlap it and the blend modes
        // can be told apart.
        auto glow = Sprite::create("4.UI/glow.png");
        glow->setPosition(370.f + 340.f * i, 200.f);
        glow->setColor({155, 123, 255});
        root->addChild(glow);
        for (int k = 0; k < 5; ++k) {
            auto star = Sprite::create("7.Particle/star.png");
            star->setPosition(290.f + 340.f * i + 40.f * k, 200.f + (k % 2) * 30.f);
            root->addChild(star);
            star->setBlendMode(i == 0 ? BlendMode::Normal : BlendMode::Additive);
        }
        glow->setBlendMode(i == 0 ? BlendMode::Normal : BlendMode::Additive);
        text(i == 0 ? "normal" : "additive", 30.f, {370.f + 340.f * i, 90.f}, *root);
    }
    return root;
}

using SceneShotTest = CoreTest;

TEST_F(SceneShotTest, DrawsTheCoreSceneIntoAPicture) {
    Resources::addSearchPath("res");
    Director& director = Director::instance();
    // Frame and design share the same proportions, so the scene is scaled by 2/3 both ways and
    // fitting by width cuts nothing off.
    director.setFrameSize({720.f, 1280.f});
    director.setDesignResolution({1080.f, 1920.f}, ViewFit::FixedWidth);
    buildScene(*scene);
    auto renderer = Renderer::offscreen(720, 1280);
    // The scene is drawn between beginFrame and endFrame, and the picture is saved once the frame
    // has ended.
    renderer->beginFrame(Color4B::Black);
    director.draw(*renderer);
    renderer->endFrame();
    std::filesystem::path file = std::filesystem::path(GLOPTRIX_BUILD_DIR) / "engine-core-scene.png";
    renderer->savePng(file.string());

    // Loading the file back shows that a readable picture of the right size was written. The
    // surface is freed by hand; the assertion leaves early only when there is none to free.
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 720);
    EXPECT_EQ(shot->h, 1280);
    SDL_FreeSurface(shot);
}

} // namespace
} // namespace engine::testing
