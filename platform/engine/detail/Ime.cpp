/*
 * Starts and stops system text input, and converts a field's box from design units to window
 * points to place the input method.
 */
#include "engine/detail/Ime.h"

#include "engine/Director.h"

#include <SDL.h>

namespace engine::detail {

namespace {

bool haveDisplay() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

} // namespace

void startTextInput(const Rect& world) {
    if (!haveDisplay())
        return;
    SDL_StartTextInput();
    SDL_Window* window = SDL_GetKeyboardFocus();
    const Director& director = Director::instance();
    const Size frame = director.getFrameSize();
    // Text input is already on here; only the placing is skipped, which also keeps a zero frame
    // out of the divisions below.
    if (!window || frame.width <= 0.f || frame.height <= 0.f)
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // The frame counts pixels, the window points, which differ on high-density screens; both from the top left.
    const float sx = static_cast<float>(w) / frame.width, sy = static_cast<float>(h) / frame.height;
    // Design y grows upward, so maxY is the top edge. With a frame 1600 wide and a window 800
    // wide, sx is 0.5 and a frame x of 300 becomes 150.
    const Vec2 topLeft = director.designToFrame({world.minX(), world.maxY()});
    const Vec2 bottomRight = director.designToFrame({world.maxX(), world.minY()});
    SDL_Rect area{static_cast<int>(topLeft.x * sx), static_cast<int>(topLeft.y * sy),
                  static_cast<int>((bottomRight.x - topLeft.x) * sx),
                  static_cast<int>((bottomRight.y - topLeft.y) * sy)};
    SDL_SetTextInputRect(&area);
}

void stopTextInput() {
    if (haveDisplay())
        SDL_StopTextInput();
}

} // namespace engine::detail
