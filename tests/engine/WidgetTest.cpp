// Taps: which widget takes them, how a press becomes a click, and the back key.
#include "UiFixture.h"

#include "engine/Button.h"
#include "engine/CheckBox.h"
#include "engine/Panel.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"

namespace uitest {
namespace {

using engine::Button;
using engine::Node;
using engine::Panel;
using engine::Rect;
using engine::TouchEvent;
using engine::Vec2;

// The tests send taps, presses and keys through the UiTest fixture and compare what was heard with
// what was expected. clicks gathers the names of clicked widgets, and PressTest also gathers the
// touch events of its one button. TapRoutingTest lays out a single scene whose regions each pose
// one routing question, with the full-size Back button at the bottom to catch whatever falls
// through. These lists carry over from tap to tap, so a loop clears them or relies on their
// staying empty.
class TapRoutingTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        place(*scene, Button::create(), "Back", {0, 0, 1080, 1920});
        place(*scene, Button::create(), "Low", {100, 100, 200, 200});
        place(*scene, Button::create(), "High", {200, 200, 200, 200});
        // Raised and Plain share one rectangle. Plain is added later and would win by order alone,
        // so a hit on Raised must come from its z-order.
        place(*scene, Button::create(), "Raised", {600, 100, 200, 200})->setLocalZOrder(5);
        place(*scene, Button::create(), "Plain", {600, 100, 200, 200});

        // The box covers x 100 to 200, while its child stands at 400 to 600 in the scene. The tap
        // at (450, 650) is thus inside the child but outside the parent.
        auto box = Node::create();
        box->setPosition(100, 600);
        box->setContentSize({100, 100});
        scene->addChild(box);
        place(*box, Button::create(), "Outside", {300, 0, 200, 100});

        place(*scene, Button::create(), "Hidden", {700, 600, 200, 200})->setVisible(false);
        auto hiddenParent = Node::create();
        hiddenParent->setVisible(false);
        scene->addChild(hiddenParent);
        place(*hiddenParent, Button::create(), "InHidden", {700, 800, 200, 50});
        place(*scene, Button::create(), "Disabled", {100, 900, 200, 200})->setEnabled(false);

        // Both pairs lay a panel exactly over a button and differ in setTouchEnabled: Blocker
        // keeps the tap from the button below, while Glass, left at its default, does not.
        place(*scene, Button::create(), "UnderBlocker", {400, 900, 150, 200});
        place(*scene, Panel::create(), "Blocker", {400, 900, 150, 200})->setTouchEnabled(true);
        place(*scene, Button::create(), "UnderGlass", {100, 1150, 200, 100});
        place(*scene, Panel::create(), "Glass", {100, 1150, 200, 100});
        place(*scene, engine::Text::create("plain text"), "Label", {400, 1150, 100, 50});

        auto list = place(*scene, engine::ScrollView::create(), "List", {600, 1300, 400, 200});
        list->setInnerContainerSize({400, 600}); // the top shows: the inner container sits at y = -400
        // With the inner container at -400, LowRow lands at scene y 900 to 1000, below the list's
        // edge at 1300, and TopRow at 1400 to 1500. The tap at (700, 950) is within LowRow's
        // rectangle and misses it only through clipping.
        place(*list, Button::create(), "LowRow", {0, 0, 400, 100});
        place(*list, Button::create(), "TopRow", {0, 500, 400, 100});

        auto overlay = Node::create();
        engine::Director::instance().setOverlay(overlay);
        place(*scene, Button::create(), "UnderSheet", {100, 1700, 200, 100});
        place(*overlay, Button::create(), "Sheet", {100, 1700, 200, 100});
    }
};

TEST_F(TapRoutingTest, ATapReachesTheTopmostShownEnabledWidget) {
    struct Case {
        const char* what;
        Vec2 at;
        const char* target; // what the hit test finds
        const char* click;  // what is clicked
    };
    const Case cases[] = {
        {"alone", {150, 150}, "Low", "Low"},
        {"later sibling on top", {250, 250}, "High", "High"},
        {"higher z-order on top though added first", {700, 200}, "Raised", "Raised"},
        {"outside its parent's bounds", {450, 650}, "Outside", "Outside"},
        {"hidden: falls through", {800, 700}, "Back", "Back"},
        {"hidden parent: falls through", {800, 820}, "Back", "Back"},
        {"disabled: falls through", {150, 1000}, "Back", "Back"},
        {"blocking panel swallows", {450, 1000}, "Blocker", "Blocker"},
        {"panel without touch lets it through", {150, 1200}, "UnderGlass", "UnderGlass"},
        {"text without touch lets it through", {450, 1175}, "Back", "Back"},
        {"row scrolled into view", {700, 1450}, "TopRow", "TopRow"},
        {"row clipped away by its scroll view", {700, 950}, "Back", "Back"},
        {"the overlay before the scene", {150, 1750}, "Sheet", "Sheet"},
        {"nothing but the ground", {1000, 1800}, "Back", "Back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Asking the hit test first tells wrong routing apart from a press that found its widget
        // but did not click. Back spans the scene, so even a fall-through must find a target.
        auto target = engine::findTouchTarget(c.at);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->getName(), c.target);
        clicks.clear();
        tap(c.at);
        EXPECT_EQ(clicks, std::vector<std::string>{c.click});
    }
}

class PressTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        button = place(*scene, Button::create(), "Button", {100, 100, 200, 200});
        button->setTouchCallback([this](engine::Widget&, TouchEvent e) { events.push_back(e); });
    }
    std::shared_ptr<Button> button;
    std::vector<TouchEvent> events;
};

// The button keeps a press once it has begun: a move to (500, 500), far outside its 100 to 300
// square, is still reported to it. Where the finger is released decides the end, so going out and
// back in still clicks.
TEST_F(PressTest, OnlyAReleaseOnTheWidgetClicks) {
    struct Case {
        const char* what;
        std::vector<Vec2> moves;
        Vec2 releaseAt;
        std::vector<TouchEvent> events;
        bool clicked;
    };
    const Case cases[] = {
        {"tap", {}, {150, 150}, {TouchEvent::Began, TouchEvent::Ended}, true},
        {"moved within", {{160, 170}}, {160, 170}, {TouchEvent::Began, TouchEvent::Moved, TouchEvent::Ended}, true},
        {"released outside",
         {{500, 500}},
         {500, 500},
         {TouchEvent::Began, TouchEvent::Moved, TouchEvent::Cancelled},
         false},
        {"out and back in",
         {{500, 500}, {150, 150}},
         {150, 150},
         {TouchEvent::Began, TouchEvent::Moved, TouchEvent::Moved, TouchEvent::Ended},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        clicks.clear();
        press({150, 150});
        EXPECT_TRUE(button->isHighlighted());
        for (Vec2 m : c.moves)
            move(m);
        release(c.releaseAt);
        EXPECT_FALSE(button->isHighlighted());
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(clicks.size(), c.clicked ? 1u : 0u);
    }
}

// The release lands on the same point as the press, so only the change made in between can turn
// Ended into Cancelled. clicks is not cleared in the loop because no case may add to it.
TEST_F(PressTest, DisablingHidingOrRemovingDuringAPressCancelsItsClick) {
    struct Case {
        const char* what;
        void (*act)(Button&);
        // Restores the button for the next case, since all cases share it. After a removal this
        // works because the fixture's own pointer keeps the button alive without a parent.
        void (*undo)(Button&, Node& scene);
    };
    const Case cases[] = {
        {"disabled", [](Button& b) { b.setEnabled(false); }, [](Button& b, Node&) { b.setEnabled(true); }},
        {"hidden", [](Button& b) { b.setVisible(false); }, [](Button& b, Node&) { b.setVisible(true); }},
        {"removed", [](Button& b) { b.removeFromParent(); },
         [](Button& b, Node& parent) { parent.addChild(b.shared_from_this()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        press({150, 150});
        c.act(*button);
        release({150, 150});
        c.undo(*button, *scene);
        EXPECT_TRUE(clicks.empty());
        EXPECT_EQ(events, (std::vector<TouchEvent>{TouchEvent::Began, TouchEvent::Cancelled}));
    }
}

// The handler takes its own button out of the tree and then still uses its captured this. That
// holds only if the button, which owns the closure, is kept alive until the handler returns.
TEST_F(PressTest, AClickHandlerMayRemoveItsWidgetAndTheWholeScene) {
    button->setClickCallback([this](engine::Widget& sender) {
        sender.removeFromParent();
        scene.reset();
        engine::Director::instance().runWithScene(engine::Scene::create());
        clicks.push_back("done");
    });
    std::weak_ptr<Button> watch = button;
    // Otherwise the fixture's pointer would keep the button alive and watch could not expire. The
    // last check shows that whatever held the button during the tap has let go.
    button.reset();
    tap({150, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"done"});
    EXPECT_TRUE(watch.expired());
}

TEST_F(PressTest, TheOldSceneTakesNoTapsOnceReplaced) {
    press({150, 150});
    auto next = engine::Scene::create();
    // New takes the same square as the old button, so one point serves both scenes and the
    // recorded name tells which took the tap.
    place(*next, Button::create(), "New", {100, 100, 200, 200});
    engine::Director::instance().replaceScene(next, 0.5f);
    release({150, 150}); // asked for, not yet done: the old scene already takes no taps
    tap({150, 150});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(events, (std::vector<TouchEvent>{TouchEvent::Began, TouchEvent::Cancelled}));
    frames(1); // the new scene enters at the end of the frame while the old one fades out
    tap({150, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"New"});
}

// Cloning a disabled button shows that the flag is copied. The name is set after cloning, yet the
// click is recorded as Copy, so the copied handler goes by the widget that was clicked, not by the
// original.
TEST_F(PressTest, AClonedButtonKeepsItsStateAndHandler) {
    button->setEnabled(false);
    auto copy = std::static_pointer_cast<Button>(button->clone());
    EXPECT_FALSE(copy->isEnabled());
    copy->setEnabled(true);
    copy->setName("Copy");
    copy->setPosition(400, 100);
    scene->addChild(copy);
    tap({450, 150});
    EXPECT_EQ(clicks, std::vector<std::string>{"Copy"});
}

TEST_F(UiTest, ACheckBoxTogglesOnATapBeforeItsClick) {
    auto box = place(*scene, engine::CheckBox::create(), "CheckBox_Move_Auto", {100, 100, 80, 80});
    std::vector<std::string> heard;
    box->setSelectCallback([&](engine::CheckBox& sender, bool selected) {
        heard.push_back(sender.getName() + (selected ? " on" : " off"));
    });
    box->setClickCallback([&](engine::Widget&) { heard.push_back("click"); });
    tap({140, 140});
    tap({140, 140});
    // The two taps leave the box off, so this really changes its state, yet heard gains no entry.
    box->setSelected(true); // silent
    EXPECT_TRUE(box->isSelected());
    tap({400, 400}); // elsewhere
    EXPECT_EQ(heard, (std::vector<std::string>{"CheckBox_Move_Auto on", "click", "CheckBox_Move_Auto off", "click"}));
}

// One key press reaches one handler at most. The node outside the scene stays silent, and the
// layer is heard again once the overlay's handler is removed, although the overlay itself is still
// in place.
TEST_F(UiTest, TheBackKeyGoesToTheTopmostRunningOwner) {
    std::vector<std::string> heard;
    auto& dispatcher = engine::InputDispatcher::instance();
    auto layer = Node::create();
    scene->addChild(layer);
    auto offStage = Node::create(); // never added to the scene
    dispatcher.setBackKeyHandler(*offStage, [&] { heard.push_back("off stage"); });
    dispatcher.setBackKeyHandler(*layer, [&] { heard.push_back("first"); });
    dispatcher.setBackKeyHandler(*layer, [&] { heard.push_back("layer"); }); // replaces the first
    key(engine::Key::Back);

    auto overlay = Node::create();
    engine::Director::instance().setOverlay(overlay);
    dispatcher.setBackKeyHandler(*overlay, [&] { heard.push_back("sheet"); });
    key(engine::Key::Back);
    dispatcher.removeBackKeyHandler(*overlay);
    key(engine::Key::Back);
    key(engine::Key::Enter); // only the back key
    EXPECT_EQ(heard, (std::vector<std::string>{"layer", "sheet", "layer"}));
}

} // namespace
} // namespace uitest
