/*
 * Logs each request for a review, then has the implementation present it.
 */
#include "engine/services/ReviewPrompt.h"

#include "engine/core/Log.h"

namespace engine {

void ReviewPrompt::Request() {
    Log::Info("Review prompt requested");
    Present();
}

} // namespace engine
