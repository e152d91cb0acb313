/*
 * Checks a link before a derived class's HandToSystem receives it.
 */
#include "engine/services/LinkOpener.h"

#include "engine/core/Log.h"
#include "engine/services/HttpUrl.h"

#include <fmt/format.h>

namespace engine {

bool LinkOpener::Open(std::string_view link) {
    // ParseHttpUrl also refuses empty text, so an unset link ends here with a warning.
    if (const auto url = ParseHttpUrl(link); !url) {
        Log::Warning(fmt::format("Link not opened: {}", url.Reason()));
        return false;
    }
    Log::Info(fmt::format("Opening link {}", link));
    HandToSystem(std::string(link));
    return true;
}

} // namespace engine
