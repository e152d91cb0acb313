#pragma once
// Lays out the UI model on a screen and walks it in drawing order. Both the
// renderer and hit testing use this one walk, so what a tap reaches is what
// the player sees on top.
//
// Rectangles are in screen pixels with the origin at the lower left. An element
// is an active object with a UiRect under an active Canvas; an object
// without a UiRect under a canvas fills its parent's rectangle.

#include "engine/core/Screen.h"

#include <glm/vec2.hpp>

#include <functional>
#include <vector>

namespace engine {

class World;
class SceneObject;
class Canvas;

struct ScreenRect {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};

    glm::vec2 Size() const { return Max - Min; }
    glm::vec2 Centre() const { return (Min + Max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= Min.x && p.y >= Min.y && p.x < Max.x && p.y < Max.y; }
};

struct UiNode {
    SceneObject* Object = nullptr;
    const Canvas* Root = nullptr;
    ScreenRect Rect;
    float Scale = 1.0f;       // the canvas's pixels per reference unit
    float Alpha = 1.0f;       // product of the enclosing control groups' opacity
    bool Interactable = true; // every enclosing control group is interactable
    bool BlocksInput = true;  // every enclosing control group catches taps
};

// Calls `visit` for every element on the screen, back to front: canvases by
// sort order, and within one a parent before its children, siblings in order;
// elements lifted to the top layer (UiTopLayer) come after every canvas.
// Canvases in the world are not on the screen: VisitWorldCanvas walks them.
void VisitUi(const World& world, const Screen& screen, const std::function<void(const UiNode&)>& visit);

// True for a canvas under another canvas: part of that one's UI, not a root of its own.
bool IsNestedCanvas(const Canvas& canvas);

// The active canvases in the world (Canvas::InWorld), in creation order.
std::vector<const Canvas*> WorldCanvases(const World& world);
// Calls `visit` for every element of one canvas in the world, back to front
// as VisitUi orders them, laid out in reference units (scale 1) with the
// origin at the canvas's lower-left corner.
void VisitWorldCanvas(const Canvas& canvas, const std::function<void(const UiNode&)>& visit);

// The layout of one object as the screen's walk would see it; false when it
// is not a visible element on the screen (inactive, not under an active
// canvas, or under a canvas in the world).
bool FindUiNode(const Screen& screen, const SceneObject& object, UiNode& out);

} // namespace engine
