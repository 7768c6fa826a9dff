/*
 * Turns the host's pointer, wheel, key and text events into calls on widgets, scroll views and the
 * text field that holds the keyboard. pointerDown finds a target by walking the node tree and
 * records it in `press`, with the scroll views around it and its root. Later moves, the release
 * and a cancel work from that record instead of hit testing again. The keyboard holder and the
 * back handlers are kept apart from the press. Nodes are remembered through weak pointers, so one
 * destroyed in between is skipped, not kept alive.
 */
#include "engine/InputDispatcher.h"

#include "engine/Director.h"
#include "engine/ScrollView.h"
#include "engine/TextField.h"

#include <algorithm>

namespace engine {

namespace {

bool insideContent(const Node& node, Vec2 world) {
    const Size& size = node.getContentSize();
    return Rect{0.f, 0.f, size.width, size.height}.contains(node.convertToNodeSpace(world));
}

// Topmost first: children above the node, the node itself, then children drawn beneath it.
Widget* pick(Node& node, Vec2 world) {
    // A hidden node takes its whole subtree out of the hit test.
    if (!node.isVisible())
        return nullptr;
    if (node.isClippingEnabled() && !insideContent(node, world))
        return nullptr;
    const auto& children = node.getChildren();
    // One iterator serves both loops: it stops at the first negative z-order, and the second loop
    // goes on from there. This relies on the children being sorted by z-order. With children at
    // -1, 0 and 2 the order tried is 2, 0, the node itself, then -1.
    auto it = children.rbegin();
    for (; it != children.rend() && (*it)->getLocalZOrder() >= 0; ++it)
        if (Widget* hit = pick(**it, world))
            return hit;
    if (auto* widget = dynamic_cast<Widget*>(&node); widget && widget->acceptsTouchAt(world))
        return widget;
    for (; it != children.rend(); ++it)
        if (Widget* hit = pick(**it, world))
            return hit;
    return nullptr;
}

// The roots that take taps now, topmost first: the overlay, then the running scene unless it is being replaced
// (the old scene takes no taps from the moment the replacement is asked for).
std::vector<NodePtr> inputRoots() {
    Director& director = Director::instance();
    std::vector<NodePtr> roots;
    if (director.getOverlay())
        roots.push_back(director.getOverlay());
    if (director.getRunningScene() && !director.hasEnded() && !director.hasPendingScene())
        roots.push_back(director.getRunningScene());
    return roots;
}

// A node counts as being under itself, so a root can be a target or own a back handler.
bool isUnder(const Node& node, const Node& root) {
    for (const Node* n = &node; n; n = n->getParent())
        if (n == &root)
            return true;
    return false;
}

} // namespace

WidgetPtr findTouchTarget(Vec2 world) {
    for (const NodePtr& root : inputRoots())
        if (Widget* hit = pick(*root, world))
            return std::static_pointer_cast<Widget>(hit->shared_from_this());
    return nullptr;
}

// Works outwards from the node's parent. The bounding box is asked for again at each view, because
// scrolling an inner view may have moved the node in the world.
void scrollIntoView(const Node& node) {
    for (Node* n = node.getParent(); n; n = n->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(n))
            view->scrollToShow(node.getWorldBoundingBox());
}

InputDispatcher& InputDispatcher::instance() {
    static std::shared_ptr<InputDispatcher> dispatcher = [] {
        std::shared_ptr<InputDispatcher> made(new InputDispatcher);
        Director::instance().setInputSink(made);
        return made;
    }();
    return *dispatcher;
}

// --- the pointer

void InputDispatcher::pointerDown(Vec2 at) {
    // A second press without a release between them ends the first one as cancelled, so its widget
    // is not left pressed.
    cancelPress();
    WidgetPtr target = findTouchTarget(at);
    if (!target)
        return;
    // A finger put on a list still moving from a fling catches the list; it does not press what passes under it.
    bool catching = false;
    // The walk does not stop at the first match, so when several views around the widget are
    // flinging, the outermost becomes the target.
    for (Node* n = target->getParent(); n; n = n->getParent()) {
        if (auto* view = dynamic_cast<ScrollView*>(n); view && view->isFlinging()) {
            target = std::static_pointer_cast<Widget>(view->shared_from_this());
            catching = true;
        }
    }
    press = Press{};
    press.catching = catching;
    press.active = true;
    press.start = at;
    press.target = target;
    // Starts at the target itself, so a scroll view pressed directly can be dragged too. The
    // innermost view is stored first, which gives it the first chance at a drag.
    for (Node* n = target.get(); n; n = n->getParent()) {
        if (auto* view = dynamic_cast<ScrollView*>(n)) {
            auto shared = std::static_pointer_cast<ScrollView>(view->shared_from_this());
            press.scrollers.push_back(shared);
            view->stopScrolling(); // a finger on a moving list holds it
        }
    }
    for (const NodePtr& root : inputRoots())
        if (isUnder(*target, *root))
            press.root = root;
    // Called last, so that code run by the widget finds the press fully recorded if it cancels it.
    target->touchBegan(at);
}

// The list of roots is built afresh for each question, so a press stops counting as soon as its
// scene is being replaced, even while that scene still exists.
bool InputDispatcher::stillTakesTaps(const Press& p) {
    NodePtr root = p.root.lock();
    if (!root)
        return false;
    auto roots = inputRoots();
    return std::find(roots.begin(), roots.end(), root) != roots.end();
}

void InputDispatcher::pointerMove(Vec2 at) {
    if (!press.active)
        return;
    if (!stillTakesTaps(press)) {
        cancelPress();
        return;
    }
    if (auto view = press.dragging.lock()) {
        view->dragTo(at);
        return;
    }
    for (const auto& weak : press.scrollers) {
        auto view = weak.lock();
        // The offset is measured from where the press began, not from the last move, so slow
        // movement adds up: down at (100, 200), then moves to y 208 and 215, offers (0, 8) and
        // then (0, 15). A view that declines leaves the chance to the next one out.
        if (view && view->isRunning() && view->wantsDrag(at - press.start)) {
            // The press becomes a drag: the widget under it loses its click.
            if (auto target = press.target.lock())
                target->touchCancelled();
            press.dragging = view;
            // The drag begins at the press point, so the view also hears of the distance covered
            // before it took over.
            view->beginDrag(press.start);
            view->dragTo(at);
            return;
        }
    }
    if (auto target = press.target.lock())
        target->touchMoved(at);
}

void InputDispatcher::pointerUp(Vec2 at) {
    if (!press.active)
        return;
    // The record is copied and cleared before any callback, so a handler that cancels or starts a
    // press does not disturb this one.
    Press ended = press;
    press = Press{};
    if (auto view = ended.dragging.lock()) {
        view->endDrag();
        return;
    }
    auto target = ended.target.lock();
    if (!target)
        return;
    if (stillTakesTaps(ended) && !ended.catching)
        target->touchEnded(at);
    else
        target->touchCancelled();
}

void InputDispatcher::cancelPress() {
    if (!press.active)
        return;
    Press ended = press;
    press = Press{};
    if (auto target = ended.target.lock())
        target->touchCancelled();
    if (auto view = ended.dragging.lock())
        view->endDrag();
}

// The nearest enabled scroll view, counting from the widget under the pointer, takes the steps;
// views further out get nothing.
void InputDispatcher::wheel(Vec2 at, Vec2 steps) {
    WidgetPtr target = findTouchTarget(at);
    for (Node* n = target.get(); n; n = n->getParent()) {
        if (auto* view = dynamic_cast<ScrollView*>(n); view && view->isEnabled()) {
            view->scrollByWheel(steps);
            return;
        }
    }
}

// --- keys and text

std::shared_ptr<TextField> InputDispatcher::liveKeyboardHolder() const {
    // A field that is not running stays the holder but receives no keys or text.
    auto field = keyboardHolder.lock();
    return field && field->isRunning() ? field : nullptr;
}

std::shared_ptr<TextField> InputDispatcher::getKeyboardHolder() const {
    return keyboardHolder.lock();
}

bool InputDispatcher::giveKeyboard(TextField& field) {
    auto current = keyboardHolder.lock();
    if (current.get() == &field)
        return false;
    // The old field is closed while it is still the holder, so a takeKeyboard call it makes on
    // closing still matches.
    if (current)
        current->closeKeyboard();
    keyboardHolder = std::static_pointer_cast<TextField>(field.shared_from_this());
    return true;
}

bool InputDispatcher::takeKeyboard(TextField& field) {
    // Only the present holder can let go, so a late call from an earlier field does not take the
    // keyboard from its successor.
    if (keyboardHolder.lock().get() != &field)
        return false;
    keyboardHolder.reset();
    return true;
}

void InputDispatcher::keyDown(Key key) {
    auto field = liveKeyboardHolder();
    // While an input method composes, these keys are its own.
    if (!field || field->hasComposition())
        return;
    switch (key) {
    case Key::Backspace:
        field->deleteBackward();
        break;
    case Key::Enter:
        field->closeKeyboard();
        break;
    default:
        break;
    }
}

void InputDispatcher::keyUp(Key key) {
    if (key != Key::Back)
        return;
    // Released, as the game's back handlers expect; with a keyboard up, the key only closes it.
    if (auto field = liveKeyboardHolder()) {
        field->closeKeyboard();
        return;
    }
    // The handler of the topmost root wins; within a root the last registered one.
    std::erase_if(backHandlers, [](const BackHandler& h) { return h.owner.expired(); });
    // Roots form the outer loop, so an overlay's handler goes before a scene's even if the scene's
    // was registered later. At most one handler runs per release.
    for (const NodePtr& root : inputRoots()) {
        for (auto it = backHandlers.rbegin(); it != backHandlers.rend(); ++it) {
            auto owner = it->owner.lock();
            if (owner && owner->isRunning() && isUnder(*owner, *root)) {
                auto handler = it->handler; // the handler may register or remove handlers
                handler();
                return;
            }
        }
    }
}

void InputDispatcher::textInput(const std::string& text) {
    if (auto field = liveKeyboardHolder())
        field->insertText(text);
}

void InputDispatcher::textEditing(const std::string& composition, int cursor) {
    if (auto field = liveKeyboardHolder())
        field->setComposition(composition, cursor);
}

void InputDispatcher::setBackKeyHandler(const Node& owner, std::function<void()> handler) {
    // Removing first puts a repeated registration at the end of the list, where it counts as the
    // latest. The owner must already be held by a shared_ptr, or its weak pointer is empty and the
    // entry is dropped as expired.
    removeBackKeyHandler(owner);
    backHandlers.push_back({owner.weak_from_this(), std::move(handler)});
}

void InputDispatcher::removeBackKeyHandler(const Node& owner) {
    std::erase_if(backHandlers, [&](const BackHandler& h) {
        auto o = h.owner.lock();
        return !o || o.get() == &owner;
    });
}

} // namespace engine
