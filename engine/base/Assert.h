#pragma once
// Programmer errors (a broken invariant, a misuse of the API) stop through one
// overridable handler; data and runtime errors are logged instead and never
// come here. Tests install a handler that throws so a misuse can be asserted.

#include <functional>
#include <string_view>

namespace engine {

using AssertHandler = std::function<void(std::string_view expression, std::string_view message,
                                         std::string_view file, int line)>;

// Installs a handler and returns the previous one. The default prints and aborts.
AssertHandler SetAssertHandler(AssertHandler handler);

[[noreturn]] void AssertFailed(std::string_view expression, std::string_view message, std::string_view file,
                               int line);

} // namespace engine

#define ENGINE_ASSERT(condition, message)                                                                    \
    do {                                                                                                     \
        if (!(condition)) ::engine::AssertFailed(#condition, message, __FILE__, __LINE__);                   \
    } while (false)
