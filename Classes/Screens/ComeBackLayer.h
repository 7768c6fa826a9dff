// Offline earnings: half the income for every second the game was away, counted from the last saved gold and capped
// at three hours. Short absences are paid silently; from three minutes on a panel tells the time and the amount, with
// a button that pays the full income once more after a reward video. After a return from the background it first
// waits for the server clock. A time away is kept until it is paid, and paid once, whatever moves the saved gold's
// time meanwhile (income saves, purchases, another trip to the background).
#pragma once

#include "State/Codes.h"
#include "engine/Scene.h"

#include <memory>

namespace engine {
class Widget;
}

class ComeBackLayer : public engine::Layer {
public:
    static constexpr const char* kName = "ComeBackLayer";
    static constexpr const char* kLayout = "1.Layer/Comeback/Comeback.csb";
    // Shorter absences are paid without the panel.
    static constexpr int kPanelSeconds = 180;
    // The time that is paid, at most.
    static constexpr int kCapSeconds = 10800;
    static constexpr double kIncomeShare = 0.5;
    // After this long without the clock the waiting panel says so.
    static constexpr float kLongWaitSeconds = 15.f;

    static std::shared_ptr<ComeBackLayer> create();
    ~ComeBackLayer() override;

    void show(bool open);
    void setGold();
    void showNet(bool open);
    /// Keeps the saved gold's time as the game goes away, before anything on the return (a reward video's gold, a
    /// popup's answer) can move it. A time away already held is kept.
    void holdTimeAway();
    void update(float dt) override;
    void onClick(engine::Widget& sender);

    bool waitingNet = false;
    float waitTime = 0.f;

protected:
    ComeBackLayer() = default;
    bool init();

private:
    void initData();
    void initBG();
    void close();
    engine::Node& root() const;
    engine::Node& earningsPanel() const;
    engine::Node& netPanel() const;
    void forgetTimeAway();

    // The saved gold's time when the game went away, held from the return (or from the panel's opening) until it is
    // paid; kUnsetTime when nothing waits. The seconds spent waiting for the clock meanwhile are paid by the income
    // ticks already.
    double awaySince = kUnsetTime;
    double waitedSeconds = 0.0;
};
