#pragma once
// The size of the screen the UI is laid out on, in pixels. The window backend
// sets it from the drawable size; headless runs keep the default landscape
// phone-like size so layouts and clicks behave as in the window.
//
// A phone's notch and rounded corners sit at the ends of its long side, so a
// phone-shaped screen (16:9 or longer) keeps NotchInset pixels clear there:
// canvases lay their UI out in the safe area that leaves. The engine keeps
// none unless told; the game turns it on (a setting of its command line).

namespace engine {

struct Screen {
    int Width = 1280;
    int Height = 720;
    int NotchInset = 0;

    struct Edges {
        int Left = 0, Top = 0, Right = 0, Bottom = 0;
    };
    // The pixels kept clear at each edge: none on a tablet's squarer shape.
    Edges SafeInset() const {
        const int longSide = Width > Height ? Width : Height;
        const int shortSide = Width > Height ? Height : Width;
        // 16:9 and longer, with a little slack for window decorations' rounding.
        if (NotchInset <= 0 || longSide * 9 < shortSide * 16 - 9) return {};
        if (Width > Height) return {NotchInset, 0, NotchInset, 0};
        return {0, NotchInset, 0, NotchInset};
    }
};

} // namespace engine
