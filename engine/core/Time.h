#pragma once
// Frame time as behaviours read it. Only the frame loop writes it: time is
// passed in from a clock, never read from the wall inside the engine.

#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr double DefaultPhysicsStep = 0.02;

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // Game-time delta of this frame (real delta clamped to MaximumDelta, times
    // the scale); inside a fixed step, the fixed delta.
    double GameDelta() const { return inFixedStep_ ? fixedDelta_ : deltaTime_; }
    double RealDelta() const { return unscaledDelta_; }
    double PhysicsStep() const { return fixedDelta_; }
    void SetPhysicsStep(double delta) { fixedDelta_ = delta > 0.0 ? delta : DefaultPhysicsStep; }
    double MaximumDelta() const { return maximumDelta_; }
    void SetMaximumDelta(double delta) { maximumDelta_ = delta; }

    // Game seconds since start (the fixed-step time inside a fixed step).
    double GameTime() const { return inFixedStep_ ? fixedTime_ : gameTime_; }
    double PhysicsTime() const { return fixedTime_; }
    // Real seconds since start, unaffected by the scale.
    double RealTime() const { return realTime_; }
    int64_t FrameCount() const { return frameCount_; }
    // For the one-frame wait list, which compares frame counts on every wait.
    const int64_t& FrameCountRef() const { return frameCount_; }
    bool InFixedStep() const { return inFixedStep_; }

    // Frames per second the window backend paces to; -1: as fast as vsync allows.
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Frame loop only.
    void BeginFrame(double realDelta);
    bool NextFixedStep();
    void EndFixedSteps() { inFixedStep_ = false; }

private:
    float timeScale_ = 1.0f;
    double deltaTime_ = 0.0;
    double unscaledDelta_ = 0.0;
    double fixedDelta_ = DefaultPhysicsStep;
    double maximumDelta_ = 1.0 / 3.0;
    double gameTime_ = 0.0;
    double fixedTime_ = 0.0;
    double realTime_ = 0.0;
    double accumulator_ = 0.0;
    int64_t frameCount_ = 0;
    int targetFrameRate_ = -1;
    bool inFixedStep_ = false;
};

} // namespace engine
