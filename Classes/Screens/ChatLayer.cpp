/*
 * Runs the in-game chat bar: it joins a room, shows arriving lines in a scrolling list, sends what
 * the player types and lets them block other senders. Button taps meet in onClick, which picks the
 * action by button name. A typed line is sent when the keyboard closes, while received lines enter
 * through refreshRoom and addChat, which drops malformed or blocked ones. notJoined, barShown and
 * blockButtonsShown hold the state between calls, and a room must be set with setChat before
 * setChatStart opens the list.
 */
#include "Screens/ChatLayer.h"

#include "Online/KZFirebaseManager.h"
#include "Online/KZSdkBoxAdsManager.h"
#include "Scenes/GameScene.h"
#include "Screens/OptionLayer.h"
#include "Screens/ScreenKit.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "State/Limits.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/ScrollView.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"

#include <fmt/printf.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <ctime>
#include <vector>

namespace {

constexpr const char* kClickSound = "8.Sound/1.wav";
constexpr const char* kFont = "6.Font/NanumSquareRegular.ttf";
constexpr const char* kShowChat = "SAVE_SHOW_CHAT";
constexpr const char* kShowChatHelp = "SAVE_SHOW_CHAT_HELP";

// A line's parts, by byte: the sender's id, its colour index, then "[name] message".
constexpr std::size_t kIdLength = 6;
constexpr std::size_t kColourAt = 6;
// These positions assume a six-byte id and a one-digit colour, as in "abc1232[Bob] hi": id
// "abc123", colour 2 at byte 6, bracket at byte 7, name from byte 8.
constexpr std::size_t kBracketAt = 7;
constexpr std::size_t kNameAt = 8;
// A block button's name is "Button_Block_<id>_<name>".
constexpr std::string_view kBlockPrefix = "Button_Block_";
// The prefix takes 13 bytes, the id 6 and the underscore 1, so the name starts at byte 20.
// Changing the prefix or the id length means changing this too.
constexpr std::size_t kBlockNameAt = 20;
constexpr std::string_view kSelectPrefix = "Button_Select_";

// The bar hangs this far below the usable top; the rest are its own heights and the list's.
constexpr float kBarBelowTop = 220.f;
constexpr float kOnOffBelowTop = 320.f;
constexpr float kHelpBelowTop = 370.f;
constexpr float kListWidth = 1080.f;
constexpr float kListHeightOpen = 250.f;
constexpr float kListHeightClosed = 150.f;
constexpr float kLinePitch = 48.f;
constexpr float kLineX = 40.f;
constexpr float kLineFirstY = 28.f;
constexpr float kLineFontSize = 30.f;
// A line keeps clear of the bar's buttons on the right; a longer one ends in an ellipsis. The full view hides those
// buttons, so its lines run to the list's margin.
constexpr float kLineWidth = 820.f;
constexpr float kFullLineWidth = 1000.f;
constexpr const char* kEllipsis = "\u2026";
// The block buttons stand in a column at the lines' right end; a line cut short with an ellipsis leaves them room.
constexpr float kBlockButtonGap = 16.f;
constexpr float kFullCloseAboveBanner = 120.f;
constexpr float kFullListMargin = 420.f; // the bar above and the close button below
// Where the main scene's buttons go, below the top: chat off, not joined (late or early tutorial), joined.
constexpr float kButtonsChatOff = 220.f;
constexpr float kButtonsNotJoinedLate = 280.f;
constexpr float kButtonsNotJoinedEarly = 160.f;
constexpr float kButtonsJoined = 370.f;
// The move to the late position needs a tutorial step above this one: step 13 still counts as
// early, step 14 as late.
constexpr int kButtonsLateStep = 13;
// One line of the list shows this much of a message; the rest would not fit the line anyway, and a line of any
// length then costs the same to lay out and draw.
constexpr std::size_t kShownBytes = 160;

// The index into this table travels inside each chat line, so reordering the entries recolours
// lines for every sender.
constexpr std::array<engine::Color3B, ChatLayer::kColourCount> kColours{{
    {0, 255, 12},
    {255, 255, 255},
    {246, 255, 0},
    {255, 0, 168},
    {231, 72, 255},
    {0, 204, 255},
    {255, 0, 84},
}};

// Shows as much of the text as one line holds: the longest whole-character prefix that fits with an ellipsis.
void fitLine(engine::Text& label, std::string_view text, float width) {
    // The whole text is tried first, so the search below starts from a length known not to fit.
    label.setString(std::string(text));
    if (label.getContentSize().width <= width)
        return;
    // UTF-8 continuation bytes have the form 10xxxxxx, so a character ends wherever the next byte
    // is not one of them. Cutting only at these ends never splits a character; a two-byte letter
    // followed by "a" gives ends 2 and 3.
    std::vector<std::size_t> ends; // where each character ends
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ends.push_back(i);
    // Binary search over character counts: a prefix of fits characters is taken to fit, one of
    // tooLong is not, and the loop stops when they are neighbours. With 5 characters it tries 2
    // first, then 3 if that fits or 1 if it does not. Even 160 characters need at most eight
    // measurements.
    std::size_t fits = 0, tooLong = ends.size();
    while (tooLong - fits > 1) {
        const std::size_t middle = (fits + tooLong) / 2;
        label.setString(std::string(text.substr(0, ends[middle - 1])) + kEllipsis);
        (label.getContentSize().width <= width ? fits : tooLong) = middle;
    }
    // The last length tried may have been a failing one, so the best one is set again. When not
    // even one character fits, only the ellipsis is left.
    label.setString(std::string(text.substr(0, fits > 0 ? ends[fits - 1] : 0)) + kEllipsis);
}

bool holds(const std::vector<std::string>& list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The chat counts as switched on until the player has stored another choice.
bool chatSwitchedOn() {
    return engine::SettingsStore::shared().getBool(kShowChat, true);
}

} // namespace

// Splits a received line into its parts, or returns nothing when the line does not have the
// expected shape. The shown part keeps "[name] message" and leaves out the id and colour.
std::optional<ChatLayer::Line> ChatLayer::parseLine(std::string_view line) {
    // This check comes first because the pointer to the colour digit below needs the line to reach
    // at least that far.
    if (line.size() < kNameAt)
        return std::nullopt;
    const std::size_t close = line.rfind(']');
    if (close == std::string_view::npos || close < kNameAt)
        return std::nullopt;
    int colour = -1;
    const char* digits = line.data() + kColourAt;
    // The closing bracket lies at byte 8 or later, so the range to read is never empty and end
    // stops at that bracket at the latest. That keeps the read of *end in the next test inside the
    // line.
    const auto [end, error] = std::from_chars(digits, line.data() + close, colour);
    if (error != std::errc() || colour < 0 || colour >= kColourCount || *end != '[')
        return std::nullopt;
    // For "abc1232[Bob] hi" bracket is 7 and close is 11, so the name is the 3 bytes from 8,
    // "Bob", and the shown text is "[Bob] hi".
    const std::size_t bracket = static_cast<std::size_t>(end - line.data());
    Line parsed;
    parsed.id = std::string(line.substr(0, kIdLength));
    parsed.colour = colour;
    parsed.name = std::string(line.substr(bracket + 1, close - bracket - 1));
    parsed.shown = std::string(line.substr(bracket));
    return parsed;
}

// The counterpart of parseLine: "abc123", 2, "Bob" and "hi" give "abc1232[Bob] hi". The uid has to
// be exactly six bytes long, or the colour no longer stands where parseLine reads it.
std::string ChatLayer::formatLine(std::string_view uid, int colour, std::string_view name, std::string_view text) {
    return fmt::sprintf("%s%d[%s] %s", uid, colour, name, text);
}

// Throws when the index is outside the table; indices that come from parseLine have already been
// checked against the colour count.
engine::Color3B ChatLayer::colourOf(int index) {
    return kColours.at(static_cast<std::size_t>(index));
}

std::shared_ptr<ChatLayer> ChatLayer::create() {
    std::shared_ptr<ChatLayer> layer(new ChatLayer());
    layer->setName(kName);
    layer->initData();
    layer->initBG();
    return layer;
}

// The field holds a pointer to this layer as its delegate, and the chat callbacks were registered
// for the joined room. Both are taken back so that neither reports to a layer that is gone.
ChatLayer::~ChatLayer() {
    field().setDelegate(nullptr);
    KZFirebaseManager::getInstance().resetCallbackChat();
}

// chatLineCount and lineTexts are reset together, here and on joining or leaving: entry k of
// lineTexts is the text of the label named "Text_k".
void ChatLayer::initData() {
    notJoined = true;
    barShown = false;
    blockButtonsShown = false;
    chatLineCount = 0;
    lineTexts.clear();
}

engine::Node& ChatLayer::root() const {
    return screens::need(*this, kName);
}

engine::TextField& ChatLayer::field() const {
    return screens::need<engine::TextField>(screens::need(root(), "Panel_On"), "TextField");
}

engine::ScrollView& ChatLayer::list() const {
    return screens::need<engine::ScrollView>(root(), "ScrollView");
}

engine::Node& ChatLayer::listPanel() const {
    return screens::need(list(), "Panel");
}

void ChatLayer::initBG() {
    auto layout = engine::LayoutLoader::load(kLayout);
    layout->setName(kName);
    // The layout has to be attached before list() is used further down, because list() finds its
    // node from this layer through root().
    addChild(layout);
    auto& texts = KZTextManager::getInstance();
    auto& data = DataManager::getInstance();
    const float top = data.screenHeight;
    const engine::Size window = screens::windowSize();
    auto click = [this](engine::Widget& sender) { onClick(sender); };
    // Looks a button up by name and routes its click to onClick. The name given in the layout is
    // therefore what decides the action, and renaming a button there breaks its branch.
    auto hook = [&](std::string_view name) -> engine::Button& {
        auto& button = screens::need<engine::Button>(*layout, name);
        button.setClickCallback(click);
        return button;
    };

    // A window-sized button that is shown only while the keyboard is open. onClick has no branch
    // for it: closing the keyboard, which happens on any tap, is all it has to do.
    auto& closer = hook("Button_CloseChat");
    closer.setContentSize(window);
    closer.setVisible(false);

    auto& first = screens::need(*layout, "Panel_First");
    first.setPositionY(top - kBarBelowTop);
    first.setVisible(true);
    texts.setTextStringForKey(screens::need<engine::Text>(first, "Text"), "CHAT_OPEN");
    hook("Button_First");

    for (const char* name : {"Panel_Off", "Panel_On"}) {
        auto& panel = screens::need(*layout, name);
        panel.setPositionY(top - kBarBelowTop);
        panel.setVisible(false);
    }
    auto& on = screens::need(*layout, "Panel_On");
    hook("Button_Textfield");
    auto input = engine::TextField::create(texts.getStringForKey("CHAT_PLACEHOLDER"), kFont, 30.f);
    // field() looks this name up inside Panel_On, and onTextFieldDetach compares against it before
    // sending.
    input->setName("TextField");
    input->setAnchorPoint({0.f, 0.5f});
    input->setPosition(250.f, 40.f);
    // Ends short of the top bar's help button, which hangs over the bar's right end.
    input->setContentSize({640.f, 51.f});
    input->setAlignment(engine::HAlign::Left, engine::VAlign::Center);
    input->setTextColor(engine::Color4B::Black);
    input->setDelegate(this);
    on.addChild(input);

    texts.setButtonStringForKey(hook("Button_Select"), fmt::sprintf("CHAT_SELECT_%d", data.chatRoom));
    texts.setButtonStringForKey(hook("Button_Show_Block"), "CHAT_BLOCK");
    texts.setButtonStringForKey(hook("Button_Show_Send"), "CHAT_BLOCK_SEND");
    texts.setButtonStringForKey(hook("Button_Show_Full"), "CHAT_FULL");
    texts.setButtonStringForKey(hook("Button_Show_Exit"), "CHAT_EXIT");
    texts.setButtonStringForKey(hook("Button_Show_Rename"), "CHAT_RENAME");
    // Stays hidden as the template that addChat clones for each line's own block button.
    screens::need(on, "Button_Show_Block_0").setVisible(false);

    auto& scroll = list();
    scroll.setPositionY(top - kBarBelowTop);
    scroll.setVisible(false);
    scroll.setScrollBarEnabled(false);

    auto& full = screens::need(*layout, "Panel_Full");
    full.setContentSize({kListWidth, top - kBarBelowTop});
    full.setPositionY(top - kBarBelowTop);
    full.setVisible(false);
    auto& fullClose = hook("Button_Full_Close");
    fullClose.setPositionY(screens::bannerHeight() + kFullCloseAboveBanner);
    texts.setButtonStringForKey(fullClose, "CLOSE");

    auto& onOff = hook("Button_OnOff");
    onOff.setPositionY(top - kOnOffBelowTop);
    onOff.setVisible(false);
    auto& help = hook("Button_Help");
    help.setPositionY(top - kHelpBelowTop);
    help.setVisible(false);

    auto& helpPanel = screens::need(*layout, "Panel_Help");
    helpPanel.setContentSize(window);
    helpPanel.setVisible(false);
    auto& helpImage = screens::need(helpPanel, "Image_Help");
    helpImage.setPositionY(window.height - kBarBelowTop);
    for (int n = 0; n <= 4; ++n)
        texts.setTextStringForKey(screens::need<engine::Text>(helpImage, fmt::sprintf("Text_%d", n)),
                                  fmt::sprintf("CHAT_HELP_%d", n));
    texts.setButtonStringForKey(hook("Button_Help_Close"), "CLOSE");

    auto& select = screens::need(*layout, "Panel_Select");
    select.setContentSize(window);
    select.setVisible(false);
    texts.setButtonStringForKey(hook("Button_Select_Close"), "CLOSE");
    for (int n = 0; n <= 1; ++n) {
        // Buttons count from 0 and rooms from 1, so "Button_Select_0" carries the caption of room
        // 1.
        auto& room = hook(fmt::sprintf("Button_Select_%d", n));
        texts.setTextStringForKey(screens::need<engine::Text>(room, "Text_0"), fmt::sprintf("CHAT_SELECT_%d", n + 1));
    }
}

// Moves the main scene's buttons to make room for what the chat currently shows, and does nothing
// while the layer has no host scene. The switch setting is looked at before notJoined, so a chat
// that is off gives 220 below the top whether or not a room was joined.
void ChatLayer::placeMainButtons() const {
    GameScene* scene = screens::hostScene(*this);
    if (scene == nullptr)
        return;
    auto buttons = scene->findDescendant("Node_MainButton");
    if (!buttons)
        return;
    const float top = DataManager::getInstance().screenHeight;
    float below = kButtonsJoined;
    if (!chatSwitchedOn())
        below = kButtonsChatOff;
    else if (notJoined)
        below = KZFirebaseManager::getInstance().tutorialStep > kButtonsLateStep ? kButtonsNotJoinedLate
                                                                                 : kButtonsNotJoinedEarly;
    buttons->setPositionY(top - below);
    // The notice strip sits on the buttons, so that it shows under the opening bar (or the top bar when the chat is
    // off) and goes behind the list while the player chats.
    if (auto strip = scene->findDescendant("Panel_Comment"); strip && strip->getParent() && buttons->getParent()) {
        // The strip and the buttons can have different parents, so the height goes through world
        // coordinates rather than being copied over.
        const engine::Vec2 base = buttons->getParent()->convertToWorldSpace({0.f, buttons->getPositionY()});
        strip->setPositionY(strip->getParent()->convertToNodeSpace(base).y);
    }
}

// Applies the stored on/off setting. Switching the chat off hides the layer but does not leave the
// room.
void ChatLayer::setShow() {
    setVisible(chatSwitchedOn());
    placeMainButtons();
}

void ChatLayer::refreshRoom(const std::string& line) {
    if (notJoined)
        return;
    addChat(line);
}

// Opens the list for the room chosen just before with setChat, and also serves a change of room
// while already joined, which is why old lines are cleared.
void ChatLayer::setChatStart() {
    auto& data = DataManager::getInstance();
    KZFirebaseManager::getInstance().setCallbackChat();
    // Has to be cleared before show below, which places the main buttons by it, and before
    // refreshRoom lets lines through.
    notJoined = false;
    chatLineCount = 0;
    lineTexts.clear();
    auto& layout = root();
    screens::need(layout, "Panel_First").setVisible(false);
    for (const char* name : {"Button_OnOff", "Button_Help", "ScrollView"})
        screens::need(layout, name).setVisible(true);
    // The labels go along with the counters above; otherwise the new room's "Text_0" would share
    // its name with an old one.
    listPanel().removeAllChildren();
    show(true);
    auto& settings = engine::SettingsStore::shared();
    // The help opens by itself on the first join only, as the flag is stored at once.
    if (!settings.getBool(kShowChatHelp, false)) {
        settings.setBool(kShowChatHelp, true);
        showHelp(true);
    }
    // Counts a chat day once per server date: joining again on the same date finds the two dates
    // equal and adds nothing.
    if (data.serverDate != data.chatDate) {
        data.addQuest(Mission::ChatDays, 1);
        data.chatDate = data.serverDate;
        data.save(data.chatDate);
    }
}

void ChatLayer::setChatExit() {
    if (notJoined)
        return;
    KZFirebaseManager::getInstance().resetCallbackChat();
    notJoined = true;
    chatLineCount = 0;
    lineTexts.clear();
    auto& layout = root();
    screens::need(layout, "Panel_First").setVisible(true);
    for (const char* name : {"Panel_On", "Panel_Off", "Button_OnOff", "Button_Help", "ScrollView"})
        screens::need(layout, name).setVisible(false);
    // Cleared before the keyboard closes, since onTextFieldDetach sends only while the bar is
    // shown. When the exit button is tapped, onClick has already closed the keyboard and sent any
    // typed line.
    barShown = false;
    field().closeKeyboard();
    setShow();
}

// Switches a joined chat between the open bar, with a 250 high list and the keyboard up, and the
// folded one with 150. The list jumps to the bottom after each resize so that the newest line
// stays in view.
void ChatLayer::show(bool expanded) {
    barShown = expanded;
    auto& layout = root();
    screens::need(layout, "Panel_Off").setVisible(!expanded);
    screens::need(layout, "Panel_On").setVisible(expanded);
    screens::need(layout, "Button_Help").setVisible(expanded);
    auto& onOff = screens::need(layout, "Button_OnOff");
    screens::need(onOff, "chat_on_img").setVisible(expanded);
    screens::need(onOff, "chat_off_img").setVisible(!expanded);
    field().setVisible(expanded);
    auto& scroll = list();
    if (expanded) {
        scroll.setContentSize({kListWidth, kListHeightOpen});
        scroll.jumpToBottom();
        field().openKeyboard();
    } else {
        scroll.setContentSize({kListWidth, kListHeightClosed});
        scroll.jumpToBottom();
        field().closeKeyboard();
    }
    setShow();
}

// The panel's visibility is set first because placeAboveTopBar derives the layer's order from it.
void ChatLayer::showRoom(bool show) {
    screens::need(root(), "Panel_Select").setVisible(show);
    placeAboveTopBar();
}

void ChatLayer::joinRoom(int room) {
    KZFirebaseManager::getInstance().setChat(room);
    setChatStart();
    KZTextManager::getInstance().setButtonStringForKey(screens::need<engine::Button>(root(), "Button_Select"),
                                                       fmt::sprintf("CHAT_SELECT_%d", room));
    showRoom(false);
}

// Adds one received line at the bottom of the list. The early returns come before anything is
// stored, so a rejected line leaves no gap in the numbering of labels and texts.
void ChatLayer::addChat(const std::string& text) {
    const auto line = parseLine(text);
    if (!line)
        return; // not a line of this game's chat
    auto& data = DataManager::getInstance();
    // A match on either the id or the name is enough to drop the line.
    if (holds(data.blockIdList, line->id) || holds(data.blockNameList, line->name))
        return;

    auto& panel = listPanel();
    auto label = std::make_shared<engine::Text>();
    label->setFont(kFont);
    label->setFontSize(kLineFontSize);
    // The text is kept apart from the label because the label may show it shortened; a later,
    // wider layout starts again from this copy.
    lineTexts.emplace_back(OptionLayer::cutWhole(line->shown, kShownBytes));
    label->setAnchorPoint({0.f, 0.5f});
    // Each line sits 48 lower in the panel than the one before, and the panel is raised by the
    // same amount below. For the third line the label is at 28 - 96 = -68 and the panel at 96,
    // which brings the newest line back to 28 while older ones move up.
    label->setPosition(kLineX, kLineFirstY - kLinePitch * static_cast<float>(chatLineCount));
    label->setTextColor(engine::Color4B(colourOf(line->colour)));
    label->setName(fmt::sprintf("Text_%d", chatLineCount));
    panel.addChild(label);

    auto& tmpl = screens::need<engine::Button>(root(), "Button_Show_Block_0");
    // The caption is set on the template before cloning, so that the copy carries it.
    KZTextManager::getInstance().setButtonStringForKey(tmpl, "CHAT_BLOCK_0");
    auto block = std::static_pointer_cast<engine::Button>(tmpl.clone());
    block->setTag(kBlockButtonTag);
    // The name carries the sender's id and name, which setBlock and requestBlock read back. The
    // tag is the same on each of these buttons, so layout code can find one without knowing the
    // sender.
    block->setName(fmt::sprintf("%s%s_%s", kBlockPrefix, line->id, line->name));
    block->setVisible(blockButtonsShown && line->id != data.uid);
    block->setClickCallback([this](engine::Widget& sender) { onClick(sender); });
    label->addChild(block);
    // This is what first gives the label its text. It has to follow the push to lineTexts and the
    // adding of the button, as layOutLine returns early without either, and the button's
    // visibility decides how much room the text gets.
    layOutLine(*label, lineTexts.size() - 1);

    panel.setPositionY(kLinePitch * static_cast<float>(chatLineCount));
    chatLineCount += 1;
    auto& scroll = list();
    scroll.setInnerContainerSize({kListWidth, kLinePitch * static_cast<float>(chatLineCount)});
    scroll.jumpToBottom();
}

// Takes hide, not show: true hides the block buttons, false shows them on other players' lines.
// The flag is kept so that lines arriving later follow the same mode.
void ChatLayer::setBlock(bool hide) {
    blockButtonsShown = !hide;
    const std::string& uid = DataManager::getInstance().uid;
    auto& panel = listPanel();
    for (int k = 0; k < chatLineCount; ++k) {
        auto label = panel.getChildByName<engine::Text>(fmt::sprintf("Text_%d", k));
        auto button = label ? label->getChildByTag(kBlockButtonTag) : nullptr;
        if (!button)
            continue;
        const std::string_view name = button->getName();
        // The player's own lines are recognised by the id in the button's name, and their block
        // button stays hidden in both modes.
        const bool own =
            name.size() >= kBlockPrefix.size() + kIdLength && name.substr(kBlockPrefix.size(), kIdLength) == uid;
        button->setVisible(!hide && !own);
        // Showing or hiding the button changes the width left for the text, so the line is fitted
        // again.
        layOutLine(*label, static_cast<std::size_t>(k));
    }
    if (blockButtonsShown)
        field().closeKeyboard();
}

void ChatLayer::layOutLine(engine::Text& label, std::size_t line) const {
    auto button = label.getChildByTag(kBlockButtonTag);
    if (line >= lineTexts.size() || !button)
        return;
    // Reads the full panel's visibility, so a change of view must set that first and then lay the
    // lines out again.
    const float width = screens::need(root(), "Panel_Full").isVisible() ? kFullLineWidth : kLineWidth;
    const float buttonWidth = button->getContentSize().width;
    // With a button 100 wide in the normal view, the text gets 820 - 100 - 16 = 704 and the button
    // is placed at 770, half its width short of the right end at 820.
    fitLine(label, lineTexts[line], button->isVisible() ? width - buttonWidth - kBlockButtonGap : width);
    button->setPosition(width - buttonWidth * 0.5f, label.getContentSize().height * 0.5f);
}

void ChatLayer::layOutLines() const {
    auto& panel = listPanel();
    for (int k = 0; k < chatLineCount; ++k)
        if (auto label = panel.getChildByName<engine::Text>(fmt::sprintf("Text_%d", k)))
            layOutLine(*label, static_cast<std::size_t>(k));
}

// Switches between the full-height list and the bar. Leaving the full view goes through
// show(true), which restores the open bar's height and opens the keyboard.
void ChatLayer::showChatFull(bool full) {
    auto& layout = root();
    screens::need(layout, "Panel_Full").setVisible(full);
    screens::need(layout, "Button_OnOff").setVisible(!full);
    screens::need(layout, "Button_Help").setVisible(!full);
    // The action row would stand over the longer list.
    screens::need(layout, "Panel_Actions").setVisible(!full);
    placeAboveTopBar();
    layOutLines();
    if (full) {
        screens::need(layout, "Button_Full_Close").setPositionY(screens::bannerHeight() + kFullCloseAboveBanner);
        // With a screen height of 1920 and a banner of 100 the list gets 1920 - 420 - 100 = 1400;
        // on a very low screen it never gets less than the open bar's 250.
        const float height = DataManager::getInstance().screenHeight - kFullListMargin - screens::bannerHeight();
        list().setContentSize({kListWidth, std::max(height, kListHeightOpen)});
        list().jumpToBottom();
        field().closeKeyboard();
    } else {
        show(true);
    }
}

void ChatLayer::showHelp(bool show) {
    screens::need(root(), "Panel_Help").setVisible(show);
    placeAboveTopBar();
}

void ChatLayer::placeAboveTopBar() {
    // The full view, the help and the room choice cover the window, top bar and its buttons included; the bar alone
    // lies under the top bar.
    const auto& layout = root();
    // All three panels are asked rather than only the one just changed, so closing the help while
    // the full view is open keeps the layer on top.
    const bool covering = screens::need(layout, "Panel_Full").isVisible() ||
                          screens::need(layout, "Panel_Help").isVisible() ||
                          screens::need(layout, "Panel_Select").isVisible();
    setLocalZOrder(covering ? GameScene::kZTalk : GameScene::kZChat);
}

// Called instead of joining when a banned player taps to enter. The first such tap starts the
// ban's clock and records it online; later taps find the start time set and only show the popup.
void ChatLayer::checkBan() {
    auto& data = DataManager::getInstance();
    if (data.chatBanStartTime == kUnsetTime) {
        data.chatBanStartTime = data.getBaseTime();
        // The fraction is dropped to get whole seconds for localtime_r, whose months count from 0
        // and years from 1900, hence the additions in the format call.
        const auto now = static_cast<std::time_t>(std::trunc(data.chatBanStartTime + data.timeOffset));
        std::tm local{};
        localtime_r(&now, &local);
        const std::string date = fmt::sprintf("%04d.%02d.%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                                              local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
        auto& online = KZFirebaseManager::getInstance();
        online.setDatabase("Block", data.uid, fmt::sprintf("%d", data.chatBanLevel), data.chatBanStartTime);
        online.setDatabase("Block", data.uid, fmt::sprintf("%d_Date", data.chatBanLevel), date);
    }
    auto& util = KZUtilManager::getInstance();
    if (data.chatBanLevel == BanLevel::Warning) {
        util.showPopup("POPUP_OK_BLOCK_0", KZUtilManager::kPopupDelay);
        data.chatBanned = false; // warned once: the next tap joins
    } else if (data.chatBanLevel == BanLevel::Permanent) {
        util.showPopup("POPUP_OK_BLOCK_9", KZUtilManager::kPopupDelay);
    } else {
        // The remaining levels share one message, with the level itself filled into the text.
        util.showPopup("POPUP_OK_BLOCK_N", data.chatBanLevel, KZUtilManager::kPopupDelay);
    }
}

void ChatLayer::requestBlock(engine::Widget& button) {
    auto& data = DataManager::getInstance();
    const std::string& name = button.getName();
    // "Button_Block_abc123_Bob" gives "abc123" and "Bob". Cutting by position rather than at
    // underscores keeps a name that contains underscores whole.
    data.blockTargetId = name.substr(kBlockPrefix.size(), kIdLength);
    data.blockTargetName = name.size() > kBlockNameAt ? name.substr(kBlockNameAt) : std::string();
    if (GameScene* scene = screens::hostScene(*this))
        scene->showDark(true);
    auto& util = KZUtilManager::getInstance();
    // A player who is already blocked, by id or by name, gets a notice instead of the question,
    // and the tapped button is disabled.
    if (holds(data.blockIdList, data.blockTargetId) || holds(data.blockNameList, data.blockTargetName)) {
        screens::disableFor(button);
        util.showPopup("POPUP_OK_BLOCK_FAIL_SAME", KZUtilManager::kPopupDelay);
        return;
    }
    util.showPopup("POPUP_YES_BLOCK_NAME", data.blockTargetName, KZUtilManager::kPopupDelay);
}

void ChatLayer::onClick(engine::Widget& sender) {
    KZSoundManager::getInstance().playEffect(kClickSound);
    // A typed line goes out before the button acts.
    field().closeKeyboard();
    const std::string name = sender.getName();
    auto& data = DataManager::getInstance();
    if (name == "Button_First") {
        if (data.chatBanned) {
            checkBan();
            return;
        }
        KZFirebaseManager::getInstance().setChat(data.chatRoom);
        setChatStart();
    } else if (name == "Button_OnOff") {
        show(!barShown);
    } else if (name == "Button_Help" || name == "Button_Help_Close") {
        showHelp(name == "Button_Help");
    } else if (name == "Button_Textfield") {
        // The keyboard was just closed above, so a typed line has gone out and this opens it for a
        // fresh one. setBlock(true) only hides the block buttons and leaves the keyboard open.
        field().openKeyboard();
        setBlock(true);
    } else if (name == "Button_Select" || name == "Button_Select_Close") {
        showRoom(name == "Button_Select");
    } else if (name == "Button_Show_Full" || name == "Button_Full_Close") {
        showChatFull(name == "Button_Show_Full");
    } else if (name == "Button_Show_Exit") {
        setChatExit();
    } else if (name == "Button_Show_Rename") {
        if (GameScene* scene = screens::hostScene(*this))
            scene->showOption(true, true);
    } else if (name == "Button_Show_Block") {
        // Passing the current state as hide makes this a toggle: buttons that are shown get
        // hidden, and hidden ones get shown.
        setBlock(blockButtonsShown);
    } else if (name == "Button_Show_Send") {
        KZUtilManager::getInstance().showPopup("POPUP_YES_BLOCK_SEND", KZUtilManager::kPopupDelay);
    } else if (name.starts_with(kSelectPrefix)) {
        // "Button_Select_Close" has this prefix too, so its exact name must be tested earlier in
        // the chain. An index outside the rooms is ignored.
        const int n = screens::indexAfterPrefix(name, kSelectPrefix);
        if (n >= 0 && n < kChatRoomCount)
            joinRoom(n + 1);
    } else if (name.starts_with(kBlockPrefix)) {
        requestBlock(sender);
    }
}

// Each opening starts with an empty field, and the ad banner gives way while the player types.
void ChatLayer::onTextFieldAttach(engine::TextField& input) {
    KZSdkBoxAdsManager::getInstance().hideAdBanner();
    input.setText({});
    screens::need(root(), "Button_CloseChat").setVisible(true);
}

void ChatLayer::onTextFieldDetach(engine::TextField& input) {
    KZSdkBoxAdsManager::getInstance().showAdBanner();
    screens::need(root(), "Button_CloseChat").setVisible(false);
    // Nothing typed means nothing to send, so merely opening and closing the keyboard posts no
    // empty line.
    if (input.getName() != "TextField" || input.getText().empty())
        return;
    auto& data = DataManager::getInstance();
    // With the bar folded or the player banned the text is not sent, but it is still cleared
    // below.
    if (barShown && !data.chatBanned) {
        // The line is only written to the room here; its label comes from addChat, the same way as
        // for other players' lines.
        KZFirebaseManager::getInstance().setDatabase(
            "Chat", KZFirebaseManager::chatRoomKey(data.chatRoom),
            formatLine(data.uid, data.chatColor, data.nickName, input.getText()));
        list().jumpToBottom();
    }
    input.setText({});
}
