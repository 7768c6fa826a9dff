// The whole state of a game in progress, with the rules that price, earn and count.
// Every part of the game reads and writes its fields directly, on the main thread. Nothing is kept on the device:
// the online services fill it from the saved record, and whoever changes a saved field calls save() on it.
// What leaves it goes through two seams: the record writer for saved values, the listener for the screens.
#pragma once

#include "State/Artifacts.h"
#include "State/Codes.h"
#include "State/GiftData.h"
#include "State/Limits.h"
#include "State/Notice.h"
#include "State/Quests.h"
#include "State/RecordWriter.h"
#include "State/Research.h"
#include "State/StateListener.h"
#include "State/TutorialStep.h"
#include "State/Version.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class DataManager {
public:
    static DataManager& getInstance();

    /// A new player's state.
    DataManager();
    DataManager(const DataManager&) = delete;
    DataManager& operator=(const DataManager&) = delete;

    /// Set once by the online services. Until then nothing is saved.
    void setRecordWriter(RecordWriter* writer) { recordWriter = writer; }
    /// Set by the main scene while it runs, and cleared when it goes.
    void setListener(StateListener* screens) { listener = screens; }

    /// Writes one field under its key in the saved record: `data.save(data.gradeLevel[grade])`.
    /// The argument must be the field itself, since its address finds the key; anything else throws.
    void save(const int& field) const;
    void save(const bool& field) const;
    void save(const double& field) const;
    void save(const auto&& copy) const = delete;

    // The clock. Base times are seconds by the server's clock: the device's wall clock less timeOffset.

    /// The device's wall clock in seconds since 1970; the system's unless another is handed in.
    void setWallClock(std::function<double()> clock);
    double getBaseTime() const;
    /// Whole seconds from the base time `since` until now.
    int delayBaseTime(double since) const;
    /// Takes the server's clock: the offset from the device's, and today's date as yyyymmdd. A play run that
    /// is going on keeps its seconds, since its start is moved onto the new clock.
    void setServerClock(int offset, int date);

    // Currencies. An amount is rounded to a whole number; its reason says whether it is earned or spent. Income,
    // gold-bell and consolation gold is held back and saved in batches; a gold spend saves it first, so that the
    // record never holds a spend without the earnings that paid for it.
    //
    // Every ledger entry is saved together with its currency's balance, which a load takes in place of the
    // ledgers' sum. The ledgers are lifetime totals: late in the game they grow past the whole numbers that a
    // double holds, and the small earnings of a run after a late rebirth no longer change them, while the
    // balance, started again from nothing, still counts every coin.

    void setGold(GoldReason reason, double amount);
    void setJewel(JewelReason reason, double amount);
    void setForce(ForceReason reason, double amount);
    /// Saves the income, gold-bell and consolation gold that is being held back; for a rebirth.
    void flushGold();
    /// The key of the balance in each currency's group of the record.
    static constexpr const char* kBalanceKey = "b";
    /// The balances that a record holds beside its ledgers; a record saved before they were kept has none.
    struct SavedBalances {
        std::optional<double> gold;
        std::optional<double> jewel;
        std::optional<double> force;
    };
    /// Sets the three balances as the record loader finds them once it has read the ledgers: each the balance
    /// saved beside its ledgers where there is one, else what the ledgers add up to. A balance that would be
    /// below 0 is 0.
    void loadBalances(const SavedBalances& saved);
    double getTotalGoldEarned() const;
    double getTotalJewelEarned() const;
    static std::string getGoldUnit(double value);
    static std::string getJewelUnit(double value);
    /// Rounds as "%.0f" prints: to the nearest whole number, halves to even.
    static double roundWhole(double value);

    // The play state. Play is timed in runs: the first starts with the server's clock, each ends when the game is
    // left and the next starts when the player comes back.

    void saveGradeObject();
    /// Saves everything that is held back and ends the play run; for when the game is left.
    void endGame();
    /// Starts the next play run; for when the player comes back, before the server's clock is asked again.
    void resumeGame();
    /// Whole seconds played in the current run, and so not yet in playTime; 0 between runs.
    int getRunSeconds() const;

    // Experience and quests.

    static int checkLevelupExp(int level);
    void addExp(int amount, bool noLevelup);
    void saveExp();
    void setQuest(QuestType type, int index, int value);
    void addQuest(QuestType type, int index, int amount);
    void setQuest(DailyQuest quest, int value) { setQuest(QuestType::Daily, static_cast<int>(quest), value); }
    void setQuest(Mission mission, int value) { setQuest(QuestType::Mission, static_cast<int>(mission), value); }
    void addQuest(DailyQuest quest, int amount) { addQuest(QuestType::Daily, static_cast<int>(quest), amount); }
    void addQuest(Mission mission, int amount) { addQuest(QuestType::Mission, static_cast<int>(mission), amount); }
    int getQuest(DailyQuest quest) const { return todayQuest[static_cast<int>(quest)]; }
    int getQuest(Mission mission) const { return missionValue[static_cast<int>(mission)]; }
    void resetTodayQuest();

    // Grade rows. Here and below, `next` asks for the value one level on.

    static double getOpenGold(int grade);
    static int getOpenTime(int grade);
    int getOpenTimePlus(int kind) const;
    int getOpenTimePlusTotal() const;
    int getOpenTimePlusResult(int grade) const;
    int getOpenJewelNum(int grade) const;
    /// A row's gold per second; `raw` leaves out the level tier and gold-plus.
    double getGoldGrade(int grade, bool next, bool raw) const;
    float getGradeGoldPlusTotalPercent(int grade) const;
    /// The gold that raises a row by one level from the level it has.
    double getGradeLevelupPrice(int grade) const;
    std::string getGoldImageName(bool next) const;
    int getTotalObjectNum(bool next) const;

    // Bottles. `bottle` counts from 0, `number` from 1.

    int getBottleObjectNum(int bottle, bool next) const;
    float getBottleCoolTime(int bottle, bool next) const;
    int getBottleNext(int bottle, bool next) const;
    bool getBottleAuto(int bottle) const;
    bool isBottleOpen(int bottle) const { return bottleObjectLevel[bottle] > 0; }
    static int getBottleOpenPrice(int number);
    void buyBottleOpen(int number);

    // The collection and merging.

    static int getObjectOpenPrice(int entry);
    float getObjectMergeRate(int grade, bool next) const;
    bool getObjectAuto(int grade) const;

    // Research. The raisers change one field and save it; the caller has paid.

    static double getDevelopPrice(int tab, int list, int kind, int level);
    bool checkDevelopPrice(int tab, int list, int kind, int level) const;
    void addObjectMergeRateLevel(int grade);
    void addBottleObjectLevel(int bottle);
    void addBottleTimeLevel(int bottle);
    void addBottleNextLevel(int bottle);
    void buyBottleAuto(int bottle);
    void addTotalObjectLevel();
    void buyOpenTimePlus(int kind);
    void buyObjectAuto(int grade);

    // Skills and gold-plus. These purchases pay for themselves; the caller has asked the matching check.

    static int getSkillLevelupPrice(int level);
    bool checkSkillLevelup(int skill) const;
    void buySkillLevelup(int skill);
    float getSkillResultNum(int skill, bool next) const;
    int getGradeGoldPlusPrice(int grade) const;
    bool checkGradeGoldPlusPrice(int grade) const;
    void buyGradeGoldPlus(int grade);

    // Artifacts and rebirth.

    static int getArtifactOpenPrice(int slotsBought);
    int getArtifactUpgradePrice(int slot, int grade) const;
    int getRebirthForce() const;

    template <typename T>
    using PerGrade = std::array<T, kGradeCount>;
    template <typename T>
    using PerBottle = std::array<T, kBottleCount>;
    template <typename T>
    using PerSkill = std::array<T, kSkillCount>;

    // The application and the server.
    float screenHeight = 0; // usable height in design units; the screens hang from it
    std::string appVersion = kAppVersion;
    int appVersionCode = kAppVersionCode;
    int requiredVersionCode = 1;
    bool needUpdate = false;
    bool serverStop = false;
    std::array<std::string, kServerStopLineCount> serverStopText;

    // Gifts.
    bool couponEnabled = false;
    bool couponPending = false;  // a typed code is being redeemed
    bool giftboxChecked = false; // gifts to everybody were looked for in this run
    int giftCount = 0;
    std::vector<GiftData> giftList;
    bool globalGiftReceived = false; // to be announced by the next read of the box
    bool hasGift = false;
    bool giftboxRequested = false; // the player tapped the gift button and waits for the box

    // The clock. Dates are yyyymmdd; times are base times, in seconds by the server's clock.
    bool serverTimeReady = false;
    int timeOffset = 0; // the device's clock minus the server's
    int serverDate = 0;
    int playTime = 0; // seconds played before playStartTime
    double playStartTime = 0;

    // What is waiting for the player.
    bool popupOkOpen = false;
    bool popupYesNoOpen = false;
    bool leaderboardPending = false;
    bool helpShowing = false;

    // Identity.
    std::string uid;
    std::string gid; // the game-services player id
    std::string nickName;
    int renameCount = 0;

    // The sky bonus.
    int skyBonusCount = 0; // taken today
    int skyBonusSessionCount = 0;
    int skyBonusCounter = 0; // appearances; picks the kind
    int skyBonusType = SkyBonusType::None;
    int skyBonusValue = 0;

    // Chat and notices.
    std::array<bool, kChatRoomCount> chatListening{};
    int chatRoom = 1;  // from 1
    int chatColor = 1; // from 1
    int blockCount = 0;
    std::vector<std::string> blockNameList;
    std::vector<std::string> blockIdList;
    std::string blockTargetName;
    std::string blockTargetId;
    bool chatBanned = false;
    int chatBanLevel = BanLevel::None;
    double chatBanStartTime = kUnsetTime;
    std::vector<Notice> commentList;

    // Events of this run, of which every fifth shows a hint.
    int emptyBottleHintCount = 0;
    int mergeOkHintCount = 0;
    int mergeFailHintCount = 0;

    // The player.
    int userLevel = 1;
    int userExp = 0; // inside the current level

    // The board.
    int gradeNum = 1;
    PerGrade<int> gradeObjectSavedNum{};
    PerGrade<int> gradeObjectNum{};               // plain objects, plus kPromotedObject for each that waits to drop
    PerGrade<int> gradeLevel = firstRowEntered(); // a RowState or a level
    double gradeOpenStartTime = kUnsetTime;
    bool freeGradeOpen = false; // a reward video has paid for the next opening
    int autoOpenGrade = 0;
    int autoMoveGrade = 1;
    int autoEnterGrade = 0;
    int totalObjectLevel = 0;
    std::array<int, kOpenTimePlusCount> openTimePlus{};

    // Income.
    int goldSaveCounter = 0; // income ticks not yet saved
    int goldPending1 = 0;    // gold-bell gold not yet saved
    int goldPending2 = 0;    // consolation gold not yet saved
    double lastGoldSaveTime = kUnsetTime;
    // The time away not yet paid by the come-back screen. Until it is, the saved gold time stays that far behind
    // the last save, so that a game closed before the payment still finds the time away on its next launch.
    double unpaidAwaySeconds = 0;
    int comeBackSeconds = 0;
    double goldPerSecond = 0;

    // Bottles.
    PerBottle<int> bottleObjectLevel{1, 0, 0}; // 0 while the bottle is closed
    PerBottle<int> bottleTimeLevel{1, 0, 0};
    PerBottle<int> bottleNextLevel{};
    PerBottle<bool> bottleAuto{};

    // The collection and its grades.
    int rebirthCount = 0;
    int collectionOpenNum = 1;
    int reachedGrade = 0; // the collection offers its next entry while this equals collectionOpenNum
    int mergeSuccessCount = 0;
    int mergeFailCount = 0;
    int createCount = 0;
    PerGrade<bool> objectAuto{};
    PerGrade<int> objectMergeRateLevel{};
    PerGrade<int> gradeGoldPlusLevel{};

    // Skills.
    PerSkill<int> skillLevel{1, 1, 1};
    PerSkill<double> skillUseTime{kUnsetTime, kUnsetTime, kUnsetTime};
    PerSkill<bool> skillActive{};
    double skillAdResetTime = kUnsetTime;

    // Artifacts.
    int artifactNum = 0;
    std::array<bool, kArtifactCount> artifactOwned{};                    // by kind
    std::array<int, kArtifactCount> artifactSlot = emptyArtifactSlots(); // an artifactValue or kEmptyArtifactSlot
    std::array<float, kArtifactTypeCount> artifactEffect{};

    // Quests.
    std::array<int, kDailyQuestCount> todayQuest{};
    std::array<int, kMissionCount> missionValue = firstMissionValues();
    std::array<int, kMissionCount> missionStep{}; // rewards claimed

    // The shop and the ads.
    std::array<bool, kPackageCount> packageBought{};
    int adsRemoved = 0;
    int specialPackBought = 0;
    double eventShopEndTime = kUnsetTime;
    std::array<int, kAdRewardKindCount> adCount{};

    // Currencies: each balance is what was earned less what was spent, by reason.
    double gold = 0;
    double jewel = 0;
    double force = 0;
    std::array<double, kGoldEarnReasons> goldEarned{};
    std::array<double, kGoldSpendReasons> goldSpent{};
    std::array<double, kJewelEarnReasons> jewelEarned{};
    std::array<double, kJewelSpendReasons> jewelSpent{};
    std::array<double, kForceEarnReasons> forceEarned{};
    std::array<double, kForceSpendReasons> forceSpent{};

    // The login.
    int lastLoginDate = 0; // as loaded; not moved on during a run
    int chatDate = 0;
    int loginCount = 1;
    int loginDays = 1;
    bool dataLoaded = false;
    bool namePending = false; // a guest name is being registered

private:
    // A new player's board has its first row entered and the others locked.
    static constexpr PerGrade<int> firstRowEntered() {
        PerGrade<int> levels{};
        levels.fill(RowState::Locked);
        levels[0] = RowState::Entered;
        return levels;
    }

    static constexpr std::array<int, kArtifactCount> emptyArtifactSlots() {
        std::array<int, kArtifactCount> slots{};
        slots.fill(kEmptyArtifactSlot);
        return slots;
    }

    // The missions that count levels start at the level that a new player has.
    static constexpr std::array<int, kMissionCount> firstMissionValues() {
        std::array<int, kMissionCount> values{};
        for (Mission first :
             {Mission::Bottle1Capacity, Mission::Skill1Level, Mission::Skill2Level, Mission::Skill3Level}) {
            values[static_cast<int>(first)] = 1;
        }
        return values;
    }

    /// A play run is timed from playStartTime while Running. None runs before the server's clock is known, nor
    /// while the player is away, so that neither adds to the play time.
    enum class PlayRun { NotStarted, Running, Away };

    void write(const std::string& group, const std::string& key, const backend::Value& value) const;
    template <typename T>
    void saveField(const T& field) const;
    struct Booked {
        double* entry; // the ledger entry that changed
        double amount; // rounded
        bool earned;
    };
    /// Books a change of a currency on its balance and ledgers, with an error record when the balance would go
    /// below 0. The caller saves the entry.
    template <std::size_t Earned, std::size_t Spent>
    Booked book(const char* currency, double& balance, std::array<double, Earned>& earned,
                std::array<double, Spent>& spent, int reason, double amount);
    void countIncomeTick();
    bool holdsBackGold() const;
    void saveIncomeGold();
    void savePendingGold();
    /// Saves every held-back entry; the balance saved next is then the whole balance.
    void saveHeldBackGold();
    /// Saves the gold balance less what the held-back gold moved it by: the balance that the saved entries hold.
    void saveGoldBalance() const;
    /// Once every held-back entry is saved, the balance saved beside them is the whole balance.
    void saveWholeGoldBalance();
    void saveBalance(const char* group, double balance) const;
    void stampGoldSave();
    void savePlayTime();
    int& questCounter(QuestType type, int index);

    RecordWriter* recordWriter = nullptr;
    StateListener* listener = nullptr;
    std::function<double()> wallClock;
    PlayRun playRun = PlayRun::NotStarted;
    double goldSavedAsLeft = kUnsetTime; // lastGoldSaveTime when the game was left, until it comes back
    double goldHeldBack = 0;             // what the held-back gold moved the balance by since it was last saved
};
