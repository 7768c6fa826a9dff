/*
 * Builds the share sheet as a tree of nodes in the director's overlay and turns the player's
 * choice into one of two native callbacks. The host method "shareGame" leads to open(), which
 * builds the tree, adds it and then gives it the back key. The buttons, the backdrop and the back
 * key all end in close(), which takes the sheet down before it answers. Whether a sheet is open is
 * read from the overlay by name, so no flag has to be kept in step. The pictures and the clipboard
 * function are shared state behind one mutex.
 */
#include "host/ShareSheet.h"

#include "host/Device.h"
#include "host/Methods.h"
#include "host/SheetBox.h"

#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/Label.h"
#include "engine/Panel.h"

#include <mutex>

namespace host {
namespace {

struct Texts {
    const char* title;
    const char* copy;
    const char* cancel;
};

// The sheet speaks the device's language, as the device's own sheets do.
Texts textsFor(const std::string& language) {
    // The language is compared whole, so a value other than exactly "ko" or "ja" gets the English
    // texts.
    if (language == "ko")
        return {"공유", "링크 복사", "취소"};
    if (language == "ja")
        return {"共有", "リンクをコピー", "キャンセル"};
    return {"Share", "Copy link", "Cancel"};
}

constexpr const char* kBoldFont = "6.Font/NanumSquareBold.ttf";
constexpr engine::Color4B kBackdropColour{0, 0, 0, 150};
constexpr engine::Color4B kPanelColour{0x22, 0x1d, 0x4a};
constexpr engine::Color4B kFieldColour{0x14, 0x12, 0x2b};
constexpr engine::Color4B kViolet{0x9b, 0x7b, 0xff};
constexpr engine::Color4B kMint{0x3d, 0xf5, 0xc1};
constexpr engine::Color4B kInk{0x14, 0x12, 0x2b};

// Design units. The sheet rises from the bottom of the screen, its buttons well above the tap-target minimum.
constexpr float kMargin = 40.f;
constexpr float kPanelHeight = 460.f;
// Heights count up from the panel's own lower edge: the buttons take 70 to 190, the field 250 to
// 340, and the title's box, 88 high around 390, takes 346 to 434 of the panel's 460.
constexpr float kTitleY = 390.f;
constexpr float kTitleSize = 44.f;
constexpr float kFieldY = 250.f;
constexpr float kFieldHeight = 90.f;
constexpr float kLinkSize = 30.f;
constexpr float kButtonY = 70.f;
constexpr float kButtonHeight = 120.f;
constexpr float kButtonGap = 40.f;
constexpr float kButtonTextSize = 40.f;

// Titles on the game's buttons are white with a dark outline, as the kit asks.
constexpr engine::Color4B kOutline{0x1a, 0x12, 0x38};
constexpr int kOutlineWidth = 4;

// The mutex guards both other fields. Readers copy what they need under it and work on the copy
// once it is released.
struct State {
    std::mutex mutex;
    ShareSheet::Clipboard clipboard;
    ShareSheet::Look look;
};

State& state() {
    static State instance;
    return instance;
}

// The callback is looked up by name at the moment of the answer. If the game has defined none, the
// sheet still closes and nothing is called.
void answer(const char* callback) {
    if (const auto method = nativeMethods().find<void()>(callback))
        method();
}

engine::NodePtr overlay() {
    auto& director = engine::Director::instance();
    if (!director.getOverlay())
        director.setOverlay(engine::Node::create());
    return director.getOverlay();
}

// Looks among the overlay's children by name, so the sheet must be added to the overlay itself and
// keep the name that buildSheet() gives it. Null means that no sheet is open.
engine::NodePtr openSheet() {
    const auto root = overlay();
    return root->getChildByName(ShareSheet::kName);
}

// The back key handler goes first, as it is registered against this very node. The answer comes
// last, so a callback that asks for another sheet at once finds isOpen() false.
void close(bool copied) {
    if (const auto sheet = openSheet()) {
        engine::InputDispatcher::instance().removeBackKeyHandler(*sheet);
        sheet->removeFromParent();
    }
    answer(copied ? "nativeCppShareOK" : "nativeCppShareFail");
}

void copyAndClose(const std::string& link) {
    ShareSheet::Clipboard clipboard;
    {
        // The lock covers the copy alone. The clipboard function runs without it, so one that
        // calls setClipboard() does not deadlock on this non-recursive mutex.
        std::lock_guard lock(state().mutex);
        clipboard = state().clipboard;
    }
    // The clipboard runs while close()'s argument is worked out, so the link, which the copy
    // button's callback owns, is read before the sheet is taken down. An unset function counts as
    // a failed copy.
    close(clipboard && clipboard(link));
}

std::shared_ptr<engine::Label> centredText(const std::string& text, const char* font, float size, engine::Size box,
                                           engine::Color4B colour) {
    auto label = engine::Label::create(text, font, size);
    label->setDimensions(box);
    label->setAlignment(engine::HAlign::Center, engine::VAlign::Center);
    label->setTextColor(colour);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(box.width / 2, box.height / 2);
    return label;
}

// A plain box drawn without a picture, or the picture as a nine-slice box. Either may be made to take taps.
std::shared_ptr<engine::Widget> box(const char* name, const std::string& picture, const SheetBox::Look& plain,
                                    engine::Rect frame) {
    std::shared_ptr<engine::Widget> node;
    if (picture.empty()) {
        node = SheetBox::create(plain);
    } else {
        auto panel = engine::Panel::create();
        panel->setBackgroundImage(picture);
        panel->setBackgroundImageNineSlice(true);
        node = panel;
    }
    node->setName(name);
    node->setPosition(frame.origin);
    node->setContentSize(frame.size);
    return node;
}

// Without a picture the button is a plain box with a label as its child, in plainText. With one it
// is the engine's own button, which draws its title itself, and both plain and plainText go
// unused. Touch and the click are wired once for both kinds.
std::shared_ptr<engine::Widget> button(const char* name, const char* text, const std::string& picture,
                                       const SheetBox::Look& plain, engine::Color4B plainText, engine::Rect frame,
                                       std::function<void()> onClick) {
    std::shared_ptr<engine::Widget> node;
    if (picture.empty()) {
        node = box(name, {}, plain, frame);
        node->addChild(centredText(text, kBoldFont, kButtonTextSize, frame.size, plainText));
    } else {
        auto kit = engine::Button::create(picture);
        kit->setNineSliceEnabled(true);
        kit->setName(name);
        // The frame gives the lower left corner, so the anchor has to be there too for the
        // position to match.
        kit->setAnchorPoint({0.f, 0.f});
        kit->setPosition(frame.origin);
        kit->setContentSize(frame.size);
        kit->setTitleText(text);
        kit->setTitleFont(kBoldFont);
        kit->setTitleFontSize(kButtonTextSize);
        kit->enableTitleOutline(kOutline, kOutlineWidth);
        node = kit;
    }
    node->setTouchEnabled(true);
    node->setClickCallback([onClick = std::move(onClick)](engine::Widget&) { onClick(); });
    return node;
}

engine::NodePtr buildSheet(const std::string& link) {
    const engine::Size screen = engine::Director::instance().getVisibleSize();
    const Texts texts = textsFor(deviceLanguage());
    const float width = screen.width - 2 * kMargin;
    ShareSheet::Look look;
    {
        // The look is copied once, so a setLook() in the middle of building cannot mix two sets of
        // pictures in one sheet.
        std::lock_guard lock(state().mutex);
        look = state().look;
    }

    auto sheet = engine::Node::create();
    sheet->setName(ShareSheet::kName);
    sheet->setContentSize(screen);

    // A tap beside the sheet cancels it, as on a phone.
    auto backdrop = box(ShareSheet::kBackdrop, {}, {kBackdropColour}, {{}, screen});
    backdrop->setTouchEnabled(true);
    backdrop->setClickCallback([](engine::Widget&) { close(false); });
    sheet->addChild(backdrop);

    // The panel takes its own taps, so that they do not fall through to the backdrop.
    auto panel = box("Panel_Sheet", look.panelImage, {kPanelColour, kViolet, 4.f, 36.f},
                     {kMargin, kMargin, width, kPanelHeight});
    panel->setTouchEnabled(true);
    sheet->addChild(panel);

    auto title = centredText(texts.title, kBoldFont, kTitleSize, {width, kTitleSize * 2}, engine::Color4B::White);
    title->setName("Text_Title");
    title->setPosition(width / 2, kTitleY);
    if (!look.panelImage.empty())
        title->enableOutline(kOutline, kOutlineWidth);
    panel->addChild(title);

    const float fieldWidth = width - 2 * kMargin;
    auto field = box("Panel_Link", look.fieldImage, {kFieldColour, engine::Color4B::Transparent, 0.f, 20.f},
                     {kMargin, kFieldY, fieldWidth, kFieldHeight});
    auto linkText =
        centredText(link, engine::Label::kDefaultFont, kLinkSize, {fieldWidth - kMargin, kFieldHeight}, kMint);
    linkText->setName(ShareSheet::kLinkText);
    field->addChild(linkText);
    panel->addChild(field);

    // On a screen 1080 wide the panel is 1000, the field 920 and each button (920 - 40) / 2 = 440.
    // The buttons then start at 40 and 520, and the second ends at 960, one margin from the
    // panel's edge.
    const float buttonWidth = (fieldWidth - kButtonGap) / 2;
    // The link is captured by value because the sheet outlives the call to open() that passed it
    // by reference.
    panel->addChild(button(ShareSheet::kCopyButton, texts.copy, look.copyImage, {kMint, kInk, 4.f, 28.f}, kInk,
                           {kMargin, kButtonY, buttonWidth, kButtonHeight}, [link] { copyAndClose(link); }));
    panel->addChild(button(ShareSheet::kCancelButton, texts.cancel, look.cancelImage,
                           {kFieldColour, kViolet, 4.f, 28.f}, engine::Color4B::White,
                           {kMargin + buttonWidth + kButtonGap, kButtonY, buttonWidth, kButtonHeight},
                           [] { close(false); }));
    return sheet;
}

} // namespace

void ShareSheet::setLook(Look look) {
    std::lock_guard lock(state().mutex);
    state().look = std::move(look);
}

// The function is read at the tap, not when the sheet is built, so a change reaches a sheet that
// is already open.
void ShareSheet::setClipboard(Clipboard clipboard) {
    std::lock_guard lock(state().mutex);
    state().clipboard = std::move(clipboard);
}

void ShareSheet::install() {
    // The game asks from the engine's thread (its share button), so the sheet opens at once.
    hostMethods().define<void(const std::string&)>("shareGame", [](const std::string& link) { open(link); });
}

// A request made while a sheet is open is dropped: the open sheet keeps its own link, and no
// callback is called for the second request.
void ShareSheet::open(const std::string& link) {
    if (isOpen())
        return;
    const auto sheet = buildSheet(link);
    overlay()->addChild(sheet);
    engine::InputDispatcher::instance().setBackKeyHandler(*sheet, [] { close(false); });
}

bool ShareSheet::isOpen() {
    return openSheet() != nullptr;
}

} // namespace host
