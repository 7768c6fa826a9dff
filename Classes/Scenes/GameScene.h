// The main scene's layer: the board of grade rows with its bottles and wandering objects, the top and bottom bars,
// the timed bonuses, and the host of every feature screen. Other parts of the game find it as the running scene's
// child "MAIN_LAYER". A main scene is never reused: the title, the rebirth and the ad removal each build a new one.
// Its definitions are kept in one source file per topic under Scenes/GameScene/.
#pragma once
#include "State/Codes.h"
#include "State/Limits.h"
#include "State/StateListener.h"
#include "engine/Scene.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class CheckBox;
class Node;
class ScrollView;
class Text;
class Widget;
} // namespace engine

class GameScene : public engine::Layer, public StateListener {
public:
    static constexpr const char* kLayoutRoot = "GameScene";

    // --- board geometry, in design units
    static constexpr float kRowHeight = 240.f;
    static constexpr float kBottleStripHeight = 700.f;
    static constexpr float kTopBarHeight = 160.f;
    static constexpr float kBottomBarHeight = 160.f;
    static constexpr float kObjectMinX = 90.f;
    static constexpr float kObjectMaxX = 820.f;
    static constexpr float kMergedRaise = 20.f;

    static constexpr float kFeverSeconds = 60.f;
    static constexpr float kAutoMergeSeconds = 180.f;

    // --- local z-orders among the layer's children
    static constexpr int kZExpLabel = 0;
    static constexpr int kZChat = 991;
    static constexpr int kZTopBar = 992;
    static constexpr int kZCoin = 993;
    static constexpr int kZExpToken = 995;
    static constexpr int kZTabScreen = 996;
    static constexpr int kZBottomBar = 997;
    static constexpr int kZDark = 998;
    static constexpr int kZOption = 999;
    static constexpr int kZTalk = 1000;
    static constexpr int kZComeBack = 1001;
    static constexpr int kZEventShop = 1002;
    static constexpr int kZLevelup = 1003;
    static constexpr int kZGoldCollection = 1004;
    static constexpr int kZScreenSaver = 2000;

    // --- local z-orders of objects on the board content
    static constexpr int kZWaitingObject = 0;
    static constexpr int kZPlainObject = 1;
    static constexpr int kZHint = 999;

    // An object's opacity is its state: only an idle object may be merged or dropped.
    static constexpr std::uint8_t kIdleOpacity = 255;
    static constexpr std::uint8_t kBusyOpacity = 254;

    static engine::ScenePtr createScene();
    static std::shared_ptr<GameScene> create();
    // The running main scene, or null while another scene (the title) runs.
    static std::shared_ptr<GameScene> find();

    ~GameScene() override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // --- frame
    void initData();
    void updateADnGift(float dt);

    // --- board and rows: layout and loading
    void initBG();
    void initGrade();
    void addGrade(int g);
    void resetGradePosition(bool top, float y = 0.f);
    void loadGradeData();
    void loadGradeObject(int g);
    void checkOpenGrade(int g);
    void refreshObjectTotal();
    int getMaxGrade() const;
    int getGradeObjectNum(int g) const;
    void setGradeObjectNum(int g, int d);
    // Scrolls the board to its top or its bottom, eased, without a sound: the scroll buttons click themselves.
    void scrollBoard(bool toTop);

    // --- row states: opening, entering and levels
    void setGrade(int g, int state);
    void openGrade(int g);
    void openingGrade(int g);
    void setOpenOKGradeJewel(int g);
    void openOKGrade(int g);
    void enterGrade(int g);
    void setGradeLevelup(int g);
    void showGradeLevel(int g);
    void showGradeGoldPlusIcon(int g);
    void showGradeAuto(int g);
    int getGradeLevel(int g) const;
    double getGradeLeveuplPrice(int g) const;
    bool checkGradeLevelup(int g) const;
    bool checkHaveOpenGold(int g) const;
    bool checkOpenJewel(int g) const;
    void updateGrade(float dt);

    // --- bottles
    void initBottle();
    void setBottleOpen(int b);
    void setBottleAuto(int b);
    void setBottleText(int b, bool time);
    void checkBottle(int b, float dt);
    void setCreateObject(bool automatic, int b);
    void updateBottlePackage(float dt);
    void showBottleOpenPopup(int b);

    // --- objects
    int getCreateObjectGrade(int b);
    void setLoadObject(int g, bool merged);
    void setImageObject(const engine::NodePtr& node, int g);
    void initObjectButton(const engine::NodePtr& node, int g);
    void setObjectButton(const engine::NodePtr& node, bool show);
    void setMoveObject(const engine::NodePtr& node, int g, bool quick);
    void jumpObject(engine::Widget& button);

    // --- merging and success rate
    float checkSuccessRate(int g) const;
    void setSuccessRate(int g, bool success);
    void setPlusObject(int g, const engine::NodePtr& node);
    void particlePlusObject(const engine::NodePtr& node, int grade, bool success);
    void particlePlusObjectOK(const engine::NodePtr& node, int grade);

    // --- automatic grade actions
    void initAutoOption();
    void showAutoOption();
    void moveAutoOption();
    void openGradeAuto(engine::CheckBox& box);
    void moveGradeAuto(engine::CheckBox& box);
    void enterGradeAuto(engine::CheckBox& box);

    // --- tutorial staging
    void addReady();
    void setReady();
    // The first release moves the step from 2 to 3 and slides the bars in before the screen is staged again.
    void finishFirstRelease();
    void checkTalk();
    void showTalk(bool show, int talkId, int lineCount);
    void initTalk();
    // The tutorial steps that a new player level moves on, and the hints of the per-frame step.
    void advanceByLevel();
    void updateHints();

    // --- income, gold bell and fever
    void checkGetGoldSecond();
    void updateGold(float dt);
    void updateGoldBell(float dt);
    void setGoldbell(engine::Button* bell, bool automatic);
    void initGoldbell();
    void initFever();
    void setFever(bool on);
    void checkFever(float dt);

    // --- top bar, level detail and gold image
    void initUITop();
    void refreshTopLabel(int part);
    void showLevelDetail(bool show);
    void resetExpGetPos(const engine::NodePtr& token);
    void changeGoldImage();

    // --- bottom bar, tabs, alarms and screen hosting
    void initUIBottom();
    void setSelectBottom(int tab);
    void checkBottomAlram(int tab);
    void initCollection();
    void initDevelop();
    void initSkill();
    void initArtifact();
    void initShop();
    void initQuest();
    void initOption();
    void initGift();
    void initChat();
    void initGoldCollection();
    void initLevelup();
    void initComeBack();
    void showCollection(bool show);
    void showDevelop(bool show);
    void showSkill(bool show);
    void showArtifact(bool show);
    void showShop(bool show);
    void showQuest(bool show);
    void showOption(bool show, bool fromTop);
    void showGift(bool open);
    void showGiftAlram(bool hasGift);
    void refreshChat(const std::string& line);
    void setChatColor();
    void showGoldCollection(bool show, bool fromButton);
    void showLevelup(bool show);
    void showComeback(bool show);

    // --- sky bonus
    void initSkyBonus();
    void updateSkyBonusStart(float dt);
    void updateSkyBonus(float dt);
    void showSkyBonus(bool show);

    // --- auto merge and event-shop popup
    void setAutoMerge(bool on);
    void checkAutoMerge(float dt);
    void initEventShopPopup();
    void showEventShowPopup(bool show);
    void showEventShop(bool show);

    // --- rebirth
    void initRebirth();
    void showRebirth();
    void setRebirth();

    // --- notice ticker, help pages, screen saver and sale glow
    void initComment();
    void setComment();
    void setCommentText(int index, bool first);
    // A tap on the notice: its link, or the store page.
    void openComment(const engine::Widget& button);
    void initHelp();
    void showHelp(bool show);
    void showScreenSaver(bool on);
    void showDark(bool show);
    void setBright(float dt);

    // --- input
    void onClick(engine::Widget& sender);
    void onClickCheckbox(engine::CheckBox& sender, bool selected);
    void onBackKey();
    void onNumberedClick(engine::Widget& sender, std::string_view name);

    // --- what the game state reports
    void levelledUp() override;
    void jewelsChanged() override;
    void goldPlusBought(int grade, int percent) override;

    // --- members shared by the topics (set at creation by initData)
    bool boardLoaded = false;
    bool mergeHandShown = false;
    int selectedTab = -1;
    std::array<float, kBottleCount> bottleTimer{};
    std::array<int, kBottleCount> bottleStored{};
    std::array<int, kGradeCount> gradeFailCount{};
    int boardObjectCount = 0;
    // The object nodes of each row, in insertion order; each list holds a reference to its nodes.
    std::array<std::vector<engine::NodePtr>, kGradeCount> gradeObjects;
    float boardHeight = 0.f;
    std::string lastChat;
    bool firstAdTickDone = false;
    bool objectBright = false;
    double screenSaverTapTime = kUnsetTime;
    bool feverOn = false;
    float feverLeft = kFeverSeconds;
    bool autoMergeOn = false;
    float autoMergeLeft = kAutoMergeSeconds;
    int brightCount = 0;
    int openingSoundId = -1;
    int skyBonusMissCount = 0;
    float bottlePackageTimer = 0.f;

protected:
    GameScene() = default;
    bool init();

private:
    // Set once loadGradeData has asked for the rows, so that the board loads once per scene.
    bool boardRequested = false;
    // Where the notice on screen rests, and where the next one rides beside it, as the strip's layout places them.
    engine::Vec2 noticeRest;
    engine::Vec2 nextNoticeRest;

    // What the per-frame step touches in a row, held when the row is added.
    struct RowNodes {
        engine::NodePtr line;
        engine::Widget* openButton = nullptr;
        engine::Node* videoButton = nullptr;
        engine::Node* openingPanel = nullptr;
        engine::Widget* openingJewel = nullptr;
        engine::Text* openingJewelPrice = nullptr;
        engine::Widget* levelupButton = nullptr;
        engine::Text* rate = nullptr;
        // The success rate the album shows, so that an unchanged rate is not formatted again.
        float shownRate = -1.f;
    };
    // The nodes of the layout that the frame and the timers use, held from when they are built. The scene keeps
    // each of them for its whole life, so no frame has to look one up by name.
    struct LayoutNodes {
        engine::NodePtr root;
        std::shared_ptr<engine::ScrollView> board;
        engine::NodePtr bottlePanel;
        std::array<engine::NodePtr, kBottleCount> bottles;
        engine::NodePtr mainButtons;
        std::shared_ptr<engine::Button> autoMerge;
        std::shared_ptr<engine::Text> autoMergeText;
        engine::NodePtr bottomBar;
        std::array<RowNodes, kGradeCount> rows;
    };
    LayoutNodes held;

    void holdLayoutNodes();
    void holdRowNodes(int g);
    engine::Node& layoutRoot() const;
    engine::ScrollView& board() const;
    engine::Node& row(int g) const;
    engine::Node& bottle(int b) const;
    engine::Node& bottlePanel() const;
    engine::Node& mainButtons() const;
    // The success rate on row g's album.
    void showSuccessRate(int g);

    // The floor that objects of row g stand on, in board content coordinates.
    float floorOf(int g) const;
    float rowTop(int g) const;
    float computeBoardHeight() const;

    void startRunning();
    void showBottleAlarm();
    float bottleCoolTime(int b) const;
    bool rewardVideoLoaded() const;
    // The banner's room at the bottom, in design units.
    static float bannerHeight();
    // The bottom bar, or null until it is built.
    engine::Node* bottomBar() const;
    void scanRow(int g);
    void dropObject(const engine::NodePtr& node, int g);
    static std::size_t resumeIndex(const std::vector<engine::NodePtr>& objects, const engine::NodePtr& object,
                                   std::size_t at);
    static engine::Node& pictureNode(const engine::Node& object);
    void createObject(bool automatic, int b);
    void payConsolation(engine::Vec2 at);
    void showExpGain(engine::Vec2 at, int amount);
    void hookButton(engine::Node& parent, std::string_view name);
    void pulseForever(engine::Node& node, float scale, float seconds = 0.4f);
};
