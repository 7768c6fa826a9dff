// The game's own screens for the ads bridge and the package grant. Each request but the pause is posted to the
// engine's next step, in the order asked, and reaches the main scene that was running when it was asked; when that
// scene has gone, or the screen it names is not there, the request does nothing.
#pragma once

#include "Online/ShopScreens.h"

class PostedShopScreens : public ShopScreens {
public:
    static PostedShopScreens& getInstance();

    void refreshTopLabel(int part) override;
    void checkBottomAlram(int tab) override;
    void setAutoMerge(bool on) override;
    void setBuyRemoveVideo() override;
    void openThirdBottle() override;
    void showGradeAutoOwned(int grade) override;
    void resetPackage() override;
    void resetPosition() override;
    void showPopup(const PopupRequest& request) override;
    void pauseForVideo(bool on) override;
};
