// The progression screens played by taps in the real game, from small saved records: what each purchase charges
// and saves, that a skill runs and waits across restarts, that a claim pays once,.
#include "../scenes/DriveFixture.h"

#include "State/Artifacts.h"
#include "State/DataManager.h"

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace {

using Answers = std::vector<std::string>;

std::string sets(const std::string& path, const std::string& json) {
    return fmt::format("set Data/$uid/B/{} {}", path, json);
}

// The JSON of an "ok JSON" answer.
rapidjson::Document json(const std::string& answer) {
    rapidjson::Document document;
    document.Parse(answer.size() > 3 ? answer.substr(3).c_str() : "null");
    return document;
}

double number(const std::string& answer) {
    const auto document = json(answer);
    return document.IsNumber() ? document.GetDouble() : -1.0;
}

class ProgressionDrive : public DriveFixture {
protected:
    // A player who has passed the title once, with these parts of the record set before the next launch.
    void makePlayerWith(const std::vector<std::string>& record) {
        std::vector<std::string> commands{"wait 4", "tap Button_Start", "wait 1", sets("T/r", "18")};
        commands.insert(commands.end(), record.begin(), record.end());
        commands.push_back("kill");
        for (const std::string& answer : drive(commands))
            ASSERT_EQ(answer.substr(0, 2), "ok") << answer;
    }
};

TEST_F(ProgressionDrive, ASkillRunsWaitsAndResumesAcrossARestart) {
    makePlayerWith({});
    const Answers used = drive({"wait 4", "tap Button_Skill_0", "wait 1", "text Button_Skill_0/Text",
                                "enabled Button_Skill_0", "get Data/$uid/B/S/t0"});
    EXPECT_EQ(used[3], "ok \"00:59\"");
    EXPECT_EQ(used[4], "ok false");
    EXPECT_GT(number(used[5]), 0);

    // Every launch starts the clock where the first did; skipping before the login moves this launch on.
    // Half a minute after the use the skill is still active, with what is left of its minute.
    const Answers active = drive({"skip 26", "wait 4", "text Button_Skill_0/Text", "shown Button_Skill_0/icon_bright"});
    EXPECT_EQ(active[2].substr(0, 8), "ok \"00:3") << active[2];
    EXPECT_EQ(active[3], "ok true");

    // 200 s after the launch, about 196 s after the use, it waits: some 764 of 900 + 60 seconds are left.
    const Answers waiting = drive({"skip 196", "wait 4", "text Button_Skill_0/Text", "enabled Button_Skill_0"});
    EXPECT_EQ(waiting[2].substr(0, 8), "ok \"12:4") << waiting[2];
    EXPECT_EQ(waiting[3], "ok false");

    const Answers ready = drive({"skip 996", "wait 4", "enabled Button_Skill_0", "text Button_Skill_0/Text"});
    EXPECT_EQ(ready[2], "ok true");
    EXPECT_EQ(ready[3], "ok \"1:00\"");
}

TEST_F(ProgressionDrive, ResearchRowsChargeTheirLedgerAndSurviveARestart) {
    makePlayerWith({sets("G/g0", "1000000"), sets("J/g0", "1000")});
    const Answers answers = drive({
        "wait 4",
        "tap Button_Bottom_1",
        "wait 0.6",
        "tap Panel_Main_0/ScrollView_0/Button_List_0",
        "tap Panel_Main_0/ScrollView_0/Button_List_4",
        "tap Panel_Main_0/ScrollView_0/Button_List_10",
        "tap Button_Main_1",
        "tap Panel_Main_1/ScrollView_1/Button_List_0",
        "get Data/$uid/B/E/t",
        "get Data/$uid/B/G/u2",
        "get Data/$uid/B/B/t1",
        "get Data/$uid/B/G/u1",
        "get Data/$uid/B/B/n1",
        "get Data/$uid/B/J/u2",
        "get Data/$uid/B/O/a0",
        "get Data/$uid/B/J/u6",
    });
    EXPECT_EQ(answers[8], "ok 1");
    EXPECT_EQ(number(answers[9]), DataManager::getDevelopPrice(0, 0, 0, 0));
    EXPECT_EQ(answers[10], "ok 2");
    EXPECT_EQ(number(answers[11]), DataManager::getDevelopPrice(0, 0, 4, 1));
    EXPECT_EQ(answers[12], "ok 1");
    EXPECT_EQ(number(answers[13]), DataManager::getDevelopPrice(0, 0, 10, 0));
    EXPECT_EQ(answers[14], "ok true");
    EXPECT_EQ(number(answers[15]), DataManager::getDevelopPrice(1, 1, 0, 0));

    const Answers again =
        drive({"wait 4", "tap Button_Bottom_1", "wait 0.6", "text Panel_Main_0/ScrollView_0/List_0/Panel_L/Text",
               "text Panel_Main_0/ScrollView_0/List_4/Panel_L/Text"});
    EXPECT_EQ(again[3], "ok \"Lv.1\"");
    EXPECT_EQ(again[4], "ok \"Lv.2\"");
}

TEST_F(ProgressionDrive, AnArtifactAndItsUpgradeAreChargedInForceAndKept) {
    makePlayerWith({sets("F/g0", "5000")});
    const Answers answers = drive({
        "wait 4",
        "tap Button_Bottom_3",
        "wait 0.6",
        "tap List_0/Button_Open",
        "wait 2",
        "tap List_1/Button_Open",
        "wait 2",
        "get Data/$uid/B/A/n",
        "get Data/$uid/B/A/1",
        "get Data/$uid/B/F/u1",
        "tap Button_Artifact_0",
        "tap Button_Upgrade",
        "get Data/$uid/B/A/1",
        "get Data/$uid/B/F/u2",
    });
    EXPECT_EQ(answers[7], "ok 2");
    const int value = static_cast<int>(number(answers[8]));
    EXPECT_GE(artifactGrade(value), 1);
    EXPECT_LE(artifactKind(value), 9);
    EXPECT_EQ(number(answers[9]), DataManager::getArtifactOpenPrice(0) + DataManager::getArtifactOpenPrice(1));
    if (artifactGrade(value) < kMaxArtifactGrade) {
        EXPECT_EQ(number(answers[12]), value + 100);
        DataManager one;
        one.artifactSlot[0] = value;
        one.artifactNum = 1;
        EXPECT_EQ(number(answers[13]), one.getArtifactUpgradePrice(0, artifactGrade(value)));
    }
    const Answers again = drive({"wait 4", "get Data/$uid/B/A/n", "tap Button_Bottom_3", "wait 0.6",
                                 "shown List_1/Panel_Artifact", "shown List_2/Button_Open"});
    EXPECT_EQ(again[1], "ok 2");
    EXPECT_EQ(again[4], "ok true");
    EXPECT_EQ(again[5], "ok true");
}

TEST_F(ProgressionDrive, AQuestStepPaysOnce) {
    makePlayerWith({sets("Q/m2", "7")});
    const Answers answers = drive({
        "wait 4",
        "tap Button_Bottom_5",
        "wait 0.6",
        "tap Panel_Main_1/Button_List_2",
        "wait 0.5",
        "tap Panel_Main_1/Button_List_2",
        "wait 2.5",
        "shown Panel_Main_1/Button_List_2",
        "get Data/$uid/B/Q/r2",
        "get Data/$uid/B/J/g1",
    });
    EXPECT_EQ(answers[7], "ok false") << "the third step is not reached";
    EXPECT_EQ(answers[8], "ok 2");
    EXPECT_EQ(answers[9], "ok 30") << "10 and then 20 jewels";
}

} // namespace
