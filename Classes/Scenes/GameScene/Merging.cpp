// Merging two idle objects of a grade: the success roll, the experience, the promotion or the loss with its
// consolation gold, the row album that shows the rate, and the per-frame scan of an entered row.
#include "Scenes/GameScene.h"

#include "Online/KZFirebaseManager.h"
#include "Scenes/NodeLookup.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "State/Saturating.h"
#include "State/TutorialStep.h"
#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/ParticleSystem.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Text.h"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

constexpr const char* kMergeSound = "8.Sound/10.wav";
constexpr const char* kPlusParticle = "7.Particle/plus.plist";
constexpr const char* kShowParticle = "7.Particle/show_skill.plist";
constexpr const char* kBoldFont = "6.Font/NanumSquareBold.ttf";
constexpr const char* kExpToken = "4.UI/Top/level_fill.png";
// Grades count from 0, so the highest is kGradeCount - 1; it has no grade above it to merge into
// and stays out of the scan.
constexpr int kLastMergingGrade = kGradeCount - 2;
// In percentage points per failure in a row: 30 failures add 3 points.
constexpr float kFailRateStep = 0.1f;
constexpr float kMaxRate = 100.f;
constexpr float kToastSeconds = 6.f;
constexpr int kHintEvery = 5;
// With a hint every 5, the remainder 4 is met at the 4th, 9th and 14th count, so the first hint
// comes early.
constexpr int kHintAt = 4;
constexpr int kConsolationSeconds = 3;
// Matches the moment the last consolation coin reaches the top bar; see the timing in
// payConsolation.
constexpr float kConsolationDelay = 3.f;
constexpr int kCoinCount = 3;
constexpr Color4B kExpColour{0, 255, 12, 255};
constexpr Color3B kFailTint{0, 255, 12};
constexpr Color4B kSkillRateColour{0, 255, 144, 255};
constexpr float kMergeButtonLift = 6.f;

Random& dice() {
    return Director::instance().getRandom();
}

// The opacity doubles as the object's state. Anything that changes it, even for an effect, takes
// the object out of merging and dropping until kIdleOpacity is back.
bool idle(const Node& object) {
    return object.getOpacity() == GameScene::kIdleOpacity;
}

void mergeToast() {
    KZUtilManager::getInstance().showPopupAuto(KZTextManager::getInstance().getStringForKey("POPUP_AUTO_BOTTLE_HELP_6"),
                                               kToastSeconds, KZUtilManager::kToastAboveBanner);
}

// An effect node that removes itself after `seconds`.
void removeAfter(Node& node, float seconds) {
    node.runAction(Sequence::create({DelayTime::create(seconds), RemoveSelf::create()}));
}

} // namespace

// Works in percent and adds its parts instead of multiplying them: a base of 60 with 5 failures, a
// skill of 10 and an artifact of 2 gives 60 + 0.5 + 10 + 2 = 72.5. The cap applies to the sum.
float GameScene::checkSuccessRate(int g) const {
    const DataManager& data = DataManager::getInstance();
    float rate = data.getObjectMergeRate(g, false) + kFailRateStep * static_cast<float>(gradeFailCount[g]);
    if (data.skillActive[Skill::MergeRate])
        rate += data.getSkillResultNum(Skill::MergeRate, false);
    if (data.artifactEffect[1] > 0.f)
        rate += data.artifactEffect[1];
    return std::min(rate, kMaxRate);
}

// Called from the merge animation, about 0.6 seconds after the roll. A second merge of the grade
// rolled within that time still uses the old count of failures.
void GameScene::setSuccessRate(int g, bool success) {
    // A grade past the open ones has no rate to show, so its count is left alone too.
    if (g >= DataManager::getInstance().gradeNum)
        return;
    Node& album = scenes::need(scenes::need(row(g), "Panel_Game"), "Album");
    Node& text = scenes::need(album, "Text");
    if (success) {
        gradeFailCount[g] = 0;
        Node& image = scenes::need(album, "Image");
        // The hops are relative moves. Without stopping them and putting the height back, a
        // success during a running bounce would leave the image a little off its place.
        image.stopAllActions();
        image.setPositionY(40.f);
        std::vector<FiniteActionPtr> bounce;
        // Three hops of 10 up and down, 0.2 seconds apiece.
        for (int i = 0; i < 3; ++i) {
            bounce.push_back(MoveBy::create(0.1f, {0.f, 10.f}));
            bounce.push_back(MoveBy::create(0.1f, {0.f, -10.f}));
        }
        image.runAction(Sequence::create(bounce));
        text.setColor(Color3B::White);
    } else {
        ++gradeFailCount[g];
        text.setColor(kFailTint);
    }
    showSuccessRate(g);
}

void GameScene::showSuccessRate(int g) {
    RowNodes& nodes = held.rows[g];
    const float rate = checkSuccessRate(g);
    // scanRow asks for this on every pass, so the text is formatted again just when the rate has
    // changed. Comparing floats exactly is enough, since equal inputs give an equal sum.
    if (rate == nodes.shownRate)
        return;
    nodes.shownRate = rate;
    nodes.rate->setString(fmt::sprintf("%.1f%%", rate));
}

// A row's list holds plain objects, tagged with the row's grade, and promoted ones, tagged one
// higher, that wait to move down. The first loop merges or offers the merge button, the second
// sends the waiting ones on.
void GameScene::scanRow(int g) {
    const DataManager& data = DataManager::getInstance();
    showSuccessRate(g);
    held.rows[g].rate->setTextColor(data.skillActive[Skill::MergeRate] ? kSkillRateColour : Color4B::White);

    std::vector<NodePtr>& objects = gradeObjects[g];
    // Counted once before the loop and not kept up to date while merges take objects away.
    // setPlusObject looks for a partner itself and returns when there is none, so a count that has
    // grown too high causes no merge.
    int plain = 0;
    int waiting = 0;
    for (const NodePtr& object : objects)
        (object->getTag() == g + 1 ? waiting : plain) += 1;

    // Either the setting for the whole board or the one for this grade is enough to merge without
    // a tap.
    const bool automatic = autoMergeOn || data.getObjectAuto(g);
    // Merges and drops take objects out of the list while it is walked: each step holds the object it visits and
    // goes on from wherever that object now stands, so no object is skipped and no removed one is visited.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const NodePtr object = objects[i];
        if (plain >= 2 && object->getTag() == g && g <= kLastMergingGrade) {
            if (automatic)
                setPlusObject(g, object);
            else
                setObjectButton(object, true);
        } else {
            setObjectButton(object, false);
        }
        scenes::needChild(pictureNode(*object), "Panel_Bright").setVisible(objectBright);
        i = resumeIndex(objects, object, i);
    }

    if (waiting == 0)
        return;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const NodePtr object = objects[i];
        // A promoted object is busy while its merge animation runs, so it is passed over until it
        // is idle again.
        if (object->getTag() != g + 1 || !idle(*object))
            continue;
        // The next grade is not open yet: the object stays where it is and the chance to open the
        // grade is checked. If that grade is open but not entered, its level is 0 and the object
        // simply waits.
        if (g + 1 == data.gradeNum) {
            checkOpenGrade(g + 1);
        } else if (data.gradeLevel[g + 1] > 0) {
            dropObject(object, g);
            i = resumeIndex(objects, object, i);
        }
    }
}

// The index to go on from after visiting `object` at `at`: one before the next object when it has left the list.
std::size_t GameScene::resumeIndex(const std::vector<NodePtr>& objects, const NodePtr& object, std::size_t at) {
    // The usual case, in which nothing before the object was removed, needs no search.
    if (at < objects.size() && objects[at] == object)
        return at;
    // A partner erased from an earlier place shifts the object down. Visited at 2 with its partner
    // gone from 0, it now stands at 1; the loop goes on to 2, which holds the next object.
    const auto found = std::find(objects.begin(), objects.end(), object);
    if (found != objects.end())
        return static_cast<std::size_t>(found - objects.begin());
    return at - 1; // wraps to the largest size_t at 0, and the loop's increment brings it back to 0
}

Node& GameScene::pictureNode(const Node& object) {
    return scenes::needChild(object, "object");
}

// Moves a promoted object from row g to the row below it in the chain, g + 1. The caller has made
// sure that row is entered. The count given up here is the kPromotedObject that the successful
// merge added.
void GameScene::dropObject(const NodePtr& node, int g) {
    setGradeObjectNum(g, -kPromotedObject);
    setGradeObjectNum(g + 1, 1);
    auto& from = gradeObjects[g];
    from.erase(std::remove(from.begin(), from.end(), node), from.end());
    // The tag is already g + 1 from the merge, so in the new list the object counts as plain and
    // can be merged there.
    gradeObjects[g + 1].push_back(node);
    node->stopAllActions();
    // Marks it busy, so that neither row picks it up during the fall; setMoveObject takes over at
    // the end.
    node->setOpacity(kBusyOpacity);
    // The action belongs to the node, so holding a shared pointer in it would keep the node alive
    // through itself. The callback takes a shared one again when it runs.
    Node* raw = node.get();
    const int next = g + 1;
    node->runAction(Sequence::create(
        {Spawn::create({FadeTo::create(0.4f, 127), MoveTo::create(0.4f, {node->getPositionX(), floorOf(next)})}),
         FadeIn::create(0.4f),
         CallFunc::create([this, raw, next] { setMoveObject(raw->shared_from_this(), next, false); })}));
    node->setLocalZOrder(kZPlainObject);
}

// Reached both by a tap and by the scan, so it checks everything itself: the object must be idle,
// still be in the list of row g, and have an idle partner with the same tag. Otherwise nothing is
// changed.
void GameScene::setPlusObject(int g, const NodePtr& node) {
    std::vector<NodePtr>& objects = gradeObjects[g];
    if (!idle(*node) || std::find(objects.begin(), objects.end(), node) == objects.end())
        return;
    const auto partnerAt = std::find_if(objects.begin(), objects.end(), [&](const NodePtr& other) {
        return other != node && other->getTag() == node->getTag() && idle(*other);
    });
    if (partnerAt == objects.end())
        return;
    // Holds the partner by a copy, because the iterator is no longer valid once the entry has been
    // erased below.
    const NodePtr partner = *partnerAt;
    const int grade = partner->getTag();

    node->stopAllActions();
    partner->stopAllActions();
    Node& hand = scenes::need(*node, "hand");
    hand.stopAllActions();
    hand.setVisible(false);
    // Both turn busy at once, so the rest of the same scan cannot choose either of them for
    // another merge.
    node->setOpacity(kBusyOpacity);
    partner->setOpacity(kBusyOpacity);
    setObjectButton(node, false);
    setObjectButton(partner, false);

    // The partner leaves the list now, though its picture stays on the board until the fade ends.
    // It is gone whether the merge succeeds or fails.
    objects.erase(partnerAt);
    // Halfway between the two in x, and 20 above the chosen object: from 100 and 300 they meet at
    // 200.
    const Vec2 meet{(node->getPositionX() + partner->getPositionX()) / 2.f, node->getPositionY() + 20.f};
    partner->runAction(
        Sequence::create({Spawn::create({MoveTo::create(0.4f, meet), FadeOut::create(0.4f)}), RemoveSelf::create()}));

    DataManager& data = DataManager::getInstance();
    // Given before the roll, so a failed merge earns it as well. Row 0 gives 1, row 4 gives 5.
    data.addExp(g + 1, false);
    // The meeting point is in the scrolled container's coordinates, while the label and the coins
    // are children of the scene, so it is converted by way of world space.
    const Vec2 shown = convertToNodeSpace(board().getInnerContainer()->convertToWorldSpace(meet));
    showExpGain(shown, g + 1);

    KZFirebaseManager& online = KZFirebaseManager::getInstance();
    // The tutorial's first merge succeeds without a roll. Otherwise the rate must be above a
    // number from 0 to 99, so a rate of 100 cannot fail.
    const bool success =
        online.tutorialStep == TutorialStep::FirstMerge || checkSuccessRate(grade) > dice().real(0.f, 99.f);
    Node* raw = node.get();
    if (success) {
        // The counter is the last operand, so it advances just while no form of automatic merging
        // is on. The failure branch counts without that condition.
        if (!data.objectAuto[g] && !autoMergeOn && !data.packageBought[Package::Third] &&
            ++data.mergeOkHintCount % kHintEvery == kHintAt)
            mergeToast();
        data.mergeSuccessCount = addSaturating(data.mergeSuccessCount, 1);
        data.save(data.mergeSuccessCount);
        data.addQuest(DailyQuest::Merges, 1);
        data.addQuest(Mission::Merges, 1);
        KZSoundManager::getInstance().playEffect(kMergeSound);
        if (online.tutorialStep == TutorialStep::FirstMerge)
            addReady();
        // Two plain objects go and one promoted object takes their place, counted as
        // kPromotedObject until dropObject moves it on.
        setGradeObjectNum(g, -2);
        setGradeObjectNum(g, kPromotedObject);
        // The button is found by the old tag, so the rename has to come before setTag.
        // particlePlusObject looks it up 0.2 seconds later under the new number.
        scenes::need(*node, fmt::format("Button_Object_Up_{}", node->getTag()))
            .setName(fmt::format("Button_Object_Up_{}", node->getTag() + 1));
        node->setTag(node->getTag() + 1);
        node->setLocalZOrder(kZWaitingObject);
        const int promoted = g + 1;
        // The object fades out by 0.4 seconds and begins to fade in at 0.6. The new picture is set
        // at 0.6 too, by way of the 0.2 here and the 0.4 in particlePlusObject, so the change of
        // picture is hidden.
        node->runAction(Sequence::create(
            {Spawn::create({MoveTo::create(0.4f, meet), FadeOut::create(0.4f),
                            Sequence::create({DelayTime::create(0.2f), CallFunc::create([this, raw, promoted] {
                                                  particlePlusObject(raw->shared_from_this(), promoted, true);
                                              })})}),
             DelayTime::create(0.2f), CallFunc::create([this, grade] { setSuccessRate(grade, true); }),
             FadeIn::create(0.2f),
             CallFunc::create([this, raw, g] { setMoveObject(raw->shared_from_this(), g, false); })}));
    } else {
        if (++data.mergeFailHintCount % kHintEvery == kHintAt)
            mergeToast();
        mergeHandShown = false;
        data.mergeFailCount = addSaturating(data.mergeFailCount, 1);
        data.save(data.mergeFailCount);
        KZSoundManager::getInstance().playEffect(kMergeSound);
        // Just the partner is lost; the chosen object keeps its tag and its place in the list.
        setGradeObjectNum(g, -1);
        node->runAction(Sequence::create(
            {Spawn::create({MoveTo::create(0.4f, meet), FadeOut::create(0.4f),
                            Sequence::create({DelayTime::create(0.2f), CallFunc::create([this, raw, g] {
                                                  particlePlusObject(raw->shared_from_this(), g, false);
                                              })})}),
             DelayTime::create(0.2f), CallFunc::create([this, grade] { setSuccessRate(grade, false); }),
             FadeTo::create(0.2f, kBusyOpacity),
             CallFunc::create([this, raw, g] { setMoveObject(raw->shared_from_this(), g, false); })}));
        payConsolation(shown);
    }
    // Either way two objects have become one, so the board's count drops by one for success and
    // failure alike.
    --boardObjectCount;
    refreshTopLabel(5);
}

// Pure display: the experience has been added by the caller. The label starts after 0.8 seconds
// and the top bar is refreshed 1 second after that, shortly before the token arrives.
void GameScene::showExpGain(Vec2 at, int amount) {
    const Vec2 place{at.x, at.y + 60.f};
    auto label = Text::create(fmt::sprintf("%s +%d", KZTextManager::getInstance().getStringForKey("EXP"), amount),
                              kBoldFont, 30.f);
    label->setTextColor(kExpColour);
    label->setPosition(place);
    label->setVisible(false);
    label->setOpacity(0);
    addChild(label, kZExpLabel);
    label->runAction(Sequence::create({DelayTime::create(0.8f), Show::create(),
                                       Spawn::create({FadeIn::create(0.4f), MoveBy::create(1.f, {0.f, 60.f})}),
                                       CallFunc::create([this] { refreshTopLabel(1); }), FadeOut::create(1.f),
                                       RemoveSelf::create()}));

    const float sh = DataManager::getInstance().screenHeight;
    auto token = Sprite::create(kExpToken);
    token->setPosition(place);
    token->setRotation(-90.f);
    token->setOpacity(0);
    token->setScale(0.4f);
    addChild(token, kZExpToken);
    Node* raw = token.get();
    // Waits 1 second and flies for 1 second to a spot measured from the top of the screen, where
    // it swells briefly and is removed.
    token->runAction(
        Sequence::create({DelayTime::create(1.f),
                          Spawn::create({FadeIn::create(0.4f), ScaleTo::create(0.4f, 0.5f),
                                         easeInOut(MoveTo::create(1.f, {80.f, sh - 62.f}), 3.f)}),
                          CallFunc::create([this, raw] { resetExpGetPos(raw->shared_from_this()); }),
                          Spawn::create({FadeTo::create(0.4f, 192),
                                         Sequence::create({ScaleTo::create(0.2f, 1.1f), ScaleTo::create(0.1f, 1.f)})}),
                          FadeOut::create(0.4f), RemoveSelf::create()}));
}

// The amount is fixed at the time of the failure, so a fever that ends during the wait does not
// change it. At 12.5 gold a second, 37.5 is cut to 37.
void GameScene::payConsolation(Vec2 at) {
    const DataManager& data = DataManager::getInstance();
    // A whole number of gold, held in a double: the income of late boards is far past any 32-bit count.
    const double amount = std::trunc(data.goldPerSecond * kConsolationSeconds);
    const float sh = data.screenHeight;
    for (int k = 0; k < kCoinCount; ++k) {
        auto coin = Sprite::create(data.getGoldImageName(false));
        coin->setPosition(at.x + dice().real(-20.f, 20.f), at.y + dice().real(-20.f, 20.f));
        coin->setOpacity(0);
        coin->setScale(0.2f);
        addChild(coin, kZCoin);
        // The coins start 0.2 seconds apart and need 1.6 seconds after their delay, so they arrive
        // at 2.6, 2.8 and 3.0 seconds.
        coin->runAction(Sequence::create(
            {DelayTime::create(1.f + 0.2f * static_cast<float>(k)),
             Spawn::create({ScaleTo::create(0.4f, 0.4f), FadeIn::create(0.2f)}), MoveBy::create(0.2f, {0.f, -20.f}),
             easeInOut(MoveTo::create(1.f, {191.f, sh - 60.f}), 3.f), FadeOut::create(0.4f), RemoveSelf::create()}));
    }
    // Run on the scene and not on a coin, so the gold is paid once and not once per coin.
    runAction(Sequence::create({DelayTime::create(kConsolationDelay), CallFunc::create([this, amount] {
                                    DataManager::getInstance().setGold(GoldReason::Consolation, amount);
                                    refreshTopLabel(2);
                                })}));
}

// The grade must be the number the object's button carries at this moment: the promoted one after
// a success, the old one after a failure. The button is then set just above the picture's upper
// edge.
void GameScene::particlePlusObject(const NodePtr& node, int grade, bool success) {
    auto particle = ParticleSystem::create(kPlusParticle);
    particle->setPosition(0.f, 40.f);
    node->addChild(particle);
    removeAfter(*particle, 1.4f);
    if (success) {
        // Run on the object itself, so that it goes with the object and never touches a removed one.
        Node* raw = node.get();
        node->runAction(Sequence::create({DelayTime::create(0.4f), CallFunc::create([this, raw, grade] {
                                              particlePlusObjectOK(raw->shared_from_this(), grade);
                                          })}));
    }
    const Rect box = pictureNode(*node).getBoundingBox();
    scenes::need(*node, fmt::format("Button_Object_Up_{}", grade)).setPosition(0.f, box.maxY() + kMergeButtonLift);
}

// Second half of a successful merge, run while the object is faded out: it puts the promoted
// grade's picture in place and marks the picture, not just the object, with that grade.
void GameScene::particlePlusObjectOK(const NodePtr& node, int grade) {
    auto& picture = scenes::need<Sprite>(*node, "object");
    picture.setTexture(fmt::format("5.Code/Object/{}.png", grade));
    picture.setTag(grade);
    auto particle = ParticleSystem::create(kShowParticle);
    particle->setPosition(0.f, node->getContentSize().height * 0.5f);
    node->addChild(particle);
    removeAfter(*particle, 0.4f);
}
