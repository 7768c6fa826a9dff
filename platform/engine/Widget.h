// The base of every control: a node that can take taps. A widget takes a tap only while it is shown, touch
// enabled and enabled; it is pressed while the finger that began on it stays on it, and a release there is a click.
// Callbacks run synchronously and may remove the widget or replace the scene: the widget stays alive until they end.
#pragma once

#include "engine/Node.h"

#include <functional>
#include <memory>

namespace engine {

enum class TouchEvent { Began, Moved, Ended, Cancelled };

class Widget : public Node {
public:
    // The screen's one click handler takes the sender and dispatches on its name.
    using ClickCallback = std::function<void(Widget& sender)>;
    using TouchCallback = std::function<void(Widget& sender, TouchEvent event)>;

    static std::shared_ptr<Widget> create();
    Widget();

    // Whether taps reach this widget at all (plain widgets, panels and texts start without).
    void setTouchEnabled(bool on) { touchEnabled = on; }
    bool isTouchEnabled() const { return touchEnabled; }
    // A disabled widget takes no taps and shows its disabled look; disabling it ends a press in progress.
    void setEnabled(bool on);
    bool isEnabled() const { return enabled; }
    // Whether a finger is down on it now (the pressed look).
    bool isHighlighted() const { return highlighted; }

    void setClickCallback(ClickCallback callback) { onClick = std::move(callback); }
    void setTouchCallback(TouchCallback callback) { onTouch = std::move(callback); }

    // Whether a tap at a world point would be taken by this widget, ignoring what lies above it.
    bool acceptsTouchAt(Vec2 world) const;

    // The touch dispatch calls these with world points. Began is called only when acceptsTouchAt was true.
    void touchBegan(Vec2 world);
    void touchMoved(Vec2 world);
    void touchEnded(Vec2 world);
    void touchCancelled();
    bool isTracking() const { return tracking; }
    Vec2 getTouchBeganPosition() const { return beganAt; }

    // Setting a size fixes it: pictures loaded later stretch to it instead of sizing the widget.
    void setContentSize(Size size) override;

protected:
    Widget(const Widget& other);
    NodePtr cloneSelf() const override;

    // The look follows the pressed and enabled state; subclasses that draw states override this.
    virtual void onStateChanged() {}
    // A completed tap, before the click callback runs (a check box toggles here).
    virtual void onTapped() {}
    // A picture-sized widget takes its picture's size until a size is set.
    void fitToPicture(Size natural);

private:
    void setHighlighted(bool on);
    void fire(TouchEvent event);

    bool sizeFixed = false;
    bool touchEnabled = false;
    bool enabled = true;
    bool highlighted = false;
    bool tracking = false;
    Vec2 beganAt;
    ClickCallback onClick;
    TouchCallback onTouch;
};

using WidgetPtr = std::shared_ptr<Widget>;

// Whether a node is enabled as the player sees it: a widget by its own state, any other node always.
bool isNodeEnabled(const Node& node);

} // namespace engine
