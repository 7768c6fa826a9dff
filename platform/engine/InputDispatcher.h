// Routes what the host feeds in to the widgets. A press goes to the topmost shown, enabled, touch-enabled widget
// under it (the overlay's before the running scene's, also one lying outside its parent, never one outside a
// clipping ancestor); a press that moves past a small slop inside a scroll view becomes a drag and cancels the
// widget's click. Typed text and editing keys go to the text field that holds the keyboard; the back key closes
// that keyboard, or else goes to the back-key handler of the topmost node that registered one.
#pragma once

#include "engine/Input.h"
#include "engine/Widget.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ScrollView;
class TextField;

class InputDispatcher : public InputSink {
public:
    // How far (design units) a press may move inside a scroll view before it becomes a drag.
    static constexpr float kDragSlop = 12.f;

    // The one dispatcher, made the Director's input receiver on first use.
    static InputDispatcher& instance();
    static void install() { instance(); }

    void pointerDown(Vec2 at) override;
    void pointerMove(Vec2 at) override;
    void pointerUp(Vec2 at) override;
    void wheel(Vec2 at, Vec2 steps) override;
    void keyDown(Key key) override;
    void keyUp(Key key) override;
    void textInput(const std::string& text) override;
    void textEditing(const std::string& composition, int cursor) override;

    // The handler runs when the back key is released while `owner` is in the running scene (or the overlay) and
    // no text field holds the keyboard. One handler per owner: registering again replaces it.
    void setBackKeyHandler(const Node& owner, std::function<void()> handler);
    void removeBackKeyHandler(const Node& owner);

    // The field that holds the keyboard, or null.
    std::shared_ptr<TextField> getKeyboardHolder() const;
    // Ends a press in progress without a click (the game going to the background).
    void cancelPress();

private:
    friend class TextField;
    // Give the keyboard to a field; false when it holds it already. Takes it from another field first.
    bool giveKeyboard(TextField& field);
    // Take it back; false when the field does not hold it.
    bool takeKeyboard(TextField& field);

    struct BackHandler {
        std::weak_ptr<const Node> owner;
        std::function<void()> handler;
    };
    struct Press {
        std::weak_ptr<Widget> target;
        std::vector<std::weak_ptr<ScrollView>> scrollers; // innermost first
        std::weak_ptr<ScrollView> dragging;
        std::weak_ptr<Node> root;
        Vec2 start;
        bool active = false;
        bool catching = false; // it stopped a fling, so its release clicks nothing
    };

    InputDispatcher() = default;
    // Whether the press's root (the overlay or the scene it began in) still takes taps.
    static bool stillTakesTaps(const Press& p);
    std::shared_ptr<TextField> liveKeyboardHolder() const;

    Press press;
    std::weak_ptr<TextField> keyboardHolder;
    std::vector<BackHandler> backHandlers;
};

// The widget that a tap at a world point would reach now (the real hit test), or null.
WidgetPtr findTouchTarget(Vec2 world);
// Moves every scroll view above the node so that as much of the node as fits is in view.
void scrollIntoView(const Node& node);

} // namespace engine
