/*
 * Turns frame time into changes of a node's position, scale, rotation, colour or visibility.
 * startWithTarget records the starting state, step adds up the seconds and hands update a fraction
 * of the duration, and update works the new state out from that recorded start, so rounding does
 * not build up over the frames. Groups and wrappers drive their inner actions by the same calls:
 * Sequence, Spawn, Repeat and Ease through update, RepeatForever and Speed through step. A null
 * target means stopped, and the groups look at it again after an inner update, because a callback
 * may have stopped them meanwhile.
 */
#include "engine/Action.h"

#include "engine/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Sums of frame times drift by a few ulps; an action due within this margin is due now.
constexpr double kTimeEpsilon = 1e-6;

// Works in float, since a falling channel would go below zero in unsigned bytes: 200 to 100 at
// 0.25 gives 175. The clamp matters when an easing takes t outside 0..1, where the result could
// leave the byte's range.
std::uint8_t channelAt(std::uint8_t from, std::uint8_t to, float t) {
    float value = static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

std::uint8_t clampChannel(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// The cubic Bernstein form: a at t = 0, d at t = 1, with b and c only pulling the curve towards
// them. For 0, 0, 10, 10 at t = 0.5 it gives 3.75 + 1.25 = 5.
float bezier(float a, float b, float c, float d, float t) {
    float u = 1.f - t;
    return u * u * u * a + 3.f * t * u * u * b + 3.f * t * t * u * c + t * t * t * d;
}

} // namespace

// --- base

void Action::startWithTarget(Node* node) {
    target = node;
}

void Action::stop() {
    target = nullptr;
}

void FiniteTimeAction::startWithTarget(Node* node) {
    Action::startWithTarget(node);
    elapsed = 0.0;
    finished = false;
}

void FiniteTimeAction::step(float dt) {
    if (finished || !target)
        return;
    // The sum is kept as a double, so many small frame times lose less than they would in a float.
    elapsed += dt;
    // A zero duration is caught first, which keeps it out of the division below. With the margin,
    // a sum of 0.9999995 ends a one-second action now rather than a frame later.
    if (duration <= 0.f || elapsed + kTimeEpsilon >= duration) {
        // Set before the update, so a callback run by it already finds the action done, and a
        // nested step does nothing.
        finished = true;
        update(1.f);
    } else {
        update(static_cast<float>(elapsed / duration));
    }
}

bool FiniteTimeAction::isDone() const {
    return finished;
}

// --- positions

std::shared_ptr<MoveBy> MoveBy::create(float seconds, Vec2 delta) {
    return std::shared_ptr<MoveBy>(new MoveBy(seconds, delta));
}

void MoveBy::startWithTarget(Node* node) {
    FiniteTimeAction::startWithTarget(node);
    start = previous = node->getPosition();
    external = {};
}

Vec2 MoveBy::offset(float t) const {
    return delta * t;
}

void MoveBy::update(float t) {
    if (!target)
        return;
    // Whatever moved the node since this action last placed it belongs to others and is carried
    // along. If this move left x at 10 and another action made it 13, external grows by 3 and
    // stays in every later placement.
    external += target->getPosition() - previous;
    // Only an exact 1 takes the stored destination, because start plus delta may miss it by a
    // rounding error. What others moved is still added on top.
    Vec2 base = t == 1.f && absolute ? destination : start + offset(t);
    Vec2 placed = base + external;
    target->setPosition(placed);
    previous = placed;
}

MoveTo::MoveTo(float seconds, Vec2 to) : MoveBy(seconds, {}) {
    absolute = true;
    destination = to;
}

std::shared_ptr<MoveTo> MoveTo::create(float seconds, Vec2 to) {
    return std::shared_ptr<MoveTo>(new MoveTo(seconds, to));
}

void MoveTo::startWithTarget(Node* node) {
    MoveBy::startWithTarget(node);
    // The distance is known only once the node's position is, so it is worked out at each start. A
    // MoveTo used again from another place therefore still ends at its destination.
    delta = destination - start;
}

std::shared_ptr<JumpBy> JumpBy::create(float seconds, Vec2 delta, float height, int jumps) {
    return std::shared_ptr<JumpBy>(new JumpBy(seconds, delta, height, jumps));
}

Vec2 JumpBy::offset(float t) const {
    // The fraction within the current jump. With 2 jumps and height 50, t = 0.25 gives phase 0.5
    // and a lift of 50, and t = 0.5 gives phase 0, on the ground between the jumps.
    float phase = std::fmod(t * static_cast<float>(jumps), 1.f);
    float lift = t == 1.f ? 0.f : height * 4.f * phase * (1.f - phase);
    return {delta.x * t, delta.y * t + lift};
}

JumpTo::JumpTo(float seconds, Vec2 to, float h, int n) : JumpBy(seconds, {}, h, n) {
    absolute = true;
    destination = to;
}

std::shared_ptr<JumpTo> JumpTo::create(float seconds, Vec2 to, float height, int jumps) {
    return std::shared_ptr<JumpTo>(new JumpTo(seconds, to, height, jumps));
}

void JumpTo::startWithTarget(Node* node) {
    JumpBy::startWithTarget(node);
    delta = destination - start;
}

std::shared_ptr<BezierBy> BezierBy::create(float seconds, BezierPoints points) {
    return std::shared_ptr<BezierBy>(new BezierBy(seconds, points));
}

// The curve begins at zero because it is an offset, which MoveBy::update adds to the start.
Vec2 BezierBy::offset(float t) const {
    return {bezier(0.f, points.control1.x, points.control2.x, points.end.x, t),
            bezier(0.f, points.control1.y, points.control2.y, points.end.y, t)};
}

// The absolute points are kept apart in given, since each start overwrites points with relative
// ones. Without them a second start would subtract a start position twice.
BezierTo::BezierTo(float seconds, BezierPoints p) : BezierBy(seconds, p), given(p) {
    absolute = true;
    destination = p.end;
}

std::shared_ptr<BezierTo> BezierTo::create(float seconds, BezierPoints points) {
    return std::shared_ptr<BezierTo>(new BezierTo(seconds, points));
}

void BezierTo::startWithTarget(Node* node) {
    BezierBy::startWithTarget(node);
    points = {given.control1 - start, given.control2 - start, given.end - start};
    delta = points.end;
}

// --- scale and rotation

std::shared_ptr<ScaleTo> ScaleTo::create(float seconds, float scale) {
    return create(seconds, scale, scale);
}

std::shared_ptr<ScaleTo> ScaleTo::create(float seconds, float sx, float sy) {
    return std::shared_ptr<ScaleTo>(new ScaleTo(seconds, sx, sy));
}

void ScaleTo::startWithTarget(Node* node) {
    FiniteTimeAction::startWithTarget(node);
    startX = node->getScaleX();
    startY = node->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target)
        return;
    // The end scale is set directly, so float rounding in the interpolation leaves nothing behind.
    if (t == 1.f)
        target->setScale(endX, endY);
    else
        target->setScale(startX + (endX - startX) * t, startY + (endY - startY) * t);
}

std::shared_ptr<ScaleBy> ScaleBy::create(float seconds, float scale) {
    return create(seconds, scale, scale);
}

std::shared_ptr<ScaleBy> ScaleBy::create(float seconds, float sx, float sy) {
    return std::shared_ptr<ScaleBy>(new ScaleBy(seconds, sx, sy));
}

// The constructor hands the factors to ScaleTo as end values, and they are replaced here by the
// real ones. Each start multiplies the current scale again: 2 with a factor of 1.5 ends at 3, and
// a second round at 4.5.
void ScaleBy::startWithTarget(Node* node) {
    ScaleTo::startWithTarget(node);
    endX = startX * factorX;
    endY = startY * factorY;
}

std::shared_ptr<RotateTo> RotateTo::create(float seconds, float degrees) {
    return std::shared_ptr<RotateTo>(new RotateTo(seconds, degrees));
}

void RotateTo::startWithTarget(Node* node) {
    FiniteTimeAction::startWithTarget(node);
    start = node->getRotation();
    // The remainder lies within -180..180, which gives the shorter way. From 350 to 10 the
    // difference of -340 becomes 20, so the node turns up towards 370 and the last update sets it
    // to 10, the same angle.
    change = std::remainder(destination - start, 360.f);
}

void RotateTo::update(float t) {
    if (target)
        target->setRotation(t == 1.f ? destination : start + change * t);
}

std::shared_ptr<RotateBy> RotateBy::create(float seconds, float degrees) {
    return std::shared_ptr<RotateBy>(new RotateBy(seconds, degrees));
}

void RotateBy::startWithTarget(Node* node) {
    FiniteTimeAction::startWithTarget(node);
    start = node->getRotation();
}

// The change is not reduced to one turn, so 720 degrees spins the node round twice.
void RotateBy::update(float t) {
    if (target)
        target->setRotation(start + change * t);
}

// --- opacity, colour, visibility

std::shared_ptr<FadeTo> FadeTo::create(float seconds, std::uint8_t opacity) {
    return std::shared_ptr<FadeTo>(new FadeTo(seconds, opacity));
}

void FadeTo::startWithTarget(Node* node) {
    FiniteTimeAction::startWithTarget(node);
    start = node->getOpacity();
}

void FadeTo::update(float t) {
    if (target)
        target->setOpacity(t == 1.f ? destination : channelAt(start, destination, t));
}

std::shared_ptr<FadeIn> FadeIn::create(float seconds) {
    // The fade begins at the opacity the node has, not at 0, so a node already at 255 shows no
    // change. It has to be made transparent beforehand to appear from nothing.
    return std::shared_ptr<FadeIn>(new FadeIn(seconds, 255));
}

std::shared_ptr<FadeOut> FadeOut::create(float seconds) {
    return std::shared_ptr<FadeOut>(new FadeOut(seconds, 0));
}

std::shared_ptr<TintTo> TintTo::create(float seconds, Color3B color) {
    return std::shared_ptr<TintTo>(new TintTo(seconds, color));
}

void TintTo::startWithTarget(Node* node) {
    FiniteTimeAction::startWithTarget(node);
    start = node->getColor();
}

void TintTo::update(float t) {
    if (!target)
        return;
    if (t == 1.f)
        target->setColor(destination);
    else
        target->setColor({channelAt(start.r, destination.r, t), channelAt(start.g, destination.g, t),
                          channelAt(start.b, destination.b, t)});
}

std::shared_ptr<TintBy> TintBy::create(float seconds, int dr, int dg, int db) {
    return std::shared_ptr<TintBy>(new TintBy(seconds, dr, dg, db));
}

void TintBy::startWithTarget(Node* node) {
    FiniteTimeAction::startWithTarget(node);
    start = node->getColor();
}

// Each frame adds to the recorded start and clamps only the result, so nothing is lost to an
// earlier clamp. A channel at 200 with 100 added is 250 halfway and stays at 255 once the sum
// passes it.
void TintBy::update(float t) {
    if (!target)
        return;
    float k = t;
    auto channel = [k](std::uint8_t from, int by) {
        return clampChannel(static_cast<int>(std::lround(static_cast<float>(from) + static_cast<float>(by) * k)));
    };
    target->setColor({channel(start.r, dr), channel(start.g, dg), channel(start.b, db)});
}

std::shared_ptr<Blink> Blink::create(float seconds, int times) {
    return std::shared_ptr<Blink>(new Blink(seconds, times));
}

void Blink::startWithTarget(Node* node) {
    FiniteTimeAction::startWithTarget(node);
    originalVisible = node->isVisible();
}

void Blink::update(float t) {
    if (!target)
        return;
    if (t >= 1.f) {
        target->setVisible(originalVisible);
        return;
    }
    // Each blink is hidden for the first half of its slice and shown for the second. With 2 times
    // the slice is 0.5, so the node is hidden up to t = 0.25 and shown from there until 0.5.
    float slice = 1.f / static_cast<float>(times);
    target->setVisible(std::fmod(t, slice) > slice / 2.f);
}

// Gives the visibility back before the target is cleared, so a blink stopped in its hidden half
// does not leave the node invisible.
void Blink::stop() {
    if (target)
        target->setVisible(originalVisible);
    FiniteTimeAction::stop();
}

std::shared_ptr<DelayTime> DelayTime::create(float seconds) {
    return std::shared_ptr<DelayTime>(new DelayTime(seconds));
}

// --- instant steps

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> function) {
    return std::shared_ptr<CallFunc>(new CallFunc(std::move(function)));
}

void CallFunc::startWithTarget(Node* node) {
    FiniteTimeAction::startWithTarget(node);
    called = false; // each round of a repeat calls it again
}

void CallFunc::update(float) {
    if (called || !function)
        return;
    // Set before the call, so an update reached from inside the function does not run it a second
    // time.
    called = true;
    std::function<void()> keep = function; // the call may release this action
    keep();
}

std::shared_ptr<Show> Show::create() {
    return std::shared_ptr<Show>(new Show());
}

void Show::update(float) {
    if (target)
        target->setVisible(true);
}

std::shared_ptr<Hide> Hide::create() {
    return std::shared_ptr<Hide>(new Hide());
}

void Hide::update(float) {
    if (target)
        target->setVisible(false);
}

std::shared_ptr<Place> Place::create(Vec2 position) {
    return std::shared_ptr<Place>(new Place(position));
}

// A move running on the same node counts this jump as external and carries on from the new place.
void Place::update(float) {
    if (target)
        target->setPosition(position);
}

std::shared_ptr<RemoveSelf> RemoveSelf::create() {
    return std::shared_ptr<RemoveSelf>(new RemoveSelf());
}

void RemoveSelf::update(float) {
    if (target)
        target->removeFromParent();
}

// --- groups

namespace {

float totalDuration(const std::vector<FiniteActionPtr>& steps) {
    float sum = 0.f;
    for (const auto& s : steps)
        sum += s->getDuration();
    return sum;
}

float longestDuration(const std::vector<FiniteActionPtr>& members) {
    float longest = 0.f;
    for (const auto& m : members)
        longest = std::max(longest, m->getDuration());
    return longest;
}

// Drops null entries, so a caller may leave a step out by passing null and the loops of the groups
// need no check.
std::vector<FiniteActionPtr> withoutNulls(std::vector<FiniteActionPtr> list) {
    std::erase(list, nullptr);
    return list;
}

} // namespace

std::shared_ptr<Sequence> Sequence::create(std::initializer_list<FiniteActionPtr> steps) {
    return create(std::vector<FiniteActionPtr>(steps));
}

std::shared_ptr<Sequence> Sequence::create(std::vector<FiniteActionPtr> steps) {
    return std::shared_ptr<Sequence>(new Sequence(withoutNulls(std::move(steps))));
}

// The base is initialised first, so the total is taken before s is moved away. The ends are
// running sums: durations 1, 0 and 2 give 1, 1 and 3.
Sequence::Sequence(std::vector<FiniteActionPtr> s) : FiniteTimeAction(totalDuration(s)), steps(std::move(s)) {
    float end = 0.f;
    for (const auto& step : steps)
        ends.push_back(end += step->getDuration());
}

void Sequence::startWithTarget(Node* node) {
    FiniteTimeAction::startWithTarget(node);
    current = 0;
    currentStarted = false;
}

// One call finishes every step that is due and then advances the one under way. With durations 1,
// 0 and 2, t = 0.5 means 1.5 seconds: the first two steps are completed and the third is started
// and given 0.5 / 2 = 0.25.
void Sequence::update(float t) {
    bool finishing = t >= 1.f;
    float now = std::clamp(t, 0.f, 1.f) * duration;
    while (target && current < steps.size()) {
        FiniteTimeAction& step = *steps[current];
        float begin = current == 0 ? 0.f : ends[current - 1];
        if (!currentStarted) {
            if (!finishing && now < begin)
                return;
            // A step starts only when its turn comes, so it records the state that the steps
            // before it left.
            step.startWithTarget(target);
            currentStarted = true;
        }
        if (finishing || now >= ends[current]) {
            // Even a step that a long frame skips over is started and brought to its exact end, so
            // its effect is not lost.
            step.update(1.f);
            // The step may have stopped this sequence; then it ends here.
            if (!target)
                return;
            step.stop();
            ++current;
            currentStarted = false;
            continue;
        }
        // A step without duration has been finished above, so the divisor is above zero.
        step.update((now - begin) / step.getDuration());
        return;
    }
}

// Only the step under way needs stopping, as the earlier ones were stopped when they ended. This
// also runs when a step's callback stops the sequence; update then finds no target and returns.
void Sequence::stop() {
    if (currentStarted && current < steps.size())
        steps[current]->stop();
    currentStarted = false;
    FiniteTimeAction::stop();
}

std::shared_ptr<Spawn> Spawn::create(std::initializer_list<FiniteActionPtr> members) {
    return create(std::vector<FiniteActionPtr>(members));
}

std::shared_ptr<Spawn> Spawn::create(std::vector<FiniteActionPtr> members) {
    return std::shared_ptr<Spawn>(new Spawn(withoutNulls(std::move(members))));
}

Spawn::Spawn(std::vector<FiniteActionPtr> m) : FiniteTimeAction(longestDuration(m)), members(std::move(m)) {}

void Spawn::startWithTarget(Node* node) {
    FiniteTimeAction::startWithTarget(node);
    done.assign(members.size(), false);
    for (auto& member : members)
        member->startWithTarget(node);
}

void Spawn::update(float t) {
    bool finishing = t >= 1.f;
    float now = std::clamp(t, 0.f, 1.f) * duration;
    // A member's update may stop the group, which clears target; the loop then ends before a later
    // member is touched.
    for (std::size_t i = 0; i < members.size() && target; ++i) {
        if (done[i])
            continue;
        FiniteTimeAction& member = *members[i];
        // Each member is measured against its own duration. With members of 1 and 4 seconds, t =
        // 0.5 means 2 seconds: the first is finished and the second gets 0.5.
        if (finishing || member.getDuration() <= 0.f || now >= member.getDuration()) {
            done[i] = true;
            member.update(1.f);
            if (target)
                member.stop();
        } else {
            member.update(now / member.getDuration());
        }
    }
}

void Spawn::stop() {
    // Members that are done were stopped as they ended. The list is empty before the first start,
    // so a stop then reaches no member.
    for (std::size_t i = 0; i < members.size(); ++i)
        if (i < done.size() && !done[i])
            members[i]->stop();
    FiniteTimeAction::stop();
}

std::shared_ptr<Repeat> Repeat::create(FiniteActionPtr action, unsigned times) {
    return std::shared_ptr<Repeat>(new Repeat(std::move(action), times));
}

// The duration is read before a is moved into inner, and times looks at inner because a is empty
// by then. A null action gives zero rounds, which keeps the other methods from using inner.
Repeat::Repeat(FiniteActionPtr a, unsigned n)
    : FiniteTimeAction(a ? a->getDuration() * static_cast<float>(n) : 0.f), inner(std::move(a)), times(inner ? n : 0) {}

void Repeat::startWithTarget(Node* node) {
    FiniteTimeAction::startWithTarget(node);
    completed = 0;
    if (times > 0)
        inner->startWithTarget(node);
}

void Repeat::update(float t) {
    if (times == 0 || completed >= times)
        return;
    // Progress counted in rounds: 3 times at t = 0.5 is 1.5, one round completed and the next
    // halfway. At the end the count itself is used, so rounding cannot hold back the last round.
    double progress = t >= 1.f ? times : std::clamp(t, 0.f, 1.f) * static_cast<double>(times);
    // A long frame may complete several rounds. Each is brought to its end and started anew, so
    // that relative actions add up from round to round.
    while (target && completed < times && progress >= completed + 1.0) {
        inner->update(1.f);
        if (!target)
            return;
        inner->stop();
        ++completed;
        if (completed < times)
            inner->startWithTarget(target);
    }
    if (target && completed < times)
        inner->update(static_cast<float>(progress - completed));
}

// After the last round inner has already been stopped and is left alone.
void Repeat::stop() {
    if (completed < times)
        inner->stop();
    FiniteTimeAction::stop();
}

std::shared_ptr<RepeatForever> RepeatForever::create(FiniteActionPtr action) {
    return std::shared_ptr<RepeatForever>(new RepeatForever(std::move(action)));
}

void RepeatForever::startWithTarget(Node* node) {
    Action::startWithTarget(node);
    if (inner)
        inner->startWithTarget(node);
}

void RepeatForever::step(float dt) {
    if (!inner || !target)
        return;
    inner->step(dt);
    // The time past the end of one round is the start of the next, so rounds keep their rhythm. An inner action
    // without duration runs once a frame.
    while (target && inner->isDone()) {
        // Read before the restart, which sets the elapsed time back to zero. A one-second round
        // stepped to 1.25 leaves 0.25 for the next.
        double over = inner->getElapsed() - inner->getDuration();
        inner->stop();
        inner->startWithTarget(target);
        // Without this an inner action of no duration would be done after every step and the loop
        // would not end. The excess can also be slightly negative, when the time margin ended the
        // round early.
        if (inner->getDuration() <= 0.f || over <= 0.0)
            break;
        inner->step(static_cast<float>(over));
    }
}

void RepeatForever::stop() {
    if (inner)
        inner->stop();
    Action::stop();
}

std::shared_ptr<Speed> Speed::create(ActionPtr action, float speed) {
    return std::shared_ptr<Speed>(new Speed(std::move(action), speed));
}

void Speed::startWithTarget(Node* node) {
    Action::startWithTarget(node);
    inner->startWithTarget(node);
}

// Only the time is scaled, and inner keeps its own count: at speed 2 a frame of 0.1 seconds counts
// as 0.2. A speed set midway affects the coming frames, not the progress already made.
void Speed::step(float dt) {
    if (target)
        inner->step(dt * speed);
}

bool Speed::isDone() const {
    return inner->isDone();
}

void Speed::stop() {
    inner->stop();
    Action::stop();
}

std::shared_ptr<Ease> Ease::create(FiniteActionPtr action, Easing curve, float rate) {
    return std::shared_ptr<Ease>(new Ease(std::move(action), curve, rate));
}

Ease::Ease(FiniteActionPtr a, Easing c, float r)
    : FiniteTimeAction(a ? a->getDuration() : 0.f), inner(std::move(a)), curve(c), rate(r) {}

void Ease::startWithTarget(Node* node) {
    FiniteTimeAction::startWithTarget(node);
    if (inner)
        inner->startWithTarget(node);
}

// This action does the timing and inner receives only the curved progress. Its step is not called,
// so its own elapsed time and done state do not advance here.
void Ease::update(float t) {
    if (inner && target)
        inner->update(ease(curve, t, rate));
}

// Passed on so that inner can clean up, as a Blink does when it restores the visibility.
void Ease::stop() {
    if (inner)
        inner->stop();
    FiniteTimeAction::stop();
}

} // namespace engine
