/*
 * Moves a content panel inside a clipped view by drags, flings, wheel steps, jumps and timed
 * scrolls. The content's position is the one scroll state: on each axis it rests between
 * minPosition and 0, where y = 0 shows the bottom and the lowest y shows the top. A drag runs
 * through beginDrag, dragTo and endDrag, which picks the motion that update then advances frame by
 * frame. Jumps, wheel steps and new drags stop the current motion first, so two never push the
 * content at once.
 */
#include "engine/ScrollView.h"

#include "engine/InputDispatcher.h"
#include "engine/Renderer.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {

// Fling: the speed measured over the last moments of a drag, slowed by friction until it is negligible.
constexpr double kVelocityWindow = 0.1;
constexpr float kFriction = 3.f;         // per second, exponential
constexpr float kBeyondFriction = 18.f;  // extra braking beyond an end
constexpr float kStopSpeed = 8.f;        // design units per second
constexpr float kMaxFlingSpeed = 6000.f; // design units per second
constexpr float kSpringRate = 12.f;      // per second, exponential
constexpr float kRubberBand = 0.5f;      // share of a drag beyond an end that moves the content
constexpr float kBarWidth = 8.f;
constexpr Color4B kBarColor{61, 245, 193, 150};

// The container the view scrolls; its own class so the view finds it among its children after a clone.
class ScrollContent : public Panel {
public:
    // With the anchor at the bottom left, the position is that of the content's corner, which the
    // range in minPosition counts on.
    ScrollContent() { setAnchorPoint({0.f, 0.f}); }

protected:
    ScrollContent(const ScrollContent&) = default;
    NodePtr cloneSelf() const override { return std::shared_ptr<ScrollContent>(new ScrollContent(*this)); }
};

// Drawn above the content: where the view stands within it.
class ScrollBarMark : public Node {
public:
    ScrollBarMark() = default;

    // The mark is given no size of its own, so it reports the view's box; under any other parent
    // it is empty.
    Rect drawBounds() const override {
        auto* view = dynamic_cast<const ScrollView*>(getParent());
        return view ? Rect{Vec2{}, view->getContentSize()} : Rect{};
    }

    void draw(Renderer& renderer, const DrawContext& context) const override {
        auto* view = dynamic_cast<const ScrollView*>(getParent());
        if (!view || !view->isScrollBarEnabled())
            return;
        Size box = view->getContentSize();
        Size inner = view->getInnerContainerSize();
        Vec2 at = view->getInnerContainerPosition();
        Color4B color = kBarColor;
        color.a = multiply8(color.a, context.opacity);
        // A view that scrolls both ways counts as vertical here and gets no sideways bar.
        bool vertical = view->getDirection() != ScrollDirection::Horizontal;
        if (vertical && inner.height > box.height) {
            // The bar takes the share of the view that the view takes of the content: a view of
            // 400 over content of 1600 gives a bar of 100.
            float length = box.height * box.height / inner.height;
            // y = 0 shows the bottom, so the bar sits at the bottom then.
            float shown = std::clamp(-at.y / (inner.height - box.height), 0.f, 1.f);
            float y = (1.f - shown) * (box.height - length);
            renderer.fillRect({box.width - kBarWidth - 4.f, y, kBarWidth, length}, context.transform, color);
        } else if (!vertical && inner.width > box.width) {
            float length = box.width * box.width / inner.width;
            float shown = std::clamp(-at.x / (inner.width - box.width), 0.f, 1.f);
            renderer.fillRect({shown * (box.width - length), 4.f, length, kBarWidth}, context.transform, color);
        }
    }

protected:
    ScrollBarMark(const ScrollBarMark&) = default;
    NodePtr cloneSelf() const override { return std::shared_ptr<ScrollBarMark>(new ScrollBarMark(*this)); }
};

} // namespace

std::shared_ptr<ScrollView> ScrollView::create() {
    return std::make_shared<ScrollView>();
}

ScrollView::ScrollView() {
    setTouchEnabled(true);
    setClippingEnabled(true);
    // attachChild puts the parts on the view itself; addChild would send a child on to the
    // content. INT_MAX keeps the mark above the content.
    attachChild(std::make_shared<ScrollContent>(), 0);
    attachChild(std::make_shared<ScrollBarMark>(), INT_MAX);
}

// The parts arrive as cloned children after this copy (see Node::clone).
ScrollView::ScrollView(const ScrollView& other)
    : Panel(other), direction(other.direction), bounce(other.bounce), inertia(other.inertia),
      scrollBar(other.scrollBar) {}

// Settings are carried over, but the copy constructor passes on no motion, drag or samples.
NodePtr ScrollView::cloneSelf() const {
    return std::shared_ptr<ScrollView>(new ScrollView(*this));
}

// Searched for on each call rather than stored, so a clone finds its own container and not the
// original's. Node::getChildren is named in full because the view's override calls inner() and
// would recurse without end.
PanelPtr ScrollView::inner() const {
    for (const NodePtr& child : Node::getChildren())
        if (auto content = std::dynamic_pointer_cast<ScrollContent>(child))
            return content;
    // Only a copy made without its children gets here; give it an empty container.
    auto content = std::make_shared<ScrollContent>();
    content->setContentSize(getContentSize());
    const_cast<ScrollView*>(this)->attachChild(content, 0);
    return content;
}

bool ScrollView::isOwnPart(const NodePtr& child) {
    return std::dynamic_pointer_cast<ScrollContent>(child) || std::dynamic_pointer_cast<ScrollBarMark>(child);
}

PanelPtr ScrollView::getInnerContainer() const {
    return inner();
}

// --- forwarding

void ScrollView::addChild(const NodePtr& child, int localZOrder) {
    // Node::clone hands the view its own cloned parts through attachChild, so only the game's nodes come here.
    if (isOwnPart(child))
        attachChild(child, localZOrder);
    else
        inner()->addChild(child, localZOrder);
}

NodePtr ScrollView::getChildByName(std::string_view childName) const {
    return inner()->getChildByName(childName);
}

// Only a direct child is taken off the view itself; anything else, null included, goes to the
// content.
void ScrollView::removeChild(const NodePtr& child) {
    if (child && child->getParent() == this)
        Panel::removeChild(child);
    else
        inner()->removeChild(child);
}

// Empties the content but keeps the container and the mark, which the view needs to go on working.
void ScrollView::removeAllChildren() {
    inner()->removeAllChildren();
}

const std::vector<NodePtr>& ScrollView::getChildren() const {
    return inner()->getChildren();
}

// --- geometry

void ScrollView::setContentSize(Size size) {
    // The view's size must be set first, as the next call reads it as the content's minimum. That
    // call also stops any scroll and returns to the top.
    Panel::setContentSize(size);
    setInnerContainerSize(getInnerContainerSize());
}

// The content is never smaller than the view. A view of 400 with content of 1000 starts at y =
// -600, its top showing; the size has to be set before minPosition is asked.
void ScrollView::setInnerContainerSize(Size size) {
    Size view = getContentSize();
    PanelPtr content = inner();
    content->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    stopScrolling();
    placeContent({0.f, minPosition().y});
}

Size ScrollView::getInnerContainerSize() const {
    return inner()->getContentSize();
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    stopScrolling();
    placeContent(clampPosition(position));
}

Vec2 ScrollView::getInnerContainerPosition() const {
    return inner()->getPosition();
}

Vec2 ScrollView::minPosition() const {
    Size view = getContentSize();
    Size content = getInnerContainerSize();
    // Capping at 0 keeps the lower bound at or below the upper one, which std::clamp requires.
    return {std::min(0.f, view.width - content.width), std::min(0.f, view.height - content.height)};
}

Vec2 ScrollView::clampPosition(Vec2 p) const {
    Vec2 low = minPosition();
    return {std::clamp(p.x, low.x, 0.f), std::clamp(p.y, low.y, 0.f)};
}

Vec2 ScrollView::maskToDirection(Vec2 v) const {
    switch (direction) {
    case ScrollDirection::Vertical:
        return {0.f, v.y};
    case ScrollDirection::Horizontal:
        return {v.x, 0.f};
    case ScrollDirection::Both:
        break;
    }
    return v;
}

void ScrollView::placeContent(Vec2 p) {
    inner()->setPosition(p);
}

// --- jumps and scrolls

Vec2 ScrollView::positionForPercent(float vertical, float horizontal) const {
    // NaN leaves an axis where it is. Vertical percent counts from the top, which is the lowest y:
    // with low.y = -600, 25 gives -450 and 100 gives 0. Horizontal percent counts from the left,
    // so 25 of low.x = -600 gives -150.
    Vec2 low = minPosition();
    Vec2 now = getInnerContainerPosition();
    Vec2 p = now;
    if (!std::isnan(vertical))
        p.y = low.y * (1.f - std::clamp(vertical, 0.f, 100.f) / 100.f);
    if (!std::isnan(horizontal))
        p.x = low.x * std::clamp(horizontal, 0.f, 100.f) / 100.f;
    return p;
}

void ScrollView::jumpToTop() {
    jumpToPercentVertical(0.f);
}
void ScrollView::jumpToBottom() {
    jumpToPercentVertical(100.f);
}
void ScrollView::jumpToRight() {
    jumpToPercentHorizontal(100.f);
}

void ScrollView::jumpToPercentVertical(float percent) {
    stopScrolling();
    placeContent(positionForPercent(percent, NAN));
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    stopScrolling();
    placeContent(positionForPercent(NAN, percent));
}

void ScrollView::scrollToTop(float seconds, bool attenuated) {
    scrollToPercentVertical(0.f, seconds, attenuated);
}
void ScrollView::scrollToBottom(float seconds, bool attenuated) {
    scrollToPercentVertical(100.f, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    startAutoScroll(positionForPercent(percent, NAN), seconds, attenuated);
}

void ScrollView::startAutoScroll(Vec2 target, float seconds, bool attenuated) {
    stopScrolling();
    // Placing at once also keeps a zero duration out of the division in update.
    if (seconds <= 0.f) {
        placeContent(target);
        return;
    }
    motion = Motion::Auto;
    autoFrom = getInnerContainerPosition();
    autoTo = target;
    autoDuration = seconds;
    autoElapsed = 0.f;
    autoAttenuated = attenuated;
}

// Does not end a drag: dragging stays set, and the next dragTo places the content from the drag's
// start again.
void ScrollView::stopScrolling() {
    motion = Motion::None;
    velocity = {};
}

bool ScrollView::isScrolling() const {
    return motion != Motion::None || dragging;
}

void ScrollView::scrollToShow(const Rect& world) {
    // In the view's own space the visible part runs from 0 to the view's size. With a height of
    // 400, a rectangle from 450 to 500 shifts the content by -100, and one from -30 to 20 by +30.
    // One too wide to fit shows its left edge.
    Rect r = getWorldToNodeTransform().applyToRect(world);
    Size view = getContentSize();
    Vec2 shift;
    if (r.size.height >= view.height || r.maxY() > view.height)
        shift.y = view.height - r.maxY(); // too tall to fit: its top is what shows
    else if (r.minY() < 0.f)
        shift.y = -r.minY();
    if (r.size.width >= view.width || r.minX() < 0.f)
        shift.x = -r.minX();
    else if (r.maxX() > view.width)
        shift.x = view.width - r.maxX();
    setInnerContainerPosition(getInnerContainerPosition() + maskToDirection(shift));
}

// --- dragging

bool ScrollView::wantsDrag(Vec2 delta) const {
    if (!isEnabled() || !isTouchEnabled())
        return false;
    // A one-way view takes the drag only when its own axis leads, leaving a mostly crosswise drag
    // unclaimed.
    float ax = std::fabs(delta.x), ay = std::fabs(delta.y);
    switch (direction) {
    case ScrollDirection::Vertical:
        return ay > InputDispatcher::kDragSlop && ay >= ax;
    case ScrollDirection::Horizontal:
        return ax > InputDispatcher::kDragSlop && ax >= ay;
    case ScrollDirection::Both:
        break;
    }
    return delta.length() > InputDispatcher::kDragSlop;
}

void ScrollView::beginDrag(Vec2 world) {
    stopScrolling();
    dragging = true;
    dragStartLocal = convertToNodeSpace(world);
    dragStartContent = getInnerContainerPosition();
    samples.clear();
    samples.push_back({clock, dragStartContent});
}

void ScrollView::dragTo(Vec2 world) {
    if (!dragging)
        return;
    // Measured from the drag's start, not from the last position, so the rubber band's halving
    // does not compound from one move to the next.
    Vec2 wanted = dragStartContent + maskToDirection(convertToNodeSpace(world) - dragStartLocal);
    Vec2 inside = clampPosition(wanted);
    // With bounce, a pull 100 beyond an end shows as 50.
    placeContent(bounce ? inside + (wanted - inside) * kRubberBand : inside);
}

void ScrollView::endDrag() {
    if (!dragging)
        return;
    dragging = false;
    Vec2 now = getInnerContainerPosition();
    velocity = {};
    // The oldest sample still inside the window gives the speed: 30 units over 0.1 seconds make
    // 300 per second. Since update also samples a resting finger, holding still for the whole
    // window before release gives no fling.
    for (const Sample& s : samples) {
        if (s.time >= clock - kVelocityWindow && clock > s.time) {
            velocity = (now - s.position) / static_cast<float>(clock - s.time);
            break;
        }
    }
    samples.clear();
    float speed = velocity.length();
    if (speed > kMaxFlingSpeed)
        velocity = velocity * (kMaxFlingSpeed / speed);
    // A fast release beyond an end still starts as inertia; stepInertia hands over to the spring
    // once it has slowed.
    if (inertia && velocity.length() > kStopSpeed)
        motion = Motion::Inertia;
    else if (clampPosition(now) != now)
        motion = Motion::SpringBack;
    else
        motion = Motion::None;
}

void ScrollView::scrollByWheel(Vec2 steps) {
    Vec2 move{-steps.x * kWheelStep, -steps.y * kWheelStep};
    if (direction == ScrollDirection::Horizontal && steps.x == 0.f)
        move.x = steps.y * kWheelStep; // a plain wheel moves a sideways list towards its start
    // The clamp means a wheel stops at the ends without bouncing.
    setInnerContainerPosition(getInnerContainerPosition() + maskToDirection(move));
}

// --- frames

void ScrollView::onEnter() {
    Panel::onEnter();
    // Without updates the clock stands still, so no motion advances and endDrag measures no speed.
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    clock += dt;
    if (dragging) {
        samples.push_back({clock, getInnerContainerPosition()});
        // Keeps the list short during a long drag, leaving at most one sample older than the
        // window.
        while (samples.size() > 2 && samples[1].time < clock - kVelocityWindow)
            samples.erase(samples.begin());
        return;
    }
    switch (motion) {
    case Motion::None:
        break;
    case Motion::Auto: {
        autoElapsed += dt;
        float t = std::min(1.f, autoElapsed / autoDuration);
        // The attenuated curve starts fast and settles: at half the time, 0.875 of the way is
        // done.
        float eased = autoAttenuated ? 1.f - (1.f - t) * (1.f - t) * (1.f - t) : t;
        // The last step uses the target itself, so rounding leaves no remainder.
        placeContent(t >= 1.f ? autoTo : autoFrom + (autoTo - autoFrom) * eased);
        if (t >= 1.f)
            motion = Motion::None;
        break;
    }
    case Motion::Inertia:
        stepInertia(dt);
        break;
    case Motion::SpringBack:
        stepSpringBack(dt);
        break;
    }
}

void ScrollView::stepInertia(float dt) {
    Vec2 p = getInnerContainerPosition() + velocity * dt;
    Vec2 inside = clampPosition(p);
    bool beyond = inside != p;
    // The exponential makes the slowing over a given time the same however it is split into
    // frames.
    velocity = velocity * std::exp(-(beyond ? kBeyondFriction : kFriction) * dt);
    if (beyond && !bounce) {
        placeContent(inside);
        stopScrolling();
        return;
    }
    placeContent(p);
    // Beyond an end the spring must take over, or the content would rest outside its range.
    if (velocity.length() < kStopSpeed)
        motion = beyond ? Motion::SpringBack : Motion::None;
}

void ScrollView::stepSpringBack(float dt) {
    Vec2 p = getInnerContainerPosition();
    Vec2 target = clampPosition(p);
    // Closes a share of the gap each frame: at 1/60 second about 18 percent, so 50 beyond becomes
    // about 41.
    Vec2 next = p + (target - p) * (1.f - std::exp(-kSpringRate * dt));
    // The gap shrinks but in theory never closes, so the last half unit is skipped to let the
    // motion end.
    if ((target - next).length() < 0.5f) {
        placeContent(target);
        motion = Motion::None;
        return;
    }
    placeContent(next);
}

} // namespace engine
