#include "LayoutRules.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace layout {

namespace {

bool Under(const std::string& path, const std::string& root) {
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
                            path[root.size()] == '/');
}

// The named root the path lies under, or empty.
std::string RootOf(const std::string& path, const std::vector<std::string>& roots) {
    for (const auto& root : roots)
        if (Under(path, root)) return root;
    return {};
}

std::string Describe(const Box& b) { return fmt::format("[{},{} {},{}]", b.Left, b.Top, b.Right, b.Bottom); }

// Text drawn wider than its rectangle runs over whatever is beside it; a
// pixel of rounding is forgiven.
bool TextFits(const Element& e) { return e.TextWidth < 0 || e.TextWidth <= (e.Rect.Right - e.Rect.Left) + 1.0f; }

} // namespace

bool ReadElements(const nlohmann::json& report, std::vector<Element>& out, std::string* why) {
    out.clear();
    if (!report.is_array()) {
        if (why) *why = "the layout report is not a list of elements";
        return false;
    }
    for (const auto& e : report) {
        const auto rect = e.find("Rect");
        if (!e.is_object() || !e.contains("Path") || !e["Path"].is_string() || rect == e.end() ||
            !rect->is_array() || rect->size() != 4 ||
            !std::all_of(rect->begin(), rect->end(), [](const auto& v) { return v.is_number(); })) {
            if (why) *why = "an element without a path and a rectangle of four numbers: " + e.dump();
            return false;
        }
        Element element;
        element.Path = e["Path"].get<std::string>();
        element.Rect = {(*rect)[0].get<int>(), (*rect)[1].get<int>(), (*rect)[2].get<int>(), (*rect)[3].get<int>()};
        element.Button = e.value("Button", false);
        element.Tappable = e.value("Tappable", false);
        element.Why = e.value("Why", "");
        element.Text = e.value("Text", false);
        element.TextWidth = e.value("TextWidth", -1.0f);
        out.push_back(std::move(element));
    }
    return true;
}

std::vector<std::string> BrokenRules(const std::vector<Element>& elements, const Screen& screen) {
    std::vector<std::string> broken;
    // A screen that reports nothing would keep every rule without showing anything.
    if (elements.empty()) return {"the layout has no elements"};
    const Box safe{screen.Inset.Left, screen.Inset.Top, screen.Width - screen.Inset.Right,
                   screen.Height - screen.Inset.Bottom};

    // The modal panels open, and where the topmost begins in drawing order.
    std::vector<std::string> open;
    size_t topModalFrom = elements.size();
    for (size_t i = 0; i < elements.size(); ++i) {
        const std::string root = RootOf(elements[i].Path, screen.Modals);
        if (root.empty()) continue;
        if (std::find(open.begin(), open.end(), root) == open.end()) {
            open.push_back(root);
            topModalFrom = i;
        }
    }
    if (open.size() > 1) {
        std::string names;
        for (const auto& name : open)
            names += (names.empty() ? "" : ", ") + ("'" + name + "'");
        broken.push_back(fmt::format("{} modal panels are open at once: {}", open.size(), names));
    }
    const std::string topModal = open.empty() ? std::string() : open.back();

    for (size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        if ((e.Button || e.Text) && !e.Rect.Inside(safe))
            broken.push_back(fmt::format("'{}' at {} is not inside the safe area {}", e.Path, Describe(e.Rect),
                                         Describe(safe)));
        if (e.Text && !TextFits(e))
            broken.push_back(fmt::format("'{}' is cut off: its text is {:.0f} px wide in a {} px rectangle", e.Path,
                                         e.TextWidth, e.Rect.Right - e.Rect.Left));
        if (!e.Button) continue;
        // A button drawn before the topmost modal and outside it is meant to be out of reach.
        const bool behindModal = !topModal.empty() && i < topModalFrom && !Under(e.Path, topModal);
        // A greyed-out button (a locked level) is meant to refuse taps.
        const bool disabled = e.Why.find("not interactable") != std::string::npos;
        if (!e.Tappable && !behindModal && !disabled)
            broken.push_back(fmt::format("'{}' cannot be tapped at its centre: {}", e.Path, e.Why));
        // Buttons behind the open panel are out of play: only those in front must stay apart.
        for (size_t j = i + 1; j < elements.size() && !behindModal; ++j) {
            const Element& o = elements[j];
            if (o.Button && e.Rect.Overlaps(o.Rect) && !Under(o.Path, e.Path) && !Under(e.Path, o.Path))
                broken.push_back(fmt::format("the buttons '{}' {} and '{}' {} overlap", e.Path, Describe(e.Rect),
                                             o.Path, Describe(o.Rect)));
        }
        for (const auto& root : screen.Ads) {
            if (Under(e.Path, root)) continue;
            // Only an ad drawn after the button lies over it; one drawn before is covered by it.
            const auto after = elements.begin() + static_cast<std::ptrdiff_t>(i) + 1;
            const auto over = std::find_if(after, elements.end(), [&](const Element& ad) {
                return Under(ad.Path, root) && ad.Rect.Overlaps(e.Rect);
            });
            if (over != elements.end())
                broken.push_back(fmt::format("the ad '{}' {} lies over the button '{}' {}", over->Path,
                                             Describe(over->Rect), e.Path, Describe(e.Rect)));
        }
    }
    return broken;
}

} // namespace layout
