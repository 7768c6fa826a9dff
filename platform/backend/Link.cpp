#include "backend/Link.h"

#include "backend/Database.h"
#include "backend/Json.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace backend {
namespace {

using namespace std::chrono_literals;

// How often the store looks for changes that other games have committed: well within the promised 100 ms.
constexpr auto kPollInterval = 20ms;
// The pause before a turn that met a busy database is tried again.
constexpr auto kBusyRetryDelay = 10ms;
// The pause before a turn that found no room is tried again: room comes back when somebody frees it, not soon.
constexpr auto kFullRetryDelay = 250ms;
constexpr auto kLeavingWait = 3s;

// A postgresql:// address may hold a password, so messages name the kind of store only.
std::string nameForMessages(const std::string& location) {
    return location.starts_with("postgres") ? std::string("the PostgreSQL database") : location;
}

// Every line goes out under the programs' own name, as the rest of what they say does.
void report(const std::string& line) {
    std::fprintf(stderr, "gloptrix: %s\n", line.c_str());
}

bool overlaps(const Path& left, const Path& right) {
    return left.contains(right) || right.contains(left);
}

} // namespace

Link::Link(const Options& options)
    : storeName(nameForMessages(options.location)), clock(options.clock), wake(options.wake) {
    if (clock)
        clockNow = clock();
    try {
        const auto seed = stamped(seedLeaves(options.seed), storeTime(clock));
        store = openStore(options.location, OpenMode::CreateIfMissing, seed,
                          Caller{options.deviceSecret, options.accountSecret});
        seenMark = store->changeMark();
        seenChange = store->lastChange();
    } catch (const StoreError& error) {
        report(error.what());
    } catch (const std::runtime_error& error) {
        report(fmt::format("{}: the seed for a new database is unusable: {}", storeName, error.what()));
    }
    thread = std::thread([this] { run(); });
}

Link::~Link() {
    leave();
}

int Link::leave() {
    if (left)
        return 0;
    left = true;
    endTurn();
    {
        std::unique_lock guard(lock);
        if (isOnline)
            turnDone.wait_for(guard, kLeavingWait, [this] { return turns.empty() && !applying; });
        stopping = true;
    }
    workWaiting.notify_all();
    thread.join();
    int unsaved = lostWrites;
    for (const auto& turn : turns)
        for (const auto& request : turn)
            unsaved += request.kind == Request::Kind::Write;
    if (unsaved > 0)
        report(fmt::format("{}: {} change{} could not be saved", storeName, unsaved, unsaved == 1 ? "" : "s"));
    return unsaved;
}

void Link::read(const Path& path, ReadCompletion completion) {
    const int id = newId();
    reads.emplace(id, std::move(completion));
    if (path.isValid())
        gathering.push_back({Request::Kind::Read, id, path});
    else
        gathering.push_back({Request::Kind::Refuse, id, path, {}, Error::InvalidPath});
}

void Link::write(const Path& path, std::vector<Leaf> leaves, WriteCompletion completion) {
    const int id = newId();
    if (completion)
        writes.emplace(id, std::move(completion));
    gathering.push_back({Request::Kind::Write, id, path, std::move(leaves)});
}

void Link::refuse(const Path& path, Error error, WriteCompletion completion) {
    const int id = newId();
    if (completion)
        writes.emplace(id, std::move(completion));
    gathering.push_back({Request::Kind::Refuse, id, path, {}, error});
}

void Link::watch(const Path& path, ValueListener* listener) {
    const auto [found, added] = watchIds.try_emplace({path.keys(), listener}, 0);
    if (!added)
        return;
    const int id = newId();
    found->second = id;
    watches.emplace(id, Watch{path, listener});
    if (path.isValid())
        gathering.push_back({Request::Kind::Watch, id, path});
    else
        gathering.push_back({Request::Kind::Refuse, id, path, {}, Error::InvalidPath});
}

void Link::unwatch(const Path& path, ValueListener* listener) {
    const auto found = watchIds.find({path.keys(), listener});
    if (found == watchIds.end())
        return;
    const int id = found->second;
    watchIds.erase(found);
    watches.erase(id);
    gathering.push_back({Request::Kind::Unwatch, id, path});
}

void Link::signIn(std::function<void()> done) {
    const int id = newId();
    signIns.emplace(id, std::move(done));
    gathering.push_back({Request::Kind::SignIn, id, Path()});
}

void Link::post(std::function<void()> work) {
    {
        std::lock_guard guard(lock);
        answers.push_back({0, Error::None, {}, std::move(work)});
    }
    if (wake)
        wake();
}

bool Link::pump() {
    std::deque<Answer> ready;
    {
        std::lock_guard guard(lock);
        ready.swap(answers);
    }
    for (auto& answer : ready)
        deliver(answer);
    return !ready.empty();
}

void Link::deliver(Answer& answer) {
    if (answer.work) {
        answer.work();
        return;
    }
    if (const auto read = reads.find(answer.id); read != reads.end()) {
        const auto completion = std::move(read->second);
        reads.erase(read);
        if (completion)
            completion(answer.error, answer.snapshot);
    } else if (const auto write = writes.find(answer.id); write != writes.end()) {
        const auto completion = std::move(write->second);
        writes.erase(write);
        completion(answer.error);
    } else if (const auto signIn = signIns.find(answer.id); signIn != signIns.end()) {
        const auto done = std::move(signIn->second);
        signIns.erase(signIn);
        done();
    } else if (const auto watch = watches.find(answer.id); watch != watches.end()) {
        ValueListener* listener = watch->second.listener;
        if (answer.error == Error::None) {
            listener->OnValueChanged(answer.snapshot);
            return;
        }
        watchIds.erase({watch->second.path.keys(), listener});
        watches.erase(watch);
        listener->OnCancelled(answer.error);
    }
    // Anything else was for a listener that has been removed since.
}

void Link::endTurn() {
    if (clock)
        clockNow = clock();
    if (gathering.empty())
        return;
    {
        std::lock_guard guard(lock);
        turns.push_back(std::move(gathering));
    }
    gathering.clear();
    workWaiting.notify_all();
}

void Link::settle() {
    do {
        endTurn();
        std::unique_lock guard(lock);
        if (isOnline)
            turnDone.wait(guard, [this] { return (turns.empty() && !applying) || lackingRoom; });
    } while (pump() || !gathering.empty());
}

void Link::catchUp() {
    gathering.push_back({Request::Kind::CatchUp, 0, Path()});
    settle();
}

void Link::setOnline(bool online) {
    {
        std::lock_guard guard(lock);
        isOnline = online;
    }
    workWaiting.notify_all();
}

bool Link::online() const {
    std::lock_guard guard(lock);
    return isOnline;
}

void Link::hand(std::vector<Answer> ready) {
    if (ready.empty())
        return;
    {
        std::lock_guard guard(lock);
        for (auto& answer : ready)
            answers.push_back(std::move(answer));
    }
    if (wake)
        wake();
}

std::int64_t Link::nowInMilliseconds() const {
    // The main thread's clock is read by the main thread only, at the end of each turn.
    return clock ? storeTime([this] { return clockNow.load(); }) : storeTime({});
}

void Link::run() {
    std::unique_lock guard(lock);
    while (!stopping) {
        workWaiting.wait_for(guard, kPollInterval, [this] { return stopping || (isOnline && !turns.empty()); });
        if (stopping || !isOnline)
            continue;
        if (turns.empty()) {
            guard.unlock();
            pollOthers();
            guard.lock();
            continue;
        }
        // The main thread only adds at the back, which leaves this reference standing.
        const Turn& turn = turns.front();
        applying = true;
        guard.unlock();
        const Outcome outcome = apply(turn);
        guard.lock();
        applying = false;
        // Written by the store's thread alone, which may therefore read it without the lock.
        lackingRoom = outcome == Outcome::Full || (lackingRoom && outcome == Outcome::Busy);
        if (outcome == Outcome::Done)
            turns.pop_front();
        else
            workWaiting.wait_for(guard, outcome == Outcome::Busy ? kBusyRetryDelay : kFullRetryDelay,
                                 [this] { return stopping; });
        turnDone.notify_all();
    }
}

// Unless done, nothing of the turn took effect, and it is tried again.
Link::Outcome Link::apply(const Turn& turn) {
    if (!store) {
        answerUnavailable(turn);
        return Outcome::Done;
    }
    const bool writing = std::ranges::any_of(turn, [](const Request& r) { return r.kind == Request::Kind::Write; });
    TurnEffects effects{storeWatches, {}, seenChange};
    try {
        store->begin(writing);
        // Others' changes come first: this turn sees them, and its own come after them.
        hearOthers(effects);
        for (const auto& request : turn)
            applyOne(request, effects);
        store->commit();
    } catch (const StoreError& error) {
        store->rollback();
        switch (error.kind()) {
        case StoreError::Kind::Busy:
            return Outcome::Busy;
        case StoreError::Kind::Full:
            // Said once for each spell without room; the turns wait in order, as while offline.
            if (!lackingRoom)
                report(error.what());
            return Outcome::Full;
        case StoreError::Kind::Broken:
        case StoreError::Kind::Refused:
            break;
        }
        breakStore(error.what());
        answerUnavailable(turn);
        return Outcome::Done;
    }
    storeWatches = std::move(effects.watches);
    seenChange = effects.change;
    hand(std::move(effects.answers));
    return Outcome::Done;
}

void Link::applyOne(const Request& request, TurnEffects& effects) {
    try {
        applyRequest(request, effects);
    } catch (const StoreError& error) {
        if (error.kind() != StoreError::Kind::Refused)
            throw;
        // Refused by the database's rules: only this request fails, and the rest of the turn goes on.
        effects.answers.push_back({request.id, Error::Refused, Snapshot(request.path.key())});
    }
}

void Link::applyRequest(const Request& request, TurnEffects& effects) {
    auto& staged = effects.answers;
    switch (request.kind) {
    case Request::Kind::Read:
        staged.push_back({request.id, Error::None, store->read(request.path)});
        break;
    case Request::Kind::Write:
        store->replace(request.path,
                       store->keepsItsOwnTime() ? request.leaves : stamped(request.leaves, nowInMilliseconds()));
        effects.change = store->lastChange();
        staged.push_back({request.id});
        recheck(effects.watches, &request.path, staged);
        break;
    case Request::Kind::Watch: {
        Snapshot current = store->read(request.path);
        store->follow(request.path);
        staged.push_back({request.id, Error::None, current});
        effects.watches.push_back({request.id, request.path, std::move(current)});
        break;
    }
    case Request::Kind::Unwatch:
        // A watch that was refused or never reached the store follows nothing.
        if (std::erase_if(effects.watches, [&](const StoreWatch& watch) { return watch.id == request.id; }) > 0)
            store->unfollow(request.path);
        break;
    case Request::Kind::Refuse:
        staged.push_back({request.id, request.error, Snapshot(request.path.key())});
        break;
    case Request::Kind::SignIn:
        staged.push_back({request.id});
        break;
    case Request::Kind::CatchUp:
        hearOthers(effects);
        break;
    }
}

// Reports each watched node that has changed since its last report; with a written path, only those it touches.
void Link::recheck(std::vector<StoreWatch>& watchesNow, const Path* written, std::vector<Answer>& staged) {
    keepReadable(watchesNow, staged,
                 [&](const StoreWatch& watch) { return !written || overlaps(watch.path, *written); });
}

// Reads the chosen watched nodes again and reports each that has changed. Where the database's rules no longer let
// a node be read, its listener is cancelled.
void Link::keepReadable(std::vector<StoreWatch>& watchesNow, std::vector<Answer>& staged,
                        const std::function<bool(const StoreWatch&)>& chosen) {
    for (std::size_t index = 0; index < watchesNow.size();) {
        auto& watch = watchesNow[index];
        if (!chosen(watch)) {
            ++index;
            continue;
        }
        Snapshot current;
        try {
            current = store->read(watch.path);
        } catch (const StoreError& error) {
            if (error.kind() != StoreError::Kind::Refused)
                throw;
            staged.push_back({watch.id, Error::Refused});
            store->unfollow(watch.path);
            watchesNow.erase(watchesNow.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        if (current != watch.last) {
            staged.push_back({watch.id, Error::None, current});
            watch.last = std::move(current);
        }
        ++index;
    }
}

// Reports what each change that others made since the last one heard of did to the watched nodes, so that a listener
// hears every value, not only the latest. Where the log no longer reaches back so far, the nodes are read whole.
void Link::hearOthers(TurnEffects& effects) {
    if (const auto cues = store->cued()) {
        // The store says which watched nodes others may have changed: those are read again.
        keepReadable(effects.watches, effects.answers,
                     [&](const StoreWatch& watch) { return std::ranges::find(*cues, watch.path) != cues->end(); });
        return;
    }
    if (effects.watches.empty()) {
        effects.change = store->lastChange();
        return;
    }
    const auto changes = store->changesAfter(effects.change);
    if (!changes) {
        recheck(effects.watches, nullptr, effects.answers);
        effects.change = store->lastChange();
        return;
    }
    for (const auto& change : *changes) {
        for (auto& watch : effects.watches) {
            if (!overlaps(watch.path, change.path))
                continue;
            Snapshot after = changed(watch.last, watch.path, change);
            if (after == watch.last)
                continue;
            effects.answers.push_back({watch.id, Error::None, after});
            watch.last = std::move(after);
        }
        effects.change = change.number;
    }
}

void Link::answerUnavailable(const Turn& turn) {
    std::vector<Answer> ready;
    for (const auto& request : turn) {
        switch (request.kind) {
        case Request::Kind::Write:
            ++lostWrites;
            [[fallthrough]];
        case Request::Kind::Read:
        case Request::Kind::Watch:
            ready.push_back({request.id, Error::Unavailable, Snapshot(request.path.key())});
            break;
        case Request::Kind::Refuse:
            ready.push_back({request.id, request.error, Snapshot(request.path.key())});
            break;
        case Request::Kind::SignIn:
            ready.push_back({request.id});
            break;
        case Request::Kind::Unwatch:
        case Request::Kind::CatchUp:
            break;
        }
    }
    hand(std::move(ready));
}

void Link::pollOthers() {
    if (!store || storeWatches.empty())
        return;
    TurnEffects effects{storeWatches, {}, seenChange};
    try {
        const auto mark = store->changeMark();
        if (mark == seenMark)
            return;
        store->begin(false);
        hearOthers(effects);
        store->commit();
        seenMark = mark;
    } catch (const StoreError& error) {
        store->rollback();
        if (error.kind() == StoreError::Kind::Broken)
            breakStore(error.what());
        return;
    }
    storeWatches = std::move(effects.watches);
    seenChange = effects.change;
    hand(std::move(effects.answers));
}

// Said once; from now on every request ends with Error::Unavailable, and the listeners are cancelled.
void Link::breakStore(const std::string& reason) {
    report(reason);
    store.reset();
    std::vector<Answer> cancelled;
    for (const auto& watch : storeWatches)
        cancelled.push_back({watch.id, Error::Unavailable});
    storeWatches.clear();
    hand(std::move(cancelled));
}

} // namespace backend
