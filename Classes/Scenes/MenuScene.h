// The title scene: the title picture with its blinking bottle, a loading line with a tip and the network warnings,
// shown while the online services sign in and load the player's record. It only polls the game state's flags, and
// reacts in a fixed order: an update required, a server stop, the record loaded, or 15 seconds without any of them.
#pragma once
#include "engine/Scene.h"

#include <memory>
#include <string>

namespace engine {
class Text;
class Widget;
} // namespace engine

class MenuScene : public engine::Layer {
public:
    static constexpr float kTimeoutSeconds = 15.f;
    static constexpr float kFadeSeconds = 0.4f;
    static constexpr int kTipCount = 3;
    static constexpr const char* kTouchFirstSetting = "SAVE_TOUCH_FIRST";

    static engine::ScenePtr createScene();
    static std::shared_ptr<MenuScene> create();

    ~MenuScene() override;
    void update(float dt) override;

    void initData();
    void initBG();
    void initServerStopPopup();
    void setReadyOK();
    void setReadyText(engine::Text& label, const std::string& dots);
    void setStartGame();
    void setGameText();
    void setGame();
    void setBright(float dt);
    void stopGame(bool stop);
    void showServerStopPopup(bool show);
    void onClick(engine::Widget& sender);
    void onBackKey();

    bool startReady = false;
    bool timeoutShown = false;
    float waitTime = 0.f;
    int brightCount = 0;
    int tipIndex = 0;

protected:
    MenuScene() = default;
    bool init();

private:
    /// The record has loaded and the new player's name, if one was asked for, is registered.
    static bool isRecordReady();
    engine::Node& panel() const;
};
