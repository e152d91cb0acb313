#pragma once
// The browser build's main loop: the browser calls the frame once per
// animation frame (requestAnimationFrame, so it follows the display and stops
// in a hidden tab), instead of a loop that blocks, which a page cannot do.
// No Asyncify: nothing waits inside a frame, so the code stays as compiled.
//
// The call does not return to its caller: the browser owns the loop from
// here, and the state the frame uses must live on the heap.

#include <functional>

namespace web {

// Calls `frame` on every animation frame until it returns false.
[[noreturn]] void RunEveryAnimationFrame(std::function<bool()> frame);

} // namespace web
