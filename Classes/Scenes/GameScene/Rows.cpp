// The life of a board row: locked, openable, opening, opened, then entered and levelled up with gold.
#include "Scenes/GameScene.h"

#include "Scenes/NodeLookup.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "State/DataManager.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/ImageView.h"
#include "engine/LoadingBar.h"
#include "engine/ParticleSystem.h"
#include "engine/Text.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>

using namespace engine;

namespace {

// Drives a board row through one number, gradeLevel[g], which holds a RowState until the row is
// entered and its level from then on. setGrade stores that number and redraws the row to match;
// the methods that open, finish and enter a row do their own part, such as payment or the clock,
// and leave the drawing to it. updateGrade is the repeating step that moves rows on when the
// collection, the gold or the clock allows, and hands entered rows to scanRow. Levelling up skips
// setGrade, because the panel stays the same and only its texts change.
constexpr const char* kClick = "8.Sound/1.wav";
constexpr const char* kEnterSound = "8.Sound/8.wav";
constexpr const char* kLevelupSound = "8.Sound/3.wav";
constexpr const char* kOpeningSound = "8.Sound/Beach_Disco.mp3";
constexpr const char* kOpenParticle = "7.Particle/open.plist";
constexpr float kOpenParticleSeconds = 1.4f;
constexpr Vec2 kOpenParticleAt{540.f, 120.f};
// Passed as the state to redraw a row from its stored gradeLevel without changing or saving it. It
// has to stay outside the values a row can hold.
constexpr int kSavedRowState = -999;
constexpr int kLightCount = 8;
// Full travel of the bright tip on the bottom bar's gauge: at a fraction of 0.25 it stands at x
// 270.
constexpr float kBarWidth = 1080.f;
constexpr Color3B kGoldPlusOff{46, 46, 46};

// setGrade hides these and then shows the one that fits the state, so a panel left out here would
// stay visible under the next one.
constexpr const char* kRowPanels[] = {"Panel_Lock", "Panel_Open", "Panel_Opening", "Panel_Enter", "Panel_Game"};

// The separator's opacity grows as the row comes to life.
std::uint8_t lineOpacity(int state) {
    switch (state) {
    case RowState::Locked:
        return 32;
    case RowState::Openable:
        return 64;
    case RowState::Opening:
        return 128;
    // Opened and the levels from Entered upwards get the full line.
    default:
        return 255;
    }
}

std::string gradeName(int g) {
    return KZTextManager::getInstance().getStringForKey(fmt::format("COLLECTION_OBJECT_{}", g));
}

std::string goldText(double gold) {
    return DataManager::getGoldUnit(gold);
}

Text& textOf(const Node& parent, std::string_view name) {
    return scenes::need<Text>(parent, name);
}

} // namespace

// Pass a new state to store and show it, or kSavedRowState to show what is already stored. Drawing
// an Opening row again restarts its lights and its sound.
void GameScene::setGrade(int g, int state) {
    DataManager& data = DataManager::getInstance();
    if (state != kSavedRowState) {
        data.gradeLevel[g] = state;
        data.save(data.gradeLevel[g]);
    }
    // Read back from the data, so that both kinds of call draw the stored value.
    const int shown = data.gradeLevel[g];
    const KZTextManager& texts = KZTextManager::getInstance();
    Node& line = row(g);
    for (const char* name : kRowPanels)
        scenes::need(line, name).setVisible(false);
    Node& opening = scenes::need(line, "Panel_Opening");
    // The lights blink with endless actions. They are stopped before the new state is drawn;
    // otherwise they would run on after the opening, and drawing Opening twice would pile new
    // fades on the old ones.
    for (int i = 0; i < kLightCount; ++i)
        scenes::need(opening, fmt::format("light_{}", i)).stopAllActions();
    scenes::need(line, "Line").setOpacity(lineOpacity(shown));

    if (shown == RowState::Locked) {
        Node& panel = scenes::need(line, "Panel_Lock");
        panel.setVisible(true);
        texts.setTextStringForKey(textOf(panel, "Text_0"), "MAIN_LOCK_TEXT_0");
        texts.setTextStringForKey(textOf(panel, "Text_1"), "MAIN_LOCK_TEXT_1", gradeName(g));
    } else if (shown == RowState::Openable) {
        Node& panel = scenes::need(line, "Panel_Open");
        panel.setVisible(true);
        Node& open = scenes::need(panel, fmt::format("Button_Open_{}", g));
        texts.setTextStringForKey(textOf(open, "Text"), "MAIN_OPEN_TEXT");
        textOf(panel, "Text_Price").setString(goldText(DataManager::getOpenGold(g)));
        texts.setTextStringForKey(textOf(scenes::need(panel, fmt::format("Button_AD_{}", g)), "Text"), "OPEN_AD");
    } else if (shown == RowState::Opening) {
        opening.setVisible(true);
        texts.setTextStringForKey(textOf(opening, "Text_Opening"), "MAIN_OPENING_TEXT_0");
        // Only a starting text: openingGrade replaces it once updateGrade reaches the row.
        textOf(scenes::need(opening, "gauge_bg"), "Text").setString("0/" + goldText(DataManager::getOpenTime(g)));
        auto& jewel = scenes::need<Widget>(opening, fmt::format("Button_Opening_Jewel_{}", g));
        texts.setTextStringForKey(textOf(jewel, "Text"), "MAIN_OPENING_TEXT_1");
        textOf(jewel, "Text_Price").setString(fmt::format("{}", data.getOpenJewelNum(g)));
        jewel.setEnabled(checkOpenJewel(g));
        // Row 0 has no button for finishing early with jewels.
        jewel.setVisible(g != 0);
        for (int i = 0; i < kLightCount; ++i) {
            Node& light = scenes::need(opening, fmt::format("light_{}", i));
            // Odd lights start dark and fade in while the even ones fade out, so neighbours
            // alternate. One full blink takes 0.8 seconds.
            const bool odd = i % 2 == 1;
            if (odd)
                light.setOpacity(0);
            FiniteActionPtr first = odd ? FiniteActionPtr(FadeIn::create(0.4f)) : FadeOut::create(0.4f);
            FiniteActionPtr second = odd ? FiniteActionPtr(FadeOut::create(0.4f)) : FadeIn::create(0.4f);
            light.runAction(RepeatForever::create(Sequence::create({first, second})));
        }
        KZSoundManager& sound = KZSoundManager::getInstance();
        // One id serves the whole board, and -1 means that no sound is held. The old sound is
        // stopped before its id is overwritten, because afterwards nothing here could stop it.
        if (openingSoundId != -1)
            sound.stopEffect(openingSoundId);
        openingSoundId = sound.playEffect(kOpeningSound, false);
    } else if (shown == RowState::Opened) {
        Node& panel = scenes::need(line, "Panel_Enter");
        panel.setVisible(true);
        texts.setButtonStringForKey(scenes::need<Button>(panel, fmt::format("Button_Enter_{}", g)), "MAIN_ENTER_TEXT");
        if (openingSoundId != -1)
            KZSoundManager::getInstance().stopEffect(openingSoundId);
        // Cleared so that a later redraw does not try to stop the same sound by a stale id.
        openingSoundId = -1;
    } else {
        // Reached for Entered and for higher levels alike; showGradeLevel prints the stored number
        // as the level.
        Node& panel = scenes::need(line, "Panel_Game");
        panel.setVisible(true);
        texts.setTextStringForKey(textOf(panel, "Text_Name"), "MAIN_GAME_TEXT_NAME", gradeName(g));
        Node& album = scenes::need(panel, "Album");
        scenes::need<ImageView>(album, "Image").loadTexture(fmt::format("5.Code/Object/{}.png", g));
        album.setVisible(true);
        Node& levelup = scenes::need(panel, fmt::format("Button_Levelup_{}", g));
        levelup.setVisible(true);
        texts.setTextStringForKey(textOf(levelup, "Text"), "LEVELUP");
        showGradeLevel(g);
        showGradeAuto(g);
    }
}

// Pays for a row and starts its clock. The balance is not tested here: updateGrade asks
// checkHaveOpenGold before an automatic opening, and other callers must see to it themselves.
void GameScene::openGrade(int g) {
    KZSoundManager::getInstance().playEffect(kClick);
    DataManager& data = DataManager::getInstance();
    // Set before the row turns to Opening, since updateGrade measures an opening row from this
    // time and an old value could finish it at once. There is one start time for the board, not
    // one per row.
    data.gradeOpenStartTime = data.getBaseTime();
    data.save(data.gradeOpenStartTime);
    // A free opening is used up in place of the gold, so it covers one row.
    if (data.freeGradeOpen) {
        data.freeGradeOpen = false;
    } else {
        data.setGold(GoldReason::GradeOpen, DataManager::getOpenGold(g));
        // 2 stands for the gold part of the top bar.
        refreshTopLabel(2);
    }
    setGrade(g, RowState::Opening);
}

// Draws the progress of an opening row and leaves the decision to end it to updateGrade. The panel
// comes from the nodes kept in held, which must be filled before the first step.
void GameScene::openingGrade(int g) {
    const DataManager& data = DataManager::getInstance();
    const float elapsed = static_cast<float>(data.getBaseTime() - data.gradeOpenStartTime);
    // Elapsed time over the shortened duration, capped at 1 so a late step cannot overfill the
    // gauge: 30 of 120 gives 0.25, a bar at 25 percent.
    const float fraction = std::min(elapsed / static_cast<float>(data.getOpenTimePlusResult(g)), 1.f);
    Node& opening = *held.rows[g].openingPanel;
    scenes::need<LoadingBar>(opening, "LoadingBar").setPercent(fraction * 100.f);

    // The text counts towards the unshortened opening time, so the elapsed time is scaled up to
    // match. With a divisor of 2, an elapsed 100 is shown as 200 and followed by (+100%); a
    // divisor of 1 adds nothing.
    const int divisor = data.getOpenTimePlusTotal();
    std::string time = DataManager::getGoldUnit(static_cast<double>(elapsed * static_cast<float>(divisor))) + "/" +
                       DataManager::getGoldUnit(DataManager::getOpenTime(g));
    if (divisor > 1)
        time = fmt::sprintf("%s(+%d%%)", time, (divisor - 1) * 100);
    textOf(scenes::need(opening, "gauge_bg"), "Text").setString(time);

    if (Node* bar = bottomBar()) {
        auto& gauge = scenes::need<LoadingBar>(*bar, "LoadingBar");
        gauge.setPercent(fraction * 100.f);
        gauge.setVisible(true);
        Node& bright = scenes::need(*bar, "gauge_bright");
        bright.setPositionX(fraction * kBarWidth);
        bright.setVisible(true);
    }
}

void GameScene::setOpenOKGradeJewel(int g) {
    DataManager& data = DataManager::getInstance();
    // Too few jewels end the call silently, before the click sound or any payment.
    if (!checkOpenJewel(g))
        return;
    KZSoundManager::getInstance().playEffect(kClick);
    data.setJewel(JewelReason::FinishOpening, data.getOpenJewelNum(g));
    // 3 stands for the jewel part of the top bar.
    refreshTopLabel(3);
    openOKGrade(g);
}

// The common end of an opening, whether its time ran out or jewels cut it short. setGrade also
// stops the opening sound.
void GameScene::openOKGrade(int g) {
    setGrade(g, RowState::Opened);
    if (Node* bar = bottomBar()) {
        scenes::need(*bar, "LoadingBar").setVisible(false);
        scenes::need(*bar, "gauge_bright").setVisible(false);
    }
}

void GameScene::enterGrade(int g) {
    KZSoundManager::getInstance().playEffect(kEnterSound);
    setGrade(g, RowState::Entered);
    auto particle = ParticleSystem::create(kOpenParticle);
    particle->setPosition(kOpenParticleAt);
    row(g).addChild(particle);
    // The burst belongs to the row and removes itself after 1.4 seconds, so nothing has to keep
    // track of it.
    particle->runAction(Sequence::create({DelayTime::create(kOpenParticleSeconds), RemoveSelf::create()}));
    // Called once the new state is stored, just as after a level-up.
    checkGetGoldSecond();
}

void GameScene::setGradeLevelup(int g) {
    if (!checkGradeLevelup(g))
        return;
    KZSoundManager::getInstance().playEffect(kLevelupSound);
    DataManager& data = DataManager::getInstance();
    // The price is taken before the level rises, so the amount paid is the one checkGradeLevelup
    // has just tested.
    data.setGold(GoldReason::GradeLevelup, getGradeLeveuplPrice(g));
    refreshTopLabel(2);
    data.gradeLevel[g] += 1;
    data.save(data.gradeLevel[g]);
    data.addQuest(Mission::GradeLevelups, 1);
    // Prints the new level and income, and the price of the next level-up.
    showGradeLevel(g);
    checkGetGoldSecond();
}

void GameScene::showGradeLevel(int g) {
    const DataManager& data = DataManager::getInstance();
    if (g >= data.gradeNum)
        return;
    Node& panel = scenes::need(row(g), "Panel_Game");
    Text& level = textOf(panel, "Text_Level");
    level.setString(fmt::format("Lv.{}", data.gradeLevel[g]));
    level.setVisible(true);
    Text& gold = textOf(panel, "Text_Gold");
    std::string income = goldText(data.getGoldGrade(g, false, false));
    const float plus = data.getGradeGoldPlusTotalPercent(g);
    // The factor is shown as a gain: 1.25 becomes (+25%), while a factor of 1 or less adds no
    // suffix.
    if (plus > 1.f)
        income = fmt::sprintf("%s(+%.0f%%)", income, plus * 100.f - 100.f);
    gold.setString(income);
    gold.setVisible(true);
    Node& levelup = scenes::need(panel, fmt::format("Button_Levelup_{}", g));
    textOf(levelup, "Text_Price").setString(goldText(getGradeLeveuplPrice(g)));
}

void GameScene::showGradeGoldPlusIcon(int g) {
    const DataManager& data = DataManager::getInstance();
    if (g >= data.gradeNum)
        return;
    Node& panel = scenes::need(row(g), "Panel_Game");
    for (int k = 0; k < kMaxGoldPlusLevel; ++k) {
        Node& icon = scenes::need(panel, fmt::format("Boost_{}", k));
        icon.setVisible(true);
        // The first icons up to the row's boost level are lit and the others darkened: at level 2,
        // Boost_0 and Boost_1 are white.
        icon.setColor(k < data.gradeGoldPlusLevel[g] ? Color3B::White : kGoldPlusOff);
    }
}

void GameScene::showGradeAuto(int g) {
    const DataManager& data = DataManager::getInstance();
    if (g >= data.gradeNum)
        return;
    Node& level = scenes::need(scenes::need(row(g), "Panel_Game"), "Text_Level");
    scenes::need(level, "auto").setVisible(data.getObjectAuto(g));
}

// Below Entered the result is a row state, not a level.
int GameScene::getGradeLevel(int g) const {
    return DataManager::getInstance().gradeLevel[g];
}

double GameScene::getGradeLeveuplPrice(int g) const {
    return DataManager::getInstance().getGradeLevelupPrice(g);
}

bool GameScene::checkGradeLevelup(int g) const {
    // A balance equal to the price is enough, here and in the two checks below.
    return DataManager::getInstance().gold >= getGradeLeveuplPrice(g);
}

bool GameScene::checkHaveOpenGold(int g) const {
    return DataManager::getInstance().gold >= DataManager::getOpenGold(g);
}

bool GameScene::checkOpenJewel(int g) const {
    const DataManager& data = DataManager::getInstance();
    return data.jewel >= data.getOpenJewelNum(g);
}

void GameScene::updateGrade(float) {
    DataManager& data = DataManager::getInstance();
    // A merge may reveal a row while the step runs; the step goes on to it.
    for (int g = 0; g < data.gradeNum; ++g) {
        // The branches test this copy, so a row that changes in one of them waits for the next
        // step before its new state is handled.
        const int state = data.gradeLevel[g];
        if (state == RowState::Locked) {
            // Rows open up by index: with a collectionOpenNum of 3, rows 0, 1 and 2 may leave
            // Locked.
            if (g < data.collectionOpenNum)
                setGrade(g, RowState::Openable);
        } else if (state == RowState::Openable) {
            // Opens without looking at the gold. openGrade clears the flag, so the rows after this
            // one are judged by their price again.
            if (data.freeGradeOpen) {
                openGrade(g);
                continue;
            }
            const RowNodes& nodes = held.rows[g];
            Widget& open = *nodes.openButton;
            Node& video = *nodes.videoButton;
            if (!checkHaveOpenGold(g)) {
                // The enabled flag remembers what was done last time, so the button is changed
                // only when the gold crosses the price. Its scale is reset because the stopped
                // pulse may leave it enlarged.
                if (open.isEnabled()) {
                    open.setEnabled(false);
                    open.stopAllActions();
                    open.setScale(1.f);
                }
                video.setVisible(rewardVideoLoaded());
            } else {
                // Without this test each step would start another endless pulse on the button.
                if (!open.isEnabled()) {
                    open.setEnabled(true);
                    pulseForever(open, 1.1f);
                }
                video.setVisible(false);
                if (data.autoOpenGrade == 1)
                    openGrade(g);
            }
        } else if (state == RowState::Opening) {
            // The end counts as reached on the exact second: a start at 1000 with a duration of 60
            // finishes at 1060.
            if (data.gradeOpenStartTime + data.getOpenTimePlusResult(g) <= data.getBaseTime()) {
                openOKGrade(g);
            } else {
                openingGrade(g);
                const RowNodes& nodes = held.rows[g];
                // Balance and price are read afresh, replacing what setGrade drew when the opening
                // began.
                nodes.openingJewel->setEnabled(checkOpenJewel(g));
                nodes.openingJewelPrice->setString(fmt::format("{}", data.getOpenJewelNum(g)));
            }
        } else if (state >= RowState::Entered) {
            scanRow(g);
        } else if (state == RowState::Opened) {
            if (data.autoEnterGrade == 1)
                enterGrade(g);
        }
    }
}
