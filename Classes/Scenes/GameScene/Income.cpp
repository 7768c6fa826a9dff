// The board's income: the gold per second of the entered rows and the tick that pays it, the gold bell that pays
// a tenth of a second's income per ring, and the fever that doubles the income for a minute after a level-up.
#include "Scenes/GameScene.h"

#include "Scenes/NodeLookup.h"
#include "Screens/ShopLayer.h"
#include "Services/KZSoundManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Widget.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>

using namespace engine;

namespace {

constexpr const char* kBoldFont = "6.Font/NanumSquareBold.ttf";
constexpr const char* kRegularFont = "6.Font/NanumSquareRegular.ttf";

// A band reaches from its fromLevel up to the next higher entry of the table, so an entry stores
// no upper end.
struct LevelColour {
    int fromLevel;
    Color4B colour;
};
// The income label's colour by the row's level, highest first.
constexpr LevelColour kIncomeColours[] = {
    {30, {53, 229, 67, 255}},
    {20, {0, 255, 232, 255}},
    {10, {255, 255, 0, 255}},
    {0, {255, 255, 255, 255}},
};
// The same level at which the yellow band begins, so font and colour change together.
constexpr int kBoldFromLevel = 10;

constexpr const char* kBellSound = "8.Sound/2.wav";
constexpr const char* kFeverParticle = "7.Particle/fever.plist";
// A ring pays a tenth of a second's income, and never less than this.
constexpr double kBellShare = 0.1;
// The floor decides while the income is below 100 gold a second, since a tenth of 100 is 10.
constexpr double kBellMinimum = 10;
// In the bell's own coordinates, because the coin is added as a child of the bell.
constexpr Vec2 kCoinStart{100.f, 100.f};
constexpr float kCoinScale = 0.4f;
constexpr float kFeverSwing = 140.f;
constexpr float kFeverParticleX = 210.f;
constexpr float kFeverParticleDrop = 260.f;
constexpr int kZFeverParticle = 998;

// The first band that fits wins, which is why the table has to stay sorted from the highest level
// down: level 25 fails 30 and takes the colour of 20. A level below 0 fits no band and gets white.
Color4B incomeColour(int level) {
    for (const LevelColour& band : kIncomeColours) {
        if (level >= band.fromLevel)
            return band.colour;
    }
    return Color4B::White;
}

// A coin flies from the bell to a random spot on the bench, and the gain rises from where it lands.
void flyBellCoin(Button& bell, double amount) {
    Random& random = Director::instance().getRandom();
    const auto spread = [&random](int lo, int hi) { return static_cast<float>(random.integer(lo, hi)); };
    // The landing spot lies 0 to 400 to the left of the bell's origin, at a fixed height of 20.
    // The gain label is placed on the same point.
    const Vec2 end{spread(-200, 200) - 200.f, 20.f};
    // The two control points sit above the landing spot, the first at a height of 280 to 340 and
    // the second at 160 to 280, so the coin rises and then falls in an arc that differs from ring
    // to ring.
    const BezierPoints path{
        {spread(-40, 40) - 50.f, spread(-20, 40) + 300.f}, {spread(-40, 40) - 200.f, spread(-40, 80) + 200.f}, end};
    auto coin = Sprite::create(DataManager::getInstance().getGoldImageName(false));
    coin->setScale(kCoinScale);
    coin->setOpacity(0);
    coin->setPosition(kCoinStart);
    bell.addChild(coin);
    // One second of flight, a short rest, then a small bounce while the coin fades. It removes
    // itself after 2.2 seconds, so quick rings can have several coins in the air without any
    // bookkeeping.
    coin->runAction(Sequence::create({
        Spawn::create({BezierTo::create(1.f, path), FadeIn::create(0.2f)}),
        DelayTime::create(0.2f),
        Spawn::create({Sequence::create({MoveBy::create(0.2f, {0.f, -10.f}), MoveBy::create(0.2f, {0.f, 10.f})}),
                       FadeOut::create(1.f)}),
        RemoveSelf::create(),
    }));

    // The bell's own Text serves as the template for the label. The cast is unchecked, so that
    // child has to be a Text.
    auto gain = std::static_pointer_cast<Text>(scenes::need(bell, "Text").clone());
    gain->setString("+" + DataManager::getGoldUnit(amount));
    gain->setPosition(end);
    // It stays clear while the coin flies and shows where the coin lands.
    gain->setOpacity(0);
    gain->setVisible(true);
    bell.addChild(gain, 1);
    // The first delay equals the coin's flight time of one second; change the two together or the
    // gain will show before or after the landing.
    gain->runAction(Sequence::create({
        DelayTime::create(1.f),
        Spawn::create({FadeIn::create(0.4f), MoveBy::create(0.4f, {0.f, spread(60, 100)})}),
        FadeOut::create(0.4f),
        RemoveSelf::create(),
    }));
}

} // namespace

// Rebuilds goldPerSecond from scratch and rewrites the income labels on the way. The tick, the
// bell and the consolation gold read the stored result, so a change to a level, a skill, an
// artifact or the fever reaches them after this has run again.
void GameScene::checkGetGoldSecond() {
    DataManager& data = DataManager::getInstance();
    double total = 0.0;
    // The walk ends at the first row whose level is not above 0, so a row entered beyond a gap
    // would not count.
    for (int g = 0; g < getMaxGrade() && getGradeLevel(g) > 0; ++g) {
        const double income = data.getGoldGrade(g, false, false);
        auto& label = scenes::need<Text>(scenes::need(row(g), "Panel_Game"), "Text_Gold");
        std::string text = DataManager::getGoldUnit(income);
        const float plus = data.getGradeGoldPlusTotalPercent(g);
        // The value is a factor, not a percentage: 1.25 is shown as (+25%), and 1 or less adds
        // nothing to the text.
        if (plus > 1.f)
            text = fmt::sprintf("%s(+%.0f%%)", text, plus * 100.f - 100.f);
        label.setString(text);
        const int level = data.gradeLevel[g];
        label.setTextColor(incomeColour(level));
        label.setFont(level >= kBoldFromLevel ? kBoldFont : kRegularFont);
        total += income;
    }
    // The skill and the artifact add up before the fever doubles the sum: 50 and 20 percent give
    // 1.7, and 3.4 during a fever. These factors go into the total, not into the row labels
    // written above.
    float multiplier = 1.f;
    if (data.skillActive[Skill::GoldIncome])
        multiplier += data.getSkillResultNum(Skill::GoldIncome, false) / 100.f;
    if (data.artifactEffect[0] > 0.f)
        multiplier += data.artifactEffect[0] / 100.f;
    if (feverOn)
        multiplier *= 2.f;
    data.goldPerSecond = multiplier * total;
    refreshTopLabel(4);
}

// Pays for the time that has passed, so the length of the tick does not change the income: 50 gold
// a second over 0.5 seconds pays 25.
void GameScene::updateGold(float dt) {
    DataManager& data = DataManager::getInstance();
    data.setGold(GoldReason::Income, data.goldPerSecond * dt);
    refreshTopLabel(2);
    checkBottomAlram(1);
    checkBottomAlram(5);
    // The package that merges every grade by itself gives back what was spent on merging grades automatically.
    const double refund = data.jewelSpent[static_cast<int>(JewelReason::ObjectAuto) - kFirstSpendReason];
    // The condition holds on each tick until the recorded spending is no longer above 0, so the
    // negated amount below has to go through the same reason that was read here.
    if (data.packageBought[Package::Third] && refund > 0) {
        KZUtilManager::getInstance().showPopup("POPUP_OK_REGET_AUTO_MERGE", static_cast<int>(refund),
                                               KZUtilManager::kPopupDelay);
        data.setJewel(JewelReason::ObjectAuto, -refund);
        // Looked up without insisting on it, since the shop need not be there when the refund
        // falls due.
        if (auto shop = getChildByName<ShopLayer>(ShopLayer::kName))
            shop->refreshForceGem();
    }
    // The gold has just changed, so what the player can afford is checked again for the entered
    // rows.
    for (int g = 0; g < getMaxGrade() && getGradeLevel(g) > 0; ++g)
        held.rows[g].levelupButton->setEnabled(checkGradeLevelup(g));
}

// Rings the bell on a timer while the income skill runs. One call is one ring whatever the time
// passed, so the pace of the calls sets what it pays.
void GameScene::updateGoldBell(float) {
    if (!DataManager::getInstance().skillActive[Skill::GoldIncome])
        return;
    setGoldbell(&scenes::need<Button>(board(), "Button_Goldbell"), true);
    refreshTopLabel(2);
}

// Shared by the player's taps and the timer; both count towards the daily quest. Without a bell
// the gold is still paid and just the coin is left out.
void GameScene::setGoldbell(Button* bell, bool automatic) {
    DataManager& data = DataManager::getInstance();
    data.addQuest(DailyQuest::GoldBellTaps, 1);
    // The skill's share comes after the floor, so it raises a minimum ring too: at 50 gold a
    // second the tenth is 5, the floor makes it 10, and a skill of 50 percent makes it 15.
    double amount = std::max(data.goldPerSecond * kBellShare, kBellMinimum);
    if (data.skillActive[Skill::GoldIncome])
        amount *= 1.f + data.getSkillResultNum(Skill::GoldIncome, false) / 100.f;
    if (!automatic)
        KZSoundManager::getInstance().playEffect(kBellSound);
    data.setGold(GoldReason::GoldBell, amount);
    refreshTopLabel(2);
    if (bell)
        flyBellCoin(*bell, amount);
}

void GameScene::initGoldbell() {
    auto& picture = scenes::need(board(), "goldbell_1");
    // Starting at -10, the turns of +20 and -20 swing the picture evenly between -10 and 10
    // degrees.
    picture.setRotation(-10.f);
    picture.runAction(RepeatForever::create(
        Sequence::create({sineInOut(RotateBy::create(0.8f, 20.f)), sineInOut(RotateBy::create(0.8f, -20.f))})));
    hookButton(board(), "Button_Goldbell");
}

// Ends in setFever(false), which recomputes the income, so the rows and their labels must be in
// place before this is called.
void GameScene::initFever() {
    auto& display = scenes::need(layoutRoot(), "Node_FeverTime");
    display.setVisible(false);
    scenes::need(display, "Fever_Bright")
        .runAction(RepeatForever::create(Sequence::create({sineInOut(MoveTo::create(1.4f, {kFeverSwing, 0.f})),
                                                           sineInOut(MoveTo::create(1.4f, {-kFeverSwing, 0.f}))})));
    scenes::need<Text>(display, "Text").setString("");
    setFever(false);
}

// Turning the fever on while it runs sets the time back to the full length instead of adding to
// it.
void GameScene::setFever(bool on) {
    feverOn = on;
    auto& display = scenes::need(layoutRoot(), "Node_FeverTime");
    display.setVisible(on);
    if (on) {
        feverLeft = kFeverSeconds;
        auto flames = ParticleSystem::create(kFeverParticle);
        const float buttonsY = mainButtons().getPositionY();
        flames->setPosition(kFeverParticleX, buttonsY - kFeverParticleDrop);
        addChild(flames, kZFeverParticle);
        flames->runAction(Sequence::create({DelayTime::create(1.f), RemoveSelf::create()}));
    } else {
        feverLeft = 0.f;
        scenes::need<Text>(display, "Text").setString("");
    }
    // Has to come after feverOn is set, because the doubling is read from that flag.
    checkGetGoldSecond();
}

void GameScene::checkFever(float dt) {
    if (!feverOn)
        return;
    // A long frame can take this below 0, hence the clamping in the clock text: 59.9 seconds show
    // as 00:59 and -1.5 as 00:00.
    feverLeft -= dt;
    const int seconds = static_cast<int>(feverLeft);
    scenes::need<Text>(scenes::need(layoutRoot(), "Node_FeverTime"), "Text")
        .setString(fmt::format("{:02d}:{:02d}", std::max(seconds, 0) / 60, std::max(seconds, 0) % 60));
    // Comes after the clock is written, so that setFever(false) has the last word and leaves the
    // text empty.
    if (feverLeft <= 0.f) {
        feverLeft = 0.f;
        setFever(false);
    }
}
