#pragma once
// A PNG read into RGBA rows and the colour predicates the window tests check
// pixels with: sky (blue above red and green), ground (green above red and
// blue), orange (strong red, middling green, little blue) or #rrggbb with a
// tolerance per channel (#rrggbb+-24; 8 when none is given).

#include <memory>
#include <string>

namespace probe {

struct Image {
    int Width = 0, Height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> Pixels{nullptr, [](void*) {}};
    const unsigned char* At(int x, int y) const { return Pixels.get() + 4 * (y * Width + x); }
};

// False, with the reason on standard error, when the file cannot be read.
bool Load(const char* file, Image& image);

// Whether the pixel (RGB) is of the kind; an unknown kind or a malformed
// tolerance is reported on standard error and never matches.
bool Matches(const unsigned char* rgb, const std::string& kind);

} // namespace probe
