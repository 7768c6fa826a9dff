/*
 * Runs three timed skills and the screen where their levels and the gold-plus steps of each grade
 * are bought. A skill goes from ready to active to waiting and back; checkSkills works this out
 * each frame from the saved use time, and setState alone applies a change to the button, the game
 * data and the scene. The skill buttons belong to the game scene, so initBG looks them up and
 * keeps them before startSkills sets the first states. Owning the first package keeps all skills
 * active and stops the check. Purchases go through setBuy, which redraws the row and then
 * refreshes which buttons can be used.
 */
#include "Screens/SkillLayer.h"

#include "Online/KZFirebaseManager.h"
#include "Online/KZSdkBoxAdsManager.h"
#include "Scenes/GameScene.h"
#include "Screens/ScreenKit.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "State/Saturating.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/LayoutLoader.h"
#include "engine/ScrollView.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <fmt/format.h>

using screens::need;

namespace {

constexpr const char* kLayout = "1.Layer/Skill/Skill.csb";
constexpr const char* kCheckTimer = "SKILL_CHECK";
constexpr const char* kAdResetSetting = "SAVE_AD_RESET";
constexpr int kMergeBrightTag = 2020;

// The wait of each skill: 15, 20 and 30 minutes. It begins when the active time ends, so a skill
// is ready again after both together.
constexpr std::array<int, kSkillCount> kWaitSeconds{900, 1200, 1800};
constexpr float kMergeBrightSeconds = 10.f;
// The same two figures that ShopLayer keeps free: 408 for the header and tabs, 160 for the bottom
// bar.
constexpr float kListTop = 408.f + 160.f;
// Three rows of 320 take 960, which leaves 20 at the bottom.
constexpr float kSkillInnerHeight = 980.f;
constexpr float kSkillRowPitch = 320.f;
constexpr float kGoldPlusRowPitch = 280.f;
constexpr float kGoldPlusHead = 180.f; // the two lines of text above the rows
constexpr float kGoldPlusFirstRow = 160.f;
constexpr float kPictureY = 70.44f;
// The price stands at 30 while the gold picture shows. With the picture hidden at the last level,
// the text moves to 70.
constexpr float kPriceY = 30.f, kPlateY = 70.f;
constexpr float kSkillButtonsRaise = 160.f;
constexpr std::uint8_t kStepOffOpacity = 127;

KZTextManager& texts() {
    return KZTextManager::getInstance();
}

DataManager& data() {
    return DataManager::getInstance();
}

bool permanentSkills() {
    return data().packageBought[Package::First];
}

int tutorialStep() {
    return KZFirebaseManager::getInstance().tutorialStep;
}

bool rewardVideoLoaded() {
    return KZSdkBoxAdsManager::getInstance().rewardLoaded;
}

// Minutes are not carried over into hours: 930 gives "15:30" and 3700 would give "61:40".
std::string clock(int seconds) {
    return fmt::format("{:02d}:{:02d}", seconds / 60, seconds % 60);
}

} // namespace

std::shared_ptr<SkillLayer> SkillLayer::create() {
    return std::shared_ptr<SkillLayer>(new SkillLayer());
}

int SkillLayer::getWaitTime(int k) {
    // at() throws for an index outside the three skills.
    return kWaitSeconds.at(k);
}

engine::Node& SkillLayer::root() const {
    return need(*this, kName);
}

// Keeps the buttons and their texts at hand, so the per-frame check does not search the scene's
// tree. Without a scene or its button holder everything stays empty, and the users of held test
// for that.
void SkillLayer::holdSkillButtons() {
    held = {};
    auto* scene = screens::hostScene(*this);
    auto layout = scene ? scene->getChildByName(GameScene::kLayoutRoot) : nullptr;
    held.holder = layout ? layout->findDescendant("Node_ButtonSkill") : nullptr;
    if (!held.holder)
        return;
    for (int k = 0; k < kSkillCount; ++k) {
        held.skills[k] = held.holder->findDescendant<engine::Button>(fmt::format("Button_Skill_{}", k));
        // A skill button or its timer may be missing: setState and showTimer skip what is null.
        held.timers[k] = held.skills[k] ? held.skills[k]->findDescendant<engine::Text>("Text") : nullptr;
    }
    // Held together with its label, so refreshResetButton has to test the button only.
    held.reset = screens::needPtr<engine::Button>(*held.holder, "Button_AD_Reset");
    held.resetLabel = screens::needPtr<engine::Text>(*held.reset, "Text");
}

engine::Node* SkillLayer::skillButtons() const {
    return held.holder.get();
}

void SkillLayer::initData() {
    mainTab = kLevels;
    initBG();
}

void SkillLayer::initBG() {
    auto click = [this](engine::Widget& sender) { onClick(sender); };
    auto& top = screens::buildScreen(*this, kLayout, kName, "BOTTOM_2", click);
    screens::hookTabButtons(top, 2, "SKILL_MAIN_", click);
    for (int tab = 0; tab < 2; ++tab)
        screens::sizeList(need<engine::ScrollView>(need(top, fmt::format("Panel_Main_{}", tab)), "ScrollView"),
                          kListTop);

    auto& skills = need<engine::ScrollView>(need(top, "Panel_Main_0"), "ScrollView");
    const float skillsHeight = screens::setListHeight(skills, kSkillInnerHeight);
    for (int k = 0; k < kSkillCount; ++k) {
        auto row = skillRows.make(fmt::format("List_{}", k));
        row->setPosition(0, skillsHeight - k * kSkillRowPitch);
        need<engine::Sprite>(need(*row, "Panel_L"), "Image").setTexture(fmt::format("5.Code/Skill/S_skill_{}.png", k));
        auto& right = need(*row, "Panel_R");
        texts().setTextStringForKey(need<engine::Text>(right, "Text_0"), fmt::format("SKILL_TEXT_0_{}_0", k));
        texts().setTextStringForKey(need<engine::Text>(right, "Text_1"), fmt::format("SKILL_TEXT_0_{}_1", k));
        texts().setTextStringForKey(need<engine::Text>(right, "Text_3"), "SKILL_TEXT_0_N_3");
        // Renamed before setSkill runs, which looks the button up under the new name, as onClick
        // does.
        auto& buy = need<engine::Button>(*row, "Button_List_0");
        buy.setName(fmt::format("Button_List_{}", k));
        buy.setClickCallback(click);
        skills.addChild(row);
        // The row has to be in the list by now, because setSkill finds it from the root of the
        // screen.
        setSkill(k);
    }
    addGradeGoldPlusList();

    // Has to come before startSkills: setState works on the held buttons and would otherwise leave
    // them as the layout has them.
    holdSkillButtons();
    if (auto* buttons = skillButtons()) {
        for (int k = 0; k < kSkillCount; ++k)
            need<engine::Button>(*buttons, fmt::format("Button_Skill_{}", k)).setClickCallback(click);
        need<engine::Button>(*buttons, "Button_AD_Reset").setClickCallback(click);
        auto& marker = need(*buttons, "Text_AD");
        texts().setTextStringForKey(need<engine::Text>(marker, "Text"), "BADGE_NEW");
        // The badge stays until the reset has been used once; resetByVideo stores that.
        marker.setVisible(!engine::SettingsStore::shared().getBool(kAdResetSetting, false));
    }
    startSkills();
}

// Works out each state from the saved use time, so waiting goes on while the game is closed. With
// an active time of 60 and a wait of 900, a skill used 45 seconds ago is active, one used 500
// seconds ago is waiting until 960, and at 961 it is ready.
void SkillLayer::startSkills() {
    const auto& state = data();
    for (int k = 0; k < kSkillCount; ++k) {
        int start = kReady;
        if (permanentSkills()) {
            start = kActive;
        } else if (state.skillUseTime[k] != kUnsetTime) {
            const int since = KZUtilManager::getInstance().delayBaseTime(state.skillUseTime[k]);
            if (since <= kActiveSeconds)
                start = kActive;
            else if (since <= getWaitTime(k) + kActiveSeconds)
                start = kWaiting;
        }
        // Called for ready skills too, so that each button starts with the right colour and can be
        // tapped or not.
        setState(k, start);
    }
    if (permanentSkills()) {
        // The package keeps the skills active for good, so nothing needs checking: the per-frame check would only
        // turn a skill that was never used back to ready.
        setBuyRemoveVideo();
        return;
    }
    schedule(kCheckTimer, 0.f, [this](float dt) { checkSkills(dt); });
}

// Sets everything back first and then adds what the new state needs, so it does not matter which
// state came before. Only ready buttons can be tapped, and only waiting ones are grey.
void SkillLayer::setState(int k, int state) {
    auto& game = data();
    // Read before the state is overwritten. It lets the cool-time skill switch the bottles off
    // when it leaves the active state, and not again when it goes from waiting to ready.
    const bool wasActive = skillState.at(k) == kActive;
    skillState[k] = state;
    game.skillActive[k] = false;
    auto* scene = screens::hostScene(*this);
    engine::Button* button = held.skills.at(k).get();
    if (button) {
        button->stopAllActions();
        button->setEnabled(false);
    }
    if (k == Skill::MergeRate)
        setSkillMergeBright(false);

    const bool active = state == kActive;
    if (button) {
        button->setColor(state == kWaiting ? screens::kWaitingGrey : engine::Color3B::White);
        button->setEnabled(state == kReady);
        need(*button, "icon_bright").setVisible(active);
    }
    if (active) {
        game.skillActive[k] = true;
        if (k == Skill::CoolTime)
            setBottleBright(true);
        if (k == Skill::MergeRate) {
            setSkillMergeBright(true);
            // The highlight lasts 10 seconds, while the skill itself goes on until checkSkills
            // ends it. The tag lets setSkillMergeBright find and stop this action.
            auto off = engine::Sequence::create({engine::DelayTime::create(kMergeBrightSeconds),
                                                 engine::CallFunc::create([this] { setSkillMergeBright(false); })});
            off->setTag(kMergeBrightTag);
            runAction(off);
        }
    } else if (k == Skill::CoolTime && wasActive) {
        // However the skill ends (its minute over, or a reset), the bottles' highlight ends with it.
        setBottleBright(false);
    }

    if (!scene)
        return;
    // The scene is refreshed last, when skillActive already holds the new value: the bottle texts
    // for the cool-time skill, the gold per second for the income skill.
    if (k == Skill::CoolTime) {
        for (int b = 0; b < kBottleCount; ++b)
            scene->setBottleText(b, true);
    } else if (k == Skill::GoldIncome) {
        scene->checkGetGoldSecond();
    }
}

void SkillLayer::setSkillMergeBright(bool on) {
    // Switching off drops the pending timer, so it cannot fire into a later highlight.
    if (!on)
        stopAllActionsByTag(kMergeBrightTag);
    if (auto* scene = screens::hostScene(*this))
        scene->objectBright = on;
}

void SkillLayer::setBottleBright(bool on) {
    auto* scene = screens::hostScene(*this);
    if (!scene)
        return;
    auto layout = scene->getChildByName(GameScene::kLayoutRoot);
    // Bottles or highlights that the layout does not have are passed over.
    for (int b = 0; layout && b < kBottleCount; ++b) {
        auto bottle = layout->findDescendant(fmt::format("FileNode_Bottle_{}", b));
        auto bright = bottle ? bottle->findDescendant("Bottle_Bright") : nullptr;
        if (!bright)
            continue;
        bright->stopAllActions();
        // A stopped blink can leave the picture half faded, so full opacity is restored before it
        // is shown again.
        bright->setOpacity(255);
        // Bottles that are not open yet get no highlight even while the skill is active.
        const bool shown = on && data().isBottleOpen(b);
        bright->setVisible(shown);
        if (shown)
            screens::blinkForever(*bright);
    }
}

void SkillLayer::setUse(int k) {
    // Drops taps on an active or waiting skill, which would restart its time. Skills kept active
    // by the package end here as well.
    if (skillState.at(k) != kReady)
        return;
    KZSoundManager::getInstance().playEffect("8.Sound/12.wav");
    auto& state = data();
    // The time has to be stored before the state changes: checkSkills turns a skill that is not
    // ready and has no use time back to ready.
    state.skillUseTime[k] = KZUtilManager::getInstance().getBaseTime();
    state.save(state.skillUseTime[k]);
    setState(k, kActive);
}

// Moves each skill on by at most one state per frame. After a long pause an active skill becomes
// waiting in one frame and ready in the next.
void SkillLayer::checkSkills(float) {
    const auto& state = data();
    auto& util = KZUtilManager::getInstance();
    bool skillWaiting = false;
    for (int k = 0; k < kSkillCount; ++k) {
        // A reset by video unsets the use times.
        if (state.skillUseTime[k] == kUnsetTime && skillState[k] != kReady)
            setState(k, kReady);
        const int since = util.delayBaseTime(state.skillUseTime[k]);
        if (skillState[k] == kReady) {
            showTimer(k, kReady, 0);
        } else if (skillState[k] == kActive) {
            // The saturating subtraction stops at the limits of int, so an extreme time difference
            // cannot overflow. At 0 the skill is still active and shows 00:00; it changes below 0,
            // which agrees with the <= tests in startSkills.
            const int left = subtractSaturating(kActiveSeconds, since);
            if (left < 0)
                setState(k, kWaiting);
            else
                showTimer(k, kActive, left);
        } else {
            // Both times count from the use, so the wait needs no start time of its own. With an
            // active time of 60 and a wait of 900, 500 seconds after the use 960 - 500 = 460 are
            // left, shown as 07:40.
            const int left = subtractSaturating(getWaitTime(k) + kActiveSeconds, since);
            if (left < 0) {
                setState(k, kReady);
            } else {
                showTimer(k, kWaiting, left);
                // Set only for a skill that still waits after this check, since only then is there
                // something for the reset to do.
                skillWaiting = true;
            }
        }
    }
    refreshResetButton(skillWaiting);
}

void SkillLayer::showTimer(int k, int state, int seconds) {
    engine::Text* timer = held.timers[k].get();
    TimerShown& shown = shownTimers[k];
    // The check comes each frame but the text changes once a second, so an unchanged value is not
    // written again.
    if (!timer || (shown.state == state && shown.seconds == seconds))
        return;
    shown = {state, seconds};
    // A ready skill shows the minute it will run for.
    timer->setString(state == kReady ? fmt::format("{}:{:02d}", 1, 0) : clock(seconds));
}

// Decides each frame whether the reset can be used. For kResetLockSeconds after a reset it shows a
// countdown; after that it needs a loaded video and at least one waiting skill. Skills that are
// active do not count.
void SkillLayer::refreshResetButton(bool skillWaiting) {
    if (!held.reset)
        return;
    engine::Button& reset = *held.reset;
    engine::Text& label = *held.resetLabel;
    const double resetAt = data().skillAdResetTime;
    const int since = KZUtilManager::getInstance().delayBaseTime(resetAt);
    if (resetAt != kUnsetTime && since < kResetLockSeconds) {
        reset.setEnabled(false);
        label.stopAllActions();
        label.setString(clock(subtractSaturating(kResetLockSeconds, since)));
        // Notes that the countdown has replaced the label, so the normal text is put back once
        // when the lock ends and not in each frame.
        resetLabelShowsText = false;
        return;
    }
    const bool usable = rewardVideoLoaded() && skillWaiting;
    reset.setEnabled(usable);
    reset.setColor(usable ? engine::Color3B::White : screens::kWaitingGrey);
    if (!resetLabelShowsText) {
        texts().setTextStringForKey(label, "SKILL_BUTTON_AD_TEXT");
        resetLabelShowsText = true;
    }
}

void SkillLayer::setBuyRemoveVideo() {
    // Stopped first: the check would see old or missing use times and take the skills out of the
    // active state again.
    unschedule(kCheckTimer);
    for (int k = 0; k < kSkillCount; ++k)
        setState(k, kActive);
    auto* buttons = skillButtons();
    if (!buttons)
        return;
    for (int k = 0; k < kSkillCount; ++k)
        need(need(*buttons, fmt::format("Button_Skill_{}", k)), "Text").setVisible(false);
    need(*buttons, "Button_AD_Reset").setVisible(false);
    // The reset button stands to the right of the skills, so hiding it leaves no gap for them to close: they keep
    // their place across, and only follow the banner's height.
    buttons->setPositionY(screens::bannerHeight() + kSkillButtonsRaise);
}

void SkillLayer::resetByVideo(engine::Widget& button) {
    // Blocks a second tap on the same video. The next run of refreshResetButton decides anew
    // whether the button can be used.
    button.setEnabled(false);
    // The video's reward unsets the use times.
    KZSdkBoxAdsManager::getInstance().showAdReward(AdRewardKind::SkillReset);
    auto& settings = engine::SettingsStore::shared();
    // The badge goes at the first tap on the button, whether or not the video is watched to its
    // end. Later taps find the setting and write nothing.
    if (!settings.getBool(kAdResetSetting, false)) {
        settings.setBool(kAdResetSetting, true);
        if (auto* buttons = skillButtons())
            need(*buttons, "Text_AD").setVisible(false);
    }
}

void SkillLayer::show(bool open) {
    auto& top = root();
    if (!open) {
        screens::closeTabScreen(*this, top);
        return;
    }
    screens::slideIn(top);
    setMain(mainTab);
    // The gold-plus tab stays hidden until the tutorial has passed ChatOpen.
    need(top, "Button_Main_1").setVisible(tutorialStep() > TutorialStep::ChatOpen);
    refreshGem();
}

void SkillLayer::setMain(int tab) {
    mainTab = tab;
    screens::setTabButtons(root(), 2, tab);
}

// A changed jewel count can change what is affordable, so the buttons and badges are refreshed
// along with the number.
void SkillLayer::refreshGem() {
    need<engine::Text>(root(), "Text_Gem").setString(DataManager::getJewelUnit(data().jewel));
    refreshAlram();
}

// Enables the buy buttons of what can be bought now, and shows a tab's badge if there is at least
// one. setSkill and setGradeGoldPlus only test for the last level, so this has to run after them
// to settle the buttons.
void SkillLayer::refreshAlram() {
    const auto& top = root();
    const auto& state = data();
    auto& levelBadge = need(need(top, "Button_Main_0"), "alram");
    auto& goldPlusBadge = need(need(top, "Button_Main_1"), "alram");
    levelBadge.setVisible(false);
    goldPlusBadge.setVisible(false);
    auto& skills = need(need(top, "Panel_Main_0"), "ScrollView");
    for (int k = 0; k < kSkillCount; ++k) {
        const bool can = state.checkSkillLevelup(k);
        need<engine::Button>(skills, fmt::format("Button_List_{}", k)).setEnabled(can);
        if (can)
            levelBadge.setVisible(true);
    }
    // Until the tutorial is past this step the gold-plus buttons are left as they are and the
    // badge stays off.
    if (tutorialStep() <= TutorialStep::GoldPlusTalk)
        return;
    auto& goldPlus = need(need(top, "Panel_Main_1"), "ScrollView");
    // Each open grade needs its row here, so addGradeGoldPlusList has to run when
    // collectionOpenNum grows.
    for (int g = 0; g < state.collectionOpenNum; ++g) {
        const bool can = state.checkGradeGoldPlusPrice(g);
        need<engine::Button>(goldPlus, fmt::format("Button_List_{}", g)).setEnabled(can);
        if (can)
            goldPlusBadge.setVisible(true);
    }
}

void SkillLayer::setSkill(int k) {
    const auto& state = data();
    auto& row = need(need(need(root(), "Panel_Main_0"), "ScrollView"), fmt::format("List_{}", k));
    const int level = state.skillLevel.at(k);
    need<engine::Text>(need(row, "Panel_L"), "Text").setString(fmt::format("Lv.{}", level));
    auto& buy = need<engine::Button>(row, fmt::format("Button_List_{}", k));
    auto& price = need<engine::Text>(buy, "Text");
    auto& effect = need<engine::Text>(need(row, "Panel_R"), "Text_2");
    const bool maxed = level >= kMaxSkillLevel;
    buy.setEnabled(!maxed);
    need(buy, "gold").setVisible(!maxed);
    // The effect at the current level; the call with true further down gives the one after the
    // next purchase, so the text can show both.
    const float now = state.getSkillResultNum(k, false);
    const std::string key = fmt::format("SKILL_TEXT_0_{}_2", k);
    // Gold income is shown as a whole number with the fraction cut off, the other skills with
    // their decimals.
    const bool whole = k == Skill::GoldIncome;
    if (maxed) {
        price.setPositionY(kPlateY);
        price.setString("MAX");
        // At the last level there is no next value, so a separate text with one number is used.
        if (whole)
            texts().setTextStringForKey(effect, key + "_MAX", static_cast<int>(now));
        else
            texts().setTextStringForKey(effect, key + "_MAX", static_cast<double>(now));
        return;
    }
    price.setPositionY(kPriceY);
    price.setString(fmt::format("{}", DataManager::getSkillLevelupPrice(level)));
    const float next = state.getSkillResultNum(k, true);
    if (whole)
        texts().setTextStringForKey(effect, key, static_cast<int>(now), static_cast<int>(next));
    else
        texts().setTextStringForKey(effect, key, static_cast<double>(now), static_cast<double>(next));
}

// Serves the first build and later calls when more grades are open. Rows that exist are only
// moved, the missing ones are created.
void SkillLayer::addGradeGoldPlusList() {
    auto top = getChildByName(kName);
    if (!top)
        return;
    const auto& state = data();
    auto& list = need<engine::ScrollView>(need(*top, "Panel_Main_1"), "ScrollView");
    // Four grades ask for 4 * 280 + 180 = 1300. If that is the height returned, row 0 stands at
    // 1140 and row 3 at 300.
    const float inner = screens::setListHeight(list, state.collectionOpenNum * kGoldPlusRowPitch + kGoldPlusHead);
    auto& intro = need<engine::Text>(list, "Text_0");
    auto& note = need<engine::Text>(list, "Text_1");
    texts().setTextStringForKey(intro, "SKILL_TEXT_1_0");
    texts().setTextStringForKey(note, "SKILL_TEXT_1_1");
    intro.setPositionY(inner - 60);
    note.setPositionY(inner - 120);
    auto click = [this](engine::Widget& sender) { onClick(sender); };
    for (int g = 0; g < state.collectionOpenNum; ++g) {
        const float y = inner - kGoldPlusFirstRow - g * kGoldPlusRowPitch;
        // Heights count from the bottom, so a longer list changes the place of the old rows too:
        // with a fifth grade the height becomes 1580 and row 0 goes from 1140 to 1420.
        if (auto row = list.getChildByName(fmt::format("List_{}", g))) {
            row->setPositionY(y);
            continue;
        }
        auto row = goldPlusRows.make(fmt::format("List_{}", g));
        row->setPosition(0, y);
        screens::showObjectPicture(need<engine::Sprite>(need(*row, "Panel_L"), "Image"), g, kPictureY);
        texts().setTextStringForKey(need<engine::Text>(need(*row, "Panel_R"), "Text_0"), "SKILL_TEXT_1_2",
                                    texts().getStringForKey(fmt::format("COLLECTION_OBJECT_{}", g)));
        auto& buy = need<engine::Button>(*row, "Button_List_0");
        buy.setName(fmt::format("Button_List_{}", g));
        buy.setClickCallback(click);
        list.addChild(row);
        // Quiet, because building a row buys nothing and the scene has nothing to update.
        setGradeGoldPlus(g, true);
    }
}

void SkillLayer::setGradeGoldPlus(int grade, bool quiet) {
    const auto& state = data();
    auto& row = need(need(need(root(), "Panel_Main_1"), "ScrollView"), fmt::format("List_{}", grade));
    auto& right = need(row, "Panel_R");
    const int steps = state.gradeGoldPlusLevel.at(grade);
    for (int s = 0; s < kMaxGoldPlusLevel; ++s) {
        const bool lit = s < steps;
        auto& image = need<engine::Sprite>(right, fmt::format("Image_{}", s));
        image.setTexture(fmt::format("5.Code/Skill/{}_{}.png", lit ? "boost" : "boost_off", s));
        image.setOpacity(lit ? 255 : kStepOffOpacity);
        // The texts are one ahead of the pictures because Text_0 holds the row's title. With two
        // steps bought, Image_0, Image_1, Text_1 and Text_2 are lit.
        need<engine::Text>(right, fmt::format("Text_{}", s + 1))
            .setTextColor(lit ? engine::Color4B::Black : engine::Color4B::White);
    }
    auto& buy = need<engine::Button>(row, fmt::format("Button_List_{}", grade));
    auto& price = need<engine::Text>(buy, "Text");
    const bool full = steps >= kMaxGoldPlusLevel;
    buy.setEnabled(!full);
    need(buy, "gold").setVisible(!full);
    if (full) {
        price.setPositionY(kPlateY);
        texts().setTextStringForKey(price, "SKILL_TEXT_OK_0");
    } else {
        price.setPositionY(kPriceY);
        price.setString(fmt::format("{}", state.getGradeGoldPlusPrice(grade)));
    }
    // After a purchase the scene's icon for the grade and the gold per second have to follow.
    if (quiet)
        return;
    if (auto* scene = screens::hostScene(*this)) {
        scene->showGradeGoldPlusIcon(grade);
        scene->checkGetGoldSecond();
    }
}

// Buys and then redraws, in that order, since the row shows the stored level. The checks are
// repeated here, so a tap that can no longer be paid for does nothing and makes no sound. The
// index is tested only at its upper end: onClick passes none below 0.
void SkillLayer::setBuy(int tab, int index) {
    auto& state = data();
    if (tab == kLevels) {
        if (index >= kSkillCount || !state.checkSkillLevelup(index))
            return;
        KZSoundManager::getInstance().playEffect("8.Sound/3.wav");
        state.buySkillLevelup(index);
        state.addQuest(skillLevelMission(index), 1);
        setSkill(index);
    } else {
        if (index >= state.collectionOpenNum || !state.checkGradeGoldPlusPrice(index))
            return;
        KZSoundManager::getInstance().playEffect("8.Sound/3.wav");
        state.buyGradeGoldPlus(index);
        state.addQuest(Mission::GoldPluses, 1);
        setGradeGoldPlus(index, false);
        if (auto* scene = screens::hostScene(*this))
            scene->showGradeLevel(index);
    }
    // Comes last: the redraw enabled the button without looking at the price, and this corrects it
    // for the jewels that are left.
    refreshGem();
}

void SkillLayer::onClick(engine::Widget& sender) {
    // Before the saved data is loaded there are no levels or prices to act on.
    if (!data().dataLoaded)
        return;
    const std::string& name = sender.getName();
    auto& sound = KZSoundManager::getInstance();
    if (name == "Button_Close") {
        sound.playEffect("8.Sound/1.wav");
        if (auto* scene = screens::hostScene(*this))
            scene->setSelectBottom(2);
    } else if (name == "Button_AD_Reset") {
        resetByVideo(sender);
    } else if (const int k = screens::indexAfterPrefix(name, "Button_Skill_"); k >= 0 && k < kSkillCount) {
        // No click sound here: setUse plays its own, and only if the skill was ready.
        setUse(k);
    } else if (const int tab = screens::indexAfterPrefix(name, "Button_Main_"); tab >= 0) {
        sound.playEffect("8.Sound/1.wav");
        setMain(tab);
    } else if (const int index = screens::indexAfterPrefix(name, "Button_List_"); index >= 0) {
        // Both lists name their buttons Button_List_ and a number, so the open tab tells which of
        // the two was meant.
        setBuy(mainTab, index);
    }
}
