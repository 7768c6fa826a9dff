// The wall clock the game reads for its base time, handed to the Director so that the driver can replace it.
// Frame time never comes from here: frames are stepped by the seconds the host hands in.
#pragma once

#include <atomic>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since 1970 (UTC), with a fraction. Safe to call from any thread.
    virtual double now() const = 0;
};

// The system's clock.
class SystemClock final : public Clock {
public:
    double now() const override;
};

// A clock that moves only when told, for the driver and for repeatable runs.
class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 0.0) : seconds(start) {}

    double now() const override { return seconds.load(); }
    void set(double value) { seconds.store(value); }
    void advance(double by) { seconds.store(seconds.load() + by); }

private:
    std::atomic<double> seconds;
};

} // namespace engine
