#pragma once
// The headless review prompt: counts how often it was asked for.

#include "engine/services/ReviewPrompt.h"

namespace engine {

class RecordedReviews final : public ReviewPrompt {
public:
    int Requests() const { return requests_; }

protected:
    void Present() override { ++requests_; }

private:
    int requests_ = 0;
};

} // namespace engine
