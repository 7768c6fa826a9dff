// The three timed skills and the skill screen. A used skill is active for a minute, then waits its recharge time
// before it can be used again; only the time of use is saved, and the state is derived from it at every start, so
// a skill runs, waits and becomes ready across restarts. The screen sells skill levels and the grades' gold-plus.
#pragma once

#include "Screens/ScreenKit.h"
#include "State/Limits.h"
#include "engine/Scene.h"

#include <array>
#include <memory>

namespace engine {
class Button;
class Node;
class Text;
class Widget;
} // namespace engine

class SkillLayer : public engine::Layer {
public:
    static constexpr const char* kName = "SkillLayer";
    enum State { kWaiting = -1, kReady = 0, kActive = 1 };
    enum Tab { kLevels = 0, kGoldPlus = 1 };

    static constexpr int kActiveSeconds = 60;
    static constexpr int kResetLockSeconds = 30;

    static std::shared_ptr<SkillLayer> create();

    void initData();
    void show(bool open);
    // Uses skill k if it is ready.
    void setUse(int k);
    // The first package's lasting state: every skill active, no timers, no reset button.
    void setBuyRemoveVideo();
    void addGradeGoldPlusList();
    void refreshGem();
    static int getWaitTime(int k);

    int mainTab = kLevels;
    std::array<int, kSkillCount> skillState{};

private:
    void initBG();
    void startSkills();
    void setState(int k, int state);
    void setMain(int tab);
    void setBuy(int tab, int index);
    void setSkill(int k);
    void setGradeGoldPlus(int grade, bool quiet);
    void setSkillMergeBright(bool on);
    void setBottleBright(bool on);
    void refreshAlram();
    void checkSkills(float dt);
    void refreshResetButton(bool skillWaiting);
    void resetByVideo(engine::Widget& button);
    void onClick(engine::Widget& sender);

    engine::Node& root() const;
    // Finds the skill buttons on the main scene once the layer stands under it.
    void holdSkillButtons();
    // The skill buttons on the main scene, or null while the layer stands elsewhere.
    engine::Node* skillButtons() const;
    // Writes a skill button's timer when what it shows has changed.
    void showTimer(int k, int state, int seconds);

    // The main scene's skill buttons and what the per-frame check writes on them, held from the build.
    struct SkillButtons {
        engine::NodePtr holder;
        std::array<std::shared_ptr<engine::Button>, kSkillCount> skills;
        std::array<std::shared_ptr<engine::Text>, kSkillCount> timers;
        std::shared_ptr<engine::Button> reset;
        std::shared_ptr<engine::Text> resetLabel;
    };
    SkillButtons held;
    // What each timer shows, as the state and seconds it was written for.
    static constexpr int kNoTimerShown = -2;
    struct TimerShown {
        int state = kNoTimerShown;
        int seconds = 0;
    };
    std::array<TimerShown, kSkillCount> shownTimers{};
    // The reset button's label shows its text rather than the lock's countdown.
    bool resetLabelShowsText = false;

    screens::RowMaker skillRows{"0.Node/ListSkill/ListSkill_0.csb"};
    screens::RowMaker goldPlusRows{"0.Node/ListSkill/ListSkill_1.csb"};
};
