/*
 * Checks what reaches the screen by drawing the running scene into an offscreen Renderer, saving
 * the frame as a PNG and reading single pixels back. Further tests cover picture loading, file
 * lookup and the layout of labels, which is mostly judged by sizes and line counts. Design
 * positions count from the bottom left but pixels from the top left, so in a frame 100 high a
 * design y is found near row 100 - y. The scene comes from CoreTest, and the files written go into
 * folders below the build directory.
 */
#include "CoreFixture.h"

#include "engine/Error.h"
#include "engine/Label.h"
#include "engine/NineSlice.h"
#include "engine/Renderer.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Every texel has the same colour, so a pixel well inside the picture shows exactly that colour at
// any scale.
TexturePtr solid(Color4B c, int w = 8, int h = 8) {
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < w * h; ++i)
        pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    return Texture::fromRgba(w, h, std::move(pixels), "solid");
}

// A drawn frame read back from its PNG, as the driver's shots are.
class Shot {
public:
    // Saves the finished frame and loads it again. If the file can't be loaded or converted,
    // converted stays null, and at must not be called: check ok first.
    Shot(Renderer& renderer, const fs::path& file) {
        renderer.savePng(file.string());
        surface.reset(IMG_Load(file.string().c_str()));
        // A PNG may load in another pixel layout. RGBA32 puts the bytes in the order r, g, b, a on
        // any machine, which is what at relies on.
        if (surface)
            converted.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    bool ok() const { return converted != nullptr; }
    // Pixel (x, y) counted from the top left, as pictures are stored.
    Color4B at(int x, int y) const {
        // Rows are pitch bytes apart, which can be more than width * 4 when SDL pads them.
        auto* p = static_cast<const std::uint8_t*>(converted->pixels) + y * converted->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    // Surfaces are allocated by SDL, so unique_ptr has to give them back through SDL rather than
    // with delete.
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface, converted;
};

class DrawingTest : public CoreTest {
protected:
    void SetUp() override {
        // The base goes first: it creates the scene and sets a design of 1080 x 1920, which the
        // lines below replace with 100 x 100, one unit to a pixel.
        CoreTest::SetUp();
        Director::instance().setFrameSize({100.f, 100.f});
        Director::instance().setDesignResolution({100.f, 100.f}, ViewFit::Letterbox);
        scene->setContentSize({100.f, 100.f});
        renderer = Renderer::offscreen(100, 100);
        folder = fs::path(GLOPTRIX_BUILD_DIR) / "engine-drawing-test";
        fs::create_directories(folder);
    }

    // The returned Shot owns its pixels, so it stays as it was when a second draw in the same test
    // overwrites the file. The blue ground has no red in it, which lets the tests tell a red
    // square from its background.
    Shot draw(Color4B ground = Color4B(0, 0, 255, 255)) {
        renderer->beginFrame(ground);
        Director::instance().draw(*renderer);
        renderer->endFrame();
        // One file per test: CTest runs tests side by side.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        return Shot(*renderer, folder / (name + ".png"));
    }

    SpritePtr square(Color4B c, Vec2 at) {
        auto sprite = Sprite::create(solid(c));
        // With the anchor in the corner, the 8 x 8 square covers at to at + 8 in both directions.
        sprite->setAnchorPoint({0.f, 0.f});
        sprite->setPosition(at);
        scene->addChild(sprite);
        return sprite;
    }

    std::unique_ptr<Renderer> renderer;
    fs::path folder;
};

TEST_F(DrawingTest, OriginIsBottomLeftAndDesignUnitsMapToPixels) {
    square(Color4B::Red, {10.f, 10.f});
    Shot shot = draw();
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.at(12, 100 - 12), Color4B::Red);              // inside, near the bottom
    EXPECT_EQ(shot.at(12, 100 - 30), (Color4B{0, 0, 255, 255})); // above it: the ground

    // Twice the design units on the same pixels: everything is drawn at half size.
    Director::instance().setDesignResolution({200.f, 200.f}, ViewFit::Letterbox);
    // The square from 10 to 18 units now covers pixels 5 to 9, so 6 is inside and 12, which was
    // red before, shows the ground.
    Shot half = draw();
    EXPECT_EQ(half.at(6, 100 - 6), Color4B::Red);
    EXPECT_EQ(half.at(12, 100 - 12), (Color4B{0, 0, 255, 255}));
}

TEST_F(DrawingTest, NormalAndAdditiveBlending) {
    auto normal = square(Color4B(255, 0, 0, 128), {0.f, 0.f});
    auto additive = square(Color4B(255, 0, 0, 128), {50.f, 0.f});
    additive->setBlendMode(BlendMode::Additive);
    Shot shot = draw();
    // Both points lie two pixels inside their square. Normal leaves 255 * 127 / 255 = 127 of the
    // blue, additive adds 128 red and takes nothing away.
    Color4B n = shot.at(2, 98), a = shot.at(52, 98);
    // Source alpha, one minus source alpha: half red over blue.
    EXPECT_NEAR(n.r, 128, 2);
    EXPECT_NEAR(n.b, 127, 2);
    // Source alpha, one: the blue stays whole.
    EXPECT_NEAR(a.r, 128, 2);
    EXPECT_EQ(a.b, 255);

    // Switching at run time, as the glow timer does.
    additive->setBlendMode(BlendMode::Normal);
    EXPECT_NEAR(draw().at(52, 98).b, 127, 2);
}

TEST_F(DrawingTest, OpacityAndColourCascadeIntoWhatIsDrawn) {
    auto parent = Node::create();
    scene->addChild(parent);
    // White is neutral when colours are multiplied, so the pixel shows the parent's tint
    // unchanged.
    auto sprite = Sprite::create(solid(Color4B::White));
    sprite->setAnchorPoint({0.f, 0.f});
    parent->addChild(sprite);
    parent->setColor({255, 0, 0});
    Shot red = draw(Color4B::Black);
    EXPECT_EQ(red.at(2, 98), Color4B::Red);
    // At opacity 0 the child must vanish with its parent, although its own opacity was never
    // touched.
    parent->setOpacity(0);
    EXPECT_EQ(draw(Color4B::Black).at(2, 98), Color4B::Black);
}

TEST_F(DrawingTest, HiddenNodesAndEverythingOutsideAClipAreNotDrawn) {
    auto hidden = square(Color4B::Red, {0.f, 0.f});
    hidden->setVisible(false);
    auto box = Node::create();
    box->setContentSize({20.f, 20.f});
    box->setPosition(40.f, 40.f);
    box->setClippingEnabled(true);
    scene->addChild(box);
    // The sprite is centred on its position, so it spans 20 to 80 in the scene, while the box
    // clips it to 40 to 60. The points at x = 35 and at row 65 are therefore covered by the sprite
    // and black only because of the clip.
    auto big = Sprite::create(solid(Color4B::White, 60, 60));
    big->setPosition(10.f, 10.f);
    box->addChild(big);
    Shot shot = draw(Color4B::Black);
    EXPECT_EQ(shot.at(2, 98), Color4B::Black);
    EXPECT_EQ(shot.at(50, 50), Color4B::White);
    EXPECT_EQ(shot.at(35, 50), Color4B::Black);
    EXPECT_EQ(shot.at(50, 65), Color4B::Black);
}

// Counts how often it is asked to draw, and draws nothing. The counter is mutable because draw is
// const. drawBounds gives a 10 x 10 area from the node's own origin, and the tests place that area
// on or off the screen.
struct CountingNode : Node {
    mutable int draws = 0;
    Rect drawBounds() const override { return {0.f, 0.f, 10.f, 10.f}; }
    void draw(Renderer&, const DrawContext&) const override { ++draws; }
};

TEST_F(DrawingTest, OnlyNodesOnScreenAreAskedToDraw) {
    struct Case {
        const char* what;
        Vec2 at;
        bool drawn;
    };
    // The area reaches 10 units up and right of the position: from -9 it ends at 1 and still
    // overlaps the frame, from -20 it ends at -10 and misses it. A y of 101 starts just above the
    // frame's 100.
    const Case cases[] = {
        {"inside", {45.f, 45.f}, true},        {"touching the corner", {-9.f, -9.f}, true},
        {"left of it", {-20.f, 50.f}, false},  {"above it", {50.f, 101.f}, false},
        {"far below", {50.f, -5000.f}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto node = std::make_shared<CountingNode>();
        node->setPosition(c.at);
        scene->addChild(node);
        draw();
        EXPECT_EQ(node->draws, c.drawn ? 1 : 0);
        // Taken out so that each case draws only its own node.
        node->removeFromParent();
    }
}

// Readying takes a hidden screen, a child of one of the scene's layers, and draws it as if it were
// visible and opaque. Inside that screen the usual rules still hold: children off the frame or
// hidden themselves are skipped. The second argument is a time allowance, and with 0 nothing is
// drawn.
TEST_F(DrawingTest, ReadyingBetweenFramesDrawsTheHiddenScreensAsShownButShowsNothing) {
    auto layer = Node::create();
    scene->addChild(layer);
    auto screen = Node::create();
    screen->setVisible(false);
    screen->setOpacity(0);
    layer->addChild(screen);
    auto content = std::make_shared<CountingNode>();
    auto offScreen = std::make_shared<CountingNode>();
    offScreen->setPosition(-50.f, 0.f);
    auto staysHidden = std::make_shared<CountingNode>();
    staysHidden->setVisible(false);
    for (const NodePtr& node : {NodePtr(content), NodePtr(offScreen), NodePtr(staysHidden)})
        screen->addChild(node);
    // Fills the whole frame, so that any trace of the readied screen in the picture would show at
    // its centre.
    auto red = Sprite::create(solid(Color4B::Red, 100, 100));
    red->setAnchorPoint({0.f, 0.f});
    screen->addChild(red);
    // Deeper than a screen: a hidden part of something shown.
    auto shown = Node::create();
    layer->addChild(shown);
    auto inner = Node::create();
    shown->addChild(inner);
    auto part = std::make_shared<CountingNode>();
    part->setVisible(false);
    inner->addChild(part);

    Director::instance().readyHidden(*renderer, 0.0);
    EXPECT_EQ(content->draws, 0) << "no time, nothing readied";

    // The screen is readied after endFrame and before the PNG is saved, so the shot proves that
    // readying leaves the finished frame alone.
    Shot shot = [&] {
        renderer->beginFrame(Color4B::Black);
        Director::instance().draw(*renderer);
        renderer->endFrame();
        Director::instance().readyHidden(*renderer, 1.0);
        return Shot(*renderer, folder / "readying.png");
    }();
    // The normal draw skips the hidden screen, so this one count comes from readyHidden.
    EXPECT_EQ(content->draws, 1);
    EXPECT_EQ(offScreen->draws, 0);
    EXPECT_EQ(staysHidden->draws, 0);
    EXPECT_EQ(part->draws, 0);
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.at(50, 50), Color4B::Black);

    // Once shown, the screen must draw as usual, with nothing left over from being readied.
    screen->setVisible(true);
    screen->setOpacity(255);
    EXPECT_EQ(draw(Color4B::Black).at(50, 50), Color4B::Red);
}

TEST_F(DrawingTest, NineSliceKeepsCornersAndStretchesTheMiddle) {
    // 3 x 3 picture: red corners, green edges, white middle.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // True for the outer columns and rows. Both true is a corner, one alone an edge,
            // neither the middle texel.
            bool cornerX = x != 1, cornerY = y != 1;
            Color4B c = cornerX && cornerY ? Color4B::Red : cornerX || cornerY ? Color4B(0, 255, 0) : Color4B::White;
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    auto box = NineSlice::create(Texture::fromRgba(3, 3, pixels), Insets{1.f, 1.f, 1.f, 1.f});
    box->setAnchorPoint({0.f, 0.f});
    // The scale applies to corners and box alike: insets of one texel become 10 pixels, and 8 x 5
    // units become 80 x 50.
    box->setScale(10.f);
    box->setContentSize({8.f, 5.f}); // 80 x 50 pixels, corners 10 x 10
    scene->addChild(box);
    Shot shot = draw(Color4B::Black);
    EXPECT_EQ(shot.at(4, 96), Color4B::Red);        // bottom-left corner
    // Row 55 is 45 above the bottom, inside the top strip from 40 to 50, and x = 75 lies in the
    // right strip from 70 to 80.
    EXPECT_EQ(shot.at(75, 55), Color4B::Red);       // top-right corner
    EXPECT_EQ(shot.at(40, 96), Color4B(0, 255, 0)); // bottom edge
    EXPECT_EQ(shot.at(40, 75), Color4B::White);     // middle
    EXPECT_EQ(shot.at(85, 75), Color4B::Black);     // outside
}

TEST_F(DrawingTest, LargePicturesScaledDownAndPicturesThatOutliveTheirRenderer) {
    // The board's ground, far larger than the picture it is drawn into, through two renderers in turn.
    auto ground = Sprite::create("res/2.Scene/Game/board_bg.png");
    ground->setScale(100.f / 1080.f);
    ground->setPosition(50.f, 50.f);
    scene->addChild(ground);
    for (int round = 0; round < 2; ++round) {
        // Assigning destroys the previous renderer while the sprite and its texture live on. In
        // the second round the same texture has to draw through a renderer that did not exist when
        // it was first used.
        renderer = Renderer::offscreen(100, 100);
        Shot shot = draw(Color4B(255, 0, 255, 255));
        ASSERT_TRUE(shot.ok());
        // Magenta is the ground colour, so finding it here would mean that the picture was not
        // drawn.
        EXPECT_NE(shot.at(50, 50), Color4B(255, 0, 255, 255));
    }
    // Turned, and as raw triangles (as particles draw), over a picture many times smaller.
    ground->setRotation(10.f);
    renderer = Renderer::offscreen(540, 1120);
    // 1080 x 2240 units on 540 x 1120 pixels: the same shape, at half size and without bands.
    Director::instance().setDesignResolution({1080.f, 2240.f}, ViewFit::Letterbox);
    ground->setScale(1.f);
    ground->setPosition(540.f, 1120.f);
    renderer->beginFrame();
    Director::instance().draw(*renderer);
    // Each vertex has a position, a colour and a texture coordinate. The texture's v runs
    // downwards, so the bottom of the design at y = 0 takes v = 1 and the top at 2240 takes v = 0.
    // The triangle covers the lower left half.
    const Vertex whole[3] = {{{0.f, 0.f}, Color4B::White, {0.f, 1.f}},
                             {{1080.f, 0.f}, Color4B::White, {1.f, 1.f}},
                             {{0.f, 2240.f}, Color4B::White, {0.f, 0.f}}};
    renderer->drawTriangles(ground->getTexture().get(), whole);
    renderer->endFrame();
    // Asks only that the frame can be saved and read back; no pixel is compared.
    EXPECT_TRUE(Shot(*renderer, folder / "large.png").ok());
}

TEST_F(DrawingTest, PicturesStaySmoothWhenScaledDown) {
    // Black and white stripes one texel wide, drawn at a half and at a quarter: an even grey, not stripes.
    std::vector<std::uint8_t> stripes;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Odd columns are white and even ones black. At a half each pixel covers one of each,
            // at a quarter two of each, so the average is 127.5 both times. Picking single texels
            // would give 0 or 255.
            std::uint8_t v = x % 2 ? 255 : 0;
            stripes.insert(stripes.end(), {v, v, v, 255});
        }
    auto picture = Texture::fromRgba(64, 64, stripes);
    for (float scale : {0.5f, 0.25f}) {
        SCOPED_TRACE(scale);
        auto sprite = Sprite::create(picture);
        sprite->setScale(scale);
        sprite->setPosition(50.f, 50.f);
        scene->addChild(sprite);
        Shot shot = draw();
        // At a quarter the sprite is 16 pixels wide, from 42 to 58, so these columns stay clear of
        // its blended edges.
        for (int x = 46; x < 54; ++x)
            EXPECT_NEAR(shot.at(x, 50).r, 128, 16);
        sprite->removeFromParent();
    }
}

TEST(Pictures, LoadOnceAndFailWithTheFileName) {
    auto first = TextureCache::get("res/3.Box/panel.png");
    // Compares pointers: the second request must return the very same texture, not an equal copy.
    EXPECT_EQ(TextureCache::get("res/3.Box/panel.png"), first);
    EXPECT_GT(first->getWidth(), 0);

    try {
        Sprite::create("res/3.Box/no_such_picture.png");
        FAIL() << "a missing picture loaded";
    } catch (const ResourceError& e) {
        // The error carries the path as it was asked for, so a caller can report it without
        // parsing the message.
        EXPECT_EQ(e.file(), "res/3.Box/no_such_picture.png");
        EXPECT_NE(std::string(e.what()).find("no_such_picture.png"), std::string::npos);
    }

    fs::path broken = fs::path(GLOPTRIX_BUILD_DIR) / "engine-drawing-test" / "broken.png";
    fs::create_directories(broken.parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // picture is loaded. A file that exists but can't be decoded must raise the same error type as
    // a missing one.
    std::ofstream(broken) << "not a picture at all";
    EXPECT_THROW(NineSlice::create(broken.string()), ResourceError);
}

TEST(ResourceLookup, SearchPathsThenRootThenWorkingFolder) {
    fs::path root = fs::path(GLOPTRIX_BUILD_DIR) / "engine-resources-test";
    fs::create_directories(root / "pack" / "Text");
    fs::create_directories(root / "Text");
    // The last step of this test writes this file. Left over from an earlier run, it would be
    // found after the copy in pack is removed, and the check that the file is gone would fail.
    fs::remove(root / "Text" / "probe.json");
    std::ofstream(root / "pack" / "Text" / "probe.json") << "{\"a\":1}";
    Resources::setRoot(root.string());
    Resources::addSearchPath("pack");
    Resources::addSearchPath("pack"); // once is enough
    EXPECT_EQ(std::count(Resources::searchPaths().begin(), Resources::searchPaths().end(), "pack"), 1);
    EXPECT_EQ(Resources::read("Text/probe.json"), "{\"a\":1}");
    EXPECT_TRUE(Resources::exists("res/3.Box/panel.png")); // the working folder still counts
    try {
        Resources::read("Text/absent.json");
        FAIL() << "a missing file was read";
    } catch (const ResourceError& e) {
        EXPECT_EQ(e.file(), "Text/absent.json");
    }
    // A file found once and gone since is looked for again: nowhere, and then where it has come back.
    fs::remove(root / "pack" / "Text" / "probe.json");
    EXPECT_FALSE(Resources::exists("Text/probe.json"));
    // The new copy lies under the root rather than in pack, with other content, so reading it
    // proves that neither the old place nor the old text was remembered.
    std::ofstream(root / "Text" / "probe.json") << "{\"b\":2}";
    EXPECT_EQ(Resources::read("Text/probe.json"), "{\"b\":2}");
    // The root is shared by the whole process, so it must not stay on the test folder for the
    // tests that follow.
    Resources::setRoot("");
}

class LabelTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Font names such as 6.Font/NanumSquareBold.ttf are found below res.
        Resources::addSearchPath("res");
    }
};

TEST_F(LabelTest, SettingTheSameTextCostsNothingAndColoursNeedNoNewLayout) {
    auto label = Label::create("Gold", Label::kDefaultFont, 30.f);
    // Layout is put off until a size is asked for. This call forces the first one, so that the
    // count read next is a settled starting point.
    label->getContentSize();
    unsigned layouts = label->getLayoutCount();
    for (int i = 0; i < 100; ++i)
        label->setString("Gold");
    label->setTextColor(Color4B::Red);
    label->setColor({10, 20, 30});
    // An outline of width 0 takes no room, so it must not cause a layout, unlike the width of 3
    // below.
    label->enableOutline(Color4B::Black, 0);
    label->getContentSize();
    EXPECT_EQ(label->getLayoutCount(), layouts);

    // Things that can alter the size of the text. They are applied one after another to the same
    // label, and each must cost exactly one layout when the size is next read.
    const std::function<void(Label&)> changes[] = {
        [](Label& l) { l.setString("Jewel"); },
        [](Label& l) { l.setFont("6.Font/NanumSquareBold.ttf"); },
        [](Label& l) { l.setFontSize(40.f); },
        [](Label& l) { l.setMaxLineWidth(300.f); },
        [](Label& l) { l.enableOutline(Color4B::Black, 3); },
        [](Label& l) { l.setLineHeight(46.f); },
    };
    for (const auto& change : changes) {
        change(*label);
        label->getContentSize();
        EXPECT_EQ(label->getLayoutCount(), ++layouts);
    }
}

TEST_F(LabelTest, AnyBytesAtAnyLengthAreSafeToShow) {
    // Byte sequences that are not valid UTF-8, such as lead bytes without their followers, a
    // cut-off character and an encoded surrogate, next to very long and empty texts. The explicit
    // lengths matter: without the 3, the text with a zero byte would end after the A.
    const std::string samples[] = {
        std::string("\xff\xfe\xc3", 3),
        std::string("A\0B", 3),
        std::string("\xe3\x81", 2) + "tail",
        "\xed\xa0\x80 surrogate",
        std::string(3000, '\x80'),
        std::string(20000, 'W'),
        "\n\n\t\r",
        "",
    };
    for (const std::string& text : samples) {
        auto label = Label::create(text, Label::kDefaultFont, 30.f);
        EXPECT_NO_THROW(label->getContentSize());
        // The box adds wrapping and shrinking to the same bytes. Even 20000 letters without a
        // space must end up no wider than 400.
        label->setDimensions({400.f, 100.f});
        EXPECT_NO_THROW(label->getContentSize());
        EXPECT_LE(label->getTextSize().width, 400.f);
    }
}

TEST_F(LabelTest, TextThatIsTooLongWrapsThenShrinksWithinItsBox) {
    auto label =
        Label::create("The research doubles the gold of every row you have entered", Label::kDefaultFont, 40.f);
    float oneLine = label->getContentSize().width;
    EXPECT_EQ(label->getLineCount(), 1);

    // Only the width is limited here, so the text may grow downwards: it wraps and keeps its size
    // of 40.
    label->setMaxLineWidth(oneLine / 2.f);
    EXPECT_GE(label->getLineCount(), 2);
    EXPECT_LE(label->getTextSize().width, oneLine / 2.f);
    EXPECT_EQ(label->getShownFontSize(), 40.f);

    // A box too low for the wrapped lines: the text gets smaller, never taller than the box.
    label->setDimensions({oneLine / 2.f, 60.f});
    EXPECT_LT(label->getShownFontSize(), 40.f);
    EXPECT_LE(label->getTextSize().height, 60.f);
    // With fixed dimensions the content size is the box itself. getTextSize tells how much of it
    // the text takes up.
    EXPECT_EQ(label->getContentSize(), Size(oneLine / 2.f, 60.f));

    // Korean and Japanese wrap between characters, without spaces.
    auto ja = Label::create("ゾービーをまぜるとつぎのグレードになります。", Label::kDefaultFont, 40.f);
    float jaWidth = ja->getContentSize().width;
    // At a third of its width the text needs at least three lines. Without spaces they exist only
    // if breaks between characters are allowed.
    ja->setMaxLineWidth(jaWidth / 3.f);
    EXPECT_GE(ja->getLineCount(), 3);
    EXPECT_EQ(ja->getShownFontSize(), 40.f);

    // One word wider than the box shrinks rather than being cut.
    auto word = Label::create("Supercalifragilistic", Label::kDefaultFont, 40.f);
    float wordWidth = word->getContentSize().width;
    word->setMaxLineWidth(wordWidth / 2.f);
    EXPECT_EQ(word->getLineCount(), 1);
    EXPECT_LE(word->getTextSize().width, wordWidth / 2.f);
}

TEST_F(LabelTest, TextToldNotToWrapKeepsItsLinesAndShrinksToTheBoxsWidth) {
    auto label = Label::create("Welcome to the laboratory! Tap a bottle to free a Zorby, and merge two of a kind",
                               Label::kDefaultFont, 30.f);
    // Measured before any limit is set; the boxes below are half of this, so the text can't fit on
    // one line at full size.
    const float oneLine = label->getContentSize().width;
    label->setWrapping(false);
    // A box tall enough for two lines of a smaller size, which a wrapping label would use.
    label->setDimensions({oneLine / 2.f, 60.f});
    EXPECT_EQ(label->getLineCount(), 1);
    EXPECT_LE(label->getTextSize().width, oneLine / 2.f);
    EXPECT_LT(label->getShownFontSize(), 30.f);
    EXPECT_EQ(label->getContentSize(), Size(oneLine / 2.f, 60.f));

    // Its own line breaks stay; text that fits keeps its size.
    label->setString("one\ntwo");
    label->setDimensions({oneLine / 2.f, 120.f});
    EXPECT_EQ(label->getLineCount(), 2);
    EXPECT_EQ(label->getShownFontSize(), 30.f);

    // Far too long for a legible line: it still keeps to one and to the box.
    label->setString(std::string(100, 'w'));
    label->setDimensions({200.f, 60.f});
    EXPECT_EQ(label->getLineCount(), 1);
    EXPECT_LE(label->getTextSize().width, 200.f);

    label->setString("Welcome to the laboratory! Tap a bottle to free a Zorby, and merge two of a kind");
    label->setDimensions({oneLine / 2.f, 60.f});
    // Switching wrapping on must lay out the present text again, within the box that was set while
    // it was off.
    label->setWrapping(true);
    EXPECT_GE(label->getLineCount(), 2);
}

// Each text is wrapped by the label and compared with a copy broken by hand at the expected place.
TEST_F(LabelTest, LinesBreakWhereEachScriptAllowsIt) {
    // The wrapped text is as wide as its widest line, which shows where the lines were broken.
    struct Case {
        const char* what;
        const char* text;
        const char* brokenByHand; // the same characters, broken where they should be
    };
    const Case cases[] = {
        {"english at spaces", "Every shelf earns gold", "Every shelf earns\ngold"},
        {"korean at spaces, not inside words", "선반마다 매초 골드를", "선반마다 매초\n골드를"},
        {"japanese never starts a line with the full stop", "ゴールドをかせぐ。", "ゴールドをかせ\nぐ。"},
        {"japanese keeps an opening bracket with what follows", "ボタンを「お", "ボタンを\n「お"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto whole = Label::create(c.text, Label::kDefaultFont, 40.f);
        auto byHand = Label::create(c.brokenByHand, Label::kDefaultFont, 40.f);
        // Just too narrow for the whole text on one line, and for the last character on the first.
        float width = whole->getContentSize().width - 1.f;
        whole->setMaxLineWidth(width);
        EXPECT_EQ(whole->getLineCount(), 2);
        // The break alone must make the text fit. A shrunken font would also change the widths
        // compared next.
        EXPECT_EQ(whole->getShownFontSize(), 40.f);
        EXPECT_EQ(whole->getTextSize().width, byHand->getTextSize().width);
    }
}

TEST_F(LabelTest, LineHeightSetsTheDistanceBetweenLines) {
    auto label = Label::create("one\ntwo\nthree", Label::kDefaultFont, 30.f);
    float natural = label->getContentSize().height;
    label->setLineHeight(46.f);
    EXPECT_EQ(label->getLineCount(), 3);
    EXPECT_NE(label->getContentSize().height, natural);
    auto single = Label::create("one", Label::kDefaultFont, 30.f);
    float lineBox = single->getContentSize().height;
    // Three lines have two gaps between them, so the height is 2 * 46 = 92 plus the box of a
    // single line. The line height does not stretch the first or the last line.
    EXPECT_NEAR(label->getContentSize().height, 2 * 46.f + lineBox, 1.f);
}

TEST_F(LabelTest, ANodesTintMultipliesItsTextColour) {
    Director::instance().setFrameSize({200.f, 100.f});
    Director::instance().setDesignResolution({200.f, 100.f}, ViewFit::Letterbox);
    auto label = Label::create("\u2588\u2588\u2588", Label::kDefaultFont, 60.f); // full blocks: solid ink
    label->setPosition(100.f, 50.f);
    label->setTextColor({255, 255, 0, 255});
    // Colours multiply channel by channel: (255, 255, 0) times (255, 0, 255) leaves (255, 0, 0).
    // Were either colour ignored, green or blue would be high at the centre.
    label->setColor({255, 0, 255});
    scene->addChild(label);
    // LabelTest has no renderer of its own, so one is made here to match the frame size set above.
    auto renderer = Renderer::offscreen(200, 100);
    renderer->beginFrame(Color4B::Black);
    Director::instance().draw(*renderer);
    renderer->endFrame();
    fs::path file = fs::path(GLOPTRIX_BUILD_DIR) / "engine-drawing-test" / "tint.png";
    fs::create_directories(file.parent_path());
    Shot shot(*renderer, file);
    ASSERT_TRUE(shot.ok());
    // The label is centred in the frame, so this point falls in the middle one of the three
    // blocks.
    Color4B centre = shot.at(100, 50);
    EXPECT_GT(centre.r, 200); // yellow times magenta is red
    EXPECT_LT(centre.g, 40);
    EXPECT_LT(centre.b, 40);
}

TEST_F(LabelTest, TextInAWideBoxLandsWhereItsAlignmentPutsIt) {
    constexpr int kWidth = 400;
    Director::instance().setFrameSize({kWidth, 100.f});
    Director::instance().setDesignResolution({kWidth, 100.f}, ViewFit::Letterbox);
    auto renderer = Renderer::offscreen(kWidth, 100);
    fs::create_directories(fs::path(GLOPTRIX_BUILD_DIR) / "engine-drawing-test");
    struct Case {
        HAlign align;
        const char* name;
    };
    for (const Case& c : {Case{HAlign::Left, "left"}, Case{HAlign::Center, "centre"}, Case{HAlign::Right, "right"}}) {
        SCOPED_TRACE(c.name);
        // Removes the label of the previous case, whose ink would otherwise be measured too.
        scene->removeAllChildren();
        auto label = Label::create("\u2588\u2588", Label::kDefaultFont, 40.f); // full blocks: solid ink
        label->setAnchorPoint({0.f, 0.f});
        // A height of 0 sets no height: the content size then follows the text, and the row to
        // scan is worked out from it.
        label->setDimensions({static_cast<float>(kWidth), 0.f});
        label->setHorizontalAlignment(c.align);
        // Black on a black ground, so the outline does not count as ink in the scan below.
        label->enableOutline(Color4B::Black, 2);
        scene->addChild(label);
        renderer->beginFrame(Color4B::Black);
        Director::instance().draw(*renderer);
        renderer->endFrame();
        Shot shot(*renderer,
                  fs::path(GLOPTRIX_BUILD_DIR) / "engine-drawing-test" / (std::string("align-") + c.name + ".png"));
        ASSERT_TRUE(shot.ok());
        // The label stands on the bottom edge, so half its height up is the middle of the blocks,
        // counted here from the top of the picture.
        const int row = 100 - static_cast<int>(label->getContentSize().height / 2.f);
        // These starting values lie outside the row on the wrong sides. If no ink is found they
        // stay 400 and -1, and the assertion after the loop stops the test.
        int first = kWidth, last = -1;
        for (int x = 0; x < kWidth; ++x)
            if (shot.at(x, row).r > 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        ASSERT_LT(first, last);
        const float ink = static_cast<float>(last - first + 1);
        // The expected start follows from the measured ink, so no glyph width is assumed. With 50
        // pixels of ink it is 0, (400 - 50) / 2 = 175 or 400 - 50 = 350.
        const float expectedFirst = c.align == HAlign::Left     ? 0.f
                                    : c.align == HAlign::Center ? (kWidth - ink) / 2.f
                                                                : kWidth - ink;
        // Far less than the distance between the three positions, but enough for the outline and
        // the space a font keeps beside a glyph.
        EXPECT_NEAR(first, expectedFirst, 8.f);
    }
}

TEST_F(LabelTest, MissingFontFailsWithItsName) {
    // Creating the label does not open the font, so this line stands outside the try. The error
    // comes with the first layout, when the size is asked for.
    auto label = Label::create("text", "6.Font/NoSuchFont.ttf", 30.f);
    try {
        label->getContentSize();
        FAIL() << "a missing font loaded";
    } catch (const ResourceError& e) {
        EXPECT_EQ(e.file(), "6.Font/NoSuchFont.ttf");
    }
}

} // namespace
} // namespace engine::testing
