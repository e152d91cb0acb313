/*
 * ParseHttpUrl decides whether a link passes; its parsed parts are dropped, and the subclass's
 * HandToSystem gets the original text unchanged.
 */
#include "engine/services/LinkOpener.h"

#include "engine/core/Log.h"
#include "engine/services/HttpUrl.h"

#include <fmt/format.h>

namespace engine {

bool LinkOpener::Open(std::string_view link) {
    std::string why;
    if (!ParseHttpUrl(link, &why)) {
        Log::Warning(fmt::format("Link not opened: {}", why));
        return false;
    }
    Log::Info(fmt::format("Opening link {}", link));
    HandToSystem(std::string(link));
    return true;
}

} // namespace engine
