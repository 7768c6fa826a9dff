// The link between the main thread and the store's own thread. Requests are gathered during a turn of the loop and
// handed over together by endTurn, to be applied in order as one transaction; answers wait in order for pump.
// While offline, while another game holds the database, or while its disk is full, turns wait in order; leaving waits
// up to 3 s for them.
#pragma once

#include "backend/Error.h"
#include "backend/Options.h"
#include "backend/Path.h"
#include "backend/Snapshot.h"
#include "backend/Store.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace backend {

class ValueListener;

class Link {
public:
    using ReadCompletion = std::function<void(Error error, const Snapshot& snapshot)>;
    using WriteCompletion = std::function<void(Error error)>;

    // Opens the store at once; one that cannot be used is named on standard error, and every request then ends
    // with Error::Unavailable.
    explicit Link(const Options& options);
    // Leaves, unless that has been done.
    ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    // The main thread's side. A refused request is answered in its turn, like any other.
    void read(const Path& path, ReadCompletion completion);
    void write(const Path& path, std::vector<Leaf> leaves, WriteCompletion completion);
    void refuse(const Path& path, Error error, WriteCompletion completion);
    void watch(const Path& path, ValueListener* listener);
    void unwatch(const Path& path, ValueListener* listener);
    void signIn(std::function<void()> done);

    // From any thread: work for the next pump.
    void post(std::function<void()> work);

    // Whether anything was delivered.
    bool pump();
    void endTurn();
    void settle();
    void catchUp();
    void setOnline(bool online);
    bool online() const;

    // Sends what this turn gathered, waits up to 3 s for every request on its way and stops the store's thread.
    // Answers how many changes could not be saved, which it has said on standard error. Nothing is asked of the
    // link afterwards.
    int leave();

private:
    struct Request {
        enum class Kind { Read, Write, Watch, Unwatch, Refuse, SignIn, CatchUp };
        Kind kind;
        int id = 0;
        Path path;
        std::vector<Leaf> leaves = {};
        Error error = Error::None;
    };

    struct Answer {
        int id = 0;
        Error error = Error::None;
        Snapshot snapshot = {};
        std::function<void()> work = {};
    };

    struct StoreWatch {
        int id;
        Path path;
        Snapshot last;
    };

    struct Watch {
        Path path;
        ValueListener* listener;
    };

    using Turn = std::vector<Request>;

    // What a turn changes besides the store, kept aside until it has committed.
    struct TurnEffects {
        std::vector<StoreWatch> watches;
        std::vector<Answer> answers;
        std::uint64_t change; // the latest change heard of
    };

    // How a turn went: done (committed, or answered without the store), or to be tried again.
    enum class Outcome { Done, Busy, Full };

    // The store's thread.
    void run();
    Outcome apply(const Turn& turn);
    void applyOne(const Request& request, TurnEffects& effects);
    void applyRequest(const Request& request, TurnEffects& effects);
    void recheck(std::vector<StoreWatch>& watches, const Path* written, std::vector<Answer>& staged);
    void hearOthers(TurnEffects& effects);
    void keepReadable(std::vector<StoreWatch>& watches, std::vector<Answer>& staged,
                      const std::function<bool(const StoreWatch&)>& chosen);
    void answerUnavailable(const Turn& turn);
    void pollOthers();
    void breakStore(const std::string& reason);
    std::int64_t nowInMilliseconds() const;

    void deliver(Answer& answer);
    void hand(std::vector<Answer> ready);
    int newId() { return ++lastId; }

    // Set once, before the thread starts.
    std::string storeName;
    std::function<double()> clock;
    std::function<void()> wake;

    // The main thread's own.
    int lastId = 0;
    bool left = false;
    Turn gathering;
    std::unordered_map<int, ReadCompletion> reads;
    std::unordered_map<int, WriteCompletion> writes;
    std::unordered_map<int, std::function<void()>> signIns;
    std::unordered_map<int, Watch> watches;
    std::map<std::pair<std::vector<std::string>, ValueListener*>, int> watchIds;

    // The store's thread's own, once it runs.
    std::unique_ptr<Store> store;
    std::vector<StoreWatch> storeWatches;
    std::uint64_t seenMark = 0;
    std::uint64_t seenChange = 0;

    // Shared, under the lock.
    mutable std::mutex lock;
    std::condition_variable workWaiting;
    std::condition_variable turnDone;
    std::deque<Turn> turns;
    std::deque<Answer> answers;
    bool isOnline = true;
    bool applying = false;
    bool stopping = false;
    // The last try of the first turn found no room, and none has been done since.
    bool lackingRoom = false;
    std::atomic<double> clockNow = 0;
    std::atomic<int> lostWrites = 0;

    std::thread thread;
};

} // namespace backend
