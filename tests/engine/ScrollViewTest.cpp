// Scroll views: the inner container's geometry, forwarding, dragging, inertia, bounce, the wheel and timed scrolls.
#include "UiFixture.h"

#include "engine/Button.h"
#include "engine/Panel.h"
#include "engine/ScrollView.h"

namespace uitest {
namespace {

using engine::Button;
using engine::ScrollView;
using engine::Size;
using engine::Vec2;

// Each test starts with the list at its top. The content hangs from the view's bottom left corner,
// so the top in view means an inner y of 200 - 600 = -400, and the bottom in view means 0. The row
// at inner y 500 to 600 then covers 200 to 300 in the scene, which is where the tests press.
class ScrollViewTest : public UiTest {
protected:
    // A vertical list of 400 x 200 at (100, 100) over 600 units of content, its top in view.
    void SetUp() override {
        // The base class makes the scene, so it has to run before anything is placed in it.
        UiTest::SetUp();
        list = place(*scene, ScrollView::create(), "ScrollView", {100, 100, 400, 200});
        list->setInnerContainerSize({400, 600});
        row = place(*list, Button::create(), "Row", {0, 500, 400, 100}); // the top row, in view
        frames(1);                                                       // the list's frame steps start
    }
    // Runs from -400 with the top in view to 0 with the bottom in view, so a growing value means
    // scrolling down the list.
    float y() const { return list->getInnerContainerPosition().y; }

    std::shared_ptr<ScrollView> list;
    std::shared_ptr<Button> row;
};

// Every case builds its own view outside the scene and steps no frame, so the jumps and clamps
// have to take effect within the call itself.
TEST_F(ScrollViewTest, TheInnerContainerIsAtLeastTheViewAndRestsAtZeroWithItsBottomInView) {
    struct Case {
        const char* what;
        Size view, inner;
        void (*act)(ScrollView&);
        Size size;
        Vec2 position;
    };
    // Percentages count from the top: with 400 units of travel, 50 gives -400 + 200 = -200, and
    // 150 is held at 100, which is 0.
    const Case cases[] = {
        {"smaller content grows to the view", {400, 200}, {100, 50}, [](ScrollView&) {}, {400, 200}, {0, 0}},
        {"new content shows its top", {400, 200}, {400, 600}, [](ScrollView&) {}, {400, 600}, {0, -400}},
        {"bottom", {400, 200}, {400, 600}, [](ScrollView& v) { v.jumpToBottom(); }, {400, 600}, {0, 0}},
        {"half way", {400, 200}, {400, 600}, [](ScrollView& v) { v.jumpToPercentVertical(50); }, {400, 600}, {0, -200}},
        {"percent beyond 100",
         {400, 200},
         {400, 600},
         [](ScrollView& v) { v.jumpToPercentVertical(150); },
         {400, 600},
         {0, 0}},
        {"position kept in range",
         {400, 200},
         {400, 600},
         [](ScrollView& v) {
             // Both axes are clamped: y stops at 200 - 600 = -400, and x goes back to 0 because
             // content as wide as the view has no sideways travel.
             v.setInnerContainerPosition({30, -1000});
         },
         {400, 600},
         {0, -400}},
        {"a lower view", {400, 100}, {400, 600}, [](ScrollView&) {}, {400, 600}, {0, -500}},
        {"sideways: right end",
         {200, 100},
         {600, 100},
         [](ScrollView& v) {
             // The direction is set before the jump. The right end is in view at x = 200 - 600 =
             // -400, so sideways travel runs from 0 to negative values.
             v.setDirection(engine::ScrollDirection::Horizontal);
             v.jumpToRight();
         },
         {600, 100},
         {-400, 0}},
        {"sideways: a quarter",
         {200, 100},
         {600, 100},
         [](ScrollView& v) { v.jumpToPercentHorizontal(25); },
         {600, 100},
         {-100, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto view = ScrollView::create();
        view->setContentSize(c.view);
        // The rest position depends on both sizes. With the view at 100 high, the same 600 units
        // of content show their top at 100 - 600 = -500.
        view->setInnerContainerSize(c.inner);
        c.act(*view);
        EXPECT_EQ(view->getInnerContainerSize(), c.size);
        EXPECT_EQ(view->getInnerContainerPosition(), c.position);
    }
}

TEST_F(ScrollViewTest, AddingLookupAndRemoveAllGoToTheInnerContainer) {
    EXPECT_EQ(row->getParent(), list->getInnerContainer().get());
    EXPECT_EQ(list->getChildByName("Row"), row);
    // One child, the row: the list answers with the container's children and leaves out the
    // container itself.
    EXPECT_EQ(list->getChildren().size(), 1u);
    // Also for a caller that holds the view as a plain node, as the layout loader does.
    engine::NodePtr asNode = list;
    auto extra = engine::Panel::create();
    asNode->addChild(extra, 0, std::string("Extra"));
    EXPECT_EQ(extra->getParent(), list->getInnerContainer().get());
    EXPECT_EQ(asNode->getChildByName("Extra"), extra);
    asNode->removeChild(extra);
    EXPECT_EQ(extra->getParent(), nullptr);

    // A clone gets its own container and its own row, and it takes over the scroll position too.
    auto copy = std::static_pointer_cast<ScrollView>(list->clone());
    auto copiedRow = copy->getChildByName<Button>("Row");
    ASSERT_TRUE(copiedRow);
    EXPECT_NE(copiedRow, row);
    EXPECT_EQ(copiedRow->getParent(), copy->getInnerContainer().get());
    EXPECT_EQ(copy->getInnerContainerPosition(), list->getInnerContainerPosition());

    // The fixture's own pointer keeps the row alive after its removal, so its parent can still be
    // asked for.
    list->removeAllChildren();
    EXPECT_EQ(list->getChildByName("Row"), nullptr);
    EXPECT_EQ(row->getParent(), nullptr);
    list->addChild(engine::Panel::create(), 0, std::string("Again")); // the container is still there
    EXPECT_TRUE(list->getChildByName("Again"));
}

// The press at y 250 lands on the row, which would record a click. The content follows the finger
// one to one: 150 units up take it from -400 to -250, while 1000 units are stopped at 0.
TEST_F(ScrollViewTest, ADragMovesTheContentWithTheFingerAndCancelsTheClickUnderIt) {
    struct Case {
        const char* what;
        float by; // finger movement upwards
        float contentY;
        bool clicked;
    };
    const Case cases[] = {
        {"within the slop a tap stays a tap", engine::InputDispatcher::kDragSlop - 2, -400, true},
        {"a drag down the list", 150, -250, false},
        {"stopped at the bottom end", 1000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one list, so position and clicks are reset each time. The loop steps no
        // frame, so y() shows the drag alone, without inertia.
        list->jumpToTop();
        clicks.clear();
        press({200, 250});
        move({200, 250 + c.by / 2});
        move({200, 250 + c.by});
        release({200, 250 + c.by});
        EXPECT_FLOAT_EQ(y(), c.contentY);
        EXPECT_EQ(clicks.size(), c.clicked ? 1u : 0u);
    }
}

// Six moves of 10 units, one per frame, give the list a speed of about 600 units a second to carry
// on with. The long wait of 300 frames, five seconds, lets it run out.
TEST_F(ScrollViewTest, AFlingGoesOnAfterTheReleaseAndStopsInRange) {
    press({200, 120});
    for (int i = 1; i <= 6; ++i) {
        move({200, 120 + 10.f * i});
        frames(1);
    }
    release({200, 180});
    float atRelease = y();
    frames(5);
    EXPECT_GT(y(), atRelease); // still moving towards the bottom
    frames(300);
    EXPECT_FALSE(list->isScrolling());
    EXPECT_LE(y(), 0.f);
    EXPECT_GE(y(), -400.f);
}

TEST_F(ScrollViewTest, ATapOnAFlingingListCatchesItWithoutAClick) {
    // It fills the whole content and is added after the row, so it lies on top of it and is the
    // name a click would record.
    place(*list, Button::create(), "Tall", {0, 0, 400, 600}); // under the finger wherever the list is
    // Starting half way, at -200, leaves room on both sides, so the fling is not cut short at an
    // end.
    list->jumpToPercentVertical(50);
    press({200, 120});
    for (int i = 1; i <= 6; ++i) {
        move({200, 120 - 10.f * i});
        frames(1);
    }
    release({200, 60});
    frames(2);
    // Without a fling still running, the next tap would be an ordinary one and the checks after it
    // would prove nothing.
    ASSERT_TRUE(list->isFlinging());
    tap({200, 200});
    float caught = y();
    frames(10);
    EXPECT_FLOAT_EQ(y(), caught);
    EXPECT_TRUE(clicks.empty());
    tap({200, 200}); // at rest, a tap is a tap again
    EXPECT_EQ(clicks, std::vector<std::string>{"Tall"});
}

// Beyond an end the content moves half as far as the finger: 100 units down from the top give -400
// - 50 = -450.
TEST_F(ScrollViewTest, WithBounceTheContentGivesBeyondAnEndAndSpringsBack) {
    list->setBounceEnabled(true);
    // With inertia off, the spring is the only thing left to move the content after the release.
    list->setInertiaScrollEnabled(false);
    press({200, 250});
    move({200, 150}); // pulls the top further down than it goes
    EXPECT_FLOAT_EQ(y(), -450.f);
    release({200, 150});
    frames(120);
    EXPECT_FLOAT_EQ(y(), -400.f);
}

TEST_F(ScrollViewTest, TheWheelScrollsTheListUnderThePointerUnlessSomethingCoversIt) {
    list->jumpToBottom();
    input().wheel({200, 200}, {0, 1}); // towards the top
    EXPECT_FLOAT_EQ(y(), -ScrollView::kWheelStep);
    // Five steps down from one step above the bottom would overshoot, so this checks that the
    // wheel is clamped at 0 as well.
    input().wheel({200, 200}, {0, -5});
    EXPECT_FLOAT_EQ(y(), 0.f);
    input().wheel({900, 900}, {0, 1}); // not over the list
    EXPECT_FLOAT_EQ(y(), 0.f);
    // Same box as the list and added later, so it lies above it. The list rests at the bottom,
    // where a step that got through would show as a negative y.
    place(*scene, engine::Panel::create(), "Cover", {100, 100, 400, 200})->setTouchEnabled(true);
    input().wheel({200, 200}, {0, 1});
    EXPECT_FLOAT_EQ(y(), 0.f);
}

// At 60 frames a second the 0.2 s scroll takes 12 frames: 6 before the pause and 7 after it, one
// spare for rounding.
TEST_F(ScrollViewTest, ATimedScrollLandsExactlyAndRestsWhilePaused) {
    list->scrollToBottom(0.2f, true);
    frames(6);
    float midway = y();
    EXPECT_GT(midway, -400.f);
    EXPECT_LT(midway, 0.f);
    engine::Director::instance().pause();
    // Far more frames than the scroll has left, so one that ignored the pause would already have
    // landed on 0.
    frames(30);
    EXPECT_FLOAT_EQ(y(), midway);
    engine::Director::instance().resume();
    frames(7);
    EXPECT_FLOAT_EQ(y(), 0.f);
    EXPECT_FALSE(list->isScrolling());

    // From 0 to -200 in 24 frames, so 12 frames should reach -100, and 13 more land on the target
    // with one to spare.
    list->scrollToPercentVertical(50, 0.4f, false); // even speed: half way after half the time
    frames(12);
    EXPECT_NEAR(y(), -100.f, 1.f);
    frames(13);
    EXPECT_FLOAT_EQ(y(), -200.f);
}

TEST_F(ScrollViewTest, ScrollIntoViewBringsADescendantIntoTheView) {
    // With the list at its top this button covers -280 to -200 in the scene, outside the view's
    // 100 to 300. Any inner y from -20 to 0 brings it wholly into view, since its lower edge is
    // then at least 100 - 20 + 20 = 100.
    auto low = place(*list, Button::create(), "Low", {0, 20, 400, 80});
    EXPECT_EQ(engine::findTouchTarget({200, 160}), list); // the row lies below the view
    engine::scrollIntoView(*low);
    engine::Rect box = low->getWorldBoundingBox();
    EXPECT_GE(box.minY(), 100.f);
    EXPECT_LE(box.maxY(), 300.f);
    EXPECT_EQ(engine::findTouchTarget(box.center()), low);
}

} // namespace
} // namespace uitest
