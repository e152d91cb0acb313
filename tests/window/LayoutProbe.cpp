// Checks a screenshot where its UI layout (NAME.layout.json, written beside
// NAME.png by the window) says the elements are. Usage:
//   layout_probe SHOT.png CHECK [CHECK ...]
//   layout_probe --tap SHOT.png PATH      prints "X Y", the element's centre as
//                                         a scenario's `tap` takes it (origin lower left)
// CHECK is one of
//   PATH[@FX,FY]:KIND   the pixel at that fraction of the element's rectangle
//                       (from its top left; the centre when left out, values
//                       outside 0..1 look beside it) is of KIND (PngPixels.h);
//                       !KIND wants it not to be
//   PATH:tappable       a tap at its centre presses its button
//   PATH:onscreen       its rectangle lies wholly inside the picture
// PATH is the element's scene path; when several elements share it the one
// drawn last (on top) counts. Exits 0 when every check holds, 1 when one does
// not, 2 on a malformed check or a missing element or file.

#include "PngPixels.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

struct Element {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool Button = false;
    bool Tappable = false;
    std::string Why;
};

std::string LayoutFileOf(std::string shot) {
    const auto dot = shot.rfind('.');
    if (dot != std::string::npos) shot.resize(dot);
    return shot + ".layout.json";
}

bool ReadLayout(const std::string& file, nlohmann::json& layout) {
    std::ifstream in(file);
    layout = nlohmann::json::parse(in, nullptr, false);
    if (!in || layout.is_discarded() || !layout.is_array()) {
        std::fprintf(stderr, "layout_probe: cannot read the layout %s\n", file.c_str());
        return false;
    }
    return true;
}

bool FindElement(const nlohmann::json& layout, const std::string& path, Element& out) {
    bool found = false;
    for (const auto& e : layout) {
        if (e.value("Path", "") != path) continue;
        const auto& r = e.at("Rect");
        out = {r.at(0).get<int>(),       r.at(1).get<int>(),         r.at(2).get<int>(), r.at(3).get<int>(),
               e.value("Button", false), e.value("Tappable", false), e.value("Why", "")};
        found = true;
    }
    if (!found) std::fprintf(stderr, "layout_probe: no element '%s' on the screen\n", path.c_str());
    return found;
}

// 1 when the check fails, 2 when it cannot be made, 0 when it holds.
int Check(const probe::Image& image, const nlohmann::json& layout, const std::string& check) {
    const auto colon = check.rfind(':');
    if (colon == std::string::npos) {
        std::fprintf(stderr, "layout_probe: bad check '%s'\n", check.c_str());
        return 2;
    }
    std::string path = check.substr(0, colon);
    const std::string kind = check.substr(colon + 1);
    double fx = 0.5, fy = 0.5;
    if (const auto at = path.find('@'); at != std::string::npos) {
        if (std::sscanf(path.c_str() + at + 1, "%lf,%lf", &fx, &fy) != 2) {
            std::fprintf(stderr, "layout_probe: bad position in '%s'\n", check.c_str());
            return 2;
        }
        path.resize(at);
    }
    Element e;
    if (!FindElement(layout, path, e)) return 2;
    if (kind == "tappable") {
        const bool ok = e.Button && e.Tappable;
        std::printf("layout_probe: %s %s\n", path.c_str(),
                    ok ? "is tappable: ok"
                       : (e.Button ? ("is not tappable: " + e.Why).c_str() : "has no button"));
        return ok ? 0 : 1;
    }
    if (kind == "onscreen") {
        const bool ok = e.Left >= 0 && e.Top >= 0 && e.Right <= image.Width && e.Bottom <= image.Height;
        std::printf("layout_probe: %s at [%d,%d %d,%d] in %dx%d: %s\n", path.c_str(), e.Left, e.Top, e.Right,
                    e.Bottom, image.Width, image.Height, ok ? "ok" : "NO, it is cut off");
        return ok ? 0 : 1;
    }
    const int x = static_cast<int>(std::lround(e.Left + fx * (e.Right - e.Left)));
    const int y = static_cast<int>(std::lround(e.Top + fy * (e.Bottom - e.Top)));
    if (x < 0 || y < 0 || x >= image.Width || y >= image.Height) {
        std::fprintf(stderr, "layout_probe: %s: (%d,%d) is outside the %dx%d picture\n", check.c_str(), x, y,
                     image.Width, image.Height);
        return 2;
    }
    const bool negated = !kind.empty() && kind[0] == '!';
    const unsigned char* p = image.At(x, y);
    const bool ok = probe::Matches(p, negated ? kind.substr(1) : kind) != negated;
    std::printf("layout_probe: %s at (%d,%d) = #%02x%02x%02x, want %s: %s\n", path.c_str(), x, y, p[0], p[1],
                p[2], kind.c_str(), ok ? "ok" : "NO");
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--tap") == 0) {
        nlohmann::json layout;
        probe::Image image;
        Element e;
        if (!ReadLayout(LayoutFileOf(argv[2]), layout) || !probe::Load(argv[2], image) ||
            !FindElement(layout, argv[3], e))
            return 2;
        std::printf("%d %d\n", (e.Left + e.Right) / 2, image.Height - (e.Top + e.Bottom) / 2);
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: layout_probe SHOT.png CHECK ... | --tap SHOT.png PATH\n");
        return 2;
    }
    probe::Image image;
    nlohmann::json layout;
    if (!probe::Load(argv[1], image) || !ReadLayout(LayoutFileOf(argv[1]), layout)) return 2;
    int worst = 0;
    for (int i = 2; i < argc; ++i)
        worst = std::max(worst, Check(image, layout, argv[i]));
    return worst;
}
