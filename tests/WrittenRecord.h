// A record that keeps what the game state saves into it, in place of the player's record in the database.
#pragma once

#include "State/DataManager.h"

#include <map>
#include <string>

// The player's record as the game state wrote it: the last value under each "group/key".
class WrittenRecord : public RecordWriter {
public:
    void write(const std::string& group, const std::string& key, const backend::Value& value) override {
        values.insert_or_assign(group + "/" + key, value);
    }
    void writeError(const std::string&, const std::string&, const std::string&) override {}

    bool has(const std::string& path) const { return values.count(path) != 0; }
    // A saved number, a flag as 0 or 1, or -1 for nothing saved.
    double number(const std::string& path) const {
        if (!has(path))
            return -1;
        const auto& value = values.at(path);
        return value.isBool() ? (value.asBool() ? 1 : 0) : value.asDouble();
    }
    bool flag(const std::string& path) const { return has(path) && values.at(path).asBool(); }

    std::map<std::string, backend::Value> values;
};
