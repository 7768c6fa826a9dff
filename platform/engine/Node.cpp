/*
 * Keeps a tree of nodes, runs their actions, update calls and timers frame by frame, and draws
 * them. Children are owned by their parent and kept sorted by z-order and then arrival, which
 * drawing relies on; the link back to the parent is a plain pointer. Each node counts the nodes
 * with work in its subtree, so adding, removing and scheduling must keep the counts right up to
 * the root. Callbacks may change the tree or the lists while they are stepped: the code steps
 * through copies, marks items taken out, and has the Director hold them until the step ends.
 */
#include "engine/Node.h"

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace engine {

namespace {

// Later additions draw above earlier ones of the same z-order; one counter for the whole process keeps that true
// across parents, so a node moved to another parent lands above its new siblings.
std::uint64_t nextOrderOfArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

// Sums of frame times drift by a few ulps; a timer or action due within this margin is due now.
constexpr double kTimeEpsilon = 1e-6;

// Work started during a frame (or between frames) first runs in the frame after it.
std::uint64_t firstFrameForNewWork() {
    return Director::instance().getFrameCount() + 1;
}

// What a node lets go of while the Director steps stays until the step ends, so that the step's copies of the tree
// and of the lists of work may be plain pointers.
void letGo(std::shared_ptr<const void> taken) {
    Director& director = Director::instance();
    // Outside a step only this reference is dropped, so the object dies as soon as its last owner
    // lets go.
    if (director.isStepping())
        director.holdUntilStepEnds(std::move(taken));
}

// A copy of a node's actions or timers to step through while callbacks change the node's own list; an item taken
// out meanwhile lives until the step ends. The copies' storage is kept from frame to frame, so that stepping does
// not allocate; a step within a step takes storage of its own.
template <class Item>
struct Snapshot {
    explicit Snapshot(const std::vector<std::shared_ptr<Item>>& list) : items(std::move(spare())) {
        for (const auto& item : list)
            items.push_back(item.get());
    }
    // Clearing keeps the capacity for the next frame. When steps nest, the outer snapshot finishes
    // last, and its storage replaces what the inner one handed back.
    ~Snapshot() {
        items.clear();
        spare() = std::move(items);
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    static std::vector<Item*>& spare() {
        static std::vector<Item*> storage;
        return storage;
    }

    std::vector<Item*> items;
};

} // namespace

// `elapsed` counts first towards the delay and then, from what is left over, towards each
// interval; an interval of 0 means once a frame. `cancelled` tells a snapshot that still points
// here to pass the timer over.
struct Node::Timer {
    std::string key;
    TimerCallback callback;
    double interval = 0.0;
    double delay = 0.0;
    unsigned times = kForever;
    unsigned fired = 0;
    double elapsed = 0.0;
    bool delayDone = false;
    bool cancelled = false;
    std::uint64_t fromFrame = 0;
};

// An action's entry in the node's list. `removed` is set when the entry leaves the list, so that a
// step already under way does not run or stop the action again.
struct Node::RunningAction {
    ActionPtr action;
    std::uint64_t fromFrame = 0;
    bool removed = false;
};

NodePtr Node::create() {
    return std::make_shared<Node>();
}

Node::Node() = default;

// Takes over name, tag, z-order, placement and look. Parent, children, actions, timers and the
// running state are not copied, so the copy starts detached and idle; clone adds the children.
Node::Node(const Node& other)
    : std::enable_shared_from_this<Node>(), name_(other.name_), tag_(other.tag_), localZOrder_(other.localZOrder_),
      position_(other.position_), anchorPoint_(other.anchorPoint_), contentSize_(other.contentSize_),
      scaleX_(other.scaleX_), scaleY_(other.scaleY_), rotation_(other.rotation_), visible_(other.visible_),
      clipping_(other.clipping_), opacity_(other.opacity_), color_(other.color_) {}

Node::~Node() {
    for (auto& ra : actions_)
        ra->action->stop();
    // Children held elsewhere outlive this node, and their plain parent pointer would dangle if it
    // were not cleared.
    for (auto& child : children_)
        child->parent_ = nullptr;
}

NodePtr Node::cloneSelf() const {
    return std::shared_ptr<Node>(new Node(*this));
}

NodePtr Node::clone() const {
    NodePtr copy = cloneSelf();
    // Children are attached in drawing order, so siblings of equal z get rising arrival numbers
    // and keep their order in the copy.
    for (const NodePtr& child : children_)
        copy->attachChild(child->clone(), child->localZOrder_);
    return copy;
}

// --- tree

void Node::addChild(const NodePtr& child) {
    addChild(child, child ? child->localZOrder_ : 0);
}

void Node::addChild(const NodePtr& child, int z) {
    attachChild(child, z);
}

void Node::attachChild(const NodePtr& child, int z) {
    if (!child)
        throw std::invalid_argument("addChild: the child is null (parent_ \"" + name_ + "\")");
    // The walk starts at this node, so adding a node to itself is refused too. It runs before
    // anything changes, and a refused child stays where it was.
    for (const Node* n = this; n; n = n->parent_)
        if (n == child.get())
            throw std::invalid_argument("addChild: \"" + child->name_ + "\" cannot become its own descendant");
    NodePtr keep = child; // the old parent_ may hold the last reference
    if (child->parent_)
        child->removeFromParent();
    // Both sort keys must be set before insertChild, which places the child by them. The fresh
    // arrival number puts it above siblings of the same z, even when it is added again to the same
    // parent.
    child->localZOrder_ = z;
    child->orderOfArrival_ = nextOrderOfArrival();
    child->parent_ = this;
    insertChild(child);
    addWorkToAncestry(child->workInSubtree_);
    if (running_ && !child->running_)
        child->onEnter();
}

void Node::addChild(const NodePtr& child, int z, int childTag) {
    if (child)
        child->tag_ = childTag;
    addChild(child, z);
}

void Node::addChild(const NodePtr& child, int z, std::string childName) {
    if (child)
        child->name_ = std::move(childName);
    addChild(child, z);
}

// Needs the list to be sorted already and keeps it so: with siblings at z 0, 0 and 5, a new child
// at z 0 goes to index 2, after its equals.
void Node::insertChild(const NodePtr& child) {
    auto at = std::upper_bound(children_.begin(), children_.end(), child, [](const NodePtr& a, const NodePtr& b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                  : a->orderOfArrival_ < b->orderOfArrival_;
    });
    children_.insert(at, child);
}

void Node::detachChild(const NodePtr& childRef) {
    NodePtr child = childRef; // the caller's reference may be the one in the list
    if (std::find(children_.begin(), children_.end(), child) == children_.end())
        return;
    // The child leaves while it is still linked, so its onExit can still reach its parent.
    if (child->running_)
        child->onExit();
    // onExit may have rearranged the children.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    children_.erase(it);
    addWorkToAncestry(-child->workInSubtree_);
    child->parent_ = nullptr;
    letGo(child);
}

// Must follow each change to the actions, the timers or the update flag. A node counts once
// however much it has to do: two timers and an action add 1 to itself and its ancestors, and only
// the last of them to go takes that 1 away.
void Node::refreshOwnWork() {
    bool has = !actions_.empty() || !timers_.empty() || updateScheduled_;
    if (has == hasOwnWork_)
        return;
    hasOwnWork_ = has;
    addWorkToAncestry(has ? 1 : -1);
}

void Node::addWorkToAncestry(long count) {
    if (count == 0)
        return;
    for (Node* n = this; n; n = n->parent_)
        n->workInSubtree_ += count;
}

void Node::removeFromParent() {
    if (!parent_)
        return;
    NodePtr self = shared_from_this();
    parent_->detachChild(self);
}

void Node::removeChild(const NodePtr& child) {
    detachChild(child);
}

void Node::removeChildByName(std::string_view childName) {
    if (NodePtr child = getChildByName(childName))
        removeChild(child);
}

// The list is looked at afresh each time round, because a child's onExit may change it. The
// topmost child goes first.
void Node::removeAllChildren() {
    while (!children_.empty())
        detachChild(children_.back());
}

NodePtr Node::getParentPtr() const {
    return parent_ ? parent_->shared_from_this() : nullptr;
}

NodePtr Node::getChildByName(std::string_view childName) const {
    for (const NodePtr& child : children_)
        if (child->name_ == childName)
            return child;
    return nullptr;
}

NodePtr Node::getChildByTag(int childTag) const {
    for (const NodePtr& child : children_)
        if (child->tag_ == childTag)
            return child;
    return nullptr;
}

// Searches depth first in drawing order, so a match deep inside an earlier child is found before a
// direct child that comes later. The node itself is not considered.
NodePtr Node::findDescendant(std::string_view descendantName) const {
    for (const NodePtr& child : children_) {
        if (child->name_ == descendantName)
            return child;
        if (NodePtr found = child->findDescendant(descendantName))
            return found;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_)
        return;
    localZOrder_ = z;
    if (!parent_)
        return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const NodePtr& n) { return n.get() == this; });
    if (it == siblings.end())
        return;
    // Holds the node while it is out of the list, where the only reference may have been. Its new
    // arrival number puts it above the siblings that already have this z.
    NodePtr self = *it;
    siblings.erase(it);
    orderOfArrival_ = nextOrderOfArrival();
    parent_->insertChild(self);
}

// --- look and space

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_)
            return false;
    return true;
}

std::uint8_t Node::getDisplayedOpacity() const {
    std::uint8_t result = 255;
    for (const Node* n = this; n; n = n->parent_)
        result = multiply8(result, n->opacity_);
    return result;
}

Color3B Node::getDisplayedColor() const {
    Color3B result = Color3B::White;
    for (const Node* n = this; n; n = n->parent_)
        result = multiply(result, n->color_);
    return result;
}

AffineTransform Node::getNodeToParentTransform() const {
    const Size& size = getContentSize();
    float radians = rotation_ * std::numbers::pi_v<float> / 180.f;
    float cosine = rotation_ == 0.f ? 1.f : std::cos(radians);
    float sine = rotation_ == 0.f ? 0.f : std::sin(radians);
    // Clockwise on screen with y up: x' = x cos + y sin, y' = -x sin + y cos.
    AffineTransform m{cosine * scaleX_, -sine * scaleX_, sine * scaleY_, cosine * scaleY_, 0.f, 0.f};
    // Shifts the origin so that the anchor lands on the position. For a size of 100 by 40, anchor
    // 0.5, 0.5 and position 200, 100, the origin is at 150, 80; at scale 2 it is at 100, 60.
    float ax = anchorPoint_.x * size.width, ay = anchorPoint_.y * size.height;
    m.tx = position_.x - (m.a * ax + m.c * ay);
    m.ty = position_.y - (m.b * ax + m.d * ay);
    return m;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform m = getNodeToParentTransform();
    for (const Node* n = parent_; n; n = n->parent_)
        m = n->getNodeToParentTransform() * m;
    return m;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return getNodeToWorldTransform().apply(local);
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return getWorldToNodeTransform().apply(world);
}

Rect Node::getBoundingBox() const {
    const Size& size = getContentSize();
    return getNodeToParentTransform().applyToRect({0.f, 0.f, size.width, size.height});
}

Rect Node::getWorldBoundingBox() const {
    const Size& size = getContentSize();
    return getNodeToWorldTransform().applyToRect({0.f, 0.f, size.width, size.height});
}

// Takes the world point back into the node's own space, so rotated and scaled nodes are tested by
// their real shape. Visibility and clipping are not asked here.
bool Node::hitTest(Vec2 world) const {
    AffineTransform toWorld = getNodeToWorldTransform();
    // A node flattened by a scale of 0 covers nothing.
    if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0.f)
        return false;
    const Size& size = getContentSize();
    return Rect(0.f, 0.f, size.width, size.height).contains(toWorld.inverse().apply(world));
}

// --- entering and leaving

void Node::onEnter() {
    // Set before the children enter, so that a child added by a callback enters through
    // attachChild. The loop runs over a copy because callbacks may change the list, and its test
    // passes over children that have since left or entered already.
    running_ = true;
    std::vector<NodePtr> snapshot = children_;
    for (const NodePtr& child : snapshot)
        if (child->parent_ == this && !child->running_)
            child->onEnter();
}

void Node::onExit() {
    std::vector<NodePtr> snapshot = children_;
    for (const NodePtr& child : snapshot)
        if (child->running_)
            child->onExit();
    running_ = false;
}

// --- actions

ActionPtr Node::runAction(ActionPtr action) {
    if (!action)
        throw std::invalid_argument("runAction: the action is null (node \"" + name_ + "\")");
    // An action runs on one node at a time: started again, it leaves the node it ran on.
    if (Node* previous = action->getTarget())
        previous->stopAction(action);
    auto ra = std::make_shared<RunningAction>();
    ra->action = action;
    ra->fromFrame = firstFrameForNewWork();
    // Listed before it starts, so that a call to stopAction from within startWithTarget finds it.
    actions_.push_back(ra);
    refreshOwnWork();
    action->startWithTarget(this);
    return action;
}

void Node::stopAllActions() {
    std::vector<std::shared_ptr<RunningAction>> stopping;
    // Emptied before the first stop, so that an action started while these are stopping goes into
    // the fresh list and is kept.
    stopping.swap(actions_);
    refreshOwnWork();
    for (auto& ra : stopping) {
        ra->removed = true;
        ra->action->stop();
        letGo(ra);
    }
}

void Node::stopAction(const ActionPtr& action) {
    auto it = std::find_if(actions_.begin(), actions_.end(), [&](const auto& ra) { return ra->action == action; });
    if (it == actions_.end())
        return;
    auto ra = *it;
    actions_.erase(it);
    refreshOwnWork();
    ra->removed = true;
    ra->action->stop();
    letGo(ra);
}

void Node::stopActionByTag(int actionTag) {
    if (ActionPtr action = getActionByTag(actionTag))
        stopAction(action);
}

void Node::stopAllActionsByTag(int actionTag) {
    while (ActionPtr action = getActionByTag(actionTag))
        stopAction(action);
}

ActionPtr Node::getActionByTag(int actionTag) const {
    for (const auto& ra : actions_)
        if (ra->action->getTag() == actionTag)
            return ra->action;
    return nullptr;
}

std::size_t Node::getNumberOfRunningActions() const {
    return actions_.size();
}

void Node::stepActions(float dt, std::uint64_t frame) {
    if (actions_.empty())
        return;
    Snapshot<RunningAction> snapshot(actions_);
    for (RunningAction* ra : snapshot.items) {
        if (ra->removed || frame < ra->fromFrame)
            continue;
        ra->action->step(dt);
        if (!ra->removed && ra->action->isDone()) {
            auto it =
                std::find_if(actions_.begin(), actions_.end(), [ra](const auto& item) { return item.get() == ra; });
            if (it != actions_.end()) {
                // Handed to the Director before it is erased, because `ra` is a plain pointer that
                // is still used below.
                letGo(*it);
                actions_.erase(it);
                refreshOwnWork();
            }
            ra->removed = true;
            ra->action->stop();
        }
    }
}

// --- timers

void Node::schedule(const std::string& key, float interval, TimerCallback callback, unsigned times, float delay) {
    // Scheduling under a key in use replaces that timer, and its count and elapsed time start
    // over. An interval or delay that is negative or NaN is taken as 0.
    unschedule(key);
    auto timer = std::make_shared<Timer>();
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = interval > 0.f ? interval : 0.0;
    timer->delay = delay > 0.f ? delay : 0.0;
    timer->delayDone = timer->delay == 0.0;
    timer->times = times;
    timer->fromFrame = firstFrameForNewWork();
    timers_.push_back(std::move(timer));
    refreshOwnWork();
}

void Node::scheduleOnce(const std::string& key, float delay, TimerCallback callback) {
    // The delay is passed as the interval of a timer that fires once, so a delay of 0 fires in the
    // next frame and the callback otherwise receives the delay as its seconds.
    schedule(key, delay, std::move(callback), 1);
}

void Node::unschedule(const std::string& key) {
    auto it = std::find_if(timers_.begin(), timers_.end(), [&](const auto& t) { return t->key == key; });
    if (it == timers_.end())
        return;
    (*it)->cancelled = true;
    letGo(*it);
    timers_.erase(it);
    refreshOwnWork();
}

void Node::unscheduleAllTimers() {
    for (auto& timer : timers_) {
        timer->cancelled = true;
        letGo(timer);
    }
    timers_.clear();
    refreshOwnWork();
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& t) { return t->key == key; });
}

void Node::scheduleUpdate() {
    // A repeated call changes nothing, so the frame in which updates begin is not put off.
    if (updateScheduled_)
        return;
    updateScheduled_ = true;
    updateFrom_ = firstFrameForNewWork();
    refreshOwnWork();
}

void Node::unscheduleUpdate() {
    updateScheduled_ = false;
    refreshOwnWork();
}

void Node::update(float) {}

void Node::stepTimers(float dt, std::uint64_t frame) {
    if (timers_.empty())
        return;
    Snapshot<Timer> snapshot(timers_);
    // Time left over carries on: with a delay of 1, an interval of 0.5 and a step of 1.6, 0.6
    // remains after the delay, the timer fires once and 0.1 is kept. One long step can fire an
    // interval timer several times, but one with interval 0 fires once.
    for (Timer* timer : snapshot.items) {
        if (timer->cancelled || frame < timer->fromFrame)
            continue;
        timer->elapsed += dt;
        if (!timer->delayDone) {
            if (timer->elapsed + kTimeEpsilon < timer->delay)
                continue;
            timer->elapsed -= timer->delay;
            timer->delayDone = true;
        }
        auto fire = [&](float seconds) {
            // The callback may replace or cancel this very timer, which then lives until the step ends.
            ++timer->fired;
            // The last firing takes the timer out before its callback runs, so the callback can
            // schedule the same key again without having the new timer removed. This also sets
            // `cancelled`, which ends the loop below.
            if (timer->times != kForever && timer->fired >= timer->times)
                unschedule(timer->key);
            timer->callback(seconds);
        };
        if (timer->interval == 0.0) {
            fire(dt);
            continue;
        }
        while (!timer->cancelled && timer->elapsed + kTimeEpsilon >= timer->interval) {
            timer->elapsed -= timer->interval;
            fire(static_cast<float>(timer->interval));
        }
    }
}

void Node::stepFrame(float dt, std::uint64_t frame) {
    // A callback may remove this node: the Director then keeps it until the step ends.
    stepActions(dt, frame);
    // Updates run after the actions, so update sees what they have moved this frame; timers come
    // last.
    if (updateScheduled_ && frame >= updateFrom_)
        update(dt);
    stepTimers(dt, frame);
}

// --- drawing

void Node::visit(Renderer& renderer, const DrawContext& parentContext) const {
    if (!visible_)
        return;
    DrawContext context{parentContext.transform * getNodeToParentTransform(),
                        multiply8(parentContext.opacity, opacity_), multiply(parentContext.color, color_)};
    if (clipping_) {
        const Size& size = getContentSize();
        renderer.pushClip(context.transform.applyToRect({0.f, 0.f, size.width, size.height}));
    }
    // Only this node's own drawing is skipped when its bounds are empty or off screen; its
    // children are visited all the same, since they may lie outside it.
    auto drawSelf = [&] {
        Rect bounds = drawBounds();
        if (bounds.size.width > 0.f && bounds.size.height > 0.f && renderer.isOnScreen(bounds, context.transform))
            draw(renderer, context);
    };
    std::size_t i = 0;
    // Relies on the children being sorted: those with negative z are drawn behind the node, and
    // `i` then stands at the first of those drawn in front.
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i)
        children_[i]->visit(renderer, context);
    drawSelf();
    for (; i < children_.size(); ++i)
        children_[i]->visit(renderer, context);
    if (clipping_)
        renderer.popClip();
}

// Pushes a clip when the node clips its content, and the caller must pop it once it has finished
// with the returned context.
DrawContext Node::readyingContext(Renderer& renderer, const DrawContext& parentContext) const {
    if (clipping_) {
        const Size& size = getContentSize();
        renderer.pushClip(
            (parentContext.transform * getNodeToParentTransform()).applyToRect({0.f, 0.f, size.width, size.height}));
    }
    // Full opacity: a screen that fades in is drawn with the same pictures as when it has come in.
    return {parentContext.transform * getNodeToParentTransform(), 255, multiply(parentContext.color, color_)};
}

// Looks for hidden nodes and draws each with its visible descendants as if it were shown. Visible
// nodes are only walked through, for `screenDepth` levels: from depth 2, children are reached at 1
// and grandchildren at 0, where visible ones are passed over but hidden ones are still readied.
// Returns false when time ran out before the walk was complete. Both early returns come before a
// clip is pushed, so there is none to pop.
bool Node::readyHidden(Renderer& renderer, const DrawContext& parentContext,
                       std::chrono::steady_clock::time_point until, int screenDepth) const {
    if (std::chrono::steady_clock::now() >= until)
        return false;
    if (visible_ && screenDepth == 0)
        return true;
    const DrawContext context = readyingContext(renderer, parentContext);
    bool whole = true;
    if (!visible_)
        whole = readyAsShown(renderer, context, until);
    for (std::size_t i = 0; visible_ && whole && i < children_.size(); ++i)
        whole = children_[i]->readyHidden(renderer, context, until, screenDepth - 1);
    if (clipping_)
        renderer.popClip();
    return whole;
}

// Does not ask whether the node itself is visible, as the walk starts at a hidden one. The time is
// checked before each child, not before this node's own drawing, so one call may run past `until`
// by a single draw.
bool Node::readyAsShown(Renderer& renderer, const DrawContext& context,
                        std::chrono::steady_clock::time_point until) const {
    Rect bounds = drawBounds();
    if (bounds.size.width > 0.f && bounds.size.height > 0.f && renderer.isOnScreen(bounds, context.transform))
        draw(renderer, context);
    bool whole = true;
    for (std::size_t i = 0; whole && i < children_.size(); ++i) {
        const Node& child = *children_[i];
        // What stays hidden when its screen is shown waits until it is shown itself.
        if (!child.visible_)
            continue;
        if (std::chrono::steady_clock::now() >= until)
            return false;
        const DrawContext childContext = child.readyingContext(renderer, context);
        whole = child.readyAsShown(renderer, childContext, until);
        if (child.clipping_)
            renderer.popClip();
    }
    return whole;
}

void Node::draw(Renderer&, const DrawContext&) const {}

} // namespace engine
