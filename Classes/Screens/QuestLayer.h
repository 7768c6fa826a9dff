// The quest screen: six daily quests that start again every day and twenty-five missions in growing steps. It owns
// their targets and rewards, tells whether a step can be claimed (also for the bottom bar's badge, before the
// screen is built), pays a claimed step once, and counts the two quests that finish when the others are done.
#pragma once

#include "Screens/ScreenKit.h"
#include "engine/Scene.h"

#include <array>
#include <memory>

namespace engine {
class Text;
class Widget;
} // namespace engine

// The quests' fixed targets and rewards. A reward code of at most kForceRewardLimit is that much force; a larger
// one is (code mod kJewelRewardBase) jewels.
namespace quest_tables {
inline constexpr int kForceRewardLimit = 10000;
inline constexpr int kJewelRewardBase = 10000;

inline constexpr std::array<int, 6> today_max{100, 100, 1, 3, 3600, 1};
inline constexpr std::array<int, 6> today_reward{10010, 10, 10010, 10, 10010, 10030};
inline constexpr std::array<int, 25> main_max{1,  1, 3, 1,  30, 5000, 3000, 200, 5,  10, 1,    10, 10,
                                              10, 1, 5, 10, 10, 10,   10,   10,  10, 1,  3600, 1};
inline constexpr std::array<int, 25> main_repeat{30, 1, 5, 1, 5, 5, 5, 5, 5, 5, 4, 5, 5,
                                                 5,  3, 5, 5, 5, 5, 5, 5, 5, 5, 5, 1};
inline constexpr std::array<int, 25> main_reward{10010, 10010, 10010, 10010, 30,    10050, 10030, 10030, 10010,
                                                 10010, 10,    10010, 10010, 10010, 10,    10,    30,    30,
                                                 30,    50,    10050, 10050, 50,    10100, 11000};
inline constexpr std::array<int, 5> ai_max{10, 30, 60, 100, 140};
inline constexpr std::array<double, 5> gold_max{1e6, 1e12, 1e18, 1e24, 1e30};
inline constexpr std::array<int, 5> play_time{108000, 324000, 648000, 1296000, 2592000};
} // namespace quest_tables

class QuestLayer : public engine::Layer {
public:
    static constexpr const char* kName = "QuestLayer";
    enum Tab { kDaily = 0, kMissions = 1 };

    static std::shared_ptr<QuestLayer> create();

    void show(bool open);

    // Whether daily quest (type 0) or mission (type 1) `index` has a step that can be claimed now.
    static bool checkQuestReward(int type, int index);
    // The reward code of the step that would be claimed next.
    static int getQuestRewardNum(int type, int index);
    // What a quest's progress is measured by: its counter, or the play time or gold earned it stands for.
    static double questMeasure(int type, int index);
    // The target of a mission's step `step` (from 0), or of its last step once all are claimed.
    static double missionTarget(int mission, int step);
    static bool missionFinished(int mission);

    bool uiBuilt = false;
    int mainTab = kDaily;

private:
    void initData();
    void initBG();
    void setMain(int tab);
    void setText(int type, int index, bool scroll);
    void setMissionLines(int mission, engine::Text& title, engine::Text& target, engine::Node& repeat) const;
    void scrollToRow(int type, const engine::Node& row);
    void setPostionList();
    void setReward(int type, int index, engine::Widget& button);
    void flyRewardIcons(engine::Widget& button, bool force);
    void refreshForceGem();
    void updateTime(float dt);
    void onClick(engine::Widget& sender);

    engine::Node& root() const;
    engine::Node& listRow(int type, int index) const;

    screens::RowMaker dailyRows{"0.Node/ListQuest/ListQuest_0.csb"};
    screens::RowMaker missionRows{"0.Node/ListQuest/ListQuest_1.csb"};
};
