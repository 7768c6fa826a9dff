/*
 * Shows the artifacts bought so far in a grid of four columns, with one more slot for buying the
 * next, and handles buying, upgrading, sorting and the way into a rebirth. Each slot in
 * DataManager packs grade and kind into one number. Buying and upgrading change and save that
 * state first, then setArtifactEffect sums the effects anew, and the nodes are redrawn from the
 * state. A purchase is finished by setBuyOK while the reveal is on screen, and `buying` blocks
 * another one until then. The layout is built at the first opening, and its buttons all report to
 * onClick.
 */
#include "Screens/ArtifactLayer.h"

#include "Scenes/GameScene.h"
#include "Screens/DevelopLayer.h"
#include "Screens/ScreenKit.h"
#include "Services/KZSoundManager.h"
#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/ImageView.h"
#include "engine/LayoutLoader.h"
#include "engine/ParticleSystem.h"
#include "engine/ScrollView.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Texture.h"

#include <algorithm>
#include <fmt/format.h>
#include <vector>

using screens::need;

namespace {

constexpr const char* kLayout = "1.Layer/Artifact/Artifact.csb";

constexpr float kListTop = 568.f;
constexpr int kColumns = 4;
constexpr float kColumnPitch = 240.f, kFirstColumnX = 80.f;
constexpr float kRowPitch = 300.f;
constexpr float kGridHead = 448.f;  // the rebirth entry and the count above the first row of slots
constexpr float kCountDrop = 360.f; // the count and the sort buttons, below the top
constexpr int kRevealZ = 1000;
constexpr int kRebirthPopupZ = 1002;
constexpr float kFrameWidth = 800.f, kFrameTall = 940.f, kFrameShort = 780.f;
constexpr float kRebirthPopupRaise = 240.f;
constexpr int kRebirthQuestionTag = 1;

KZTextManager& texts() {
    return KZTextManager::getInstance();
}

DataManager& data() {
    return DataManager::getInstance();
}

// Grades count from 1 but their texts from 0, so grade 1 reads ARTIFACT_UPGRADE_0. The frame
// pictures are numbered the same way.
std::string gradeName(int grade) {
    return texts().getStringForKey(fmt::format("ARTIFACT_UPGRADE_{}", grade - 1));
}

// Looks up the type first, because the wording belongs to the type and not to the single kind.
std::string typeName(int kind) {
    return texts().getStringForKey(fmt::format("ARTIFACT_TYPE_{}", ArtifactLayer::getArtifactType(kind)));
}

void setColoured(engine::Text& text, const std::string& value, int grade) {
    text.setString(value);
    text.setFont(KZTextManager::kFont);
    text.setTextColor(engine::Color4B(ArtifactLayer::getArtfiactTextColor(grade)));
}

// The frame and picture of an artifact, on any node that holds a "BG" and an "Artifact" sprite.
void showArtifactPicture(engine::Node& holder, int value) {
    need<engine::Sprite>(holder, "BG").setTexture(fmt::format("5.Code/Artifact/bg_{}.png", artifactGrade(value) - 1));
    need<engine::Sprite>(holder, "Artifact").setTexture(fmt::format("5.Code/Artifact/{}.png", artifactKind(value)));
}

// The buy button's price: the force it takes, or the free wording in place of the force and its amount.
void showOpenPrice(engine::Node& open, int price) {
    const bool free = price == 0;
    auto& amount = need<engine::Text>(open, "Text_1");
    amount.setString(fmt::format("{}", price));
    amount.setVisible(!free);
    need(open, "force").setVisible(!free);
    need(open, "Text_Free").setVisible(free);
}

} // namespace

// Only collects the pictures for decoding ahead; the nodes are built later, when show first opens
// the screen.
std::shared_ptr<ArtifactLayer> ArtifactLayer::create() {
    auto layer = std::shared_ptr<ArtifactLayer>(new ArtifactLayer());
    std::vector<std::string> pictures{"4.UI/rays.png", "3.Box/white.png", "4.UI/Icon/rebirth.png",
                                      "4.UI/Icon/plus.png"};
    for (int grade = 1; grade <= kMaxArtifactGrade; ++grade)
        pictures.push_back(fmt::format("5.Code/Artifact/bg_{}.png", grade - 1));
    for (int kind = 0; kind < kArtifactCount; ++kind)
        pictures.push_back(fmt::format("5.Code/Artifact/{}.png", kind));
    engine::TextureCache::decodeAhead(pictures);
    return layer;
}

// Throws until initBG has built the layout, and so do the methods that go through it.
engine::Node& ArtifactLayer::root() const {
    return need(*this, kName);
}

engine::Node& ArtifactLayer::grid() const {
    return need(need(root(), "Panel"), "ScrollView");
}

// Takes the slot's index, which stays with the node, and not its place on screen, which changes
// with sorting.
engine::Node& ArtifactLayer::slotNode(int slot) const {
    auto found = grid().getChildByName(fmt::format("List_{}", slot));
    if (!found)
        throw engine::ResourceError(kName, fmt::format("has no slot {}", slot));
    return *found;
}

// Room for the bought artifacts and the buy slot after them. With 10 bought, 10 / 4 + 1 gives 3
// rows, so 3 * 300 + 448 = 1348. With 4 bought, the buy slot already needs a second row.
float ArtifactLayer::innerHeight() const {
    // Never less than the view, so that a short grid hangs from the top.
    const float grown = static_cast<float>((data().artifactNum / kColumns + 1) * kRowPitch + kGridHead);
    return std::max(grown, grid().getContentSize().height);
}

// Position 5, for example, is column 1 of row 1: x is 240 + 80 = 320 and y is the inner height
// less 448 and 300. Since y is measured from the inner height, every node has to be placed again
// when that grows.
void ArtifactLayer::placeSlot(engine::Node& node, int position) const {
    node.setPosition(static_cast<float>(position % kColumns) * kColumnPitch + kFirstColumnX,
                     innerHeight() - kGridHead - static_cast<float>(position / kColumns) * kRowPitch);
}

void ArtifactLayer::initData() {
    newArtifact = -1;
    selectedSlot = -1;
}

void ArtifactLayer::initBG() {
    auto click = [this](engine::Widget& sender) { onClick(sender); };
    auto& top = screens::buildScreen(*this, kLayout, kName, "BOTTOM_3", click);
    const auto window = screens::windowSize();
    const auto& state = data();
    auto& panel = need(top, "Panel");
    texts().setTextStringForKey(need<engine::Text>(panel, "Text_0"), "ARTIFACT_TEXT_0");
    texts().setTextStringForKey(need<engine::Text>(panel, "Text_1"), "ARTIFACT_TEXT_1");
    auto& view = need<engine::ScrollView>(panel, "ScrollView");
    screens::sizeList(view, kListTop);

    auto& rebirth = need(view, "Node_ListRebirth");
    auto& rebirthButton = need<engine::Button>(rebirth, "Button_Rebirth");
    rebirthButton.setClickCallback(click);
    texts().setTextStringForKey(need<engine::Text>(rebirthButton, "Text_0"), "ARTIFACT_TEXT_2");
    texts().setTextStringForKey(need<engine::Text>(rebirthButton, "Text_1"), "ARTIFACT_TEXT_3");
    texts().setTextStringForKey(need<engine::Text>(rebirth, "Text_Num_Rebirth"), "REBIRTH_TEXT_NUM",
                                state.rebirthCount);
    need<engine::Text>(view, "Text_Num").setString(fmt::format("{} / {}", state.artifactNum, kArtifactCount));
    for (const char* name : {"Button_Rank_On", "Button_Rank_Off"}) {
        auto& rank = need<engine::Button>(view, name);
        rank.setClickCallback(click);
        texts().setButtonStringForKey(rank, "ARTIFACT_TEXT_5");
    }
    // One slot beyond those bought, for the buy button, unless the collection is full.
    const int slots = std::min(state.artifactNum + 1, kArtifactCount);
    for (int slot = 0; slot < slots; ++slot)
        addArtifactSlot(slot, false);
    // The slots above were added without `relay`, which leaves this entry unmoved, so it is placed
    // here.
    rebirth.setPositionY(innerHeight());

    // Serves as a template: setBuyEffect shows a clone of it, which takes over the sizes set here.
    auto& reveal = need(top, "Panel_Select");
    reveal.setContentSize(window);
    auto& revealPanel = need(reveal, "Panel");
    revealPanel.setContentSize(window);
    revealPanel.setPosition(window.width / 2, window.height / 2);
    need(revealPanel, "Panel_White").setContentSize(window);

    auto& detail = need(top, "Panel_Show");
    detail.setContentSize(window);
    detail.setVisible(false);
    need(detail, "Panel").setPositionY(window.height * 0.5f);
    auto& closeDetail = need<engine::Button>(detail, "Button_Close_Show");
    // The close button fills the window, so a tap outside the detail's other controls closes it.
    closeDetail.setContentSize(window);
    closeDetail.setPosition(window.width / 2, window.height / 2);
    closeDetail.setClickCallback(click);
    auto& upgrade = need<engine::Button>(detail, "Button_Upgrade");
    upgrade.setClickCallback(click);
    texts().setTextStringForKey(need<engine::Text>(upgrade, "Text_Upgrade"), "ARTIFACT_UPGRADE");
    // Runs after the layout is in place, since it takes the popup out of it.
    initRebirthPopup();
}

// Adds the node for one slot and fits the list's height to the current count. With `relay` the
// earlier slots and the rebirth entry are moved to the new height as well. The node's artifact or
// price is not filled in here; setArtifact must follow.
void ArtifactLayer::addArtifactSlot(int slot, bool relay) {
    auto& view = static_cast<engine::ScrollView&>(grid());
    const float height = screens::setListHeight(view, innerHeight());
    for (const char* name : {"Text_Num", "Button_Rank_On", "Button_Rank_Off"})
        need(view, name).setPositionY(height - kCountDrop);
    if (relay) {
        for (int i = 0; i < slot; ++i) {
            auto& node = slotNode(i);
            // Places by slot index, ignoring any sorting; setBuyOK calls setOrderRank afterwards
            // to restore the sorted places.
            node.setPositionY(height - kGridHead - static_cast<float>(i / kColumns) * kRowPitch);
        }
        need(view, "Node_ListRebirth").setPositionY(height);
    }
    auto node = slotNodes.make(fmt::format("List_{}", slot));
    placeSlot(*node, slot);
    view.addChild(node);
    auto click = [this](engine::Widget& sender) { onClick(sender); };
    auto& button = need<engine::Button>(*node, "Button_Artifact");
    // The index goes into the name so that onClick can read it back. The renaming must follow the
    // lookup by the plain name, and setArtifact relies on the new one.
    button.setName(fmt::format("Button_Artifact_{}", slot));
    button.setClickCallback(click);
    auto& open = need<engine::Button>(*node, "Button_Open");
    open.setClickCallback(click);
    texts().setTextStringForKey(need<engine::Text>(open, "Text_0"), "ARTIFACT_TEXT_4");
    texts().setTextStringForKey(need<engine::Text>(open, "Text_Free"), "ARTIFACT_TEXT_FREE");
}

// Draws a slot from the state and puts it at `position`, or at its own index when that is
// negative. The slot equal to `artifactNum` shows the buy button; lower ones show their artifact.
void ArtifactLayer::setArtifact(int slot, int position) {
    if (position < 0)
        position = slot;
    const auto& state = data();
    auto& node = slotNode(slot);
    auto& holder = need(node, "Panel_Artifact");
    auto& open = need(node, "Button_Open");
    if (slot == state.artifactNum) {
        holder.setVisible(false);
        open.setVisible(true);
        showOpenPrice(open, DataManager::getArtifactOpenPrice(slot));
    } else {
        // The bounds-checked access throws for an index outside the array.
        const int value = state.artifactSlot.at(slot);
        holder.setVisible(true);
        open.setVisible(false);
        need<engine::Button>(holder, fmt::format("Button_Artifact_{}", slot))
            .loadTextureNormal(fmt::format("5.Code/Artifact/bg_{}.png", artifactGrade(value) - 1));
        auto& image = need<engine::Sprite>(holder, "Image");
        image.setTexture(fmt::format("5.Code/Artifact/{}.png", artifactKind(value)));
        image.setVisible(true);
        auto& type = need<engine::Text>(holder, "Text");
        setColoured(type, typeName(artifactKind(value)), artifactGrade(value));
        type.setVisible(true);
    }
    placeSlot(node, position);
}

// Flips the saved setting when `toggle` is true, and otherwise just applies it again. Callers pass
// false after a purchase or an upgrade, which may change an artifact's place.
void ArtifactLayer::setOrderRank(bool toggle) {
    auto& settings = engine::SettingsStore::shared();
    bool sorted = settings.getBool(kOrderSetting, false);
    if (toggle) {
        sorted = !sorted;
        settings.setBool(kOrderSetting, sorted);
    }
    const auto& state = data();
    const int bought = state.artifactNum;
    // Higher grades come first, then lower types, and equal artifacts keep the order they were
    // bought in. If slots 0, 1 and 2 hold grade 1 type 0, grade 2 type 1 and grade 2 type 0, they
    // land at positions 2, 1 and 0. Only the nodes move; the stored order and the button names
    // stay as they are.
    if (sorted) {
        int position = 0;
        for (int grade = kMaxArtifactGrade; grade >= 1; --grade)
            for (int type = 0; type < kArtifactTypeCount; ++type)
                for (int slot = 0; slot < bought; ++slot) {
                    const int value = state.artifactSlot[slot];
                    if (artifactGrade(value) == grade && getArtifactType(artifactKind(value)) == type)
                        setArtifact(slot, position++);
                }
        // The buy slot is not part of the sorting and stays behind the last artifact; a full
        // collection has none.
        if (bought < kArtifactCount)
            setArtifact(bought, bought);
    } else {
        for (int slot = 0; slot < std::min(bought + 1, kArtifactCount); ++slot)
            setArtifact(slot, slot);
    }
    auto& view = grid();
    // The two buttons lie in the same row of the list and stand for the two states, so exactly one
    // is visible.
    need(view, "Button_Rank_On").setVisible(sorted);
    need(view, "Button_Rank_Off").setVisible(!sorted);
}

void ArtifactLayer::refreshForce() {
    need<engine::Text>(root(), "Text_Force").setString(DataManager::getJewelUnit(data().force));
}

// The price depends on how many are already bought, so it is taken for the next slot. The count is
// tested first, which keeps a full collection from asking for a price.
bool ArtifactLayer::canBuy() const {
    const auto& state = data();
    return !buying && state.artifactNum < kArtifactCount &&
           state.force >= DataManager::getArtifactOpenPrice(state.artifactNum);
}

bool ArtifactLayer::canUpgrade(int slot) const {
    const auto& state = data();
    // Also turns away the -1 that `selectedSlot` holds while no detail is open.
    if (slot < 0 || slot >= state.artifactNum)
        return false;
    const int grade = artifactGrade(state.artifactSlot[slot]);
    return grade < kMaxArtifactGrade && state.force >= state.getArtifactUpgradePrice(slot, grade);
}

void ArtifactLayer::refreshButtonOpen() {
    const auto& state = data();
    // A full collection has no buy slot, and slotNode would throw for it.
    if (state.artifactNum >= kArtifactCount)
        return;
    auto& open = need<engine::Button>(slotNode(state.artifactNum), "Button_Open");
    const bool can = canBuy();
    open.setEnabled(can);
    need(open, "alram").setVisible(can);
}

void ArtifactLayer::refreshButtonRebirth() {
    auto& payout = need<engine::Text>(need(grid(), "Button_Rebirth"), "Text_2");
    // Shows 0 while a rebirth is not yet allowed, instead of the amount it would pay.
    payout.setString(rebirthAllowed() ? fmt::format("{}", data().getRebirthForce()) : "0");
}

void ArtifactLayer::showArtifactDetail(bool show, int slot, bool effect) {
    auto& detail = need(root(), "Panel_Show");
    detail.setVisible(show);
    if (!show) {
        // Forgetting the slot makes a later upgrade request fail the check in canUpgrade.
        selectedSlot = -1;
        return;
    }
    selectedSlot = slot;
    const int value = data().artifactSlot.at(slot);
    const int grade = artifactGrade(value);
    const int kind = artifactKind(value);
    auto& panel = need(detail, "Panel");
    showArtifactPicture(panel, value);
    setColoured(need<engine::Text>(panel, "Text_1"), fmt::format("( {} )", gradeName(grade)), grade);
    setColoured(need<engine::Text>(panel, "Text_2"), typeName(kind), grade);
    auto& line = need<engine::Text>(panel, "Text_3");
    line.setString(getArtifactDetail(kind, grade));
    line.setFont(KZTextManager::kFont);
    auto& upgrade = need<engine::Button>(panel, "Button_Upgrade");
    auto& frame = need(panel, "Image");
    // At the top grade there is nothing left to buy, so the button goes and the frame shrinks from
    // 940 to 780.
    if (grade < kMaxArtifactGrade) {
        upgrade.setVisible(true);
        frame.setContentSize({kFrameWidth, kFrameTall});
        need<engine::Text>(upgrade, "Text").setString(fmt::format("{}", data().getArtifactUpgradePrice(slot, grade)));
        upgrade.setEnabled(canUpgrade(slot));
    } else {
        upgrade.setVisible(false);
        frame.setContentSize({kFrameWidth, kFrameShort});
    }
    if (effect) {
        auto sparkle = engine::ParticleSystem::create("7.Particle/plus.plist");
        sparkle->setScale(2.f);
        // The sparkle is a child of the detail panel while the picture sits deeper, so the point
        // goes through world space. It removes itself after a second.
        sparkle->setPosition(detail.convertToNodeSpace(need(panel, "Artifact").convertToWorldSpace({})));
        detail.addChild(sparkle);
        sparkle->runAction(engine::Sequence::create({engine::DelayTime::create(1.f), engine::RemoveSelf::create()}));
    }
}

// Draws and stores the new artifact, pays for it, and starts the reveal. The state is complete
// before the animation begins; the grid catches up in setBuyOK.
void ArtifactLayer::setBuy() {
    if (!canBuy())
        return;
    buying = true;
    KZSoundManager::getInstance().playEffect("8.Sound/6.wav");
    newArtifact = -1;
    auto& state = data();
    auto& random = engine::Director::instance().getRandom();
    // The kind is drawn against the count and the owned flags as they were before this purchase.
    const int kind = drawKind(random, state.artifactNum, state.artifactOwned);
    const int grade = drawGrade(random);
    newArtifact = artifactValue(grade, kind);
    // Must be read before the count goes up, or the price of the following slot would be charged.
    const int price = DataManager::getArtifactOpenPrice(state.artifactNum);
    ++state.artifactNum;
    state.artifactOwned[kind] = true;
    state.artifactSlot[state.artifactNum - 1] = newArtifact;
    state.save(state.artifactNum);
    state.save(state.artifactSlot[state.artifactNum - 1]);
    state.setForce(ForceReason::ArtifactSlot, price);
    refreshForce();
    state.addQuest(Mission::Artifacts, 1);
    // Sums over the slots, so it has to come after the new one has been written.
    setArtifactEffect();
    setBuyEffect();
    need<engine::Text>(grid(), "Text_Num").setString(fmt::format("{} / {}", state.artifactNum, kArtifactCount));
}

void ArtifactLayer::setBuyEffect() {
    auto* scene = getParent();
    // Without a parent there is nowhere to show the reveal. The purchase is still completed,
    // otherwise `buying` would stay set and block the next one.
    if (!scene) {
        setBuyOK();
        return;
    }
    // A clone placed in the parent lies outside this layer, and the template stays unchanged for
    // the next purchase.
    auto reveal = need(root(), "Panel_Select").clone();
    reveal->setVisible(true);
    reveal->setOpacity(0);
    scene->addChild(reveal, kRevealZ);
    auto& panel = need(*reveal, "Panel");
    showArtifactPicture(panel, newArtifact);
    const int grade = artifactGrade(newArtifact);
    setColoured(need<engine::Text>(panel, "Text_0"), typeName(artifactKind(newArtifact)), grade);
    setColoured(need<engine::Text>(panel, "Text_1"), fmt::format("( {} )", gradeName(grade)), grade);
    // The grid is updated at 0.4 seconds, when the reveal has fully faded in, so the change
    // happens behind it. After a second's hold it fades out and is gone at 1.8 seconds.
    reveal->runAction(engine::Sequence::create(
        {engine::FadeIn::create(0.4f), engine::CallFunc::create([this] { setBuyOK(); }), engine::DelayTime::create(1.f),
         engine::FadeOut::create(0.4f), engine::RemoveSelf::create()}));
    auto& bright = need(panel, "bright");
    bright.setOpacity(0);
    bright.runAction(engine::Spawn::create(
        {engine::ScaleTo::create(0.4f, 5.f), engine::RotateBy::create(0.8f, 270.f),
         engine::Sequence::create({engine::FadeIn::create(0.4f), engine::FadeOut::create(0.4f)})}));
    auto& white = need(panel, "Panel_White");
    white.setOpacity(0);
    // The flash is strongest at 0.6 seconds and gone at 1.0, during the reveal's hold.
    white.runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.2f), engine::FadeIn::create(0.4f), engine::FadeOut::create(0.4f)}));
}

void ArtifactLayer::setBuyOK() {
    const int bought = data().artifactNum;
    // The count has already gone up, so the last slot bought is one below it; its buy button now
    // turns into the artifact.
    setArtifact(bought - 1, -1);
    if (bought < kArtifactCount) {
        // The next buy slot must exist before refreshButtonOpen, which looks up its node.
        addArtifactSlot(bought, true);
        setArtifact(bought, -1);
    }
    // Cleared before the refresh below, because canBuy answers false while it is set and the new
    // button would stay disabled.
    buying = false;
    refreshButtonOpen();
    setOrderRank(false);
    // Comes last, when the list has its new height, to bring the end of the grid into view.
    static_cast<engine::ScrollView&>(grid()).jumpToBottom();
}

void ArtifactLayer::setUpgrade(int slot) {
    if (!canUpgrade(slot))
        return;
    auto& state = data();
    const int grade = artifactGrade(state.artifactSlot[slot]);
    // The price belongs to the grade before the upgrade, so it is paid before the stored value is
    // raised.
    state.setForce(ForceReason::ArtifactUpgrade, state.getArtifactUpgradePrice(slot, grade));
    refreshForce();
    // Grade and kind share one number, so the upgrade is a single addition to it.
    state.artifactSlot[slot] += kArtifactGradeStep;
    state.save(state.artifactSlot[slot]);
    setArtifactEffect();
    showArtifactDetail(true, slot, true);
    setArtifact(slot, -1);
    refreshButtonOpen();
    // The higher grade may move the artifact forward in a sorted grid.
    setOrderRank(false);
}

// Rebuilds the totals from nothing instead of adjusting them, so repeated calls do not count an
// artifact twice. Effects of the same type add up. The texts and the gold rate that depend on them
// are refreshed afterwards.
void ArtifactLayer::setArtifactEffect() {
    auto& state = data();
    state.artifactEffect.fill(0.f);
    for (int slot = 0; slot < state.artifactNum; ++slot) {
        const int value = state.artifactSlot[slot];
        const int kind = artifactKind(value);
        state.artifactEffect[getArtifactType(kind)] += getArtifactEffectNum(kind, artifactGrade(value));
    }
    auto* scene = screens::hostScene(*this);
    // Without a host scene the totals are still right; only the displays are skipped.
    if (!scene)
        return;
    scene->checkGetGoldSecond();
    if (auto research = scene->getChildByName<DevelopLayer>(DevelopLayer::kName)) {
        for (int grade = 0; grade < state.collectionOpenNum; ++grade)
            research->setText(DevelopTab::Objects, DevelopList::MergeRate, grade);
        for (int b = 0; b < kBottleCount; ++b) {
            research->setText(DevelopTab::Bottles, DevelopList::Upgrades, DevelopKind::BottleCoolTime + b);
            research->setText(DevelopTab::Bottles, DevelopList::Upgrades, DevelopKind::BottleNext + b);
        }
    }
    for (int b = 0; b < kBottleCount; ++b)
        scene->setBottleText(b, true);
}

// Asks for confirmation when a rebirth is allowed, and otherwise tells the player how many rows
// are still to go.
void ArtifactLayer::tapRebirth(engine::Widget& button) {
    KZSoundManager::getInstance().playEffect("8.Sound/1.wav");
    screens::disableFor(button);
    if (rebirthAllowed()) {
        auto question = engine::Sequence::create({engine::DelayTime::create(KZUtilManager::kPopupDelay),
                                                  engine::CallFunc::create([this] { showRebirthPopup(true); })});
        // The tag lets show find and stop the delayed question when the screen closes first.
        question->setTag(kRebirthQuestionTag);
        runAction(question);
        return;
    }
    const auto& state = data();
    // Counts the rows missing to 9, and one fewer when the last row's level is above 0. With 6
    // rows this gives 3, or 2 if the sixth has such a level.
    int rowsToGo = 9 - state.gradeNum;
    if (state.gradeLevel[state.gradeNum - 1] > 0)
        rowsToGo -= 1;
    KZUtilManager::getInstance().showPopup("POPUP_OK_NOT_REBIRTH", texts().getStringForKey("COLLECTION_OBJECT_7"),
                                           rowsToGo, KZUtilManager::kPopupDelay);
}

// Moves the popup out of this screen's layout into the parent, so the layer must already have one
// when it is built; otherwise the popup is dropped.
void ArtifactLayer::initRebirthPopup() {
    auto popup = screens::needPtr(root(), kRebirthPopup);
    // The shared pointer keeps the popup alive between leaving the layout and joining the parent.
    popup->removeFromParent();
    auto* scene = getParent();
    const auto window = screens::windowSize();
    need(*popup, "Panel_BG").setContentSize(window);
    auto& box = need(*popup, "Popup");
    box.setPositionY(data().screenHeight * 0.5f + kRebirthPopupRaise);
    for (int line = 0; line < 3; ++line)
        texts().setTextStringForKey(need<engine::Text>(box, fmt::format("Text_{}", line)),
                                    fmt::format("REBIRTH_TEXT_{}", line));
    texts().setTextStringForKey(need<engine::Text>(box, "Text_Get_0"), "REBIRTH_GET");
    auto click = [this](engine::Widget& sender) { onClick(sender); };
    auto& yes = need<engine::Button>(box, "Button_Rebirth_Yes");
    auto& no = need<engine::Button>(box, "Button_Rebirth_No");
    texts().setButtonStringForKey(yes, "ARTIFACT_TEXT_2");
    texts().setButtonStringForKey(no, "CANCEL");
    yes.setClickCallback(click);
    no.setClickCallback(click);
    popup->setVisible(false);
    if (scene)
        scene->addChild(popup, kRebirthPopupZ);
}

void ArtifactLayer::showRebirthPopup(bool show) {
    auto* scene = getParent();
    auto popup = scene ? scene->getChildByName(kRebirthPopup) : nullptr;
    if (!popup)
        return;
    popup->setVisible(show);
    // Written at each opening, since the payout can change between two of them.
    if (show)
        need<engine::Text>(*popup, "Text_Get_1").setString(fmt::format("{}", data().getRebirthForce()));
}

void ArtifactLayer::show(bool open) {
    if (!open) {
        // A question asked just before the screen closed is not asked over the next one.
        stopAllActionsByTag(kRebirthQuestionTag);
        screens::slideOut(root());
        showArtifactDetail(false, -1, false);
        return;
    }
    if (!uiBuilt) {
        initData();
        initBG();
        // The slots made by initBG are still unfilled; this call draws and places each of them.
        setOrderRank(false);
        uiBuilt = true;
    }
    screens::slideIn(root());
    newArtifact = -1;
    selectedSlot = -1;
    // Refreshed at every opening, because force and progress can change while the screen is
    // closed.
    refreshForce();
    refreshButtonRebirth();
    refreshButtonOpen();
}

void ArtifactLayer::onClick(engine::Widget& sender) {
    if (!data().dataLoaded)
        return;
    const std::string& name = sender.getName();
    auto click = [] { KZSoundManager::getInstance().playEffect("8.Sound/1.wav"); };
    if (name == "Button_Close_Show") {
        click();
        showArtifactDetail(false, -1, false);
    } else if (name == "Button_Close") {
        click();
        // Closing goes through the scene's tab selection instead of hiding the layer here, so the
        // scene's own record of the open tab is involved.
        if (auto* scene = screens::hostScene(*this))
            scene->setSelectBottom(3);
    } else if (name == "Button_Rank_On" || name == "Button_Rank_Off") {
        click();
        setOrderRank(true);
    } else if (name == "Button_Rebirth") {
        tapRebirth(sender);
    } else if (name == "Button_Rebirth_Yes") {
        showRebirthPopup(false);
        if (auto* scene = screens::hostScene(*this))
            scene->showRebirth();
    } else if (name == "Button_Rebirth_No") {
        showRebirthPopup(false);
    } else if (name == "Button_Open") {
        // Each slot's buy button has this same name, so no index is read from it; setBuy always
        // takes the next slot by the count.
        setBuy();
    } else if (name == "Button_Upgrade") {
        click();
        setUpgrade(selectedSlot);
    } else if (const int slot = screens::indexAfterPrefix(name, "Button_Artifact_"); slot >= 0) {
        click();
        // Guards against an index that holds no artifact, for which there is no detail to show.
        if (slot < data().artifactNum)
            showArtifactDetail(true, slot, false);
    }
}
