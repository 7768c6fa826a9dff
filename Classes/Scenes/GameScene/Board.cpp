// The board: the main layout's panels, the scrolled content with the bottle strip and one row per grade, the
// loading of the saved objects and the growth of the board when a merged object reveals a new row.
#include "Scenes/GameScene.h"

#include "Scenes/NodeLookup.h"
#include "Services/KZTextManager.h"
#include "Services/KZUtilManager.h"
#include "State/DataManager.h"
#include "engine/Action.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/LayoutLoader.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"

#include <fmt/format.h>

#include <algorithm>

using namespace engine;

namespace {

// Lays out the main screen and keeps the geometry of the scrolled rows. initBG has to come first,
// because it loads the layout and holds the nodes that the accessors dereference. initGrade then
// sizes the board and adds the rows, loadGradeData fills them with the saved objects over several
// frames, and checkOpenGrade adds one row during play. Positions are measured down from
// boardHeight, so whenever that changes, the bottle strip, the rows and their objects must all be
// moved.
constexpr const char* kLayout = "2.Scene/Game/GameScene.csb";
constexpr float kBoardWidth = 1080.f;
constexpr float kIntroTextDrops[] = {140.f, 240.f, 420.f, 540.f, 640.f};
constexpr float kSkipDrop = 80.f;
constexpr float kIntroTop = 860.f;
constexpr float kEventShopX = 320.f;
constexpr float kShopBoxX = 360.f;
constexpr float kLoadDelay = 0.4f;
constexpr float kLoadStep = 0.02f;
constexpr float kScrollSeconds = 0.2f;
constexpr int kSavedRowState = -999;

// The names of the rows' copies, made once so that the per-frame lookups format nothing.
const std::string& rowName(int g) {
    // Built on the first call and kept, so the returned reference stays valid. The index is not
    // checked here: g must lie from 0 to kGradeCount - 1.
    static const auto names = [] {
        std::array<std::string, kGradeCount> made;
        for (int i = 0; i < kGradeCount; ++i)
            made[i] = fmt::format("List_{}", i);
        return made;
    }();
    return names[g];
}

// Prefixes only: addGrade appends the row number, and holdRowNodes looks the buttons up by the
// full names.
constexpr const char* kRowButtons[] = {"Button_Open_", "Button_AD_", "Button_Opening_Jewel_", "Button_Enter_",
                                       "Button_Levelup_"};

} // namespace

// The layout's nodes are held once the layout is built, before anything else of the scene is made.
void GameScene::holdLayoutNodes() {
    // The root is found by name among the layer's children, so initBG must have named and added it
    // before this call.
    held.root = scenes::needPtr(*this, kLayoutRoot);
    held.board = scenes::needPtr<ScrollView>(*held.root, "ScrollView");
    held.bottlePanel = scenes::needPtr(scenes::need(*held.board, "List_Bottle"), "Panel_Bottom");
    for (int b = 0; b < kBottleCount; ++b)
        held.bottles[b] = scenes::needPtr(*held.bottlePanel, fmt::format("FileNode_Bottle_{}", b));
    held.mainButtons = scenes::needPtr(*held.root, "Node_MainButton");
    held.autoMerge = scenes::needPtr<Button>(*held.mainButtons, "Button_Auto_Merge");
    held.autoMergeText = scenes::needPtr<Text>(*held.autoMerge, "Text");
}

// Row g's nodes are held once its buttons carry their row's number.
void GameScene::holdRowNodes(int g) {
    RowNodes& nodes = held.rows[g];
    nodes.line = held.board->getChildByName(rowName(g));
    if (!nodes.line)
        throw ResourceError(kLayout, "has no row " + rowName(g));
    Node& line = *nodes.line;
    Node& open = scenes::need(line, "Panel_Open");
    nodes.openButton = &scenes::need<Widget>(open, fmt::format("Button_Open_{}", g));
    nodes.videoButton = &scenes::need(open, fmt::format("Button_AD_{}", g));
    nodes.openingPanel = &scenes::need(line, "Panel_Opening");
    nodes.openingJewel = &scenes::need<Widget>(*nodes.openingPanel, fmt::format("Button_Opening_Jewel_{}", g));
    nodes.openingJewelPrice = &scenes::need<Text>(*nodes.openingJewel, "Text_Price");
    Node& game = scenes::need(line, "Panel_Game");
    nodes.levelupButton = &scenes::need<Widget>(game, fmt::format("Button_Levelup_{}", g));
    nodes.rate = &scenes::need<Text>(scenes::need(game, "Album"), "Text");
    nodes.shownRate = -1.f;
}

Node& GameScene::layoutRoot() const {
    return *held.root;
}

ScrollView& GameScene::board() const {
    return *held.board;
}

Node& GameScene::row(int g) const {
    // An index outside the array throws from at(), and a row that has not been added yet throws a
    // ResourceError instead of giving a null reference.
    const NodePtr& line = held.rows.at(g).line;
    if (!line)
        throw ResourceError(kLayout, "has no row " + rowName(g));
    return *line;
}

Node& GameScene::bottlePanel() const {
    return *held.bottlePanel;
}

Node& GameScene::bottle(int b) const {
    return *held.bottles.at(b);
}

Node& GameScene::mainButtons() const {
    return *held.mainButtons;
}

Node* GameScene::bottomBar() const {
    return held.bottomBar.get();
}

float GameScene::rowTop(int g) const {
    // y falls as g rises. On a 1660 high board the tops of rows 0, 1 and 2 are at 960, 720 and
    // 480.
    return boardHeight - kBottleStripHeight - kRowHeight * static_cast<float>(g);
}

float GameScene::floorOf(int g) const {
    // A row's floor is the top of the row after it, so this also works for the spare space below
    // the newest row.
    return rowTop(g + 1);
}

float GameScene::computeBoardHeight() const {
    // Room is kept for one row more than gradeNum, and the automatic switches sit in it. Three
    // rows give 4 * 240 + 700 = 1660.
    const float rows = static_cast<float>(DataManager::getInstance().gradeNum + 1) * kRowHeight + kBottleStripHeight;
    // The board is never shorter than its view, so a few rows still hang from the top edge. The
    // view must therefore have its size before this is called.
    return std::max(rows, board().getContentSize().height);
}

void GameScene::hookButton(Node& parent, std::string_view name) {
    scenes::need<Widget>(parent, name).setClickCallback([this](Widget& sender) { onClick(sender); });
}

void GameScene::pulseForever(Node& node, float scale, float seconds) {
    // Each beat ends at scale 1, whatever scale the node had before, and the action runs until it
    // is stopped.
    node.runAction(
        RepeatForever::create(Sequence::create({ScaleTo::create(seconds, scale), ScaleTo::create(seconds, 1.f)})));
}

void GameScene::initBG() {
    auto root = LayoutLoader::load(kLayout);
    root->setName(kLayoutRoot);
    addChild(root, 0);
    holdLayoutNodes();

    const float sh = DataManager::getInstance().screenHeight;
    const Size window = Director::instance().getVisibleSize();
    const KZTextManager& texts = KZTextManager::getInstance();

    scenes::need(*root, "Panel_BG_Up").setPositionY(sh - kTopBarHeight);
    Node& main = scenes::need(*root, "Panel_Main");
    // What remains between the two bars and above the banner: a 1920 high screen without a banner
    // leaves 1600. initGrade computes the same height for the scroll view, so the two must change
    // together.
    main.setContentSize({kBoardWidth, sh - kTopBarHeight - kBottomBarHeight - bannerHeight()});
    main.setPositionY(sh - kTopBarHeight);

    Node& intro = scenes::need(*root, "Panel_BG_Down");
    // On a 1920 high screen this is 1060. The skip button and the texts are placed down from that
    // top edge, the first text at 1060 - 140 = 920.
    const float introHeight = sh - kIntroTop;
    intro.setContentSize({kBoardWidth, introHeight});
    intro.setPositionY(introHeight);
    auto& skip = scenes::need<Button>(intro, "Button_Skip");
    skip.setPositionY(introHeight - kSkipDrop);
    texts.setButtonStringForKey(skip, "SKIP");
    hookButton(intro, "Button_Skip");
    for (int i = 0; i < 5; ++i)
        scenes::need(intro, fmt::format("Text_{}", i)).setPositionY(introHeight - kIntroTextDrops[i]);

    Node& buttons = scenes::need(*root, "Node_MainButton");
    buttons.setVisible(false);
    hookButton(buttons, "Button_Gift");
    Node& giftBadge = scenes::need(scenes::need(buttons, "Button_Gift"), "new");
    giftBadge.setVisible(false);
    texts.setTextStringForKey(scenes::need<Text>(giftBadge, "Text"), "BADGE_NEW");
    hookButton(buttons, "Button_Screen");
    texts.setTextStringForKey(scenes::need<Text>(scenes::need(buttons, "Button_Screen"), "Text"), "TEXT_SCREEN_SAVER");
    hookButton(buttons, "Button_Auto_Merge");
    texts.setTextStringForKey(scenes::need<Text>(scenes::need(buttons, "Button_Auto_Merge"), "Text"),
                              "DEVELOP_SUB_1_1");
    hookButton(buttons, "Button_Event_Shop");
    Node& eventShop = scenes::need(buttons, "Button_Event_Shop");
    texts.setTextStringForKey(scenes::need<Text>(eventShop, "Text_0"), "SALE_0");
    texts.setTextStringForKey(scenes::need<Text>(eventShop, "Text_1"), "SALE_1");
    eventShop.setPositionX(kEventShopX);
    scenes::need(buttons, "shop_box").setPositionX(kShopBoxX);

    Node& scroll = scenes::need(*root, "Node_ButtonScroll");
    scroll.setPositionY(bannerHeight() + kBottomBarHeight);
    hookButton(scroll, "Button_Scroll_Up");
    hookButton(scroll, "Button_Scroll_Down");
    scenes::need(*root, "Node_ButtonSkill").setPositionY(bannerHeight() + kBottomBarHeight);

    // The shared pointer keeps the panel alive between leaving the root and joining the layer. It
    // has to be the layer's own child for kZDark to order it against the bars and screens, since
    // the whole root sits at 0.
    auto dark = scenes::needPtr(*root, "Panel_Dark");
    dark->removeFromParent();
    dark->setContentSize(window);
    addChild(dark, kZDark);

    // Moved to the layer for the same reason. It starts hidden and fully transparent.
    auto screen = scenes::needPtr(*root, "Panel_Screen");
    screen->removeFromParent();
    screen->setContentSize(window);
    screen->setVisible(false);
    screen->setOpacity(0);
    addChild(screen, kZScreenSaver);
    auto& close = scenes::need<Button>(*screen, "Button_Close_Screen");
    // The button covers the whole window, so a tap anywhere on the screen saver reaches it.
    close.setContentSize(window);
    close.setPosition(window.width * 0.5f, window.height * 0.5f);
    hookButton(*screen, "Button_Close_Screen");
    texts.setTextStringForKey(scenes::need<Text>(close, "Text"), "TEXT_SCREEN_SAVER_HELP");
}

void GameScene::initGrade() {
    const DataManager& data = DataManager::getInstance();
    ScrollView& view = board();
    const Size viewSize{kBoardWidth, data.screenHeight - kTopBarHeight - kBottomBarHeight - bannerHeight()};
    // Set before computeBoardHeight, which reads this height as its lower limit.
    view.setContentSize(viewSize);
    view.setPositionY(viewSize.height);
    boardHeight = computeBoardHeight();
    view.setInnerContainerSize({kBoardWidth, boardHeight});
    view.setScrollBarEnabled(false);
    scenes::need(view, "List_Bottle").setPositionY(boardHeight);
    for (int g = 0; g < data.gradeNum; ++g)
        addGrade(g);
    resetGradePosition(true);
}

void GameScene::addGrade(int g) {
    ScrollView& view = board();
    // Row 0 comes with the layout and is also the pattern for the others: it is used as it is for
    // g = 0 and cloned for every later row.
    NodePtr added = view.getChildByName(rowName(0));
    if (!added)
        throw ResourceError(kLayout, "has no row List_0");
    if (g > 0) {
        added = added->clone();
        added->setName(rowName(g));
        view.addChild(added);
    }
    Node& line = *added;
    for (const char* prefix : kRowButtons) {
        // Row 0's buttons keep the ending 0 for good, so a fresh clone's buttons are found under
        // the same names. They are renamed before holdRowNodes looks for them with the ending g.
        auto& button = scenes::need<Widget>(line, fmt::format("{}0", prefix));
        button.setName(fmt::format("{}{}", prefix, g));
        button.setClickCallback([this](Widget& sender) { onClick(sender); });
    }
    holdRowNodes(g);
    held.rows[g].openButton->setEnabled(false);
    pulseForever(*held.rows[g].videoButton, 1.05f);
    pulseForever(scenes::need(line, fmt::format("Button_Enter_{}", g)), 1.1f);
    line.setPositionY(rowTop(g));
    showGradeGoldPlusIcon(g);
}

void GameScene::resetGradePosition(bool top, float y) {
    ScrollView& view = board();
    // A jump to the top wins over everything. Otherwise the automatic move shows the bottom end,
    // where the newest row is, and only without it is the caller's y used.
    if (top)
        view.jumpToTop();
    else if (DataManager::getInstance().autoMoveGrade == 1)
        view.setInnerContainerPosition({0.f, 0.f});
    else
        view.setInnerContainerPosition({0.f, y});
    // Comes last because the panel's place depends on the current boardHeight and gradeNum, which
    // callers update first.
    moveAutoOption();
}

void GameScene::loadGradeData() {
    // boardRequested covers the time while the delayed loads are still waiting; without it a
    // second call would queue every row again.
    if (boardLoaded || boardRequested)
        return;
    boardRequested = true;
    refreshObjectTotal();
    refreshTopLabel(0);
    boardObjectCount = 0;
    const int rows = DataManager::getInstance().gradeNum;
    for (int i = 0; i < rows; ++i) {
        // The rows load one after another, 0.02 seconds apart: row 0 after 0.4 seconds, row 5
        // after 0.5. This spreads the work of creating the objects and keeps the rows in order.
        runAction(Sequence::create({DelayTime::create(kLoadDelay + kLoadStep * static_cast<float>(i)),
                                    CallFunc::create([this, i] { loadGradeObject(i); })}));
    }
}

void GameScene::loadGradeObject(int g) {
    setGrade(g, kSavedRowState);
    const DataManager& data = DataManager::getInstance();
    const int count = data.gradeObjectNum[g];
    // The saved count is in plain objects, and a merged one stands for kPromotedObject of them. If
    // that were 10, a count of 23 would load 2 merged and 3 plain objects.
    for (int i = 0; i < count / kPromotedObject; ++i) {
        setLoadObject(g, true);
        ++boardObjectCount;
    }
    for (int i = 0; i < count % kPromotedObject; ++i) {
        setLoadObject(g, false);
        ++boardObjectCount;
    }
    refreshTopLabel(5);
    // The newest row has the longest delay, so the scene starts running only after the rows before
    // it have been loaded.
    if (g + 1 == data.gradeNum)
        startRunning();
}

void GameScene::checkOpenGrade(int g) {
    // Row 0 is there from the start, so only rows from 1 up to the last grade can be revealed.
    if (g < 1 || g >= kGradeCount)
        return;
    DataManager& data = DataManager::getInstance();
    // gradeNum must be raised before computeBoardHeight, which derives the new height from it.
    data.gradeNum = g + 1;
    data.save(data.gradeNum);
    data.gradeObjectNum[g] = 0;
    data.gradeObjectSavedNum[g] = 0;
    data.save(data.gradeObjectSavedNum[g]);

    ScrollView& view = board();
    const float oldHeight = boardHeight;
    boardHeight = computeBoardHeight();
    // Often less than a row at first, because of the lower limit. In a 1600 high view, going from
    // 2 to 3 rows grows the board from 1600 to 1660, so by 60; the next row adds the full 240.
    const float growth = boardHeight - oldHeight;
    // Content keeps its distance from the top, so a full row of growth lifts it by 240 inside the
    // container. Lowering the container by the same amount keeps the rows in view where they were
    // on the screen.
    const float keptY = view.getInnerContainer()->getPositionY() - kRowHeight;
    view.setInnerContainerSize({kBoardWidth, boardHeight});
    scenes::need(view, "List_Bottle").setPositionY(boardHeight);

    // Every older row has to be placed again, since its top is counted from the new boardHeight.
    for (int i = 0; i < g; ++i) {
        row(i).setPositionY(rowTop(i));
        for (const NodePtr& object : gradeObjects[i]) {
            // A busy object keeps its flight, merge or drop, which ends by wandering on the new floor; an idle one
            // restarts its wandering there at once.
            if (object->getOpacity() == kIdleOpacity)
                setMoveObject(object, i, true);
            else
                object->setPositionY(object->getPositionY() + growth);
        }
    }
    // Added only now, when boardHeight is final, because addGrade places the row through rowTop.
    addGrade(g);
    // A row below collectionOpenNum can be opened at once. Any other starts locked, and the alarm
    // of tab 0 is checked again.
    if (g < data.collectionOpenNum) {
        setGrade(g, RowState::Openable);
    } else {
        setGrade(g, RowState::Locked);
        checkBottomAlram(0);
    }
    // A board that fits in its view has nothing to scroll, so it goes to the top and the kept
    // position is dropped.
    if (boardHeight <= view.getContentSize().height)
        resetGradePosition(true);
    else
        resetGradePosition(false, keptY);
}

void GameScene::refreshObjectTotal() {
    refreshTopLabel(5);
}

int GameScene::getMaxGrade() const {
    return DataManager::getInstance().gradeNum;
}

int GameScene::getGradeObjectNum(int g) const {
    return DataManager::getInstance().gradeObjectNum[g];
}

void GameScene::setGradeObjectNum(int g, int d) {
    int& count = DataManager::getInstance().gradeObjectNum[g];
    // A small removal takes plain objects only and never breaks into a merged one. If
    // kPromotedObject were 10, a count of 23 with d = -5 would lose 3 and stay at 20, and a
    // further -1 would remove nothing. Removals of kPromotedObject or more are applied in full.
    if (d < 0 && d > -kPromotedObject)
        d = std::max(d, -(count % kPromotedObject));
    count += d;
}

void GameScene::scrollBoard(bool toTop) {
    ScrollView& view = board();
    if (toTop)
        view.scrollToTop(kScrollSeconds, true);
    else
        view.scrollToBottom(kScrollSeconds, true);
}
