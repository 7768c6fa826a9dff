/*
 * Runs banner, centre and reward placements with cards that the engine draws itself. cache()
 * starts a timed load, finishLoad() settles it by whether the backend is online, and show() puts a
 * loaded placement's card under the plug-in's node in the overlay. The reward card covers the
 * screen and ends in closeReward(), which decides by the clock whether the reward was earned. The
 * placements hold the load state alone; what is on screen is read from the node's children by
 * name.
 */
#include "plugins/Ads.h"

#include "backend/App.h"
#include "engine/Button.h"
#include "engine/Director.h"
#include "engine/InputDispatcher.h"
#include "engine/Label.h"
#include "engine/Panel.h"
#include "engine/Renderer.h"
#include "host/Methods.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plugins {
namespace {

constexpr const char* kBannerNode = "Ad_Banner";
constexpr const char* kCenterNode = "Ad_Center";
constexpr const char* kRewardNode = "Ad_Reward";
constexpr const char* kCountdownNode = "Ad_Countdown";
constexpr const char* kProgressNode = "Ad_Progress";
constexpr const char* kBannerHostMethod = "getBannerHeight";
// Where no frame is asked for, the centre card stands in the middle: a low card across most of the width.
constexpr float kCenterWidthShare = 1000.f / 1080.f;
constexpr float kCenterAspect = 336.f / 1000.f;
// The reward card's share of the width and height, and how dark the screen behind it goes.
constexpr float kRewardWidthShare = 0.9f;
constexpr float kRewardHeightShare = 0.62f;
constexpr std::uint8_t kRewardBacking = 220;
constexpr engine::Color4B kProgressFill{61, 245, 193, 255};

// The start of the reward, both views and the decision in closeReward() use this one clock, so
// what is drawn and what is earned agree.
double clockNow() {
    return engine::Director::instance().getClock().now();
}

// Having no backend app at all counts as offline.
bool isOnline() {
    const backend::App* app = backend::App::instance();
    return app && app->online();
}

// Seconds of the reward card's countdown still to go at the time given, whole and rounded up.
int secondsLeft(double start, double now) {
    const double left = Ads::kRewardSeconds - (now - start);
    // Half a second in, the ceiling still gives the full kRewardSeconds, and 0 comes only when the
    // whole time has passed. The clamp also holds the result in range if the clock steps back,
    // which matters because it is used as an index.
    return std::clamp(static_cast<int>(std::ceil(left)), 0, Ads::kRewardSeconds);
}

// The countdown reads the wall clock as it draws, since the engine, and with it every action and timer, is
// paused while the card is up.
class CountdownView final : public engine::Node {
public:
    // Makes one label for each value from 0 to kRewardSeconds, so that the seconds left are the
    // index of the label to draw and draw() has no text to change.
    CountdownView(const HouseCards& cards, double startedAt) : start(startedAt) {
        for (int left = 0; left <= Ads::kRewardSeconds; ++left)
            texts.push_back(engine::Label::create(cards.countdownText ? cards.countdownText(left) : std::string(),
                                                  cards.countdownFont, cards.countdownSize));
    }

    // The labels are not children of this node, so its size has to be handed on to each of them
    // here.
    void setContentSize(engine::Size size) override {
        Node::setContentSize(size);
        for (const auto& text : texts) {
            text->setDimensions(size);
            text->setAlignment(engine::HAlign::Center, engine::VAlign::Center);
            text->setAnchorPoint({0.f, 0.f});
            text->setPosition(0.f, 0.f);
        }
    }

    void draw(engine::Renderer& renderer, const engine::DrawContext& context) const override {
        // Being outside the tree, the label is not visited with the children; it is drawn by hand
        // in this node's context.
        texts[secondsLeft(start, clockNow())]->visit(renderer, context);
    }
    engine::Rect drawBounds() const override { return {{}, getContentSize()}; }

private:
    double start;
    std::vector<std::shared_ptr<engine::Label>> texts;
};

class ProgressView final : public engine::Node {
public:
    explicit ProgressView(double startedAt) : start(startedAt) {}

    void draw(engine::Renderer& renderer, const engine::DrawContext& context) const override {
        // The share of the time gone by is the share of the width filled: half of kRewardSeconds
        // fills half the bar. The clamp keeps it full after the end.
        const double done = std::clamp((clockNow() - start) / Ads::kRewardSeconds, 0.0, 1.0);
        const engine::Size size = getContentSize();
        const engine::Color4B fill{kProgressFill.rgb(), engine::multiply8(kProgressFill.a, context.opacity)};
        renderer.fillRect({0.f, 0.f, size.width * static_cast<float>(done), size.height}, context.transform, fill);
    }
    engine::Rect drawBounds() const override { return {{}, getContentSize()}; }

private:
    double start;
};

// Puts a clock-driven view over a placeholder node of the card, in its place and size.
void replaceWith(engine::Node& card, const char* name, const engine::NodePtr& view) {
    // A card without such a placeholder is left as it is.
    const auto placeholder = card.findDescendant(name);
    if (!placeholder)
        return;
    view->setContentSize(placeholder->getContentSize());
    view->setAnchorPoint(placeholder->getAnchorPoint());
    view->setPosition(placeholder->getPosition());
    view->setName(name);
    if (engine::Node* parent = placeholder->getParent()) {
        // The view takes the placeholder's depth among its siblings, so what the card draws over
        // or under it stays so.
        parent->addChild(view, placeholder->getLocalZOrder());
        placeholder->removeFromParent();
    }
}

} // namespace

Ads& Ads::instance() {
    static Ads ads;
    return ads;
}

void Ads::start() {
    // A height method that the host has already defined is kept, and a second start() finds the
    // first one's.
    if (!host::hostMethods().find<int()>(kBannerHostMethod))
        host::hostMethods().define<int()>(kBannerHostMethod, [] {
            const float frameHeight = engine::Director::instance().getFrameSize().height;
            return static_cast<int>(std::lround(frameHeight * kDefaultBannerShare));
        });
    root();
}

engine::NodePtr Ads::root() {
    auto& director = engine::Director::instance();
    if (!director.getOverlay())
        director.setOverlay(engine::Node::create());
    const engine::NodePtr& overlay = director.getOverlay();
    // The node is made afresh when it is no longer in the current overlay, as after the overlay
    // was replaced. Code that adds a card or a timer therefore goes through root() and not through
    // the field.
    if (!node || node->getParent() != overlay.get()) {
        node = engine::Node::create();
        node->setName(kNodeName);
        overlay->addChild(node);
    }
    return node;
}

Ads::Placement* Ads::find(const std::string& name) {
    const auto found = placements.find(name);
    return found == placements.end() ? nullptr : &found->second;
}

const Ads::Placement* Ads::find(const std::string& name) const {
    const auto found = placements.find(name);
    return found == placements.end() ? nullptr : &found->second;
}

// Asking again while a load is running or done changes nothing, so the game may call this freely.
// A name that is not among the placements is ignored.
void Ads::cache(const std::string& name) {
    Placement* placement = find(name);
    if (!placement || placement->loading || placement->loaded)
        return;
    placement->loading = true;
    // A timer of the plug-in's node: it waits while the engine is paused, and it answers on the main thread.
    root()->scheduleOnce("load_" + name, kLoadSeconds, [this, name](float) { finishLoad(name); });
}

void Ads::finishLoad(const std::string& name) {
    Placement* placement = find(name);
    if (!placement)
        return;
    // Cleared before the outcome is known, so that a failed placement can be cached again, even
    // from within the listener's failure call. The connection is judged here, at the end of the
    // wait, not when cache() was called.
    placement->loading = false;
    if (!isOnline()) {
        if (listener)
            listener->adViewDidFailToReceiveAdWithError(name, "offline");
        return;
    }
    // Set before the listener hears of it, so that it can call show() straight away.
    placement->loaded = true;
    if (listener)
        listener->adViewDidReceiveAd(name);
}

bool Ads::isAvailable(const std::string& name) const {
    const Placement* placement = find(name);
    return placement && placement->loaded;
}

bool Ads::isShowing(const std::string& name) const {
    if (!node)
        return false;
    // A name that is neither the banner nor the centre card is looked up as the reward card.
    const char* child = name == kBanner ? kBannerNode : name == kCenter ? kCenterNode : kRewardNode;
    return node->getChildByName(child) != nullptr;
}

int Ads::bannerHeightPixels() {
    const auto method = host::hostMethods().find<int()>(kBannerHostMethod);
    // In frame pixels, asked anew at each call. A missing method or a negative answer gives 0.
    return method ? std::max(0, method()) : 0;
}

void Ads::show(const std::string& name) {
    Placement* placement = find(name);
    if (!placement || !placement->loaded || isShowing(name))
        return;
    if (name == kBanner) {
        root()->addChild(buildBanner());
        return;
    }
    // Showing the centre or reward card uses up its load, so it has to be cached again before the
    // next time. The banner has returned above and keeps its load.
    placement->loaded = false;
    if (name == kCenter) {
        root()->addChild(buildCenter());
        return;
    }
    // Must be set before buildReward(), whose two views each copy it.
    rewardStart = clockNow();
    root()->addChild(buildReward());
    if (listener)
        listener->adViewWillPresentScreen(name);
}

void Ads::hide(const std::string& name) {
    if (!node)
        return;
    if (name == kBanner) {
        // A banner taken down stays loaded, so that it can come back at once when the screen over it closes.
        node->removeChildByName(kBannerNode);
    } else if (name == kCenter) {
        node->removeChildByName(kCenterNode);
    }
    // A reward card is closed by its player only.
}

void Ads::reset() {
    if (node) {
        // The back key handler is tied to the reward card, so it is taken off while the card can
        // still be found.
        if (const auto card = node->getChildByName(kRewardNode))
            engine::InputDispatcher::instance().removeBackKeyHandler(*card);
        node->removeAllChildren();
        // Loads still waiting are dropped, so no finishLoad() arrives for a placement that has
        // been reset. The listener is told nothing.
        node->unscheduleAllTimers();
    }
    // The entries go back to their defaults but keep their names, so they can be cached again.
    for (auto& [name, placement] : placements)
        placement = {};
}

engine::NodePtr Ads::buildBanner() {
    const auto& director = engine::Director::instance();
    const engine::Size visible = director.getVisibleSize();
    // Turns frame pixels into design units: 96 pixels of a frame 1920 high, with 1280 units
    // visible, make a strip 64 units high.
    const float height = bannerHeightPixels() * visible.height / director.getFrameSize().height;
    const engine::Size box{visible.width, height};
    engine::NodePtr strip = houseCards.card ? houseCards.card(kBanner, box) : engine::Node::create();
    strip->setName(kBannerNode);
    strip->setAnchorPoint({0.f, 0.f});
    strip->setPosition(0.f, 0.f);
    strip->setContentSize(box);
    return strip;
}

engine::NodePtr Ads::buildCenter() {
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    const float width = visible.width * kCenterWidthShare;
    // On a visible size of 1080 by 1920 this gives a card of 1000 by 336 with its corner at 40,
    // 792.
    engine::Rect frame{(visible.width - width) / 2, (visible.height - width * kCenterAspect) / 2, width,
                       width * kCenterAspect};
    if (houseCards.centerFrame) {
        const engine::Rect asked = houseCards.centerFrame(visible);
        // A frame with no width or no height leaves the default in place.
        if (asked.size.width > 0.f && asked.size.height > 0.f)
            frame = asked;
    }
    engine::NodePtr card = houseCards.card ? houseCards.card(kCenter, frame.size) : engine::Node::create();
    card->setName(kCenterNode);
    card->setContentSize(frame.size);
    card->setAnchorPoint({0.5f, 0.5f});
    card->setPosition(frame.midX(), frame.midY());
    return card;
}

engine::NodePtr Ads::buildReward() {
    const engine::Size visible = engine::Director::instance().getVisibleSize();
    // The backing takes every tap, so the paused game beneath is out of reach while the card runs.
    auto backing = engine::Panel::create();
    // The name goes to the backing, not to the card inside it, so removing the node by this name
    // takes down both.
    backing->setName(kRewardNode);
    backing->setContentSize(visible);
    backing->setBackgroundColor(engine::Color3B::Black);
    backing->setBackgroundOpacity(kRewardBacking);
    backing->setTouchEnabled(true);

    const engine::Size box{visible.width * kRewardWidthShare, visible.height * kRewardHeightShare};
    engine::NodePtr card = houseCards.card ? houseCards.card(kReward, box) : engine::Node::create();
    card->setContentSize(box);
    card->setAnchorPoint({0.5f, 0.5f});
    card->setPosition(visible.width / 2, visible.height / 2);
    replaceWith(*card, kCountdownNode, std::make_shared<CountdownView>(houseCards, rewardStart));
    replaceWith(*card, kProgressNode, std::make_shared<ProgressView>(rewardStart));
    // The close button is optional in a card; the back key below closes it as well.
    if (const auto close = card->findDescendant<engine::Widget>(kCloseButton))
        close->setClickCallback([this](engine::Widget&) { closeReward(); });
    backing->addChild(card);
    engine::InputDispatcher::instance().setBackKeyHandler(*backing, [this] { closeReward(); });
    return backing;
}

void Ads::closeReward() {
    // This pointer keeps the card alive until the function returns, though the call may come from
    // the card's own button. A second call finds no card and stops, so one card cannot pay twice.
    const auto card = node ? node->getChildByName(kRewardNode) : nullptr;
    if (!card)
        return;
    // Uses the countdown's own rounding, so the reward is earned once the countdown stands at 0.
    // Closing earlier earns nothing, but the listener still hears of the dismissal.
    const bool earned = secondsLeft(rewardStart, clockNow()) == 0;
    engine::InputDispatcher::instance().removeBackKeyHandler(*card);
    node->removeChild(card);
    if (!listener)
        return;
    // The reward is reported before the dismissal, and both after the card has gone, so the
    // listener finds isShowing() false.
    if (earned)
        listener->reward(kReward, "reward", 1.0);
    listener->adViewWillDismissScreen(kReward);
    listener->adViewDidDismissScreen(kReward);
}

} // namespace plugins
