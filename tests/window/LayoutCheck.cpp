// Checks a screenshot's UI layout (NAME.layout.json beside NAME.png) against
// the rules every screen keeps on every shape (LayoutRules.h). Usage:
//   layout_check SHOT.png [--inset L,T,R,B] [--ad PATH]... [--modal PATH]...
// The screen's size is the picture's; the inset is in pixels. Prints every
// broken rule; exits 0 when none is, 1 when one is, 2 when a file or an
// argument is bad.

#include "LayoutRules.h"
#include "PngPixels.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: layout_check SHOT.png [--inset L,T,R,B] [--ad PATH]... [--modal PATH]...\n");
        return 2;
    }
    const std::string shot = argv[1];
    layout::Screen screen;
    for (int i = 2; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--inset") == 0 && hasValue) {
            auto& in = screen.Inset;
            if (std::sscanf(argv[++i], "%d,%d,%d,%d", &in.Left, &in.Top, &in.Right, &in.Bottom) != 4) {
                std::fprintf(stderr, "layout_check: bad inset '%s', want L,T,R,B\n", argv[i]);
                return 2;
            }
        } else if (std::strcmp(argv[i], "--ad") == 0 && hasValue) {
            screen.Ads.emplace_back(argv[++i]);
        } else if (std::strcmp(argv[i], "--modal") == 0 && hasValue) {
            screen.Modals.emplace_back(argv[++i]);
        } else {
            std::fprintf(stderr, "layout_check: unknown argument '%s'\n", argv[i]);
            return 2;
        }
    }
    probe::Image image;
    if (!probe::Load(shot.c_str(), image)) return 2;
    screen.Width = image.Width;
    screen.Height = image.Height;
    std::string layoutFile = shot;
    if (const auto dot = layoutFile.rfind('.'); dot != std::string::npos) layoutFile.resize(dot);
    layoutFile += ".layout.json";
    std::ifstream in(layoutFile);
    const auto report = nlohmann::json::parse(in, nullptr, false);
    std::vector<layout::Element> elements;
    std::string why;
    if (!in || report.is_discarded() || !layout::ReadElements(report, elements, &why)) {
        std::fprintf(stderr, "layout_check: cannot read the layout %s %s\n", layoutFile.c_str(), why.c_str());
        return 2;
    }
    const auto broken = layout::BrokenRules(elements, screen);
    for (const auto& rule : broken)
        std::printf("layout_check: %s: %s\n", shot.c_str(), rule.c_str());
    if (broken.empty()) std::printf("layout_check: %s: %zu elements keep every rule\n", shot.c_str(), elements.size());
    return broken.empty() ? 0 : 1;
}
