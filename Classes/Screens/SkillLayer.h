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
class Node;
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
    // The skill buttons on the main scene, or null while the layer stands elsewhere.
    engine::Node* skillButtons() const;

    screens::RowMaker skillRows{"0.Node/ListSkill/ListSkill_0.csb"};
    screens::RowMaker goldPlusRows{"0.Node/ListSkill/ListSkill_1.csb"};
};
