/*
 * Forwards a mark's name to the page, doing nothing if Module.survivalMark is unset.
 */
#include "web/StartupMarks.h"

#include <emscripten/emscripten.h>

namespace web {

void MarkStartup(const char* name) {
    EM_ASM({
        if (Module.survivalMark) Module.survivalMark(UTF8ToString($0));
    }, name);
}

} // namespace web
