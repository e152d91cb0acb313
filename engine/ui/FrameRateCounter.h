#pragma once
// The on-screen frame-rate counter: counts the frames of each half second of
// real time (so a paused game still shows how fast it draws) and writes the
// rate into the TextLabel of its object ("60 FPS"), which the UI pass draws
// like any label. FramesPerSecond is the last measured rate, 0 until the
// first half second has passed. Switching its object off hides it; the game
// does so in production builds.

#include "engine/core/Behaviour.h"

namespace engine {

class FrameRateCounter : public Behaviour {
public:
    static constexpr const char* TypeName = "FrameRateCounter";

    float FramesPerSecond = 0.0f;
    float Interval = 0.5f; // seconds of real time per measurement

    template <class V> void Fields(V& v) {
        v("FramesPerSecond", FramesPerSecond);
        v("Interval", Interval);
    }

    void OnFrame(double dt) override;

private:
    double elapsed_ = 0.0;
    int frames_ = 0;
};

} // namespace engine
