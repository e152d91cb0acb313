#pragma once
// The size of the screen the UI is laid out on, in pixels. The window backend
// sets it from the drawable size; headless runs keep the default landscape
// phone-like size so layouts and clicks behave as in the window.

namespace engine {

struct Screen {
    int Width = 1280;
    int Height = 720;
};

} // namespace engine
