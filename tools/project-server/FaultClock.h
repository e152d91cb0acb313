#pragma once
// The waits of the delay and hang faults. The server's own clock waits for
// real; tests hand in one they release by hand, so no test sleeps. Stopping
// the server releases every wait, so a held request never keeps it from
// stopping.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace project_server {

class FaultClock {
public:
    virtual ~FaultClock() = default;
    virtual void Wait(std::chrono::milliseconds duration) = 0;
    // Until released (the server stopping), or `limit` has passed.
    virtual void Hold(std::chrono::milliseconds limit) = 0;
    virtual void ReleaseAll() = 0;
};

class RealFaultClock final : public FaultClock {
public:
    void Wait(std::chrono::milliseconds duration) override;
    void Hold(std::chrono::milliseconds limit) override { Wait(limit); }
    void ReleaseAll() override;

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool releasing_ = false;
};

} // namespace project_server
