#include "web/BrowserFrames.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <utility>

namespace web {
namespace {

void OneFrame(void* argument) {
    auto& frame = *static_cast<std::function<bool()>*>(argument);
    if (!frame()) emscripten_cancel_main_loop();
}

} // namespace

void RunEveryAnimationFrame(std::function<bool()> frame) {
    // Kept for the page's life: the loop calls it after this function has gone.
    auto* kept = new std::function<bool()>(std::move(frame));
    // 0: at the display's rate; 1: unwind this call now and never come back.
    emscripten_set_main_loop_arg(OneFrame, kept, 0, 1);
    std::abort(); // not reached: the call above unwinds the stack
}

} // namespace web
