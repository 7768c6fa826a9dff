// The game's one door to the backend: the login, the saved record, names, gifts, chat, bans and notices.
// Answers arrive on the main thread, also while the engine is paused, so whatever touches a screen is posted.
// A failed read ends its chain in silence; once another device has taken the record over, nothing more is written.
#pragma once

#include "State/TutorialStep.h"
#include "backend/Auth.h"
#include "backend/Database.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

enum class NameRequest { Guest = 0, Rename = 1 };

class KZFirebaseManager : public backend::ValueListener, public backend::AuthStateListener {
public:
    static KZFirebaseManager& getInstance();

    KZFirebaseManager(const KZFirebaseManager&) = delete;
    KZFirebaseManager& operator=(const KZFirebaseManager&) = delete;
    ~KZFirebaseManager() override;

    void OnValueChanged(const backend::Snapshot& snapshot) override;
    void OnCancelled(backend::Error) override {}
    void OnAuthStateChanged(backend::Auth& service) override;

    // Writes. A value is a bool, an int, a double or a text, and is stored as that type.
    // For a field of the saved record, DataManager::save finds the key itself.

    /// Writes Data/<uid>/a/b/c.
    void setData(const std::string& a, const std::string& b, const std::string& c, backend::Value value);
    /// Writes Data/<uid>/a/b.
    void setData(const std::string& a, const std::string& b, const std::string& text);
    /// Writes a/b.
    void setDatabase(const std::string& a, const std::string& b, const std::string& text);
    /// Writes a/b/c.
    void setDatabase(const std::string& a, const std::string& b, const std::string& c, backend::Value value);
    /// Removes Data/<uid>/a/b/c.
    void removeData(const std::string& a, const std::string& b, const std::string& c);
    /// Moves the tutorial on by one step and saves it.
    void advanceTutorial();

    // The login. It ends by setting DataManager::dataLoaded, serverStop or needUpdate, or not at all.

    void initFirebase();
    void checkGID();
    void checkServer();
    /// The player's answer to whether the record of an earlier install is to be taken over.
    void saveOverwirte(bool take);

    // The server's clock. Neither stamp is written while the player has no id.

    /// Sets the clock from a fresh stamp, and then DataManager::serverTimeReady.
    void setServerTime();
    /// Stamps the time from which offline earnings count.
    void setServerTimeGold();

    // Names.

    /// A rename is answered with OptionLayer::setRenameOK or setRenameFail. A guest request ignores the name.
    void requestName(const std::string& name, NameRequest mode);

    // Gifts.

    /// Picks up the gifts to everybody.
    void checkGiftbox();
    /// Picks up one gift or coupon. The id may be any typed text.
    void checkPreGetGift(const std::string& id);
    /// Reads the player's box. A read that was asked for earlier no longer reaches DataManager::giftList.
    void checkMyGiftbox();

    // Chat.

    /// The key under "Chat" that holds a room's last line.
    static std::string chatRoomKey(int room);
    void setChat(int room);
    void setCallbackChat();
    void resetCallbackChat();
    void saveBlock(const std::string& id);

    backend::Database* database = nullptr; // null until the login has started
    int tutorialStep = TutorialStep::Intro;

private:
    /// How far the login has come. It never goes back, whatever is reported late or twice.
    enum class Stage { FindingId, SettingClock, RecordRequested };

    using Answer = void (KZFirebaseManager::*)(const backend::Snapshot&);

    /// Of the reads of one kind, only the latest is answered.
    enum class Read {
        Gid,
        OldRecord,
        Server,
        Token,
        Uid,
        ServerTime,
        Name,
        Base,
        Giftbox,
        ClaimedMarker,
        GiftContents,
        OwnBox,
        Ban,
        Notices,
    };

    KZFirebaseManager();
    void init();

    static backend::Path playerPath(std::initializer_list<std::string> keys);
    static backend::Path deviceMarkerPath();
    static backend::Path noticeTriggerPath();
    static void postPopup(std::string key, std::string text = {});
    void read(Read kind, const backend::Path& path, Answer answer);
    void write(const backend::Path& path, backend::Value value, backend::Database::WriteCompletion completion = {});

    void initDatabase();
    void initAuth();
    void saveAuth();
    void loginSDKBOXPlay();
    void getSnapshotGID(const backend::Snapshot& link);
    void checkGIDPreData();
    void getSnapshotGIDPreData(const backend::Snapshot& progress);
    void finishGID();
    void getSnapshotServer(const backend::Snapshot& server);
    void checkToken();
    void getSnapshotToken(const backend::Snapshot& token);
    void checkUID();
    void getSnapshotUID(const backend::Snapshot& player);
    void adoptUID(const std::string& id);
    void saveUID(const std::string& id);
    void settleUID();

    void checkServerTime();
    void getSnapshotServerTime(const backend::Snapshot& stamp);
    void setServerTimeDate(double milliseconds);

    void checkBase();
    void getSnapshotBase(const backend::Snapshot& record);

    void getSnapshotName(const backend::Snapshot& owner);
    void saveName(const std::string& name);

    void getSnapshotGiftbox(const backend::Snapshot& gifts);
    void checkPreGetAllGift();
    void getSnapshotPreGetGift(const backend::Snapshot& marker);
    void checkGiftList();
    void getGiftList(const backend::Snapshot& record);
    void passOverGift(const std::string& couponAnswer);
    void getSnapshotMyGiftbox(const backend::Snapshot& box);

    void onDeviceMarkerChanged(const std::string& marker);
    void checkComment();
    void getSnapshotComment(const backend::Snapshot& comment);
    void checkBlockMe();
    void getSnapshotBlockMe(const backend::Snapshot& ban);

    backend::Auth* auth = nullptr;
    Stage stage = Stage::FindingId;
    bool idListening = false;
    bool noticeListening = false;
    std::string newUid;
    std::string signInId;
    std::string previousUid;
    std::string requestedName;
    NameRequest nameRequestMode = NameRequest::Guest;
    std::string giftId;
    std::vector<std::string> globalGiftIds;
    bool couponDelivered = false;
    std::string displacedPopup; // set once this device may no longer write: the popup that says why
    backend::Path lastWrite;
    std::map<Read, int> latestRead;
};
