/*
 * Matches one group's keys with the game's fields. A missing key takes the writer's path through
 * put, and a present one is converted with the field's current value as the fallback. The group
 * keeps references to the snapshot and the writer, so both must outlive it.
 */
#include "Online/RecordGroup.h"

#include <algorithm>
#include <cstdint>

// node is declared before name, so the child is looked up before the string is moved away.
RecordGroup::RecordGroup(const backend::Snapshot& record, std::string group, RecordWriter& recordWriter)
    : node(record.child(group)), name(std::move(group)), writer(recordWriter) {}

bool RecordGroup::holdsMoreThan(const std::string& key) const {
    return std::ranges::any_of(node.children(), [&](const backend::Snapshot& child) { return child.key() != key; });
}

bool RecordGroup::readInteger(const std::string& key, int& out, Range range) const {
    const backend::Value& stored = value(key);
    if (!stored.isInteger())
        return false;
    // Clamped in 64 bits before narrowing: 3,000,000,000 becomes 2147483647, and -5 under kCount
    // becomes 0.
    out = static_cast<int>(std::clamp<std::int64_t>(stored.asInteger(), range.low, range.high));
    return true;
}

void RecordGroup::integer(const std::string& key, int& field, Range range) {
    if (!has(key)) {
        put(key, field);
        return;
    }
    // The result can be ignored: on another type the field is left untouched.
    readInteger(key, field, range);
}

void RecordGroup::flag(const std::string& key, bool& field) {
    if (!has(key)) {
        put(key, field);
        return;
    }
    field = value(key).asBool(field);
}

void RecordGroup::number(const std::string& key, double& field) {
    if (!has(key)) {
        put(key, field);
        return;
    }
    field = value(key).asDouble(field);
}

void RecordGroup::time(const std::string& key, double& field) {
    number(key, field);
    // Applied to the field's own value too, when the key gave none.
    field = clampTime(field);
}

double RecordGroup::clampTime(double seconds) {
    // 9999-12-31 23:59:59 UTC.
    constexpr double kLatestTime = 253'402'300'799.0;
    return std::clamp(seconds, 0.0, kLatestTime);
}

void RecordGroup::put(const std::string& key, const backend::Value& stored) const {
    writer.write(name, key, stored);
}
