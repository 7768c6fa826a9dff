// What the online services ask of the screens: popups, the chat's new lines, the notices and the answers to a
// rename. The services never touch a screen themselves; the game's own implementation hands each request to the
// engine's next step, so it waits while a modal popup pauses the engine.
#pragma once

#include "State/GiftData.h"
#include "State/Notice.h"

#include <string>
#include <vector>

class OnlineScreens {
public:
    virtual ~OnlineScreens() = default;

    /// A popup by key, with the text it is formatted with (empty for none).
    virtual void showPopup(const std::string& key, const std::string& text) = 0;

    /// Asks whether to take over the record of an earlier install, at that level and last played on that day;
    /// the answer goes to KZFirebaseManager::saveOverwirte.
    virtual void askTakeOver(int level, const std::string& day) = 0;

    /// The last line of the joined chat room.
    virtual void refreshChat(const std::string& line) = 0;

    /// The operators' notices, read again while the game runs: they replace DataManager::commentList.
    virtual void showNotices(std::vector<Notice> notices) = 0;

    /// The answer to a rename: the name was registered, or it is taken or cannot be used.
    virtual void renameAnswered(bool registered) = 0;

    /// The gift box as just read: it replaces DataManager::giftList, then the gift alarm and a gift box the
    /// player asked for are brought up to date. Screens that show no gift box need not hear of it.
    virtual void giftBoxRead(std::vector<GiftData> gifts) { static_cast<void>(gifts); }
};
