// The popup box and the toast strip of one main layer, built from "KZPopup/KZPopupLayer.csb". A modal popup pauses
// the engine until it is answered, lies above every other screen while open, and on its answer carries out the
// action of its key and button. A toast shows a text for a few seconds without pausing. While a popup is open the
// layer holds a child named by its key that draws nothing, so that the screen itself tells which popup is open.
#pragma once

#include "Services/PopupRequest.h"
#include "engine/Scene.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Widget;
}

class KZTextManager;

class KZPopupLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "KZPopup/KZPopupLayer.csb";
    // Tags of the layer's actions: popups waiting for their delay that a popup or toast drops, waits of popups
    // that must be answered (never dropped), and the hiding of the layer after a toast.
    static constexpr int kWaitingPopupTag = 1;
    static constexpr int kMustAnswerTag = 2;
    static constexpr int kToastHideTag = 3;
    // A toast longer than this is not shown within 30 seconds of the last toast.
    static constexpr float kLongToastSeconds = 5.f;

    // Builds the layout; throws engine::ResourceError naming a missing file.
    static std::shared_ptr<KZPopupLayer> create();
    KZPopupLayer();
    ~KZPopupLayer() override;

    // Shows the popup at once, dropping every ordinary popup still waiting for its delay. Nothing when a popup
    // is open already.
    void showPopup(const PopupRequest& request);
    void showPopup(const std::string& key, int value, const std::string& text, float a, float b);
    void showPopupAuto(float y, const std::string& text, float seconds);
    // Takes the toast on screen away at once; an open popup stays.
    void hideToast();
    // Answers the open popup (kPopupOK, kPopupYes or kPopupNo); nothing when none is open.
    void closePopup(int button);

    // Runs the work after that many seconds of running engine time, as an action of the layer under one of the
    // tags above; it goes when the layer goes.
    void runAfter(float seconds, int tag, std::function<void()> work);

    bool isPopupOpen() const { return open.has_value(); }
    // The key of the modal popup last shown, and the text of the last toast (emptied 30 s after it has gone).
    const std::string& getPopupKey() const { return popupKey; }
    const std::string& getPendingAutoText() const { return pendingAutoText; }

    // The text a popup shows: its key's text, filled as the request's values say.
    static std::string popupText(const PopupRequest& request, const KZTextManager& texts);

    void onExit() override;

private:
    void build();
    void onClick(engine::Widget& sender);
    void showBox(bool oneButton);
    void setButtonTitles();
    void stopToast();
    void raiseAboveScreens();

    std::string popupKey;
    std::string pendingAutoText;
    std::optional<PopupRequest> open;
};
