// Draws every tab of the research, skill, artifact, quest and coin screens, early in a game and maxed out, at
// 540 x 960 and 540 x 1170, in English and Korean, into progress-look/ of the build folder for a person to look at.
#include "ScreenKitFixture.h"

#include "Screens/ArtifactLayer.h"
#include "Screens/DevelopLayer.h"
#include "Screens/GoldLayer.h"
#include "Screens/QuestLayer.h"
#include "Screens/SkillLayer.h"
#include "engine/Button.h"
#include "engine/ScrollView.h"

#include <fmt/format.h>

namespace {

// Draws pictures for a person and checks no values itself. For each window size and language it
// fills the shared DataManager with an early or a maxed-out game, hosts one screen at a time, taps
// through its tabs and saves a picture of each. begin() has to run before each screen, since it
// starts a new scene and sets the data again after the taps on the one before. The tag at the end
// of each picture's name keeps the eight passes from overwriting one another.
class ProgressionLook : public ScreenKitFixture {
protected:
    struct Look {
        int height; // in design units at 1080 wide
        int language;
        const char* tag;
    };

    // The tags carry the window's height, not the design height: 540 pixels stand for 1080 units,
    // so 960 becomes 1920 and 1170 becomes 2340.
    static constexpr Look kLooks[] = {{1920, KZTextManager::kEnglish, "960-en"},
                                      {2340, KZTextManager::kEnglish, "1170-en"},
                                      {1920, KZTextManager::kKorean, "960-ko"},
                                      {2340, KZTextManager::kKorean, "1170-ko"}};

    void begin(const Look& look, bool maxed) {
        startScene(1080, look.height);
        KZTextManager::getInstance().setLanguage(look.language);
        auto& data = DataManager::getInstance();
        data.gold = maxed ? 4.2e15 : 1234;
        data.jewel = maxed ? 98765 : 120;
        data.force = maxed ? 54321 : 40;
        data.userLevel = maxed ? 150 : 3;
        // An early game sets only the four values above and takes the rest as startScene leaves
        // it.
        if (!maxed)
            return;
        data.collectionOpenNum = kGradeCount;
        data.gradeNum = 12;
        for (int g = 0; g < 12; ++g)
            data.gradeLevel[g] = 5;
        data.bottleObjectLevel = {30, 30, 12};
        data.bottleTimeLevel = {30, 17, 3};
        data.bottleNextLevel = {30, 5, 0};
        data.bottleAuto = {false, true, false};
        data.openTimePlus = {1, 1, 0, 0};
        data.totalObjectLevel = 77;
        // The remainders mix the states within one list, so a single picture shows several of
        // them. Grade 3, for example, gets merge rate level 50, automatic merging and gold-plus
        // level 3, and grade 4 gets 12, none and 4.
        for (int g = 0; g < kGradeCount; ++g) {
            data.objectMergeRateLevel[g] = g % 2 ? 50 : 12;
            data.objectAuto[g] = g % 3 == 0;
            data.gradeGoldPlusLevel[g] = g % 5;
        }
        data.skillLevel = {50, 23, 7};
        // Slots get the odd kinds from 1 to 45, none of them twice, with grades going round from 1
        // to 5: slot 5 holds kind 11 at grade 1. artifactOwned has to name the same kinds as the
        // slots, and artifactNum their count.
        for (int slot = 0; slot < 23; ++slot) {
            data.artifactSlot[slot] = artifactValue(slot % 5 + 1, slot * 2 + 1);
            data.artifactOwned[slot * 2 + 1] = true;
        }
        data.artifactNum = 23;
        data.rebirthCount = 4;
        data.todayQuest = {100, kQuestClaimed, 0, 2, 1800, 0};
        data.missionValue = {12, 1, 4, 0,  40, 9000, 2000, 700, 20, 45, 2,     30, 12,
                             3,  1, 9, 20, 23, 7,    34,   4,   23, 0,  90000, 0};
        data.missionStep = {11, 1, 1, 0, 1, 1, 0, 3, 5, 4, 2, 3, 1, 0, 1, 1, 2, 2, 0, 2, 0, 2, 1, 0, 0};
        data.goldEarned[0] = 3e13;
        // The DataManager is shared between the passes, so effects left from an earlier one are
        // cleared.
        for (int k = 0; k < kArtifactTypeCount; ++k)
            data.artifactEffect[k] = 0;
    }

    // Every tab and sub-tab of the research screen.
    void shootResearch(const std::string& tag) {
        auto research = host<DevelopLayer>();
        research->show(true);
        run(0.5);
        for (int main = 0; main < 2; ++main) {
            if (research->mainTab != main)
                tap(*research, fmt::format("Button_Main_{}", main));
            // Sub-tab 1 comes first, so on a panel that opens at sub-tab 0 both buttons get
            // tapped, there and back.
            for (int sub : {1, 0}) {
                // Both main panels have buttons named Button_Sub_0 and Button_Sub_1, so the tap
                // has to search inside the right panel.
                auto& panel = *research->findDescendant(fmt::format("Panel_Main_{}", main));
                if (research->subTab[main] != sub)
                    tap(panel, fmt::format("Button_Sub_{}", sub));
                run(0.2);
                shoot(fmt::format("research-{}-{}-{}", main, sub, tag));
            }
        }
    }

    void shootSkills(const std::string& tag) {
        auto skills = host<SkillLayer>();
        skills->initData();
        skills->show(true);
        run(0.5);
        shoot(fmt::format("skills-0-{}", tag));
        tap(*skills, "Button_Main_1");
        run(0.2);
        shoot(fmt::format("skills-1-{}", tag));
    }

    // The slots, and then a slot's detail and the rebirth panel when maxed out, or the reveal of a new artifact
    // early on.
    void shootArtifacts(const std::string& tag, bool maxed) {
        auto artifacts = host<ArtifactLayer>();
        artifacts->setArtifactEffect();
        artifacts->show(true);
        run(0.5);
        shoot(fmt::format("artifacts-{}", tag));
        if (maxed) {
            tap(*artifacts, "Button_Artifact_3");
            shoot(fmt::format("artifacts-detail-{}", tag));
            tapAt({40, 40});
            tap(*artifacts, "Button_Rebirth");
            run(0.3);
            shoot(fmt::format("artifacts-rebirth-{}", tag));
        } else {
            tap(*artifacts, "Button_Open");
            // The picture is taken while the reveal is still going on, and the longer run after it
            // lets the reveal play further before the screen is left.
            run(0.9);
            shoot(fmt::format("artifacts-reveal-{}", tag));
            run(1.5);
        }
    }

    void shootQuests(const std::string& tag) {
        auto quests = host<QuestLayer>();
        quests->show(true);
        run(0.5);
        // Both tabs are tapped, the first one too, so the pictures do not depend on which tab the
        // screen opens with.
        tap(*quests, "Button_Main_0");
        run(0.2);
        shoot(fmt::format("quests-0-{}", tag));
        tap(*quests, "Button_Main_1");
        run(0.2);
        shoot(fmt::format("quests-1-{}", tag));
    }

    void shootCoins(const std::string& tag) {
        auto coins = GoldLayer::create();
        mainLayer->addChild(coins, 1004, GoldLayer::kName);
        coins->show(true, false);
        // This screen is given 2.5 s before its picture, five times as long as the others get to
        // open.
        run(2.5);
        shoot(fmt::format("coins-{}", tag));
        tap(*coins, "Button_Big_0");
        shoot(fmt::format("coins-big-{}", tag));
    }
};

TEST_F(ProgressionLook, EveryTabEarlyAndMaxedOut) {
    for (const auto& look : kLooks) {
        for (bool maxed : {false, true}) {
            // The parts join up into names such as research-0-1-960-en-early.
            const std::string tag = fmt::format("{}-{}", look.tag, maxed ? "max" : "early");
            SCOPED_TRACE(tag);
            begin(look, maxed);
            shootResearch(tag);
            begin(look, maxed);
            shootSkills(tag);
            begin(look, maxed);
            shootArtifacts(tag, maxed);
            begin(look, maxed);
            shootQuests(tag);
            begin(look, maxed);
            shootCoins(tag);
        }
    }
}

} // namespace
