/*
 * Turns linear progress into eased progress. The public entry point answers progress at or beyond
 * either end itself and hands the rest to a switch over the curve kinds. In forms of bounce and
 * elastic are their Out forms run backwards, 1 - out(1 - t), and their InOut forms join both at
 * half size. Nothing keeps state between calls.
 */
#include "engine/Easing.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kDefaultElasticPeriod = 0.3f;

float bounceOut(float t) {
    if (t < 1.f / 2.75f)
        return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// A sine under a decaying power of two. The quarter-period shift makes the sine -1 at t = 0, so
// the curve starts at 0.
float elasticOut(float t, float period) {
    return std::pow(2.f, -10.f * t) * std::sin((t - period / 4.f) * 2.f * kPi / period) + 1.f;
}

float curve(Easing kind, float t, float rate) {
    switch (kind) {
    case Easing::Linear:
        return t;
    case Easing::In:
        return std::pow(t, rate);
    case Easing::Out:
        return std::pow(t, 1.f / rate);
    case Easing::InOut:
        t *= 2.f;
        // With rate 2, t = 0.25 doubles to 0.5 and gives 0.125, and t = 0.75 gives the mirrored
        // 0.875.
        return t < 1.f ? 0.5f * std::pow(t, rate) : 1.f - 0.5f * std::pow(2.f - t, rate);
    case Easing::SineIn:
        return 1.f - std::cos(t * kPi / 2.f);
    case Easing::SineOut:
        return std::sin(t * kPi / 2.f);
    case Easing::SineInOut:
        return -0.5f * (std::cos(kPi * t) - 1.f);
    case Easing::BackIn:
        return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot);
    case Easing::BackOut:
        t -= 1.f;
        return t * t * ((kBackOvershoot + 1.f) * t + kBackOvershoot) + 1.f;
    case Easing::BackInOut: {
        const float s = kBackOvershoot * 1.525f;
        t *= 2.f;
        // Both halves give 0.5 where they meet, whatever s is.
        if (t < 1.f)
            return 0.5f * t * t * ((s + 1.f) * t - s);
        t -= 2.f;
        return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
    }
    case Easing::ElasticIn:
        return 1.f - elasticOut(1.f - t, rate > 0.f ? rate : kDefaultElasticPeriod);
    case Easing::ElasticOut:
        return elasticOut(t, rate > 0.f ? rate : kDefaultElasticPeriod);
    case Easing::ElasticInOut: {
        float period = rate > 0.f ? rate : kDefaultElasticPeriod * 1.5f;
        return t < 0.5f ? 0.5f * (1.f - elasticOut(1.f - 2.f * t, period))
                        : 0.5f * elasticOut(2.f * t - 1.f, period) + 0.5f;
    }
    case Easing::BounceIn:
        return 1.f - bounceOut(1.f - t);
    case Easing::BounceOut:
        return bounceOut(t);
    case Easing::BounceInOut:
        return t < 0.5f ? 0.5f * (1.f - bounceOut(1.f - 2.f * t)) : 0.5f * bounceOut(2.f * t - 1.f) + 0.5f;
    case Easing::ExponentialIn:
        return std::pow(2.f, 10.f * (t - 1.f)) - 0.001f * (1.f - t);
    case Easing::ExponentialOut:
        return 1.f - std::pow(2.f, -10.f * t) * (1.f - t);
    case Easing::ExponentialInOut:
        return t < 0.5f ? 0.5f * std::pow(2.f, 10.f * (2.f * t - 1.f))
                        : 1.f - 0.5f * std::pow(2.f, -10.f * (2.f * t - 1.f));
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

} // namespace

float ease(Easing kind, float t, float rate) {
    // The ends are exact, whatever rounding the curves do, so that eased actions land on their end values.
    if (t <= 0.f)
        return 0.f;
    if (t >= 1.f)
        return 1.f;
    return curve(kind, t, rate);
}

} // namespace engine
