/*
 * Reveals a talk line byte by byte on a scheduled tick and turns button presses into completing
 * the line, going on or ending the talk. setTalk resets the counters and calls showTalk, which
 * builds the layout on first use, loads a line and starts the tick. showTalkWord then grows
 * shownBytes until resetTalkWord stops the tick and shows the whole line. The buttons compare
 * shownBytes with the length of lineText to tell a line still being typed from a finished one.
 */
#include "Screens/TalkLayer.h"

#include "Scenes/GameScene.h"
#include "Screens/ScreenKit.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/LayoutLoader.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <fmt/format.h>

using namespace engine;

namespace {

constexpr const char* kClick = "8.Sound/1.wav";
constexpr const char* kLineSound = "8.Sound/27.wav";
constexpr const char* kTickSound = "8.Sound/18.wav";
// The first tick shows this many bytes plus one: a Korean or Japanese character, or three Latin letters.
constexpr int kFirstBytes = 2;
// The tick sounds on every fourth byte revealed once the line is longer than this.
constexpr int kQuietBytes = 8;
constexpr int kTickEvery = 4;
constexpr float kArrowBob = 10.f;
constexpr float kArrowBobSeconds = 0.3f;
constexpr float kDoctorBob = 8.f;
constexpr float kDoctorBobSeconds = 0.2f;

// Down and back up by the same height, so a cycle has no net movement and lasts twice `seconds`:
// 0.4 s for the doctor.
ActionPtr bobForever(float height, float seconds) {
    return RepeatForever::create(
        Sequence::create({MoveBy::create(seconds, {0.f, -height}), MoveBy::create(seconds, {0.f, height})}));
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::shared_ptr<TalkLayer> TalkLayer::create() {
    // The constructor is private, so std::make_shared could not reach it.
    return std::shared_ptr<TalkLayer>(new TalkLayer());
}

TalkLayer::~TalkLayer() {
    // The scheduled tick captures a bare `this`, so it is withdrawn before the layer goes.
    unschedule(kWordKey);
}

// With two three-byte characters and `bytes` 4, text[4] is a continuation byte, so the cut steps
// back to 3 and only the first character shows.
std::size_t TalkLayer::wholeCharacterPrefix(std::string_view text, std::size_t bytes) {
    if (bytes >= text.size())
        return text.size();
    // A character is at most four bytes long, so at most three bytes of an unfinished one are held back; bytes
    // that are not UTF-8 at all show as they come.
    std::size_t cut = bytes;
    for (int back = 0; back < 3 && cut > 0 && isContinuationByte(text[cut]); ++back)
        --cut;
    return isContinuationByte(text[cut]) ? bytes : cut;
}

Node& TalkLayer::root() const {
    return screens::need(*this, kName);
}

bool TalkLayer::isShowing() const {
    if (!uiBuilt)
        return false;
    const auto box = getChildByName(kName);
    return box && box->isVisible();
}

void TalkLayer::initBG() {
    auto layout = LayoutLoader::load(kLayout);
    layout->setName(kName);
    layout->setVisible(false);
    addChild(layout);

    screens::need(*layout, "Panel_BG").setContentSize(screens::windowSize());
    screens::need(*layout, "dr").setPositionY(screens::bannerHeight() + kDoctorRaise);
    KZTextManager::getInstance().setTextStringForKey(screens::need<Text>(*layout, "Text_0"), "TALK_NAME");
    screens::need(*layout, "up_down").runAction(bobForever(kArrowBob, kArrowBobSeconds));

    auto click = [this](Widget& sender) { onClick(sender); };
    screens::need<Button>(*layout, "Button_Next").setClickCallback(click);
    auto& skip = screens::need<Button>(*layout, "Button_Skip");
    skip.setClickCallback(click);
    KZTextManager::getInstance().setButtonStringForKey(skip, "SKIP");
}

// `lines` must be at least 1: showTalk counts the first line before setButtonNext makes its
// comparison.
void TalkLayer::setTalk(int id, int lines) {
    talkId = id;
    lineCount = lines;
    lineIndex = 0;
    showTalk(true);
}

void TalkLayer::placeDoctor(bool bobbing) {
    auto& doctor = screens::need(root(), "dr");
    // MoveBy is relative, so a bob stopped halfway leaves the doctor off his place; without the
    // reset below, each new line could start from a shifted height.
    doctor.stopAllActions();
    doctor.setPositionY(screens::bannerHeight() + kDoctorRaise);
    if (bobbing)
        doctor.runAction(bobForever(kDoctorBob, kDoctorBobSeconds));
}

void TalkLayer::showTalk(bool show) {
    if (!uiBuilt) {
        initBG();
        uiBuilt = true;
    }
    auto& box = root();
    box.setVisible(show);
    screens::need(box, "Panel_Talk").setPositionY(screens::bannerHeight());
    // The label still holds the previous line, so it stays hidden until the first tick writes the
    // new one.
    screens::need(box, "Text_1").setVisible(false);
    placeDoctor(true);
    screens::need(box, "up_down").setVisible(false);
    // Hiding leaves the typewriter running: a line being typed completes unseen.
    if (!show)
        return;

    KZSoundManager::getInstance().playEffect(kLineSound);
    lineText = KZTextManager::getInstance().getStringForKey(fmt::format("TALK_{}_{}", talkId, lineIndex));
    // From here lineIndex counts the lines started: in a talk of 2 lines it is 2 while TALK_<id>_1
    // is on screen, which is how setButtonNext knows the last line.
    ++lineIndex;
    shownBytes = kFirstBytes;
    schedule(kWordKey, kWordInterval, [this](float elapsed) { showTalkWord(elapsed); });
}

void TalkLayer::showTalkWord(float) {
    // An empty line, or one of at most two bytes, completes on its first tick.
    if (shownBytes >= static_cast<int>(lineText.size())) {
        resetTalkWord();
        return;
    }
    ++shownBytes;
    auto& line = screens::need<Text>(root(), "Text_1");
    line.setString(lineText.substr(0, wholeCharacterPrefix(lineText, static_cast<std::size_t>(shownBytes))));
    line.setVisible(true);
    // Counted in bytes, not characters: the first sound comes at byte 12, then at 16, 20 and so
    // on.
    if (shownBytes > kQuietBytes && shownBytes % kTickEvery == 0)
        KZSoundManager::getInstance().playEffect(kTickSound);
}

void TalkLayer::resetTalkWord() {
    unschedule(kWordKey);
    // Marks the line as finished, so the next press of Button_Next goes on instead of completing
    // it again.
    shownBytes = static_cast<int>(lineText.size());
    auto& box = root();
    auto& line = screens::need<Text>(box, "Text_1");
    line.setString(lineText);
    line.setVisible(true);
    placeDoctor(false);
    screens::need(box, "up_down").setVisible(true);
}

void TalkLayer::setButtonNext() {
    if (shownBytes < static_cast<int>(lineText.size())) {
        resetTalkWord();
        return;
    }
    if (lineIndex != lineCount) {
        showTalk(true);
        return;
    }
    endTalk();
}

void TalkLayer::endTalk() {
    auto* scene = screens::hostScene(*this);
    // Without a host scene the box only hides, and the tutorial does not advance.
    if (!scene) {
        showTalk(false);
        return;
    }
    scene->showTalk(false, -1, -1);
    scene->addReady();
}

void TalkLayer::onClick(Widget& sender) {
    const std::string& name = sender.getName();
    if (name == "Button_Next") {
        KZSoundManager::getInstance().playEffect(kClick);
        setButtonNext();
    } else if (name == "Button_Skip") {
        KZSoundManager::getInstance().playEffect(kClick);
        // Hiding the box does not stop the typewriter, so it is stopped here before the talk ends.
        resetTalkWord();
        endTalk();
    }
}
