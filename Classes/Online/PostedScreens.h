// The game's own screens for the online services. Each request is posted to the engine's next step and there
// finds the running main layer by name; with none there it does nothing.
#pragma once

#include "Online/OnlineScreens.h"

class PostedScreens : public OnlineScreens {
public:
    static PostedScreens& getInstance();

    void showPopup(const std::string& key, const std::string& text) override;
    void askTakeOver(int level, const std::string& day) override;
    void refreshChat(const std::string& line) override;
    void showNotices(std::vector<Notice> notices) override;
    void renameAnswered(bool registered) override;
    void giftBoxRead(std::vector<GiftData> gifts) override;
};
