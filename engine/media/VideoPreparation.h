#pragma once
// A video player's preparation as something to wait for: a routine can
// `co_await player.Prepare();` and read the outcome afterwards. It ends in
// the frame after it was asked for at the earliest, also when it fails, so
// a waiting routine never waits for ever.

#include "engine/core/Routine.h"

#include <string>

namespace engine {

class VideoPreparation : public Operation {
public:
    bool IsDone() const override { return state_ != State::Pending; }
    bool Succeeded() const { return state_ == State::Succeeded; }
    // Why it failed; empty otherwise.
    const std::string& Error() const { return error_; }

    void Succeed() { state_ = State::Succeeded; }
    void Fail(std::string reason) {
        state_ = State::Failed;
        error_ = std::move(reason);
    }

private:
    enum class State { Pending, Succeeded, Failed };
    State state_ = State::Pending;
    std::string error_;
};

} // namespace engine
