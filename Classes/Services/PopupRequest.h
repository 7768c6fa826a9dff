// A modal popup as it was asked for: the key of its text and the values that fill it. What is not passed is 0 or
// the empty text. A key that begins "POPUP_OK" has one button (OK); every other key has Yes and No.
#pragma once

#include <string>
#include <string_view>

struct PopupRequest {
    std::string key{};
    int value = 0;
    std::string text{};
    float a = 0.f;
    float b = 0.f;

    bool hasOneButton() const { return std::string_view(key).starts_with("POPUP_OK"); }
};

// The buttons of a popup, as closePopup numbers them.
enum PopupButton { kPopupOK = 1, kPopupYes = 2, kPopupNo = 3 };
