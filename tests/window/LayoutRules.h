#pragma once
// The rules every screen's UI layout (NAME.layout.json, written beside each
// screenshot) must keep on a phone or tablet: buttons and text inside the
// safe area, buttons apart, no ad over a button, each button reachable by a
// tap at its centre unless a modal panel lies over it, at most one modal
// open, and no text wider than the rectangle it is drawn in.
//
// Which elements are ads and which are modal panels is the screens' own
// knowledge, so the caller names their scene paths (an element is one when
// its path is the named one or lies below it).

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace layout {

struct Box {
    int Left = 0, Top = 0, Right = 0, Bottom = 0; // image pixels, origin top left
    bool Overlaps(const Box& o) const {
        return Left < o.Right && o.Left < Right && Top < o.Bottom && o.Top < Bottom;
    }
    bool Inside(const Box& o) const {
        return Left >= o.Left && Top >= o.Top && Right <= o.Right && Bottom <= o.Bottom;
    }
};

struct Element {
    std::string Path;
    Box Rect;
    bool Button = false;
    bool Tappable = false;
    std::string Why;      // why a tap at the centre does not press it
    bool Text = false;    // a label with something to say
    float TextWidth = -1; // its widest line as drawn, in pixels; -1 when not measured
};

struct Screen {
    int Width = 0, Height = 0;
    Box Inset; // pixels kept clear at each edge (Left, Top, Right, Bottom)
    std::vector<std::string> Ads;
    std::vector<std::string> Modals;
};

// The elements of a layout report; false, with the reason, when it is not one.
bool ReadElements(const nlohmann::json& report, std::vector<Element>& out, std::string* why);

// Every broken rule, one line each naming the elements; empty when the layout keeps them all.
std::vector<std::string> BrokenRules(const std::vector<Element>& elements, const Screen& screen);

} // namespace layout
