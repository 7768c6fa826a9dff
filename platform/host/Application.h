// The game as the host sees it: asked for its drawing surface, told once that it has launched, and told each time it
// goes to the background and comes back. The host calls these on the main thread, in that order of life, and
// never tells the game of a change it is already in.
#pragma once

namespace host {

// Bits per channel of the drawing surface, asked for before the surface exists.
struct SurfaceAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

class Application {
public:
    virtual ~Application() = default;

    virtual SurfaceAttributes surfaceAttributes() const { return {}; }

    // The window and the engine exist; the game starts its services and runs its first scene. False ends the program.
    virtual bool didFinishLaunching() = 0;
    virtual void didEnterBackground() = 0;
    virtual void willEnterForeground() = 0;
};

} // namespace host
