#include "engine/Director.h"

#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/detail/Atlas.h"
#include "engine/detail/TextureImpl.h"

#include <algorithm>
#include <bit>

namespace engine {

namespace {

// Steps a node and then its children, in draw order, passing by the subtrees where nothing has actions, timers or
// an update. Children are copied first, since callbacks may add or remove nodes; a child removed meanwhile is
// skipped. Nothing taken out of the tree during the step is released before it ends, so the copies are plain
// pointers. Work started during the frame waits for the next one, so a child that has none when the copy is taken
// has none to do in this frame. One copy buffer per depth keeps frames from allocating.
void stepTree(Node& node, float dt, std::uint64_t frame, std::vector<std::vector<Node*>>& buffers, std::size_t depth) {
    if (node.hasOwnWork())
        node.stepFrame(dt, frame);
    if (buffers.size() <= depth)
        buffers.resize(depth + 1);
    // The buffer of this depth is reused by siblings' subtrees only after this loop ends.
    std::vector<Node*> children = std::move(buffers[depth]);
    for (const NodePtr& child : node.getChildren())
        if (child->hasWorkInSubtree())
            children.push_back(child.get());
    for (Node* child : children)
        if (child->getParent() == &node && child->hasWorkInSubtree())
            stepTree(*child, dt, frame, buffers, depth + 1);
    children.clear();
    buffers[depth] = std::move(children);
}

class NoInput final : public InputSink {};

// The graphics driver may prepare a program of its own for each way of drawing the first time it meets it: each
// blend, clipped or not, for plain colour and for pictures whose sides are or are not powers of two, whether they
// share a page with other small pictures or have a texture of their own. Under a software driver that takes tens of
// milliseconds, which would fall on the frame that first shows a screen drawing in a new way. These shapes cover
// every such kind: small squares share pages, strips taller than a page's rows have textures of their own.
// A strip just taller than the tallest shared picture, and one as tall as the next power of two.
constexpr int kTall = detail::kTallestSharedPicture + 1;
constexpr int kTallPowerOfTwo = std::bit_ceil(static_cast<unsigned>(kTall));
constexpr int kWarmShapes[][2] = {
    {2, 2}, {2, 3}, {3, 2}, {3, 3}, {1, kTallPowerOfTwo}, {1, kTall}, {3, kTallPowerOfTwo}, {3, kTall}};
// An opaque picture at full opacity is copied; anything else blends. Nearly transparent: nothing shows.
constexpr std::uint8_t kCopied = 255;
constexpr std::uint8_t kBlended = 1;

// Draws once in every way the frames draw, at the pictures' own size in the bottom left corner, which the next
// frame's clear covers.
void warmDrawingModes(Renderer& renderer, Size visible) {
    const float unit = visible.width / static_cast<float>(std::max(1, renderer.getPixelWidth()));
    const AffineTransform toCorner = AffineTransform::scaling(unit, unit);
    std::vector<TexturePtr> pictures;
    for (const auto& [width, height] : kWarmShapes)
        pictures.push_back(Texture::fromRgba(
            width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), std::uint8_t{255})));
    auto drawEveryWay = [&] {
        for (const TexturePtr& picture : pictures) {
            const Rect whole(0.f, 0.f, static_cast<float>(picture->getWidth()),
                             static_cast<float>(picture->getHeight()));
            renderer.drawTexture(*picture, whole, whole, toCorner, Color4B(255, 255, 255, kCopied));
            renderer.drawTexture(*picture, whole, whole, toCorner, Color4B(255, 255, 255, kBlended));
            renderer.drawTexture(*picture, whole, whole, toCorner, Color4B(255, 255, 255, kBlended),
                                 BlendMode::Additive);
        }
        const Rect dot(0.f, 0.f, 1.f, 1.f);
        renderer.fillRect(dot, toCorner, Color4B(0, 0, 0, kBlended));
        renderer.fillRect(dot, toCorner, Color4B(0, 0, 0, kBlended), BlendMode::Additive);
    };
    drawEveryWay();
    renderer.pushClip(toCorner.applyToRect({0.f, 0.f, 4.f, static_cast<float>(kTallPowerOfTwo)}));
    drawEveryWay();
    renderer.popClip();
}

} // namespace

Director& Director::instance() {
    static Director director;
    return director;
}

Director::Director() : clock(std::make_shared<SystemClock>()) {
    applyFit();
}

// --- the view

void Director::setFrameSize(Size pixels) {
    frameSize = pixels;
    placeViewport();
}

void Director::setDesignResolution(Size design, ViewFit fit) {
    designResolution = design;
    viewFit = fit;
    applyFit();
}

void Director::applyFit() {
    visibleSize = designResolution;
    if (viewFit == ViewFit::FixedWidth && frameSize.width > 0.f)
        visibleSize.height = designResolution.width * frameSize.height / frameSize.width;
    placeViewport();
}

void Director::placeViewport() {
    viewport = fitWhole(visibleSize, frameSize);
}

Vec2 Director::frameToDesign(Vec2 pixels) const {
    if (viewport.size.width <= 0.f || viewport.size.height <= 0.f)
        return {};
    return {(pixels.x - viewport.minX()) * visibleSize.width / viewport.size.width,
            (viewport.maxY() - pixels.y) * visibleSize.height / viewport.size.height};
}

Vec2 Director::designToFrame(Vec2 design) const {
    if (visibleSize.width <= 0.f || visibleSize.height <= 0.f)
        return {};
    return {viewport.minX() + design.x * viewport.size.width / visibleSize.width,
            viewport.maxY() - design.y * viewport.size.height / visibleSize.height};
}

void Director::setClock(std::shared_ptr<Clock> c) {
    clock = c ? std::move(c) : std::make_shared<SystemClock>();
}

// --- scenes

void Director::runWithScene(ScenePtr scene) {
    hasPending = false;
    pendingScene.reset();
    ended = false;
    if (runningScene && runningScene->isRunning())
        runningScene->onExit();
    runningScene = std::move(scene);
    if (runningScene && !runningScene->isRunning())
        runningScene->onEnter();
}

void Director::replaceScene(ScenePtr scene, float fadeSeconds) {
    pendingScene = std::move(scene);
    pendingFade = fadeSeconds > 0.f ? fadeSeconds : 0.f;
    hasPending = true;
}

void Director::applyPendingScene() {
    if (!hasPending)
        return;
    hasPending = false;
    ScenePtr next = std::move(pendingScene);
    ScenePtr old = std::move(runningScene);
    if (old && old->isRunning())
        old->onExit();
    // A fade already under way ends here: its old scene goes now.
    outgoingScene.reset();
    fadeElapsed = 0.f;
    fadeDuration = pendingFade;
    if (pendingFade > 0.f)
        outgoingScene = std::move(old);
    old.reset();
    runningScene = std::move(next);
    if (runningScene && !runningScene->isRunning())
        runningScene->onEnter();
}

void Director::setOverlay(NodePtr node) {
    if (overlay && overlay->isRunning())
        overlay->onExit();
    overlay = std::move(node);
    if (overlay && !overlay->isRunning())
        overlay->onEnter();
}

// --- pause, background, the end

void Director::startAnimation() {
    if (!animating)
        restarted = true;
    animating = true;
}

void Director::end() {
    ended = true;
    hasPending = false;
    pendingScene.reset();
    outgoingScene.reset();
    if (runningScene && runningScene->isRunning())
        runningScene->onExit();
    runningScene.reset();
    std::lock_guard lock(postedMutex);
    posted.clear();
}

// --- frames

void Director::holdUntilStepEnds(std::shared_ptr<const void> taken) {
    released.push_back(std::move(taken));
}

void Director::post(std::function<void()> work) {
    std::lock_guard lock(postedMutex);
    posted.push_back(std::move(work));
}

void Director::step(double seconds) {
    if (seconds < 0.0)
        seconds = 0.0;
    if (restarted) {
        // The time spent in the background is not game time.
        seconds = std::min(seconds, animationInterval);
        restarted = false;
    }
    stepping = true;
    if (!paused) {
        ++frameCount;
        deltaTime = static_cast<float>(seconds);
        std::vector<std::function<void()>> work;
        {
            std::lock_guard lock(postedMutex);
            work.swap(posted);
        }
        for (auto& job : work)
            job();
        if (ScenePtr scene = runningScene; scene && scene->hasWorkInSubtree())
            stepTree(*scene, deltaTime, frameCount, stepBuffers, 0);
        if (NodePtr top = overlay; top && top->hasWorkInSubtree())
            stepTree(*top, deltaTime, frameCount, stepBuffers, 0);
    } else {
        deltaTime = 0.f;
    }
    stepping = false;
    released.clear();
    applyPendingScene();
    if (outgoingScene) {
        fadeElapsed += static_cast<float>(seconds);
        if (fadeElapsed >= fadeDuration)
            outgoingScene.reset();
    }
}

void Director::draw(Renderer& renderer) const {
    renderer.setDesignSize(visibleSize);
    DrawContext root;
    const Size& size = visibleSize;
    Rect screen(0.f, 0.f, size.width, size.height);
    if (outgoingScene) {
        // Fades through black: the old scene darkens over the first half, the new one brightens over the second.
        float half = fadeDuration / 2.f;
        bool firstHalf = fadeElapsed < half;
        const ScenePtr& shown = firstHalf ? outgoingScene : runningScene;
        float darkness = firstHalf ? fadeElapsed / half : 1.f - (fadeElapsed - half) / half;
        if (shown)
            shown->visit(renderer, root);
        auto alpha = static_cast<std::uint8_t>(std::clamp(darkness, 0.f, 1.f) * 255.f + 0.5f);
        renderer.fillRect(screen, AffineTransform::identity(), Color4B(0, 0, 0, alpha));
    } else if (runningScene) {
        runningScene->visit(renderer, root);
    }
    if (overlay)
        overlay->visit(renderer, root);
}

void Director::readyHidden(Renderer& renderer, double budgetSeconds) {
    using std::chrono::steady_clock;
    // A look that finds the hidden screens ready waits this long before the next; text that changed meanwhile
    // is painted then.
    constexpr auto kReadyAgainAfter = std::chrono::seconds(1);
    // The screens are the hidden nodes within three levels below the scene: those of its layers and the panels
    // that open from their bars.
    constexpr int kScreenDepth = 3;
    const auto start = steady_clock::now();
    if (start < nextReadying || outgoingScene)
        return;
    const auto until =
        start + std::chrono::duration_cast<steady_clock::duration>(std::chrono::duration<double>(budgetSeconds));
    renderer.setDesignSize(visibleSize);
    if (!drawingModesWarmed) {
        warmDrawingModes(renderer, visibleSize);
        drawingModesWarmed = true;
    }
    const std::uint64_t uploadsBefore = detail::uploadCount();
    struct Readying {
        explicit Readying(Renderer& r) : renderer(r) { renderer.beginReadying(); }
        ~Readying() { renderer.endReadying(); }
        Readying(const Readying&) = delete;
        Readying& operator=(const Readying&) = delete;
        Renderer& renderer;
    };
    bool whole = true;
    {
        const Readying readying(renderer);
        for (const NodePtr& tree : {NodePtr(runningScene), overlay})
            if (tree && whole)
                whole = tree->readyHidden(renderer, DrawContext{}, until, kScreenDepth);
    }
    if (whole && detail::uploadCount() == uploadsBefore)
        nextReadying = start + kReadyAgainAfter;
}

InputSink& Director::input() {
    static NoInput nowhere;
    return inputSink ? *inputSink : nowhere;
}

} // namespace engine
