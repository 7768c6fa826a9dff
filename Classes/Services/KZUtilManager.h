// The small services that many screens share: pausing the engine for modal popups, the base time (seconds by the
// server's clock) in which every timed feature is measured, the links that leave the game, sharing, ending the
// game, and raising popups and toasts on the running main layer. A caller that finds no main layer gets nothing
// shown and no crash. Popups whose answer ends play or unlocks the screen are never dropped: they wait their turn,
// also across a change of scene; every other popup is dropped by a popup or toast that comes first.
#pragma once

#include "Services/PopupRequest.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Node;
}

class KZPopupLayer;

class KZUtilManager {
public:
    // What every caller waits before a popup shows.
    static constexpr float kPopupDelay = 0.2f;
    // The name of the running scene's layer that popups and toasts are shown on, and the popup layer's own.
    static constexpr const char* kMainLayerName = "MAIN_LAYER";
    static constexpr const char* kPopupLayerName = "Popup_Layer";
    static constexpr int kPopupLayerZOrder = 1002;
    // A toast asked at this y sits kToastBannerGap above the ad banner.
    static constexpr float kToastAboveBanner = -1.f;
    static constexpr float kToastBannerGap = 300.f;

    static KZUtilManager& getInstance();

    KZUtilManager();
    KZUtilManager(const KZUtilManager&) = delete;
    KZUtilManager& operator=(const KZUtilManager&) = delete;

    // --- pause: frame updates, timers, actions and posted work stop; drawing and taps go on.
    void setPause(bool on);
    bool isPaused() const { return paused; }

    // --- the base time
    double getBaseTime() const;
    // Whole seconds since the base time t, and until it (negative once it has passed); both truncate toward 0 and
    // stop at the ends of the int range.
    int delayBaseTime(double t) const;
    int remainBaseTime(double t) const;

    // --- links, sharing and the end
    void goRating();
    // Opens the other game's page while its mission reward is not yet taken (step 0); counts the mission always.
    void goDownload(int step);
    void sendEmail();
    // The support mail with the player's id, the version and the device in its subject, each value encoded.
    static std::string supportMailLink(std::string_view uid, std::string_view version, std::string_view model,
                                       std::string_view systemVersion);
    void openUrl(const std::string& link);
    void shareGame();
    // The host's share results; safe from any thread, they hand their work to the engine.
    void shareGameOK();
    void shareGameFail();
    void endApplication();

    // --- popups: shown after `delay` seconds of running engine time
    void showPopup(const std::string& key, float delay);
    void showPopup(const std::string& key, int value, float delay);
    void showPopup(const std::string& key, const std::string& text, float delay);
    void showPopup(const std::string& key, const std::string& text, int value, float delay);
    void showPopup(const std::string& key, const std::string& text, float a, float b, float delay);
    void showPopup(PopupRequest request, float delay);
    // A short self-closing message of a text already looked up; y is kToastAboveBanner or a height.
    void showPopupAuto(const std::string& text, float seconds, float y);
    // Takes the main layer's toast away at once, as when the rebirth's curtain begins to fall over it.
    void hideToast();
    // Answers the open popup as its button 1 (OK), 2 (Yes) or 3 (No) would; nothing when none is open.
    void closePopup(int button);
    // What the back key does to an open popup, for the scenes' back-key handlers: OK on a one-button popup, No on
    // the others. False when no popup is open, so that the key may do something else.
    bool closePopupByBackKey();

    // Whether a popup's answer must be given for play to go on or end (other device, network, version, take-over,
    // block, gift, purchase): such a popup is never dropped.
    static bool mustBeAnswered(std::string_view key);

    // The running scene's main layer, or null (between scenes, or in a scene without one).
    static std::shared_ptr<engine::Node> findMainLayer();
    // The main layer's popup layer, made on first use; null when there is no main layer.
    std::shared_ptr<KZPopupLayer> findPopupLayer();

    // --- for the popup layer
    // A popup has been answered: a waiting one that must be answered comes next.
    void popupClosed();
    // The popup layer leaves its scene with `open` showing (null for none): what waits moves to the next scene.
    void popupLayerLeft(const PopupRequest* open);

private:
    struct Waiting {
        std::uint64_t id;
        PopupRequest request{};
        bool due = false;
        std::weak_ptr<KZPopupLayer> armedOn{};
    };

    // Starts the wait of a popup that must be answered on the current popup layer.
    void arm(Waiting& waiting, float delay);
    // Arms on the current popup layer (made if need be) every waiting popup that is not armed on it.
    void rearmWaiting();
    // Shows the first waiting popup whose wait is over, unless a popup is open.
    void showDueWaiting();

    bool paused = false;
    std::uint64_t nextWaitingId = 1;
    std::deque<Waiting> waiting;
};
