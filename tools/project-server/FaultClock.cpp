/*
 * Waiters sleep on one condition variable; the release flag is never reset, so later waits return
 * at once.
 */
#include "tools/project-server/FaultClock.h"

namespace project_server {

void RealFaultClock::Wait(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    released_.wait_for(lock, duration, [this] { return releasing_; });
}

void RealFaultClock::ReleaseAll() {
    std::lock_guard lock(mutex_);
    releasing_ = true;
    released_.notify_all();
}

} // namespace project_server
