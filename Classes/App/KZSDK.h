// The game's calls into the device it runs on: the edition flag and the share sheet.
// Each call looks its host method up by name; a device without one gives the default (not that edition, no share).
#pragma once

#include <string>

class KZSDK {
public:
    /// True on the edition made for the firm Zelvo; its share button shows that firm's picture.
    static bool isZelvo();
    /// Opens the device's share sheet for the text; it answers later through the share callbacks.
    static void shareGame(const std::string& text);
};
