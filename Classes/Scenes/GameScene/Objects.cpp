// The objects on the board: the grade a bottle gives, their flight into their row, their loading, their picture and
// buttons, and their wandering along the row's floor.
#include "Scenes/GameScene.h"

#include "Online/KZFirebaseManager.h"
#include "Scenes/NodeLookup.h"
#include "Services/KZSoundManager.h"
#include "State/DataManager.h"
#include "State/TutorialStep.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Widget.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

using namespace engine;

namespace {

constexpr const char* kObjectLayout = "0.Node/Object/Object.csb";
constexpr const char* kJumpSound = "8.Sound/22.wav";
constexpr float kBottleX[kBottleCount] = {254.f, 524.f, 794.f};
constexpr float kAutomaticShift = -30.f;
constexpr float kTapShift = 30.f;
constexpr float kAutomaticStartDrop = 288.f;
constexpr float kTapStartDrop = 368.f;
constexpr float kFlightSeconds = 1.f;
constexpr float kFacingScale = 0.8f;
constexpr float kJumpHeight = 80.f;
constexpr float kJumpSeconds = 0.2f;
constexpr float kWalkSeconds = 1.2f;
constexpr float kRestSeconds = 1.2f;
constexpr float kQuickRestSeconds = 0.4f;
// A new object, released or loaded, fades in over this while it appears.
constexpr float kFadeInSeconds = 0.4f;

Random& dice() {
    return Director::instance().getRandom();
}

// The merge button carries its object's grade in its name; the names are made once, so that the per-frame step
// formats none. A merged object waiting to drop has the grade above its row's, at most the last grade.
const std::string& mergeButtonName(int grade) {
    static const auto names = [] {
        std::array<std::string, kGradeCount> made;
        for (int g = 0; g < kGradeCount; ++g)
            made[g] = fmt::format("Button_Object_Up_{}", g);
        return made;
    }();
    return names.at(grade);
}

Sprite& pictureOf(const Node& object) {
    return scenes::need<Sprite>(object, "object");
}

// The picture follows the object's tag; the sprite's own tag remembers which picture it shows, so that an
// unchanged picture is never loaded again.
void showPicture(const Node& object) {
    Sprite& picture = pictureOf(object);
    if (picture.getTag() == object.getTag())
        return;
    picture.setTexture(fmt::format("5.Code/Object/{}.png", object.getTag()));
    picture.setTag(object.getTag());
}

} // namespace

int GameScene::getCreateObjectGrade(int b) {
    const DataManager& data = DataManager::getInstance();
    // A chance of 35 succeeds on rolls 0 to 34, 35 times in 100; at 100 or more it cannot fail.
    const int roll = dice().integer(0, 99);
    int chance = data.getBottleNext(b, false);
    // The three bottles read entries 3, 5 and 7 of the effects; the cast below drops the fraction,
    // so 2.9 adds 2 points.
    const float artifact = data.artifactEffect[3 + 2 * b];
    if (artifact > 0.f)
        chance += static_cast<int>(artifact);
    // Bottles 0, 1 and 2 give grades 0, 2 and 4, or one more on a lucky roll. The grade is then
    // held to the last row: with three rows a 5 becomes 2, or 1 when that row is not entered yet.
    int g = 2 * b + (roll < chance ? 1 : 0);
    const int last = data.gradeNum - 1;
    g = std::min(g, last);
    // Objects never land in a row that has not been entered.
    if (g == last && data.gradeLevel[g] < RowState::Entered)
        g = std::max(last - 1, 0);
    return g;
}

void GameScene::createObject(bool automatic, int b) {
    const int g = getCreateObjectGrade(b);
    setGradeObjectNum(g, 1);
    ++boardObjectCount;

    auto node = LayoutLoader::load(kObjectLayout);
    const float x0 = kBottleX[b] + (automatic ? kAutomaticShift : kTapShift);
    const float y0 = boardHeight - (automatic ? kAutomaticStartDrop : kTapStartDrop);
    node->setPosition(x0, y0);
    // The tag is set before setImageObject runs, since the picture and the merge button's name are
    // both taken from it.
    node->setTag(g);
    node->setOpacity(0);
    board().addChild(node, kZPlainObject);

    // The path ends on the floor of row 0 whatever the grade; the MoveBy further down lowers the
    // object by its rows. Waiting 0.6 and moving 0.4 seconds, it ends with the flight at 1 second.
    const BezierPoints path{{x0 + 110.f, boardHeight - 180.f},
                            {x0 + 210.f, boardHeight - 380.f},
                            {x0 + dice().real(200.f, 260.f), floorOf(0)}};
    Node* raw = node.get();
    // The callback keeps a raw pointer because a shared one, held by an action the node itself
    // runs, would keep the node alive. Landing goes through setMoveObject, which sets the exact
    // height and starts the wandering.
    node->runAction(Sequence::create({BezierTo::create(kFlightSeconds, path), CallFunc::create([this, raw, g] {
                                          setMoveObject(raw->shared_from_this(), g, false);
                                      })}));
    node->runAction(FadeTo::create(kFadeInSeconds, kBusyOpacity));
    setImageObject(node, g);
    if (g > 0) {
        node->runAction(Sequence::create(
            {DelayTime::create(0.6f), MoveBy::create(0.4f, {0.f, -kRowHeight * static_cast<float>(g)})}));
    }
}

// Here g is the row; a merged object stands in row g with tag g + 1, its own grade, and starts
// raised above the row's floor.
void GameScene::setLoadObject(int g, bool merged) {
    DataManager& data = DataManager::getInstance();
    auto node = LayoutLoader::load(kObjectLayout);
    node->setPosition(dice().real(kObjectMinX, kObjectMaxX), floorOf(g));
    node->setOpacity(0);
    int z = kZPlainObject;
    if (merged) {
        node->setTag(g + 1);
        node->setPositionY(node->getPositionY() + kMergedRaise);
        z = kZWaitingObject;
        if (g + 1 >= data.collectionOpenNum)
            data.reachedGrade = g + 1;
    } else {
        node->setTag(g);
    }
    board().addChild(node, z);
    setImageObject(node, g);
    // The first step of its wandering would stop the fade, so it waits until the object has faded in.
    Node* raw = node.get();
    node->runAction(Sequence::create({FadeIn::create(kFadeInSeconds), CallFunc::create([this, raw, g] {
                                          setMoveObject(raw->shared_from_this(), g, false);
                                      })}));
}

void GameScene::setImageObject(const NodePtr& node, int g) {
    gradeObjects[g].push_back(node);
    showPicture(*node);
    initObjectButton(node, g);
}

void GameScene::initObjectButton(const NodePtr& node, int) {
    // The button is found by the layout's name and then renamed after the tag, so this can run
    // only once for a node.
    auto& merge = scenes::need<Widget>(*node, "Button_Object_Up");
    merge.setName(mergeButtonName(node->getTag()));
    merge.setClickCallback([this](Widget& sender) { onClick(sender); });
    merge.setVisible(false);
    scenes::need<Widget>(*node, "Button_Jump").setClickCallback([this](Widget& sender) { onClick(sender); });
}

// Can be called repeatedly: a button already visible is not faded in anew. It is found by the name
// made from the tag, so a change of tag needs a new button name as well.
void GameScene::setObjectButton(const NodePtr& node, bool show) {
    // Made a button by initObjectButton; shown, hidden and faded here as any node is.
    Node& merge = scenes::needChild(*node, mergeButtonName(node->getTag()));
    if (!show || merge.isVisible()) {
        merge.setVisible(show);
        return;
    }
    merge.stopAllActions();
    merge.setVisible(true);
    merge.setOpacity(0);
    merge.runAction(Sequence::create({DelayTime::create(0.8f), FadeIn::create(0.2f)}));
    const int step = KZFirebaseManager::getInstance().tutorialStep;
    // The hand appears once in the scene's life, for the first merge button shown in one of these
    // two tutorial steps.
    if (mergeHandShown || (step != TutorialStep::FirstMerge && step != TutorialStep::FirstLevelup))
        return;
    mergeHandShown = true;
    Node& hand = scenes::need(*node, "hand");
    hand.setLocalZOrder(kZHint);
    hand.stopAllActions();
    hand.setRotation(-20.f);
    // The button is fully seen after 0.8 + 0.2 = 1 second; the hand follows at 1.2, already
    // swinging.
    hand.runAction(Sequence::create({DelayTime::create(1.2f), Show::create()}));
    hand.runAction(
        RepeatForever::create(Sequence::create({RotateTo::create(0.6f, -60.f), RotateTo::create(0.6f, -20.f)})));
}

// One step of the wandering: a rest or a walk, then a callback into this method for the next. A
// quick step rests 0.4 seconds, and the step after it is an ordinary one.
void GameScene::setMoveObject(const NodePtr& node, int g, bool quick) {
    // Stopping all actions ends an earlier chain, so that only one runs per object. It can also
    // cut off a jump, which is why the height is reset and the jump button enabled again below.
    node->stopAllActions();
    node->setOpacity(kIdleOpacity);
    node->setColor(Color3B::White);
    node->setPositionY(floorOf(g));
    showPicture(*node);
    DataManager& data = DataManager::getInstance();
    if (node->getTag() >= data.collectionOpenNum)
        data.reachedGrade = node->getTag();
    scenes::need<Widget>(*node, "Button_Jump").setEnabled(true);

    const int choice = quick ? 1 : dice().integer(1, 3);
    const float wait = quick ? kQuickRestSeconds : kRestSeconds;
    Node* raw = node.get();
    auto next = CallFunc::create([this, raw, g] { setMoveObject(raw->shared_from_this(), g, false); });
    if (choice == 1) {
        node->runAction(Sequence::create({DelayTime::create(wait), next}));
        return;
    }
    const float h = dice().real(4.f, 6.f);
    std::vector<FiniteActionPtr> hops;
    for (int i = 0; i < 3; ++i) {
        hops.push_back(MoveBy::create(0.2f, {0.f, h}));
        hops.push_back(MoveBy::create(0.2f, {0.f, -h}));
    }
    node->runAction(Sequence::create(hops));

    const float d = dice().real(60.f, 100.f);
    const float x = node->getPositionX();
    const bool left = choice == 2;
    // The walk is cut at the row's edge: 30 from the left limit with d = 80, dx is max(-80, -30) =
    // -30.
    const float dx = left ? std::max(-d, kObjectMinX - x) : std::min(d, kObjectMaxX - x);
    node->runAction(Sequence::create({MoveBy::create(kWalkSeconds, {dx, 0.f}), next}));
    // Only the picture is mirrored, so the object's buttons keep their side.
    pictureOf(*node).setScaleX(left ? -kFacingScale : kFacingScale);
}

void GameScene::jumpObject(Widget& button) {
    KZSoundManager::getInstance().playEffect(kJumpSound);
    // Off until the jump ends, so that a second tap cannot add another jump on top of the first.
    button.setEnabled(false);
    Node* object = button.getParent();
    if (!object)
        return;
    Widget* raw = &button;
    object->runAction(Sequence::create({JumpBy::create(kJumpSeconds, {0.f, 0.f}, kJumpHeight, 1),
                                        CallFunc::create([raw] { raw->setEnabled(true); })}));
}
