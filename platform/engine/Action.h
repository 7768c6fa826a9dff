// Actions change a node over time. Each lands exactly on its end value when its time is up; a zero or negative
// duration finishes on its first step. Moves, curves and jumps running together on one node add up, because each
// moves the node by its own change since the last frame. Progress is the fraction of the duration, 0..1 (easings
// may take it beyond, moves follow them).
#pragma once

#include "engine/Color.h"
#include "engine/Easing.h"
#include "engine/Geometry.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace engine {

class Node;

class Action {
public:
    virtual ~Action() = default;

    int getTag() const { return tag; }
    void setTag(int value) { tag = value; }
    Node* getTarget() const { return target; }

    // Binds the action to a node and records its starting state. Node::runAction calls it.
    virtual void startWithTarget(Node* node);
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Ends the action where it is; it is not advanced again until started anew.
    virtual void stop();
    bool isStopped() const { return target == nullptr; }

protected:
    Node* target = nullptr;
    int tag = -1;
};

using ActionPtr = std::shared_ptr<Action>;

// An action of known duration, driven by progress.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration; }
    // Seconds stepped since the start (beyond the duration once done).
    double getElapsed() const { return elapsed; }
    // Sets the state at progress t (1 is the end).
    virtual void update(float t) = 0;

    void startWithTarget(Node* node) override;
    void step(float dt) override;
    bool isDone() const override;

protected:
    explicit FiniteTimeAction(float seconds) : duration(seconds > 0.f ? seconds : 0.f) {}

    float duration;
    double elapsed = 0.0;
    bool finished = false;
};

using FiniteActionPtr = std::shared_ptr<FiniteTimeAction>;

// --- positions
// Moves by delta. Every move keeps track of where it put the node, so that what other actions moved it meanwhile
// is kept and moves running together add up.
class MoveBy : public FiniteTimeAction {
public:
    static std::shared_ptr<MoveBy> create(float seconds, Vec2 delta);
    void startWithTarget(Node* node) override;
    void update(float t) override;

protected:
    MoveBy(float seconds, Vec2 d) : FiniteTimeAction(seconds), delta(d) {}
    // The offset from the start at progress t.
    virtual Vec2 offset(float t) const;

    Vec2 delta;
    Vec2 start;
    Vec2 external; // what other actions moved the node by since this one started
    Vec2 previous; // where this action last put the node
    bool absolute = false;
    Vec2 destination; // for the To forms: the exact end
};

class MoveTo : public MoveBy {
public:
    static std::shared_ptr<MoveTo> create(float seconds, Vec2 destination);
    void startWithTarget(Node* node) override;

private:
    MoveTo(float seconds, Vec2 to);
};

// Jumps `jumps` times, each `height` high, while moving by delta.
class JumpBy : public MoveBy {
public:
    static std::shared_ptr<JumpBy> create(float seconds, Vec2 delta, float height, int jumps);

protected:
    JumpBy(float seconds, Vec2 d, float h, int n) : MoveBy(seconds, d), height(h), jumps(n > 0 ? n : 1) {}
    Vec2 offset(float t) const override;
    float height;
    int jumps;
};

class JumpTo : public JumpBy {
public:
    static std::shared_ptr<JumpTo> create(float seconds, Vec2 destination, float height, int jumps);
    void startWithTarget(Node* node) override;

private:
    JumpTo(float seconds, Vec2 to, float h, int n);
};

// A cubic Bezier curve from the node's position; the points are relative to it (By) or absolute (To).
struct BezierPoints {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

class BezierBy : public MoveBy {
public:
    static std::shared_ptr<BezierBy> create(float seconds, BezierPoints points);

protected:
    BezierBy(float seconds, BezierPoints p) : MoveBy(seconds, p.end), points(p) {}
    Vec2 offset(float t) const override;
    BezierPoints points;
};

class BezierTo : public BezierBy {
public:
    static std::shared_ptr<BezierTo> create(float seconds, BezierPoints points);
    void startWithTarget(Node* node) override;

private:
    BezierTo(float seconds, BezierPoints p);
    BezierPoints given;
};

// --- scale and rotation
class ScaleTo : public FiniteTimeAction {
public:
    static std::shared_ptr<ScaleTo> create(float seconds, float scale);
    static std::shared_ptr<ScaleTo> create(float seconds, float sx, float sy);
    void startWithTarget(Node* node) override;
    void update(float t) override;

protected:
    ScaleTo(float seconds, float sx, float sy) : FiniteTimeAction(seconds), endX(sx), endY(sy) {}
    float endX, endY;
    float startX = 1.f, startY = 1.f;
};

// Multiplies the scale.
class ScaleBy : public ScaleTo {
public:
    static std::shared_ptr<ScaleBy> create(float seconds, float scale);
    static std::shared_ptr<ScaleBy> create(float seconds, float sx, float sy);
    void startWithTarget(Node* node) override;

private:
    ScaleBy(float seconds, float sx, float sy) : ScaleTo(seconds, sx, sy), factorX(sx), factorY(sy) {}
    float factorX, factorY;
};

// Turns to an angle by the shorter way round, like a dial.
class RotateTo : public FiniteTimeAction {
public:
    static std::shared_ptr<RotateTo> create(float seconds, float degrees);
    void startWithTarget(Node* node) override;
    void update(float t) override;

private:
    RotateTo(float seconds, float deg) : FiniteTimeAction(seconds), destination(deg) {}
    float destination;
    float start = 0.f, change = 0.f;
};

class RotateBy : public FiniteTimeAction {
public:
    static std::shared_ptr<RotateBy> create(float seconds, float degrees);
    void startWithTarget(Node* node) override;
    void update(float t) override;

private:
    RotateBy(float seconds, float deg) : FiniteTimeAction(seconds), change(deg) {}
    float change;
    float start = 0.f;
};

// --- opacity, colour and visibility
class FadeTo : public FiniteTimeAction {
public:
    static std::shared_ptr<FadeTo> create(float seconds, std::uint8_t opacity);
    void startWithTarget(Node* node) override;
    void update(float t) override;

protected:
    FadeTo(float seconds, std::uint8_t to) : FiniteTimeAction(seconds), destination(to) {}
    std::uint8_t destination;
    std::uint8_t start = 255;
};

class FadeIn : public FadeTo {
public:
    static std::shared_ptr<FadeIn> create(float seconds);

private:
    using FadeTo::FadeTo;
};

class FadeOut : public FadeTo {
public:
    static std::shared_ptr<FadeOut> create(float seconds);

private:
    using FadeTo::FadeTo;
};

class TintTo : public FiniteTimeAction {
public:
    static std::shared_ptr<TintTo> create(float seconds, Color3B color);
    void startWithTarget(Node* node) override;
    void update(float t) override;

private:
    TintTo(float seconds, Color3B to) : FiniteTimeAction(seconds), destination(to) {}
    Color3B destination;
    Color3B start;
};

// Adds to each channel (clamped to 0..255).
class TintBy : public FiniteTimeAction {
public:
    static std::shared_ptr<TintBy> create(float seconds, int dr, int dg, int db);
    void startWithTarget(Node* node) override;
    void update(float t) override;

private:
    TintBy(float seconds, int r, int g, int b) : FiniteTimeAction(seconds), dr(r), dg(g), db(b) {}
    int dr, dg, db;
    Color3B start;
};

// Toggles visibility `times` times over the duration; ends with the visibility the node had at the start.
class Blink : public FiniteTimeAction {
public:
    static std::shared_ptr<Blink> create(float seconds, int times);
    void startWithTarget(Node* node) override;
    void update(float t) override;
    void stop() override;

private:
    Blink(float seconds, int n) : FiniteTimeAction(seconds), times(n > 0 ? n : 1) {}
    int times;
    bool originalVisible = true;
};

// Waits.
class DelayTime : public FiniteTimeAction {
public:
    static std::shared_ptr<DelayTime> create(float seconds);
    void update(float) override {}

private:
    using FiniteTimeAction::FiniteTimeAction;
};

// --- instant steps
class CallFunc : public FiniteTimeAction {
public:
    static std::shared_ptr<CallFunc> create(std::function<void()> function);
    void startWithTarget(Node* node) override;
    void update(float t) override;

private:
    explicit CallFunc(std::function<void()> f) : FiniteTimeAction(0.f), function(std::move(f)) {}
    std::function<void()> function;
    bool called = false;
};

class Show : public FiniteTimeAction {
public:
    static std::shared_ptr<Show> create();
    void update(float t) override;

private:
    Show() : FiniteTimeAction(0.f) {}
};

class Hide : public FiniteTimeAction {
public:
    static std::shared_ptr<Hide> create();
    void update(float t) override;

private:
    Hide() : FiniteTimeAction(0.f) {}
};

// Puts the node at a position.
class Place : public FiniteTimeAction {
public:
    static std::shared_ptr<Place> create(Vec2 position);
    void update(float t) override;

private:
    explicit Place(Vec2 p) : FiniteTimeAction(0.f), position(p) {}
    Vec2 position;
};

// Removes the node from its parent.
class RemoveSelf : public FiniteTimeAction {
public:
    static std::shared_ptr<RemoveSelf> create();
    void update(float t) override;

private:
    RemoveSelf() : FiniteTimeAction(0.f) {}
};

// --- groups
// Runs its steps one after another. Steps without duration that are due run in the same frame, even when one of
// them pauses the engine; stopping the sequence (or the node's actions) from a step ends it there.
class Sequence : public FiniteTimeAction {
public:
    static std::shared_ptr<Sequence> create(std::initializer_list<FiniteActionPtr> steps);
    static std::shared_ptr<Sequence> create(std::vector<FiniteActionPtr> steps);
    void startWithTarget(Node* node) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Sequence(std::vector<FiniteActionPtr> s);
    std::vector<FiniteActionPtr> steps;
    std::vector<float> ends; // the end time of each step
    std::size_t current = 0;
    bool currentStarted = false;
};

// Runs its members together; it lasts as long as its longest member.
class Spawn : public FiniteTimeAction {
public:
    static std::shared_ptr<Spawn> create(std::initializer_list<FiniteActionPtr> members);
    static std::shared_ptr<Spawn> create(std::vector<FiniteActionPtr> members);
    void startWithTarget(Node* node) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Spawn(std::vector<FiniteActionPtr> m);
    std::vector<FiniteActionPtr> members;
    std::vector<bool> done;
};

// Runs the action `times` times.
class Repeat : public FiniteTimeAction {
public:
    static std::shared_ptr<Repeat> create(FiniteActionPtr action, unsigned times);
    void startWithTarget(Node* node) override;
    void update(float t) override;
    void stop() override;

private:
    Repeat(FiniteActionPtr a, unsigned n);
    FiniteActionPtr inner;
    unsigned times;
    unsigned completed = 0;
};

// Runs the action again and again until stopped. It has no end, so it cannot be a step of a sequence.
class RepeatForever : public Action {
public:
    static std::shared_ptr<RepeatForever> create(FiniteActionPtr action);
    void startWithTarget(Node* node) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    explicit RepeatForever(FiniteActionPtr a) : inner(std::move(a)) {}
    FiniteActionPtr inner;
};

// Runs an action faster (speed > 1) or slower.
class Speed : public Action {
public:
    static std::shared_ptr<Speed> create(ActionPtr action, float speed);
    void startWithTarget(Node* node) override;
    void step(float dt) override;
    bool isDone() const override;
    void stop() override;
    void setSpeed(float s) { speed = s; }
    float getSpeed() const { return speed; }

private:
    Speed(ActionPtr a, float s) : inner(std::move(a)), speed(s) {}
    ActionPtr inner;
    float speed;
};

// Runs an action along an easing curve.
class Ease : public FiniteTimeAction {
public:
    static std::shared_ptr<Ease> create(FiniteActionPtr action, Easing curve, float rate = 0.f);
    void startWithTarget(Node* node) override;
    void update(float t) override;
    void stop() override;

private:
    Ease(FiniteActionPtr a, Easing c, float r);
    FiniteActionPtr inner;
    Easing curve;
    float rate;
};

// Short forms for the easings the game uses.
inline std::shared_ptr<Ease> easeIn(FiniteActionPtr a, float rate) {
    return Ease::create(std::move(a), Easing::In, rate);
}
inline std::shared_ptr<Ease> easeOut(FiniteActionPtr a, float rate) {
    return Ease::create(std::move(a), Easing::Out, rate);
}
inline std::shared_ptr<Ease> easeInOut(FiniteActionPtr a, float rate) {
    return Ease::create(std::move(a), Easing::InOut, rate);
}
inline std::shared_ptr<Ease> sineInOut(FiniteActionPtr a) {
    return Ease::create(std::move(a), Easing::SineInOut);
}

} // namespace engine
