// Easing curves: each maps progress 0..1 to eased progress, is exactly 0 at 0 and exactly 1 at 1, and may overshoot
// in between (back, elastic).
#pragma once

namespace engine {

enum class Easing {
    Linear,
    In,    // t^rate
    Out,   // t^(1/rate)
    InOut, // t^rate on each half
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn, // rate is the period (0.3 when 0)
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
    ExponentialIn,
    ExponentialOut,
    ExponentialInOut,
};

float ease(Easing curve, float t, float rate = 0.f);

} // namespace engine
