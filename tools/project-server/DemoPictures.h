#pragma once
// The demo's pictures, drawn at seeding time and written as PNG: an icon and
// landscape stills per promoted game, each game in its own colours and with
// its own emblem, so the ads on screen are told apart at a glance.

#include <cstdint>
#include <string>

namespace project_server {

struct Rgb {
    uint8_t R = 0, G = 0, B = 0;
};

struct DemoLook {
    Rgb Sky, Horizon, Ground, Accent;
    int Emblem = 0; // 0 a peak, 1 a diamond, 2 a ring
};

// 128x128 with transparent rounded corners.
std::string DemoIconPng(const DemoLook& look);
// 640x360; `dusk` darkens the sky and lowers the sun.
std::string DemoStillPng(const DemoLook& look, bool dusk);

} // namespace project_server
