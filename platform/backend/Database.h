// The realtime tree: one-shot reads, writes, removals and value listeners.
// Requests take effect in the order made and never block. Every answer, a refusal included, comes later, on the main
// thread, from App::pump; the requests of one turn of the loop commit together.
#pragma once

#include "backend/Error.h"
#include "backend/Path.h"
#include "backend/Snapshot.h"
#include "backend/Value.h"

#include <functional>

namespace backend {

class Link;

class ValueListener {
public:
    virtual ~ValueListener() = default;

    // First the node's current value, which may not exist, then each change.
    virtual void OnValueChanged(const Snapshot& snapshot) = 0;

    // The node cannot be watched; the listener has been removed from it.
    virtual void OnCancelled(Error error) = 0;
};

class Database {
public:
    using ReadCompletion = std::function<void(Error error, const Snapshot& snapshot)>;
    using WriteCompletion = std::function<void(Error error)>;

    explicit Database(Link& storeLink) : link(storeLink) {}

    void read(const Path& path, ReadCompletion completion);

    // Replaces whatever is at or below the path. Writing null removes. The root holds only children, so a value
    // written there is refused.
    void write(const Path& path, Value value, WriteCompletion completion = {});
    void remove(const Path& path, WriteCompletion completion = {});

    // One listener may watch many nodes; adding it to the same node twice changes nothing.
    void addValueListener(const Path& path, ValueListener* listener);

    // The listener hears nothing more of that node, not even reports that were already on their way.
    void removeValueListener(const Path& path, ValueListener* listener);

private:
    Link& link;
};

} // namespace backend
