#pragma once
// What every system transport (libcurl on the desktop, the browser's fetch)
// does the same way with a request's limits and headers, so the two cannot
// drift apart: how a limit in seconds becomes the library's milliseconds,
// the form post's content type, and how a reply over its size cap is
// reported.

#include "engine/services/HttpTypes.h"
#include "engine/services/private/CappedBody.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

// A limit in whole milliseconds, at least 1: both libraries read 0 as "no
// limit", so a limit of 0 seconds (or one already used up) would lift it.
inline long LimitMilliseconds(double seconds) {
    return seconds <= 0.0 ? 1L : std::max(1L, std::lround(seconds * 1000.0));
}

// Sent explicitly with every form post.
inline constexpr const char* FormContentType = "application/x-www-form-urlencoded";

// A reply that went over its cap fails as data the client could not take whole.
inline void FailOverCap(HttpOutcome& outcome, size_t cap) {
    outcome.Error = HttpErrorKind::DataProcessing;
    outcome.ErrorText = CappedBody::TooLargeText(cap);
}

} // namespace engine
