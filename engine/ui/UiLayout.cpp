/*
 * Turns anchors, scales and control groups into screen rectangles and walks them in drawing order.
 * Each node is computed from its parent's node alone, so layout and traversal happen in one pass
 * from the canvas down. Top-layer elements are set aside with their layout done and visited after
 * the canvases. FindUiNode uses the same two node functions along a single chain of parents, which
 * gives one object's rectangle without visiting the rest.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTopLayer.h"

#include <algorithm>
#include <vector>

namespace engine {

bool IsNestedCanvas(const Canvas& canvas) {
    for (auto* t = canvas.Owner().GetTransform().Parent(); t; t = t->Parent())
        if (t->Owner().Get<Canvas>()) return true;
    return false;
}


namespace {

ScreenRect WholeScreen(const Screen& screen) {
    return {{0.0f, 0.0f}, {static_cast<float>(screen.Width), static_cast<float>(screen.Height)}};
}

// Starts as a copy of the parent's node, so an object without a UiRect fills its parent, and Root
// and Scale pass down unchanged.
UiNode ChildNode(const UiNode& parent, SceneObject& child, const Screen& screen) {
    UiNode node = parent;
    node.Object = &child;
    if (const auto* rect = child.Get<UiRect>()) {
        // Anchors are fractions of the parent in pixels; sizes and offsets are reference units and
        // need the scale. With a parent 0 to 800 wide, scale 2, both anchors and the pivot at 0.5,
        // size 100 and offset 10, the element is 200 wide, its pivot is at 400 + 20 = 420, and it
        // spans 320 to 520. With anchors 0 and 1 and size -20 it would be 800 - 40 = 760 wide.
        const glm::vec2 size = parent.Rect.Size();
        const glm::vec2 anchorMin = parent.Rect.Min + rect->AnchorLow * size;
        const glm::vec2 anchorMax = parent.Rect.Min + rect->AnchorHigh * size;
        const glm::vec2 ownSize = (anchorMax - anchorMin) + rect->SizeOverAnchors * parent.Scale;
        const glm::vec2 pivot =
            anchorMin + (anchorMax - anchorMin) * rect->Pivot + rect->PivotOffset * parent.Scale;
        node.Rect.Min = pivot - ownSize * rect->Pivot;
        node.Rect.Max = node.Rect.Min + ownSize;
    }
    // Must follow the anchor layout, whose result it replaces.
    if (const auto* lifted = child.Get<UiTopLayer>(); lifted && lifted->CoversScreen)
        node.Rect = WholeScreen(screen);
    if (const auto* group = child.Get<ControlGroup>()) {
        // Opacities multiply, so 0.5 inside 0.5 gives 0.25. The two flags can only turn from true
        // to false on the way down: a group cannot re-enable what an outer group disabled.
        node.Alpha *= group->Alpha();
        node.Interactable = node.Interactable && group->Interactable;
        node.BlocksInput = node.BlocksInput && group->BlocksInput;
    }
    return node;
}

// The root starts from default values: a UiRect on the canvas object is not read, and a control
// group counts only if it sits on the canvas object itself.
UiNode CanvasNode(const Canvas& canvas, const Screen& screen) {
    UiNode node;
    node.Object = &canvas.Owner();
    node.Root = &canvas;
    // The UI keeps to the safe area, and is scaled to fit it.
    const Screen::Edges inset = screen.SafeInset();
    // The origin is at the lower left, so the bottom inset raises Min.y and the top inset lowers
    // Max.y. On a 1000 by 2000 screen with a top inset of 100 the canvas spans y 0 to 1900, and
    // its scale is worked out from 1000 by 1900.
    node.Rect.Min = glm::vec2(static_cast<float>(inset.Left), static_cast<float>(inset.Bottom));
    node.Rect.Max = glm::vec2(static_cast<float>(screen.Width - inset.Right),
                              static_cast<float>(screen.Height - inset.Top));
    node.Scale = canvas.ScaleFactor({screen.Width - inset.Left - inset.Right, screen.Height - inset.Top - inset.Bottom});
    if (const auto* group = canvas.Owner().Get<ControlGroup>()) {
        node.Alpha = group->Alpha();
        node.Interactable = group->Interactable;
        node.BlocksInput = group->BlocksInput;
    }
    return node;
}

// Holds the screen and the visitor by reference, so both must outlive the walk.
struct Walk {
    const Screen& Area;
    const std::function<void(const UiNode&)>& Visit;
    std::vector<UiNode> Lifted; // top-layer elements, visited after every canvas
};

void VisitChildren(const UiNode& parent, Walk& walk) {
    // Index loop: a visitor may not add children, but copying the list would cost every frame.
    const auto& children = parent.Object->GetTransform().Children();
    for (size_t i = 0; i < children.size(); ++i) {
        SceneObject& child = children[i]->Owner();
        // Checking the child's own switch is enough, since the walk never goes below an object
        // that is off. Skipping it here drops its whole subtree.
        if (!child.IsSwitchedOn() || child.IsDestroying()) continue;
        const UiNode node = ChildNode(parent, child, walk.Area);
        if (child.Get<UiTopLayer>()) {
            // The subtree waits too: VisitLifted goes into it later, starting from this stored
            // node.
            walk.Lifted.push_back(node);
            continue;
        }
        walk.Visit(node);
        VisitChildren(node, walk);
    }
}

std::vector<const Canvas*> RootCanvases(const World& world) {
    std::vector<const Canvas*> roots;
    for (const Canvas* canvas : world.FindAll<Canvas>())
        if (!canvas->InWorld && !IsNestedCanvas(*canvas)) roots.push_back(canvas);
    // The sort is stable so that canvases with equal SortOrder keep the order in which FindAll
    // returned them.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
    return roots;
}

void VisitLifted(Walk& walk) {
    // Index loop and a copy: a lifted element may hold lifted elements of its own.
    for (size_t i = 0; i < walk.Lifted.size(); ++i) {
        // VisitChildren can append to Lifted and move its storage, which would leave a reference
        // dangling. Elements appended that way are reached by this same loop, as the size is read
        // again each turn.
        const UiNode node = walk.Lifted[i];
        walk.Visit(node);
        VisitChildren(node, walk);
    }
}

} // namespace

void VisitUi(const World& world, const Screen& screen, const std::function<void(const UiNode&)>& visit) {
    // The notch is the device's: a caller that names only the size it draws at
    // (the renderer) must lay out where taps and the layout report find things.
    Screen area = screen;
    // An inset of 0 is read as "not given" and filled in from the world's screen.
    if (area.NotchInset == 0) area.NotchInset = world.GetScreen().NotchInset;
    Walk walk{area, visit, {}};
    for (const Canvas* canvas : RootCanvases(world)) {
        const UiNode root = CanvasNode(*canvas, area);
        visit(root);
        VisitChildren(root, walk);
    }
    VisitLifted(walk);
}

std::vector<const Canvas*> WorldCanvases(const World& world) {
    std::vector<const Canvas*> canvases;
    for (const Canvas* canvas : world.FindAll<Canvas>())
        if (canvas->InWorld && !IsNestedCanvas(*canvas)) canvases.push_back(canvas);
    return canvases;
}

void VisitWorldCanvas(const Canvas& canvas, const std::function<void(const UiNode&)>& visit) {
    if (!canvas.InWorld) return;
    // The canvas's own reference units are its "screen": a top-layer element covers the panel.
    const Screen area{static_cast<int>(canvas.DesignSize.x), static_cast<int>(canvas.DesignSize.y)};
    UiNode root = CanvasNode(canvas, area);
    // The integer size above drops fractions: a canvas 100.5 units wide makes a screen of 100. The
    // exact size is put back here, and the scale becomes 1 because lengths stay in reference
    // units.
    root.Rect.Max = canvas.DesignSize;
    root.Scale = 1.0f;
    Walk walk{area, visit, {}};
    visit(root);
    VisitChildren(root, walk);
    VisitLifted(walk);
}

// On false, `out` is left untouched.
bool FindUiNode(const Screen& screen, const SceneObject& object, UiNode& out) {
    if (!object.IsActive() || object.IsDestroying()) return false;
    // The chain from the outermost canvas down to the object.
    std::vector<SceneObject*> chain;
    for (auto* t = &const_cast<SceneObject&>(object).GetTransform(); t; t = t->Parent())
        chain.push_back(&t->Owner());
    // The chain runs from the object up to its root, so searching it in reverse finds the
    // outermost canvas first. Canvases nested below that one are then laid out as ordinary
    // children.
    auto canvasAt = std::find_if(chain.rbegin(), chain.rend(),
                                 [](SceneObject* o) { return o->Get<Canvas>() != nullptr; });
    if (canvasAt == chain.rend() || (*canvasAt)->Get<Canvas>()->InWorld) return false;
    UiNode node = CanvasNode(*(*canvasAt)->Get<Canvas>(), screen);
    for (auto it = std::next(canvasAt); it != chain.rend(); ++it)
        node = ChildNode(node, **it, screen);
    out = node;
    return true;
}

} // namespace engine
