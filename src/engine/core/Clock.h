// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <cstdint>

namespace gf {

// Where the loop gets its time from.
class Clock {
public:
    virtual ~Clock() = default;
    // Monotonic seconds since the clock was made.
    virtual double Now() const = 0;
    virtual int64_t UnixMilliseconds() const = 0;
    // Blocks until Now() >= seconds; a virtual clock jumps there instead.
    virtual void WaitUntil(double seconds) = 0;
    // The duration of the next frame; `targetFrameRate` <= 0 means as fast as allowed.
    virtual double NextFrame(int targetFrameRate) = 0;
};

// Wall clock, sleeping to hold the target frame rate (at most 60 Hz).
class RealClock final : public Clock {
public:
    RealClock();
    double Now() const override;
    int64_t UnixMilliseconds() const override;
    void WaitUntil(double seconds) override;
    double NextFrame(int targetFrameRate) override;

private:
    std::chrono::steady_clock::time_point _start;
    double _lastFrame = 0.0;
};

// Headless clock: every frame is exactly 1/60 s and nothing sleeps, so runs are
// deterministic and much faster than real time. Advance() makes the next frame longer.
class VirtualClock final : public Clock {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit VirtualClock(int64_t unixMillisAtStart = 1'767'225'600'000);  // 2026-01-01 UTC
    double Now() const override { return _now; }
    int64_t UnixMilliseconds() const override;
    void WaitUntil(double seconds) override;
    double NextFrame(int targetFrameRate) override;
    // Moves time on without running frames (the device slept, the app was away).
    void Advance(double seconds) { _now += seconds; }

private:
    double _now = 0.0;
    double _lastFrame = 0.0;
    int64_t _unixMillisAtStart;
};

}  // namespace gf
