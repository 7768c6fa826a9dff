// The Director runs the game's frames: it holds the running scene, steps posted work, actions, updates and timers by
// the seconds the host hands in, draws through a Renderer, and knows the view's fit of the design resolution. Pause
// is a flag: while it is set, steps advance nothing (the seconds are dropped, so paused time never shows in a later
// elapsed time) but scene replacement, drawing and input go on. There is one Director, for the main thread; only
// post() and getClock() may be called from other threads.
#pragma once

#include "engine/Clock.h"
#include "engine/Geometry.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Scene.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class Renderer;

// How the design resolution becomes the visible design area. Either way the area is then shown whole, at its own
// proportions: a frame of another shape, such as a window resized after the fit, shows it centred between bands.
enum class ViewFit {
    FixedWidth, // the design width spans the frame; the design height follows the frame's aspect ratio
    Letterbox,  // the design rectangle itself, between bands where the frame's shape differs
};

class Director {
public:
    static Director& instance();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- the view
    // The drawing surface in pixels. The host sets it before the design resolution and whenever it changes; a change
    // keeps the visible design area, which the scenes were laid out in, and only moves where it shows.
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize; }
    // Fits the design resolution to the frame. With FixedWidth the visible height is width * frame aspect.
    void setDesignResolution(Size design, ViewFit fit);
    Size getDesignResolution() const { return designResolution; }
    ViewFit getViewFit() const { return viewFit; }
    // The design area that the fit chose; the screen's size in design units.
    Size getVisibleSize() const { return visibleSize; }
    Size getWinSize() const { return visibleSize; }
    Vec2 getVisibleOrigin() const { return {}; }
    // Where the visible design area shows in the frame, in pixels from the top left (see fitWhole).
    Rect getViewport() const { return viewport; }
    // A point of the frame in pixels (origin top left, as windows count) in design units (origin bottom left); a
    // point in a band lies outside the visible area.
    Vec2 frameToDesign(Vec2 pixels) const;
    // The other way: a point in design units in the frame's pixels.
    Vec2 designToFrame(Vec2 design) const;

    void setAnimationInterval(double seconds) { animationInterval = seconds; }
    double getAnimationInterval() const { return animationInterval; }
    void setDisplayStats(bool on) { displayStats = on; }
    bool isDisplayingStats() const { return displayStats; }
    // Asks the device to keep the screen on; the window reads it once the game has launched and, when it is set,
    // keeps the desktop's screen saver off.
    void setKeepScreenOn(bool on) { keepScreenOn = on; }
    bool isKeepingScreenOn() const { return keepScreenOn; }

    // --- time and chance
    // The wall clock the game reads (the system's until another is handed in). Hand it in before other threads
    // start reading it.
    void setClock(std::shared_ptr<Clock> clock);
    Clock& getClock() const { return *clock; }
    Random& getRandom() { return random; }
    void seedRandom(std::uint64_t seed) { random.reseed(seed); }

    // --- scenes
    // Runs the first scene at once (or replaces the running one without a fade).
    void runWithScene(ScenePtr scene);
    // At the end of the current frame (or of the next step, outside one) the running scene leaves, stopping its
    // actions, timers and taps at once, and the new scene enters; the old one is drawn fading out and then released
    // when fadeSeconds have passed. Of several replacements asked in one frame the last wins.
    void replaceScene(ScenePtr scene, float fadeSeconds = 0.f);
    const ScenePtr& getRunningScene() const { return runningScene; }
    bool isInTransition() const { return outgoingScene != nullptr; }
    // From replaceScene until the replacement is made: the running scene takes no more taps meanwhile.
    bool hasPendingScene() const { return hasPending; }
    // A node drawn and stepped above every scene (the plug-ins' and the host's sheets).
    void setOverlay(NodePtr node);
    const NodePtr& getOverlay() const { return overlay; }

    // --- pause, background and the end
    // Pausing during a step lets that step finish; the next one advances nothing.
    void pause() { paused = true; }
    void resume() { paused = false; }
    bool isPaused() const { return paused; }
    // The host stops the animation when the game goes to the background and starts it when it returns; the first
    // step after a restart advances at most one frame interval.
    void stopAnimation() { animating = false; }
    void startAnimation();
    bool isAnimating() const { return animating; }
    // The game asks to end; the host closes it. The running scene leaves and is released.
    void end();
    bool hasEnded() const { return ended; }

    // --- frames
    // One frame of `seconds`: unless paused, posted work, then actions, updates and timers of the running scene and
    // the overlay; then any scene replacement and the fade. Drawing is separate.
    void step(double seconds);
    // The seconds of the last step that advanced the game (0 while paused).
    float getDeltaTime() const { return deltaTime; }
    // Steps taken so far.
    std::uint64_t getFrameCount() const { return frameCount; }
    // Whether the Director is inside step() (work started there waits for the next frame).
    bool isStepping() const { return stepping; }
    // Keeps what a node, action or timer lets go of during step() until the step ends, so that the step can walk
    // the tree and the lists of work by plain pointers while callbacks change them.
    void holdUntilStepEnds(std::shared_ptr<const void> taken);
    // Draws the running scene, a fading old one and the overlay.
    void draw(Renderer& renderer) const;

    // After a window's frame has been shown: paints and uploads, for at most `budgetSeconds` of this frame, what the
    // hidden screens of the running scene and the overlay will need when first shown. A look through the whole tree
    // that finds nothing left to ready waits a second before the next. The first call also draws once in every way
    // the frames draw, where the next frame's clear covers it, so that the graphics driver has prepared each way
    // before a screen first needs it.
    static constexpr double kReadyingSeconds = 0.0015;
    void readyHidden(Renderer& renderer, double budgetSeconds = kReadyingSeconds);

    // Runs the work on the main thread at the start of the next step that is not paused, in the order posted.
    // Safe to call from any thread.
    void post(std::function<void()> work);

    // --- input
    // The one receiver of pointer, key and text input; the widgets' touch dispatch installs it.
    void setInputSink(std::shared_ptr<InputSink> sink) { inputSink = std::move(sink); }
    // Never null: with no receiver installed, input goes nowhere.
    InputSink& input();

private:
    Director();
    void applyPendingScene();
    void applyFit();
    void placeViewport();

    Size frameSize{1080.f, 1920.f};
    Size designResolution{1080.f, 1920.f};
    Size visibleSize{1080.f, 1920.f};
    Rect viewport{0.f, 0.f, 1080.f, 1920.f};
    ViewFit viewFit = ViewFit::Letterbox;
    double animationInterval = 1.0 / 60.0;
    bool displayStats = false;
    bool keepScreenOn = false;

    std::shared_ptr<Clock> clock;
    Random random;

    ScenePtr runningScene;
    ScenePtr pendingScene;
    float pendingFade = 0.f;
    bool hasPending = false;
    ScenePtr outgoingScene;
    float fadeDuration = 0.f;
    float fadeElapsed = 0.f;
    NodePtr overlay;

    bool paused = false;
    bool animating = true;
    bool restarted = false;
    bool ended = false;
    bool stepping = false;
    float deltaTime = 0.f;
    std::uint64_t frameCount = 0;

    std::mutex postedMutex;
    std::vector<std::function<void()>> posted;

    std::shared_ptr<InputSink> inputSink;
    // Copies of the children being stepped, one per depth of the tree, kept so that frames do not allocate.
    std::vector<std::vector<Node*>> stepBuffers;
    // What was let go of during the step in progress.
    std::vector<std::shared_ptr<const void>> released;
    // When the hidden screens are looked through again for something to ready.
    std::chrono::steady_clock::time_point nextReadying{};
    // Whether the first readying has drawn once in every way the frames draw.
    bool drawingModesWarmed = false;
};

} // namespace engine
