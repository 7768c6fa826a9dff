// The services' frame: the process's own instance, the reads that only answer when they are the latest of their
// kind, and the writes, which stop for good once another device has the record.
#include "Online/KZFirebaseManager.h"

#include "Online/KZSdkBoxPlayManager.h"
#include "Online/PostedScreens.h"
#include "State/DataManager.h"
#include "engine/Director.h"
#include "engine/SettingsStore.h"

// Sets the manager up and carries its traffic with the store. The public setters build a path and
// end in put, those under Data/<uid> by way of putPlayer, which adds the check for an id. Reads
// made through read carry a kind and a ticket and end in a member function. Until database is set,
// both read and put return without effect, so early calls are dropped, not queued.
KZFirebaseManager& KZFirebaseManager::getInstance() {
    static KZFirebaseManager manager(Platform{
        .data = DataManager::getInstance(),
        .settings = engine::SettingsStore::shared(),
        .random = engine::Director::instance().getRandom(),
        .screens = PostedScreens::getInstance(),
        .gameServices = KZSdkBoxPlayManager::getInstance(),
    });
    return manager;
}

KZFirebaseManager::KZFirebaseManager(Platform given) : platform(given), data(given.data) {
    data.setRecordWriter(this);
}

KZFirebaseManager::~KZFirebaseManager() {
    // Comes before the early return, so that the data manager keeps no pointer to this object even
    // when the application has already gone.
    data.setRecordWriter(nullptr);
    // The application may have gone before this: then its listeners went with it.
    if (liveApp() == nullptr || database == nullptr)
        return;
    // The path is built from data.uid, so the id must still be the one under which the listener
    // was added.
    if (idListening)
        database->removeValueListener(deviceMarkerPath(), this);
    if (noticeListening)
        database->removeValueListener(noticeTriggerPath(), this);
    resetCallbackChat();
    if (auth != nullptr)
        auth->removeAuthStateListener(this);
}

backend::App* KZFirebaseManager::liveApp() const {
    if (app == nullptr)
        return nullptr;
    // Only the process's own application can be checked this way. One handed in through Platform
    // counts as alive, so its owner must keep it until this manager is gone.
    if (platform.app == nullptr && backend::App::instance() != app)
        return nullptr;
    return app;
}

backend::Path KZFirebaseManager::playerPath(std::initializer_list<std::string> keys) const {
    backend::Path path{"Data", data.uid};
    for (const std::string& key : keys)
        path = path.child(key);
    return path;
}

backend::Path KZFirebaseManager::deviceMarkerPath() const {
    return playerPath({"ID", "t"});
}

backend::Path KZFirebaseManager::noticeTriggerPath() {
    return {"Comment", "R"};
}

void KZFirebaseManager::read(Read kind, const backend::Path& path, Answer answer) {
    if (database == nullptr)
        return;
    const int ticket = ++lastReadTicket;
    // If two Name reads get tickets 4 and 5, the map holds 5. Answer 4 is dropped whether it comes
    // before 5, when the tickets differ, or after, when the entry is gone. Reads of other kinds
    // are untouched.
    latestRead[kind] = ticket;
    database->read(path, [this, kind, ticket, answer](backend::Error error, const backend::Snapshot& snapshot) {
        if (error != backend::Error::None)
            return; // the chain that waited on it stops here
        const auto latest = latestRead.find(kind);
        if (latest == latestRead.end() || latest->second != ticket)
            return; // a newer read of this kind is on its way
        // Erased before the answer runs: the answer may start another read of this kind, whose
        // fresh ticket would otherwise be erased with it.
        latestRead.erase(latest);
        (this->*answer)(snapshot);
    });
}

KZFirebaseManager::WriteHandle::WriteHandle(backend::Path path)
    : target(std::move(path)), answered(std::make_shared<std::optional<backend::Error>>()) {}

std::optional<backend::Error> KZFirebaseManager::WriteHandle::outcome() const {
    return answered ? *answered : std::nullopt;
}

void KZFirebaseManager::WriteHandle::answer(backend::Error error) const {
    // Const because only the shared answer changes, not the handle. A default handle shares none
    // and ignores the call.
    if (answered)
        *answered = error;
}

void KZFirebaseManager::put(const backend::Path& path, backend::Value value,
                            backend::Database::WriteCompletion completion) {
    // Held back for good: a device that another has displaced would write its old state over the newer one.
    if (database == nullptr || displaced)
        return;
    // A write held back above leaves lastWrite at the earlier one. The callback below keeps its
    // own copy, so a later write that replaces lastWrite does not receive this answer.
    lastWrite = WriteHandle(path);
    database->write(path, std::move(value),
                    [handle = lastWrite, completion = std::move(completion)](backend::Error error) {
                        // The outcome is stored first, so a completion that looks at the handle
                        // finds it there.
                        handle.answer(error);
                        if (completion)
                            completion(error);
                    });
}

void KZFirebaseManager::putPlayer(const backend::Path& path, backend::Value value,
                                  backend::Database::WriteCompletion done) {
    if (data.uid.empty())
        return;
    put(path, std::move(value), std::move(done));
}

void KZFirebaseManager::write(const std::string& group, const std::string& key, const backend::Value& value) {
    setData("B", group, key, value);
}

void KZFirebaseManager::writeError(const std::string& currency, const std::string& key, const std::string& text) {
    setDatabase("Error", currency, key, text);
}

void KZFirebaseManager::setData(const std::string& a, const std::string& b, const std::string& c,
                                const backend::Value& value) {
    putPlayer(playerPath({a, b, c}), value);
}

void KZFirebaseManager::setData(const std::string& a, const std::string& b, const std::string& text) {
    putPlayer(playerPath({a, b}), text);
}

void KZFirebaseManager::setDatabase(const std::string& a, const std::string& b, const std::string& text) {
    put({a, b}, text);
}

void KZFirebaseManager::setDatabase(const std::string& a, const std::string& b, const std::string& c,
                                    const backend::Value& value) {
    put({a, b, c}, value);
}

void KZFirebaseManager::removeData(const std::string& a, const std::string& b, const std::string& c) {
    // Removal is a write of an empty value, so it passes the same checks and also becomes
    // lastWrite.
    putPlayer(playerPath({a, b, c}), backend::Value());
}
