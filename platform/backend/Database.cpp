/*
 * Forwards requests to the link, which queues them; a write it rejects is queued as a refusal too,
 * so its answer keeps its place.
 */
#include "backend/Database.h"

#include "backend/Link.h"

namespace backend {

void Database::read(const Path& path, ReadCompletion completion) {
    link.read(path, std::move(completion));
}

void Database::write(const Path& path, Value value, WriteCompletion completion) {
    if (!path.isValid() || (path.keys().empty() && !value.isNull()))
        link.refuse(path, Error::InvalidPath, std::move(completion));
    else if (!value.isNull() && !value.isServerTimestamp() && !value.isStorable())
        link.refuse(path, Error::InvalidValue, std::move(completion));
    else if (value.isNull())
        link.write(path, {}, std::move(completion));
    else
        link.write(path, {Leaf{{}, std::move(value)}}, std::move(completion));
}

void Database::remove(const Path& path, WriteCompletion completion) {
    write(path, Value(), std::move(completion));
}

void Database::addValueListener(const Path& path, ValueListener* listener) {
    link.watch(path, listener);
}

void Database::removeValueListener(const Path& path, ValueListener* listener) {
    link.unwatch(path, listener);
}

} // namespace backend
