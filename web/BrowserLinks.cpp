#include "web/BrowserLinks.h"

#include "engine/core/Log.h"

#include <emscripten/emscripten.h>

namespace web {

void BrowserLinks::HandToSystem(const std::string& link) {
    // The link goes to the page as a string argument, never as script text.
    const int opened = EM_ASM_INT(
        {
            const w = window.open(UTF8ToString($0), "_blank", "noopener");
            return w === null ? 0 : 1;
        },
        link.c_str());
    // With noopener the browser hands back no window even when it opened one,
    // and a blocked pop-up looks the same; say which browser call it was.
    engine::Log::Info(opened ? "Links: opened in a new browser tab" : "Links: handed to the browser (window.open)");
}

} // namespace web
