// A node of the scene tree: position, anchor, size, scale, clockwise rotation, visibility, 8-bit opacity and colour
// (both cascading to its children), its own actions and timers. Parents own their children through shared
// pointers; a child knows its parent only weakly. Children keep their draw order at all times: by local z-order, and
// in insertion order among equal ones, so frames run in the same order whether or not they are drawn.
#pragma once

#include "engine/Color.h"
#include "engine/Geometry.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Action;
class Node;
class Renderer;
using NodePtr = std::shared_ptr<Node>;
using ActionPtr = std::shared_ptr<Action>;

// What a node is drawn with: its parent's world transform, opacity and colour already combined with its own.
struct DrawContext {
    AffineTransform transform; // node space to world (design units)
    std::uint8_t opacity = 255;
    Color3B color = Color3B::White;
};

class Node : public std::enable_shared_from_this<Node> {
public:
    static constexpr int kNoTag = -1;
    // Timers scheduled with this many calls run until they are cancelled.
    static constexpr unsigned kForever = 0;

    using TimerCallback = std::function<void(float elapsed)>;

    static NodePtr create();

    Node();
    virtual ~Node();

    // --- identity
    const std::string& getName() const { return name_; }
    void setName(std::string value) { name_ = std::move(value); }
    int getTag() const { return tag_; }
    void setTag(int value) { tag_ = value; }

    // --- tree
    // Adds a child (taking it from its old parent first, keeping it alive). Throws std::invalid_argument for null,
    // for this node itself or for one of its ancestors. Containers that hold their children in an inner node
    // override these to forward them; every overload ends in attachChild.
    virtual void addChild(const NodePtr& child);
    virtual void addChild(const NodePtr& child, int z);
    virtual void addChild(const NodePtr& child, int z, int childTag);
    virtual void addChild(const NodePtr& child, int z, std::string childName);

    // The node leaves its parent (and the running scene). Its actions and timers stay with it and go on if it is
    // added again; they go with it when nothing holds it any more.
    void removeFromParent();
    virtual void removeChild(const NodePtr& child);
    void removeChildByName(std::string_view childName);
    virtual void removeAllChildren();

    Node* getParent() const { return parent_; }
    NodePtr getParentPtr() const;
    // In draw order.
    const std::vector<NodePtr>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }

    // The first direct child of that name (the current name, after any rename), or null. Allocates nothing.
    virtual NodePtr getChildByName(std::string_view childName) const;
    template <class T>
    std::shared_ptr<T> getChildByName(std::string_view childName) const {
        return std::dynamic_pointer_cast<T>(getChildByName(childName));
    }
    NodePtr getChildByTag(int childTag) const;
    // The first node of that name below this one, depth first in draw order, or null.
    NodePtr findDescendant(std::string_view descendantName) const;
    template <class T>
    std::shared_ptr<T> findDescendant(std::string_view descendantName) const {
        return std::dynamic_pointer_cast<T>(findDescendant(descendantName));
    }

    int getLocalZOrder() const { return localZOrder_; }
    // A new z-order puts the node above its siblings of the same z-order.
    void setLocalZOrder(int z);

    // A deep copy of this node and its children with every property, but no actions, timers or parent.
    NodePtr clone() const;

    // --- geometry
    const Vec2& getPosition() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }

    // The point of the content (0..1 of its size) that sits at the position and that scale and rotation turn about.
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(Vec2 a) { anchorPoint_ = a; }
    virtual const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }

    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // The x scale (the one a uniform scale sets).
    float getScale() const { return scaleX_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    // Degrees, clockwise on screen.
    float getRotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }

    // --- look
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    // Whether this node and every ancestor are visible.
    bool isVisibleInTree() const;
    std::uint8_t getOpacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }
    const Color3B& getColor() const { return color_; }
    virtual void setColor(Color3B c) { color_ = c; }
    // Own opacity and colour multiplied by every ancestor's: what is drawn.
    std::uint8_t getDisplayedOpacity() const;
    Color3B getDisplayedColor() const;

    // Children are drawn and hit only inside this node's content rectangle.
    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }

    // --- space
    // Content space to the parent's space.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    // The content rectangle in the parent's space, and in world space.
    Rect getBoundingBox() const;
    Rect getWorldBoundingBox() const;
    // Whether a world point falls on this node; the widgets' hit test asks this. By default: inside its content.
    virtual bool hitTest(Vec2 world) const;

    // --- life in the running scene
    bool isRunning() const { return running_; }
    // Called when the node joins, and before it leaves, the running scene; overrides call the base.
    virtual void onEnter();
    virtual void onExit();

    // --- actions (stopping them reaches neither children nor timers)
    // Starts the action on this node (taking it from a node it runs on). It runs while the node is in the running
    // scene and the engine is not paused; started during a frame, it begins with the next one.
    ActionPtr runAction(ActionPtr action);
    void stopAllActions();
    void stopAction(const ActionPtr& action);
    void stopActionByTag(int actionTag);
    void stopAllActionsByTag(int actionTag);
    ActionPtr getActionByTag(int actionTag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- timers and the per-frame update
    // Calls the callback every interval seconds (0: every frame), `times` times in all (kForever: until cancelled),
    // the first time after delay + interval. Scheduling a key that this node already has replaces that timer. The
    // callback may cancel or re-arm its own key, start or stop actions, or remove the node.
    void schedule(const std::string& key, float interval, TimerCallback callback, unsigned times = kForever,
                  float delay = 0.f);
    // Calls the callback once, after delay seconds.
    void scheduleOnce(const std::string& key, float delay, TimerCallback callback);
    void unschedule(const std::string& key);
    void unscheduleAllTimers();
    bool isScheduled(const std::string& key) const;
    // Calls update(dt) once per frame from the next frame on.
    void scheduleUpdate();
    void unscheduleUpdate();
    bool isUpdateScheduled() const { return updateScheduled_; }
    virtual void update(float dt);

    // --- drawing
    // Draws this node and its visible children. Changes no state.
    void visit(Renderer& renderer, const DrawContext& parentContext) const;
    // Draws this node's own content; a node that lies wholly off screen is not asked.
    virtual void draw(Renderer& renderer, const DrawContext& context) const;
    // Draws, for a renderer that is readying (see Renderer::beginReadying), the hidden screens of this tree as if
    // they were shown, so that their text is painted and their pictures uploaded before they are first shown. A
    // screen is a hidden node at most `screenDepth` levels below this one; what stays hidden within it is left until
    // it is shown itself. Stops when the steady clock reaches `until`; returns whether it went through the tree.
    bool readyHidden(Renderer& renderer, const DrawContext& parentContext, std::chrono::steady_clock::time_point until,
                     int screenDepth) const;
    // This node's own drawing in content space, for skipping it off screen. Empty: draws nothing of its own.
    virtual Rect drawBounds() const { return {}; }

    // For the Director's frame step: runs this node's actions, update and timers for one frame of dt seconds.
    void stepFrame(float dt, std::uint64_t frame);
    // Whether this node has actions, timers or an update of its own, and whether it or any node below it has: the
    // frame step passes by the subtrees that have none.
    bool hasOwnWork() const { return hasOwnWork_; }
    bool hasWorkInSubtree() const { return workInSubtree_ > 0; }

protected:
    // Adds a child to this very node, whatever the overrides of addChild forward.
    void attachChild(const NodePtr& child, int z);
    // Detaches a direct child of this very node.
    void detachChild(const NodePtr& child);

    // Copies the properties, not the tree, actions or timers. Subclasses copy theirs and override cloneSelf.
    Node(const Node& other);
    Node& operator=(const Node&) = delete;
    // A copy of this node alone (see the copy constructor); every class that adds state overrides it.
    virtual NodePtr cloneSelf() const;

private:
    // The context this node is readied in, its clip pushed when it clips.
    DrawContext readyingContext(Renderer& renderer, const DrawContext& parentContext) const;
    // Readies this node and its visible children as drawing them would.
    bool readyAsShown(Renderer& renderer, const DrawContext& context,
                      std::chrono::steady_clock::time_point until) const;
    struct Timer;
    struct RunningAction;

    void insertChild(const NodePtr& child);
    // Called whenever actions, timers or the update come or go: keeps the counts of work up the tree.
    void refreshOwnWork();
    void addWorkToAncestry(long count);
    void stepActions(float dt, std::uint64_t frame);
    void stepTimers(float dt, std::uint64_t frame);

    std::string name_;
    int tag_ = kNoTag;
    Node* parent_ = nullptr;
    std::vector<NodePtr> children_;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool visible_ = true;
    bool clipping_ = false;
    std::uint8_t opacity_ = 255;
    Color3B color_ = Color3B::White;

    bool running_ = false;
    bool updateScheduled_ = false;
    std::uint64_t updateFrom_ = 0;
    std::vector<std::shared_ptr<RunningAction>> actions_;
    std::vector<std::shared_ptr<Timer>> timers_;
    bool hasOwnWork_ = false;
    // The nodes with work of their own in this subtree, this one included.
    long workInSubtree_ = 0;
};

} // namespace engine
