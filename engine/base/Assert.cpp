/*
 * Sends a failed assertion to one process-wide handler, then prints to standard error and aborts
 * if none is set or it returns.
 */
#include "engine/base/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine {
namespace {

// Built on first use, so an assertion during static initialisation finds it constructed.
AssertHandler& Handler() {
    static AssertHandler handler;
    return handler;
}

} // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    return std::exchange(Handler(), std::move(handler));
}

void AssertFailed(std::string_view expression, std::string_view message, std::string_view file, int line) {
    // A handler may throw to leave here; that does not break [[noreturn]], which forbids only a
    // normal return.
    if (Handler()) Handler()(expression, message, file, line);
    // A handler that returns leaves nothing sane to continue with.
    std::fprintf(stderr, "%.*s:%d: assertion failed: %.*s (%.*s)\n", static_cast<int>(file.size()),
                 file.data(), line, static_cast<int>(expression.size()), expression.data(),
                 static_cast<int>(message.size()), message.data());
    std::abort();
}

} // namespace engine
