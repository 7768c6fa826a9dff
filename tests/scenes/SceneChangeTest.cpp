// A new main scene in place of the old one runs whatever the old one left half done.
#include "DriveFixture.h"

#include <string>
#include <vector>

namespace {

class SceneChange : public DriveFixture {};

// The help pages pause the game a moment after they are asked for, and taking the ad removal brings a popup whose
// OK builds a new main scene. Help asked for a frame or two after the purchase pauses the game while the popup is
// up, or in the very frame its OK replaces the scene; either way the old scene takes the pause away with it.
TEST_F(SceneChange, TheSceneAfterTheAdRemovalRunsThoughTheHelpPagesWereAskedForJustBefore) {
    for (const char* between : {"wait 0", "wait 0.02", "wait 0.04"}) {
        makeTutoredPlayerWith({sets("I/a", "0"), sets("L/o0", "2")});
        const std::vector<std::string> answers = drive({
            "wait 5",
            // The shop opens again on the jewel tab, and slides in under the top bar.
            "tap Button_Bottom_4",
            "wait 1",
            "tap Button_Main_1",
            "tap Button_Bottom_4",
            "wait 1",
            "tap Button_Bottom_4",
            "wait 0.1",
            "tap Button_List_0",
            between,
            "tap Button_Top_Info",
            "wait 0.5",
            "popup",
            "key back",
            "wait 3",
            "shown List_0/Panel_Game",
            "shown HelpLayer/Panel",
            "tree GameScene/ScrollView",
        });
        ASSERT_EQ(answers[8], "ok") << between << ": the ad removal is out of reach: " << joined(answers);
        ASSERT_EQ(answers[10], "ok") << between << ": the help button is out of reach: " << joined(answers);
        EXPECT_EQ(answers[12], "ok \"POPUP_OK_IAP_OK_REMOVE_ADS\"") << between;
        EXPECT_EQ(answers[15], "ok true") << between << ": the new scene's board never loaded";
        EXPECT_EQ(answers[16], "ok false") << between;
        EXPECT_EQ(objectsIn(answers[17]), 2) << between;
    }
}

} // namespace
