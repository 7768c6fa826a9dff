// A clipped window onto a larger inner container, scrolled vertically or horizontally. Adding children, looking
// them up by name and removing them all go to the inner container, whose size is never smaller than the view's and
// whose position is (0, 0) when its bottom left corner shows: y runs from view height - inner height (top in view)
// to 0 (bottom in view). It drags with inertia, follows the mouse wheel, jumps or scrolls over a time to its ends or
// to a percentage, and springs back from beyond its ends when bounce is on. Motion runs in frame steps, so it rests
// while the engine is paused.
#pragma once

#include "engine/Panel.h"

#include <string_view>
#include <vector>

namespace engine {

enum class ScrollDirection { Vertical, Horizontal, Both };

class ScrollView : public Panel {
public:
    static std::shared_ptr<ScrollView> create();
    ScrollView();

    void setDirection(ScrollDirection value) { direction = value; }
    ScrollDirection getDirection() const { return direction; }

    // The view's size; the inner container grows to at least this size and shows its top.
    void setContentSize(Size size) override;

    PanelPtr getInnerContainer() const;
    // At least the view's size in each direction. The top left corner comes into view.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    // Kept within the scroll range.
    void setInnerContainerPosition(Vec2 position);
    Vec2 getInnerContainerPosition() const;

    // --- forwarded to the inner container (every overload of addChild ends in this one)
    using Node::addChild;
    using Node::getChildByName;
    void addChild(const NodePtr& child, int localZOrder) override;
    NodePtr getChildByName(std::string_view childName) const override;
    void removeChild(const NodePtr& child) override;
    void removeAllChildren() override;
    const std::vector<NodePtr>& getChildren() const;

    // --- moving the content. Percent: vertical 0 shows the top and 100 the bottom; horizontal 0 the left edge.
    void jumpToTop();
    void jumpToBottom();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // Over `seconds`; attenuated slows down towards the end, otherwise the speed is even. 0 seconds jumps.
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    // Stops a scroll over time, inertia and springing back where the content is.
    void stopScrolling();
    bool isScrolling() const;
    // Whether it is still moving from a drag's release.
    bool isFlinging() const { return motion == Motion::Inertia; }

    void setBounceEnabled(bool on) { bounce = on; }
    bool isBounceEnabled() const { return bounce; }
    void setInertiaScrollEnabled(bool on) { inertia = on; }
    bool isInertiaScrollEnabled() const { return inertia; }
    // A thin bar along the right (or bottom) edge shows where the view is while the content is larger.
    void setScrollBarEnabled(bool on) { scrollBar = on; }
    bool isScrollBarEnabled() const { return scrollBar; }

    // Moves the content so that as much of a world rectangle as fits is in view.
    void scrollToShow(const Rect& world);

    // --- for the touch dispatch (world points)
    // Whether a drag by this much (from the press) should scroll this view.
    bool wantsDrag(Vec2 delta) const;
    void beginDrag(Vec2 world);
    void dragTo(Vec2 world);
    void endDrag();
    bool isDragging() const { return dragging; }
    // Wheel steps: positive y shows more of the top, positive x more of the right.
    void scrollByWheel(Vec2 steps);

    void onEnter() override;
    void update(float dt) override;

    // Design units that one wheel step moves.
    static constexpr float kWheelStep = 96.f;

protected:
    ScrollView(const ScrollView& other);
    NodePtr cloneSelf() const override;

private:
    struct Sample {
        double time;
        Vec2 position;
    };
    enum class Motion { None, Auto, Inertia, SpringBack };

    PanelPtr inner() const;
    static bool isOwnPart(const NodePtr& child);
    Vec2 minPosition() const;
    Vec2 clampPosition(Vec2 p) const;
    Vec2 maskToDirection(Vec2 v) const;
    Vec2 positionForPercent(float vertical, float horizontal) const;
    void startAutoScroll(Vec2 target, float seconds, bool attenuated);
    void placeContent(Vec2 p);
    void stepInertia(float dt);
    void stepSpringBack(float dt);

    ScrollDirection direction = ScrollDirection::Vertical;
    bool bounce = false;
    bool inertia = true;
    bool scrollBar = true;

    bool dragging = false;
    Vec2 dragStartLocal;
    Vec2 dragStartContent;
    std::vector<Sample> samples;
    double clock = 0.0;

    Motion motion = Motion::None;
    Vec2 velocity;
    Vec2 autoFrom, autoTo;
    float autoDuration = 0.f, autoElapsed = 0.f;
    bool autoAttenuated = false;
};

using ScrollViewPtr = std::shared_ptr<ScrollView>;

} // namespace engine
