#pragma once
// Holds the window to the engine's target frame rate when one is set (vsync
// paces it otherwise). Sleeping is the backend's business; the engine core
// never reads the wall clock.

#include <chrono>
#include <thread>

namespace game {

class FramePacer {
public:
    void Wait(int targetFrameRate) {
        const auto now = std::chrono::steady_clock::now();
        if (targetFrameRate > 0) {
            const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(1.0 / targetFrameRate));
            if (next_ > now) std::this_thread::sleep_until(next_);
            next_ = std::max(next_, now) + period;
        }
    }

private:
    std::chrono::steady_clock::time_point next_{};
};

} // namespace game
