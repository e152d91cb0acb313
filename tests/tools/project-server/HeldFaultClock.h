#pragma once
// A fault clock for tests: every delay and hang holds its request until the
// test releases it, and records how long it was asked to wait. Tests check
// what a held request does, not how long anything takes.

#include "tools/project-server/FaultClock.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace project_server::test {

class HeldFaultClock final : public FaultClock {
public:
    void Wait(std::chrono::milliseconds duration) override { Hold(duration); }
    void Hold(std::chrono::milliseconds limit) override {
        std::unique_lock lock(mutex_);
        asked_.push_back(limit);
        ++holding_;
        changed_.notify_all();
        const int ticket = releases_;
        changed_.wait(lock, [&] { return releasingAll_ || releases_ != ticket; });
        --holding_;
    }
    void ReleaseAll() override {
        std::lock_guard lock(mutex_);
        releasingAll_ = true;
        changed_.notify_all();
    }
    // Lets every request held now go on.
    void Release() {
        std::lock_guard lock(mutex_);
        ++releases_;
        changed_.notify_all();
    }
    // Waits until `count` requests are held (false if that never happens
    // within a generous bound, which fails the test instead of hanging it).
    bool AwaitHeld(int count) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [&] { return holding_ >= count; });
    }
    std::vector<std::chrono::milliseconds> Asked() {
        std::lock_guard lock(mutex_);
        return asked_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::chrono::milliseconds> asked_;
    int holding_ = 0;
    int releases_ = 0;
    bool releasingAll_ = false;
};

} // namespace project_server::test
