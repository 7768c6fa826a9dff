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
    Size design = Director::instance().getVisibleSize();
    if (!window || design.width <= 0.f || design.height <= 0.f)
        return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // Window coordinates count from the top left.
    float sx = static_cast<float>(w) / design.width, sy = static_cast<float>(h) / design.height;
    SDL_Rect area{static_cast<int>(world.minX() * sx), static_cast<int>((design.height - world.maxY()) * sy),
                  static_cast<int>(world.size.width * sx), static_cast<int>(world.size.height * sy)};
    SDL_SetTextInputRect(&area);
}

void stopTextInput() {
    if (haveDisplay())
        SDL_StopTextInput();
}

} // namespace engine::detail
