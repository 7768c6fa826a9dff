// The game's one door to the backend: the login, the saved record, names, chat, bans and notices.
// Answers arrive on the main thread, also while the engine is paused, so the state is written at once and whatever
// touches a screen goes through OnlineScreens. A failed read ends its chain in silence. The record loads once per
// run and its id never changes after that; once another device has taken the record over, nothing more is written.
#pragma once

#include "State/GiftData.h"
#include "State/RecordWriter.h"
#include "State/TutorialStep.h"
#include "backend/App.h"
#include "backend/Auth.h"
#include "backend/Database.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class DataManager;
class KZSdkBoxPlayManager;
class OnlineScreens;

namespace engine {
class Random;
class SettingsStore;
} // namespace engine

enum class NameRequest { Guest = 0, Rename = 1 };

class KZFirebaseManager : public backend::ValueListener, public backend::AuthStateListener, public RecordWriter {
public:
    /// One write on its way: where it goes and, once the store has answered, how it ended. Copies share the
    /// answer, so a handle kept from earlier still learns it.
    class WriteHandle {
    public:
        WriteHandle() = default;
        explicit WriteHandle(backend::Path path);

        const backend::Path& path() const { return target; }
        /// Nothing yet while the store has not answered, or for a handle of no write.
        std::optional<backend::Error> outcome() const;
        void answer(backend::Error error) const;

    private:
        backend::Path target;
        std::shared_ptr<std::optional<backend::Error>> answered;
    };

    /// What the services work with. The process's own are the singletons and the application made at launch.
    struct Platform {
        DataManager& data;
        engine::SettingsStore& settings;
        engine::Random& random;
        OnlineScreens& screens;
        KZSdkBoxPlayManager& gameServices;
        backend::App* app = nullptr; // the process's own, once made, when null
    };

    // The local settings that keep the player's ids.
    static constexpr const char* kSavedUid = "SAVE_UID";
    static constexpr const char* kSavedGid = "SAVE_GID";

    // The operator's marker in Data/<uid>/ID/t that ends play on every device.
    static constexpr const char* kKickMarker = "VEXOR";

    static KZFirebaseManager& getInstance();

    explicit KZFirebaseManager(Platform platform);
    KZFirebaseManager(const KZFirebaseManager&) = delete;
    KZFirebaseManager& operator=(const KZFirebaseManager&) = delete;
    ~KZFirebaseManager() override;

    void OnValueChanged(const backend::Snapshot& snapshot) override;
    void OnCancelled(backend::Error) override {}
    void OnAuthStateChanged(backend::Auth& service) override;

    /// The game state's saves: Data/<uid>/B/<group>/<key>.
    void write(const std::string& group, const std::string& key, const backend::Value& value) override;
    /// Error/<currency>/<key>.
    void writeError(const std::string& currency, const std::string& key, const std::string& text) override;

    // Writes. A value is a bool, an int, a double, a text or the server's timestamp, and is stored as that type.
    // Nothing is written before the player has an id, nor once the record has been taken over.

    /// Writes Data/<uid>/a/b/c.
    void setData(const std::string& a, const std::string& b, const std::string& c, const backend::Value& value);
    /// Writes Data/<uid>/a/b.
    void setData(const std::string& a, const std::string& b, const std::string& text);
    /// Writes a/b.
    void setDatabase(const std::string& a, const std::string& b, const std::string& text);
    /// Writes a/b/c.
    void setDatabase(const std::string& a, const std::string& b, const std::string& c, const backend::Value& value);
    /// Removes Data/<uid>/a/b/c.
    void removeData(const std::string& a, const std::string& b, const std::string& c);

    // The login. It ends by setting DataManager::dataLoaded, serverStop or needUpdate, or not at all.

    /// Starts the login; once per process, after the backend's application has been made.
    void initFirebase();
    /// What game services said: connected, with the player's id, or not. Only the first report that the login
    /// waits for moves it on.
    void gameServicesReported(bool connected, const std::string& playerId);
    void checkGID();
    void checkServer();
    /// The player's answer to whether the record of an earlier install is to be taken over.
    void saveOverwirte(bool take);

    // Leaving and coming back. The application calls these after saving, and after starting the frames again.

    void goAway();
    void comeBack();

    // The server's clock. Neither stamp is written while the player has no id.

    /// Stamps the server's time and reads it back to set the clock.
    void setServerTime();
    /// Stamps the time from which offline earnings count.
    void setServerTimeGold();

    // Names.

    /// A rename is answered through OnlineScreens::renameAnswered. A guest request ignores the name.
    void requestName(const std::string& name, NameRequest mode);

    // Chat.

    /// The key under "Chat" that holds a room's last line.
    static std::string chatRoomKey(int room);
    void setChat(int room);
    /// Listens to the joined room, unless the player may not chat.
    void setCallbackChat();
    void resetCallbackChat();
    /// Blocks the chatter DataManager::blockTargetName, whose id this is.
    void saveBlock(const std::string& id);

    // Gifts and coupons.

    /// Picks up, once per run, the gifts to everybody under Gift/All that this player has not had yet.
    void checkGiftbox();
    /// Redeems one gift or coupon id; with DataManager::couponPending set, the player hears how it went.
    void checkPreGetGift(const std::string& id);
    /// Reads the own gift box again; the new list reaches the screens through OnlineScreens::giftBoxRead.
    void checkMyGiftbox();
    /// The box entries a coupon record Gift/Coupon/C_<id> gives, items of one type added up, or nothing when the
    /// record is malformed, so that a coupon is written whole or not at all.
    static std::optional<std::vector<GiftData>> couponGifts(const backend::Snapshot& coupon);

    /// Set once the login has started; until then nothing online is done.
    backend::Database* database = nullptr;
    /// The most recent write that was made; each write replaces it.
    WriteHandle lastWrite;
    int tutorialStep = TutorialStep::Intro;

private:
    /// How far the login has come. It never goes back, whatever is reported late or twice.
    enum class Stage { Starting, FindingId, SettingClock, Loading, Loaded };

    using Answer = void (KZFirebaseManager::*)(const backend::Snapshot&);

    /// Of the reads of one kind, only the latest is answered.
    enum class Read { Gid, OldRecord, Server, Token, Uid, ServerTime, Name, Base, Ban, Notices };

    backend::Path playerPath(std::initializer_list<std::string> keys) const;
    backend::Path deviceMarkerPath() const;
    static backend::Path noticeTriggerPath();
    static backend::Path chatRoomPath(int room);
    void read(Read kind, const backend::Path& path, Answer answer);
    void put(const backend::Path& path, backend::Value value, backend::Database::WriteCompletion completion = {});
    void putPlayer(const backend::Path& path, backend::Value value, backend::Database::WriteCompletion done = {});
    backend::App* liveApp() const;

    void initDatabase();
    void initAuth();
    void saveAuth();
    void loginSDKBOXPlay();
    void getSnapshotGID(const backend::Snapshot& link);
    void checkGIDPreData();
    void getSnapshotGIDPreData(const backend::Snapshot& progress);
    void settleGID();
    void getSnapshotServer(const backend::Snapshot& server);
    void checkToken();
    void getSnapshotToken(const backend::Snapshot& token);
    void checkUID();
    void getSnapshotUID(const backend::Snapshot& player);
    void saveUID(const std::string& id);
    void idSettled();

    void checkServerTime();
    void getSnapshotServerTime(const backend::Snapshot& stamp);
    void setServerTimeDate(double milliseconds);

    void checkBase();
    void getSnapshotBase(const backend::Snapshot& record);
    /// T: the logins. Whether this is the first load of a day.
    bool loadLogin(const backend::Snapshot& record);
    /// B, I, O, L, E: the bottles, the shop's grants, the collection and the board. Whether the collection was
    /// not there, so that its first entry is still to be counted.
    bool loadBoard(const backend::Snapshot& record);
    /// G, J, F: the currencies' ledgers.
    void loadLedgers(const backend::Snapshot& record);
    /// S, A: skills and artifacts.
    void loadUpgrades(const backend::Snapshot& record);
    /// Q, AD: quests and reward videos.
    void loadQuests(const backend::Snapshot& record, bool newDay, bool newCollection);
    /// C, CB: the name, the chat and the block list.
    void loadChat(const backend::Snapshot& record);

    void getSnapshotName(const backend::Snapshot& owner);
    void saveName(const std::string& name);

    void getSnapshotGiftbox(const backend::Snapshot& all);
    void checkPreGetAllGift();
    void getSnapshotPreGetGift(const std::string& id, const backend::Snapshot& claim);
    void checkGiftList(const std::string& id);
    void getGiftList(const std::string& id, const backend::Snapshot& coupon);
    void getSnapshotMyGiftbox(const backend::Snapshot& box);
    /// Ends a typed code's redemption with that answer, or does nothing for a gift to everybody.
    bool answerCoupon(const char* popup);
    /// A one-shot read whose failure ends its chain in silence.
    void readGift(const backend::Path& path, std::function<void(const backend::Snapshot&)> answer);

    void onDeviceMarkerChanged(const std::string& marker);
    void checkComment();
    void getSnapshotComment(const backend::Snapshot& comment);
    void checkBlockMe();
    void getSnapshotBlockMe(const backend::Snapshot& ban);

    Platform platform;
    DataManager& data;
    backend::App* app = nullptr;
    backend::Auth* auth = nullptr;
    Stage stage = Stage::Starting;
    bool gameServicesHeard = false;
    bool idListening = false;
    bool noticeListening = false;
    bool displaced = false; // another device, or an operator, has ended play here
    std::string newUid;
    std::string signInId;
    std::string previousUid;
    std::string requestedName;
    NameRequest nameRequestMode = NameRequest::Guest;
    int lastReadTicket = 0;
    std::map<Read, int> latestRead;
    std::string giftId;
    std::vector<std::string> globalGiftIds;
};
