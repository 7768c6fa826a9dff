// The game's application: it starts the services in their fixed order, fits the portrait design to the screen,
// derives the usable height that the screens hang from, and runs the first scene. Going to the background it stops
// the frames and saves the play state once the record is loaded; coming back it starts the frames again.
#pragma once

#include "host/Application.h"

class GameApplication : public host::Application {
public:
    static constexpr double kFrameInterval = 1.0 / 60.0;
    static constexpr const char* kResourceFolder = "res";

    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
};
