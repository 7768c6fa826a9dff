// What the ads bridge and the package grant ask of the screens once they have changed the game state: refreshed
// counters and alarms, the main scene's auto merge, the skill, research and shop screens redrawn, popups, and the
// pause that holds the game while a reward video runs. The game's own implementation hands every request but the
// pause to the engine's next step, where it finds the main scene that was running when it was asked.
#pragma once

#include "Services/PopupRequest.h"

class ShopScreens {
public:
    virtual ~ShopScreens() = default;

    /// The top bar's figures (3 is the jewels).
    virtual void refreshTopLabel(int part) = 0;
    /// The alarm dot of a bottom tab.
    virtual void checkBottomAlram(int tab) = 0;
    /// Starts or ends the board's auto merge.
    virtual void setAutoMerge(bool on) = 0;
    /// The skills no longer need a video or a cool-down.
    virtual void setBuyRemoveVideo() = 0;
    /// The third bottle opens without charge.
    virtual void openThirdBottle() = 0;
    /// The research row of a grade's automatic merge is drawn as owned.
    virtual void showGradeAutoOwned(int grade) = 0;
    /// The shop's package list, and its jewel list, laid out again.
    virtual void resetPackage() = 0;
    virtual void resetPosition() = 0;
    /// A popup, after the usual short delay.
    virtual void showPopup(const PopupRequest& request) = 0;
    /// Holds or frees the whole game and its sounds, at once.
    virtual void pauseForVideo(bool on) = 0;
};
