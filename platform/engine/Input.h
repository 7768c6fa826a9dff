// What the host feeds into the game: pointer presses in design units, keys and typed text.
// The Director routes them to one InputSink, which the widgets' touch dispatch installs.
#pragma once

#include "engine/Geometry.h"

#include <string>

namespace engine {

enum class Key { Back, Enter, Backspace, Delete, Left, Right, Home, End, Paste, Other };

class InputSink {
public:
    virtual ~InputSink() = default;

    // The pointer (the finger) in design units, origin bottom left.
    virtual void pointerDown(Vec2) {}
    virtual void pointerMove(Vec2) {}
    virtual void pointerUp(Vec2) {}
    // Wheel steps: positive y scrolls the content up (the view towards its top).
    virtual void wheel(Vec2 /*at*/, Vec2 /*steps*/) {}
    virtual void keyDown(Key) {}
    virtual void keyUp(Key) {}
    // Text that was typed or pasted, in UTF-8.
    virtual void textInput(const std::string&) {}
    // An input method's composition in progress (empty when it ends).
    virtual void textEditing(const std::string& /*composition*/, int /*cursor*/) {}
};

} // namespace engine
