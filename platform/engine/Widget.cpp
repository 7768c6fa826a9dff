/*
 * Turns a finger's began, moved, ended and cancelled calls into a pressed look, touch events and a
 * click. Tracking opens with touchBegan and closes with touchEnded or touchCancelled, and the
 * later calls are ignored while it is off. The highlight follows the finger in between, and each
 * change of it reaches subclasses through onStateChanged.
 */
#include "engine/Widget.h"

#include "engine/InputDispatcher.h"

namespace engine {

std::shared_ptr<Widget> Widget::create() {
    return std::make_shared<Widget>();
}

Widget::Widget() {
    // Widgets exist only where taps are wanted, so the first one makes sure taps are routed to them.
    InputDispatcher::install();
}

// The press is left out, so a copy made while the original is held down starts untracked and
// unhighlighted.
Widget::Widget(const Widget& other)
    : Node(other), sizeFixed(other.sizeFixed), touchEnabled(other.touchEnabled), enabled(other.enabled),
      onClick(other.onClick), onTouch(other.onTouch) {}

NodePtr Widget::cloneSelf() const {
    return std::shared_ptr<Widget>(new Widget(*this));
}

void Widget::setEnabled(bool on) {
    if (enabled == on)
        return;
    enabled = on;
    if (!on && tracking)
        touchCancelled();
    onStateChanged();
}

void Widget::setContentSize(Size size) {
    sizeFixed = true;
    Node::setContentSize(size);
}

void Widget::fitToPicture(Size natural) {
    if (!sizeFixed)
        Node::setContentSize(natural);
}

bool Widget::acceptsTouchAt(Vec2 world) const {
    return touchEnabled && enabled && isVisibleInTree() && isRunning() && hitTest(world);
}

void Widget::touchBegan(Vec2 world) {
    auto keep = shared_from_this();
    tracking = true;
    beganAt = world;
    setHighlighted(true);
    fire(TouchEvent::Began);
}

void Widget::touchMoved(Vec2 world) {
    if (!tracking)
        return;
    auto keep = shared_from_this();
    setHighlighted(hitTest(world));
    fire(TouchEvent::Moved);
}

void Widget::touchEnded(Vec2 world) {
    if (!tracking)
        return;
    auto keep = shared_from_this();
    // Hidden or taken off the screen while pressed, it can no longer be the one released on.
    bool inside = highlighted && isRunning() && isVisibleInTree() && hitTest(world);
    // Cleared before any callback, so a callback that disables the widget finds no press left to
    // cancel and Cancelled does not follow Ended.
    tracking = false;
    setHighlighted(false);
    if (!inside) {
        fire(TouchEvent::Cancelled);
        return;
    }
    onTapped();
    fire(TouchEvent::Ended);
    if (onClick)
        onClick(*this);
}

void Widget::touchCancelled() {
    if (!tracking)
        return;
    auto keep = shared_from_this();
    tracking = false;
    setHighlighted(false);
    fire(TouchEvent::Cancelled);
}

void Widget::setHighlighted(bool on) {
    if (highlighted == on)
        return;
    highlighted = on;
    onStateChanged();
}

void Widget::fire(TouchEvent event) {
    if (onTouch)
        onTouch(*this, event);
}

bool isNodeEnabled(const Node& node) {
    auto* widget = dynamic_cast<const Widget*>(&node);
    return widget == nullptr || widget->isEnabled();
}

} // namespace engine
