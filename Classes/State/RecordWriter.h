// Where the game state sends what it saves: one value of the player's record at a time, and the error records
// of a currency that went below zero. The online services provide it; without one, nothing is saved.
#pragma once

#include "backend/Value.h"

#include <string>

class RecordWriter {
public:
    virtual ~RecordWriter() = default;

    /// Writes Data/<uid>/B/<group>/<key>. A server timestamp value asks the store to put down its own time.
    virtual void write(const std::string& group, const std::string& key, const backend::Value& value) = 0;

    /// Writes Error/<currency>/<key> = text, outside the player's record.
    virtual void writeError(const std::string& currency, const std::string& key, const std::string& text) = 0;
};
