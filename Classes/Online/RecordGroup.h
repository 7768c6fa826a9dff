// One group of the saved record as the loader reads it: each key into its field, in the field's type and range.
// A key that is missing is written from the field, so that the record becomes whole; a key of another type leaves
// the field as it was and is not overwritten; a number out of range is clamped into it.
#pragma once

#include "State/RecordWriter.h"
#include "backend/Snapshot.h"

#include <limits>
#include <string>

/// The values that a field may take, both ends included.
struct RecordRange {
    int low = std::numeric_limits<int>::min();
    int high = std::numeric_limits<int>::max();
};

class RecordGroup {
public:
    using Range = RecordRange;
    static constexpr Range kAnyNumber{};
    static constexpr Range kCount{0, std::numeric_limits<int>::max()};

    /// The group under the record; the writer takes what is written back.
    RecordGroup(const backend::Snapshot& record, std::string group, RecordWriter& writer);

    bool exists() const { return node.exists(); }
    bool has(const std::string& key) const { return node.hasChild(key); }
    /// Whether the group holds anything but the one key.
    bool holdsMoreThan(const std::string& key) const;
    const backend::Value& value(const std::string& key) const { return node.child(key).value(); }

    /// An integer, clamped into the range.
    void integer(const std::string& key, int& field, Range range = kAnyNumber);
    void flag(const std::string& key, bool& field);
    /// A ledger's amount: a double, or a whole number, which the store gives as an integer.
    void number(const std::string& key, double& field);
    /// A base time in seconds, read as a number is and held within the instants of the calendar, so that a time far
    /// out is only a long way off.
    void time(const std::string& key, double& field);
    /// The instants a base time may be: from 1970 to the end of the year 9999, which no clock reaches.
    static double clampTime(double seconds);
    /// Only an integer in the range: nothing is written back for it, however it stands.
    bool readInteger(const std::string& key, int& out, Range range = kAnyNumber) const;

    void put(const std::string& key, const backend::Value& value) const;

private:
    const backend::Snapshot& node;
    std::string name;
    RecordWriter& writer;
};
