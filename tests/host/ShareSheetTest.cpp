/*
 * Opens the share sheet, works it with simulated taps and keys, and checks which answer the game
 * gets. The fixture registers the two native answers and a clipboard of its own as callbacks that
 * write into its fields, so a test shares a link, leaves the sheet one way or another, then reads
 * the counters and the copied text. Sheet parts are looked up by path at the moment they are
 * needed, which works only while the sheet is open. Director, method tables and sheet settings are
 * shared by the whole process, so the fixture sets them up before each test and clears the sheet
 * afterwards.
 */
#include "host/ShareSheet.h"

#include "host/Methods.h"
#include "host/NodePath.h"

#include "App/KZSDK.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/Label.h"
#include "engine/Panel.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

constexpr const char* kLink = "https://example.org/gloptrix/share";

class ShareSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::addSearchPath("res");
        auto& director = engine::Director::instance();
        // Frame and design have the same size, so one design unit is one pixel and the fixed tap
        // point used below needs no conversion.
        director.setFrameSize({1080, 1920});
        director.setDesignResolution({1080, 1920}, engine::ViewFit::Letterbox);
        director.runWithScene(engine::Scene::create());
        engine::InputDispatcher::install();
        // gtest builds a new fixture for every test, so the callbacks that capture it are defined
        // again each time and count into the current object.
        host::nativeMethods().define<void()>("nativeCppShareOK", [this] { ++successes; });
        host::nativeMethods().define<void()>("nativeCppShareFail", [this] { ++failures; });
        host::ShareSheet::setClipboard([this](const std::string& text) {
            clipboard = text;
            return clipboardWorks;
        });
        host::ShareSheet::install();
    }

    // The look and the overlay outlast the fixture. Without this, a sheet that a failed test left
    // open would still be there in the next one.
    void TearDown() override {
        host::ShareSheet::setLook({});
        if (const auto& overlay = engine::Director::instance().getOverlay())
            overlay->removeChildByName(host::ShareSheet::kName);
    }

    static void share(const std::string& link) {
        host::hostMethods().find<void(const std::string&)>("shareGame")(link);
    }

    // Searches the running scene and the overlay, so a test need not know which of them holds the
    // sheet. Callers must expect null.
    static engine::NodePtr part(const std::string& name) {
        const auto& director = engine::Director::instance();
        const std::array roots{engine::NodePtr(director.getRunningScene()), director.getOverlay()};
        return host::findNodeByPath(roots, std::string(host::ShareSheet::kName) + "/" + name);
    }

    static void tapAt(engine::Vec2 point) {
        auto& input = engine::Director::instance().input();
        input.pointerDown(point);
        input.pointerUp(point);
    }

    // A failed ASSERT returns from this helper only; the calling test runs on and fails at its own
    // checks.
    static void tap(const std::string& name) {
        const auto node = part(name);
        ASSERT_TRUE(node) << name;
        tapAt(node->getWorldBoundingBox().center());
    }

    int successes = 0;
    int failures = 0;
    std::string clipboard;
    // What the clipboard callback returns. The text is recorded either way, so a failed copy shows
    // in the counters, not in the clipboard field.
    bool clipboardWorks = true;
};

TEST_F(ShareSheetTest, CopyingPutsTheLinkOnTheClipboardAndAnswersSuccess) {
    share(kLink);
    ASSERT_TRUE(host::ShareSheet::isOpen());
    const auto link = std::dynamic_pointer_cast<engine::Label>(part(host::ShareSheet::kLinkText));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->getString(), kLink);

    tap(host::ShareSheet::kCopyButton);
    EXPECT_EQ(clipboard, kLink);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(host::ShareSheet::isOpen());
}

// The game's share opens the sheet in the game's own nine-slice boxes and buttons, and the kit's buttons still answer.
TEST_F(ShareSheetTest, TheGamesShareDrawsTheSheetInTheGamesKit) {
    // Enters through the game's own call, not the share() helper, so whatever that call prepares
    // for the sheet is tested too.
    KZSDK::shareGame(kLink);
    ASSERT_TRUE(host::ShareSheet::isOpen());
    const auto panel = std::dynamic_pointer_cast<engine::Panel>(part("Panel_Sheet"));
    ASSERT_TRUE(panel) << "the sheet is a plain box";
    EXPECT_EQ(panel->getBackgroundImage(), "3.Box/panel.png");
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::Panel>(part("Panel_Link")));
    for (const auto& [name, picture] : {std::pair{host::ShareSheet::kCopyButton, "3.Box/button_mint.png"},
                                        std::pair{host::ShareSheet::kCancelButton, "3.Box/button_violet.png"}}) {
        const auto button = std::dynamic_pointer_cast<engine::Button>(part(name));
        ASSERT_TRUE(button) << name << " is a plain box";
        EXPECT_EQ(button->getTextureNormal(), picture);
        EXPECT_TRUE(button->isNineSliceEnabled());
    }
    tap(host::ShareSheet::kCopyButton);
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(host::ShareSheet::isOpen());
}

TEST_F(ShareSheetTest, EveryOtherWayOutAnswersFailureOnce) {
    const std::vector<std::pair<std::string, std::function<void()>>> ways = {
        {"cancel", [] { tap(host::ShareSheet::kCancelButton); }},
        {"a tap beside the sheet",
         [] {
             // Halfway across the 1080 width and 120 units from one end of the 1920 height, clear
             // of the sheet.
             tapAt({540, 1800});
         }},
        {"the back key",
         [] {
             auto& input = engine::Director::instance().input();
             input.keyDown(engine::Key::Back);
             input.keyUp(engine::Key::Back);
         }},
    };
    for (const auto& [name, leave] : ways) {
        // Reset for each way, so that exactly one failure shows neither a missing nor a doubled
        // answer. The success count is not reset and covers all three ways.
        failures = 0;
        share(kLink);
        leave();
        EXPECT_EQ(failures, 1) << name;
        EXPECT_FALSE(host::ShareSheet::isOpen()) << name;
    }
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(clipboard, "");
}

TEST_F(ShareSheetTest, AClipboardThatFailsIsAFailedShare) {
    clipboardWorks = false;
    share(kLink);
    tap(host::ShareSheet::kCopyButton);
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
}

TEST_F(ShareSheetTest, TapsOnThePanelDoNotFallThroughAndOnlyOneSheetOpens) {
    share(kLink);
    // The second link must be ignored: the copy below still yields the first, and the single
    // answer shows that the refused share reported nothing.
    share("https://example.org/other");
    tap("Panel_Sheet");
    EXPECT_TRUE(host::ShareSheet::isOpen());
    tap(host::ShareSheet::kCopyButton);
    EXPECT_EQ(clipboard, kLink);
    EXPECT_EQ(successes + failures, 1);
}

} // namespace
