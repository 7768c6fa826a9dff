// Every widget drawn offscreen with the game's box kit, saved as widgets.png in the build folder to be looked at.
// The checks read the pixels where the pressed and disabled looks and the bar's fill must show.
#include "UiFixture.h"

#include "engine/Button.h"
#include "engine/CheckBox.h"
#include "engine/ImageView.h"
#include "engine/LoadingBar.h"
#include "engine/Panel.h"
#include "engine/Renderer.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>

namespace uitest {
namespace {

using namespace engine;

constexpr const char* kBold = "6.Font/NanumSquareBold.ttf";
constexpr Color4B kOutline{26, 18, 56, 255};

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// Holds a PNG converted to four bytes per pixel in the order red, green, blue, alpha, so that at()
// can index it whatever format the file had. If loading fails the surface stays null, so ok() has
// to be checked before at() is called.
class Picture {
public:
    explicit Picture(const std::string& file) {
        std::unique_ptr<SDL_Surface, SurfaceFree> loaded(IMG_Load(file.c_str()));
        if (loaded)
            surface.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    bool ok() const { return surface != nullptr; }
    // A pixel at a point in design units (the picture is half the design size, y downwards).
    Color4B at(Vec2 design) const {
        // Halves the point and turns y over: {90, 1560} becomes x 45 and y 960 - 1 - 780 = 179.
        // The point has to lie inside the design area, with x below 1080 and y below 1920. Rows
        // are stepped by the pitch, since SDL may pad them.
        int x = static_cast<int>(design.x / 2), y = surface->h - 1 - static_cast<int>(design.y / 2);
        auto* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

private:
    std::unique_ptr<SDL_Surface, SurfaceFree> surface;
};

// A plain sum from 0 to 765 without alpha, enough to tell darker from lighter.
int brightness(Color4B c) {
    return c.r + c.g + c.b;
}

class WidgetShotTest : public UiTest {
protected:
    std::shared_ptr<Button> button(const std::string& name, const std::string& title, Rect box) {
        auto b = place(*scene, Button::create("3.Box/button_mint.png", {}, "3.Box/button_off.png"), name, box);
        // Nine slices stretch the middle of the image and keep its corners in shape at any button
        // size.
        b->setNineSliceEnabled(true);
        b->setTitleText(title);
        b->setTitleFont(kBold);
        b->setTitleFontSize(40);
        b->enableTitleOutline(kOutline, 3);
        return b;
    }

    // The anchor is the middle of the left edge, so a y of 60 centres the line in a row 120 high.
    // The text is added directly and not through place(), so it records no clicks and gets no
    // fixed box.
    std::shared_ptr<Text> text(Node& parent, const std::string& s, Vec2 at, float size = 36) {
        auto t = Text::create(s, kBold, size);
        t->setAnchorPoint({0.f, 0.5f});
        t->setPosition(at);
        t->enableOutline(kOutline, 2);
        parent.addChild(t);
        return t;
    }
};

// Builds one crowded scene, draws it while a button is held down, saves the picture and then reads
// single pixels back from the saved file.
TEST_F(WidgetShotTest, EveryWidgetDrawsWithTheBoxKit) {
    // Later children are drawn over earlier ones, so the ground and the card have to be placed
    // before everything else.
    auto ground = place(*scene, Panel::create(), "Ground", {0, 0, 1080, 1920});
    ground->setBackgroundColor({20, 18, 43});
    auto card = place(*scene, Panel::create(), "Panel", {40, 60, 1000, 1800});
    card->setBackgroundImage("3.Box/panel.png");
    card->setBackgroundImageNineSlice(true);
    text(*scene, "Buttons", {80, 1760}, 44);

    button("Normal", "Normal", {60, 1500, 300, 120});
    auto pressed = button("Pressed", "Pressed", {390, 1500, 300, 120});
    button("Disabled", "Disabled", {720, 1500, 300, 120})->setEnabled(false);

    text(*scene, "Check boxes", {80, 1390}, 44);
    auto on = place(*scene, CheckBox::create("4.UI/Icon/box_off.png", "4.UI/Icon/check.png"), "On", {80, 1190, 96, 96});
    on->setSelected(true);
    text(*scene, "Open by itself", {200, 1238});
    place(*scene, CheckBox::create("4.UI/Icon/box_off.png", "4.UI/Icon/check.png"), "Off", {580, 1190, 96, 96});
    text(*scene, "Follow new rows", {700, 1238}, 32);

    text(*scene, "Loading bars", {80, 1110}, 44);
    for (auto [y, fill, percent, dir] : {std::tuple{1020.f, "3.Box/bar_mint.png", 65.f, BarDirection::Left},
                                         std::tuple{950.f, "3.Box/bar_pink.png", 30.f, BarDirection::Right}}) {
        // The track and its bar share one box, so wherever the bar is not filled the track shows
        // through. The pixel checks at the end compare the two.
        auto track = place(*scene, ImageView::create("3.Box/bar_track.png"), "Track", {80, y, 920, 32});
        track->setNineSliceEnabled(true);
        auto bar = place(*scene, LoadingBar::create(fill, percent), "LoadingBar", {80, y, 920, 32});
        bar->setNineSliceEnabled(true);
        bar->setDirection(dir);
    }

    text(*scene, "Scroll view", {80, 890}, 44);
    auto well = place(*scene, ImageView::create("3.Box/inset.png"), "Well", {70, 390, 940, 450});
    well->setNineSliceEnabled(true);
    auto list = place(*scene, ScrollView::create(), "ScrollView", {80, 400, 920, 430});
    // Eight rows of 120 with gaps of 10 between them and at both ends make 1050. In a view 430
    // high that leaves 620 units to scroll.
    list->setInnerContainerSize({920, 8 * 130 + 10});
    for (int i = 0; i < 8; ++i) {
        // The y axis points up, so index 0 is the lowest row and the list counts upwards from its
        // bottom.
        auto row = place(*list, Panel::create(), "Panel_" + std::to_string(i), {10, 10 + 130.f * i, 880, 120});
        row->setBackgroundImage(i % 3 == 0 ? "3.Box/develop_open.png" : "3.Box/card.png");
        row->setBackgroundImageNineSlice(true);
        text(*row, "Row " + std::to_string(i + 1) + "  \xea\xb8\x88\xed\x99\x94 " + std::to_string(150 * (i + 1)),
             {30, 60}, 34);
        // Placed in the row's own coordinates: 16 + 88 + 16 fills its height of 120, which centres
        // the button.
        auto take = place(*row, Button::create("3.Box/button_pink.png"), "Button_Gift_" + std::to_string(i),
                          {690, 16, 170, 88});
        take->setNineSliceEnabled(true);
        take->setTitleText("Take");
        take->setTitleFont(kBold);
        take->setTitleFontSize(34);
        take->enableTitleOutline(kOutline, 2);
    }
    // 40 % down from the top is -620 + 248 = -372, which leaves content beyond both ends of the
    // view.
    list->jumpToPercentVertical(40);

    text(*scene, "Text fields", {80, 330}, 44);
    auto fieldGround = place(*scene, ImageView::create("3.Box/field.png"), "Field", {80, 180, 920, 90});
    fieldGround->setNineSliceEnabled(true);
    auto field = place(*scene, TextField::create(), "TextField", {110, 195, 860, 60});
    field->setFontSize(40);
    field->setTextColor(Color4B::Black);
    field->setCursorEnabled(true);
    field->setCursorChar("_");
    field->setText("\xec\x95\x88\xeb\x85\x95\xed\x95\x98\xec\x84\xb8\xec\x9a\x94, "
                   "\xec\xa1\xb0\xeb\xb9\x84!"); // a greeting in Korean
    // Composed text goes to whichever field holds the keyboard, so the field has to take it before
    // the syllable is sent.
    field->openKeyboard();
    input().textEditing("\xea\xb7\xb8", 1); // a syllable still being composed, underlined
    auto placeholderGround = place(*scene, ImageView::create("3.Box/field.png"), "Field2", {80, 80, 920, 90});
    placeholderGround->setNineSliceEnabled(true);
    // Left without text so that the placeholder is what gets drawn.
    auto empty = place(*scene, TextField::create("Type a coupon code"), "Coupon", {110, 95, 860, 60});
    empty->setFontSize(40);
    empty->setPlaceholderColor({110, 104, 150, 255});

    // The centre of the box of 300 x 120 at {390, 1500}. The release waits until the picture is
    // saved, or the pressed look would be gone.
    press({540, 1560}); // holds the middle button down while drawing

    // Half the design size each way, which is the factor of 2 that Picture::at() divides by.
    auto renderer = Renderer::offscreen(540, 960);
    renderer->beginFrame(Color4B::Black);
    Director::instance().draw(*renderer);
    renderer->endFrame();
    std::string file = (std::filesystem::path(GLOPTRIX_BUILD_DIR) / "widgets.png").string();
    renderer->savePng(file);
    // Comes before the checks, so a failed assertion cannot skip it, and the highlight check near
    // the end sees the button let go.
    release({540, 1560});

    Picture shot(file);
    ASSERT_TRUE(shot.ok()) << file;
    // Sampled on the buttons' faces, left of their titles.
    Color4B normal = shot.at({90, 1560}), down = shot.at({420, 1560}), off = shot.at({750, 1560});
    EXPECT_LT(brightness(down), brightness(normal)); // pressed is darker
    EXPECT_GT(normal.g, normal.r + 60);              // mint
    EXPECT_LT(std::abs(off.r - off.b), 60);          // disabled is grey, not mint
    EXPECT_NE(off.g, normal.g);
    EXPECT_TRUE(pressed->isHighlighted() == false);
    // The mint bar fills its left 65 %; the pink one its right 30 %.
    Color4B mintIn = shot.at({80 + 920 * 0.5f, 1036}), mintOut = shot.at({80 + 920 * 0.8f, 1036});
    // Filled from the right, 30 % covers 724 to 1000, so 908 is inside and 540 outside.
    Color4B pinkIn = shot.at({80 + 920 * 0.9f, 966}), pinkOut = shot.at({80 + 920 * 0.5f, 966});
    // Each fill is compared with the bare track beside it in its own main colour, so the test
    // needs no exact values from the artwork.
    EXPECT_GT(mintIn.g, mintOut.g + 60);
    EXPECT_GT(pinkIn.r, pinkOut.r + 60);
}

} // namespace
} // namespace uitest
