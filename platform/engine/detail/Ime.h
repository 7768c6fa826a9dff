// Asks the system for text input (and an input method's window near the field) while a field holds the keyboard.
// Does nothing without a display, as in the driver and the tests. Private to the engine's widgets.
#pragma once

#include "engine/Geometry.h"

namespace engine::detail {

// `world` is the field's box in design units; the input method places its candidates near it.
void startTextInput(const Rect& world);
void stopTextInput();

} // namespace engine::detail
