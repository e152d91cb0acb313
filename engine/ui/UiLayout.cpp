#include "engine/ui/UiLayout.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

UiNode ChildNode(const UiNode& parent, GameObject& child) {
    UiNode node = parent;
    node.Object = &child;
    if (const auto* rect = child.GetComponent<RectTransform>()) {
        const glm::vec2 size = parent.Rect.Size();
        const glm::vec2 anchorMin = parent.Rect.Min + rect->AnchorMin * size;
        const glm::vec2 anchorMax = parent.Rect.Min + rect->AnchorMax * size;
        const glm::vec2 ownSize = (anchorMax - anchorMin) + rect->SizeDelta * parent.Scale;
        const glm::vec2 pivot =
            anchorMin + (anchorMax - anchorMin) * rect->Pivot + rect->AnchoredPosition * parent.Scale;
        node.Rect.Min = pivot - ownSize * rect->Pivot;
        node.Rect.Max = node.Rect.Min + ownSize;
    }
    if (const auto* group = child.GetComponent<ControlGroup>()) {
        node.Alpha *= group->Alpha();
        node.Interactable = node.Interactable && group->Interactable;
        node.BlocksInput = node.BlocksInput && group->BlocksInput;
    }
    return node;
}

UiNode CanvasNode(const Canvas& canvas, const Screen& screen) {
    UiNode node;
    node.Object = &canvas.Owner();
    node.Root = &canvas;
    node.Rect.Max = glm::vec2(static_cast<float>(screen.Width), static_cast<float>(screen.Height));
    node.Scale = canvas.ScaleFactor(screen);
    if (const auto* group = canvas.Owner().GetComponent<ControlGroup>()) {
        node.Alpha = group->Alpha();
        node.Interactable = group->Interactable;
        node.BlocksInput = group->BlocksInput;
    }
    return node;
}

void VisitChildren(const UiNode& parent, const std::function<void(const UiNode&)>& visit) {
    // Index loop: a visitor may not add children, but copying the list would cost every frame.
    const auto& children = parent.Object->GetTransform().Children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->Owner();
        if (!child.ActiveSelf() || child.IsDestroying()) continue;
        const UiNode node = ChildNode(parent, child);
        visit(node);
        VisitChildren(node, visit);
    }
}

bool IsNestedCanvas(const Canvas& canvas) {
    for (auto* t = canvas.Owner().GetTransform().Parent(); t; t = t->Parent())
        if (t->Owner().GetComponent<Canvas>()) return true;
    return false;
}

std::vector<const Canvas*> RootCanvases(const World& world) {
    std::vector<const Canvas*> roots;
    for (const Canvas* canvas : world.FindObjectsOfType<Canvas>())
        if (!IsNestedCanvas(*canvas)) roots.push_back(canvas);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder < b->SortOrder; });
    return roots;
}

} // namespace

void VisitUi(const World& world, const Screen& screen, const std::function<void(const UiNode&)>& visit) {
    for (const Canvas* canvas : RootCanvases(world)) {
        const UiNode root = CanvasNode(*canvas, screen);
        visit(root);
        VisitChildren(root, visit);
    }
}

bool FindUiNode(const Screen& screen, const GameObject& object, UiNode& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroying()) return false;
    // The chain from the outermost canvas down to the object.
    std::vector<GameObject*> chain;
    for (auto* t = &const_cast<GameObject&>(object).GetTransform(); t; t = t->Parent())
        chain.push_back(&t->Owner());
    auto canvasAt = std::find_if(chain.rbegin(), chain.rend(),
                                 [](GameObject* o) { return o->GetComponent<Canvas>() != nullptr; });
    if (canvasAt == chain.rend()) return false;
    UiNode node = CanvasNode(*(*canvasAt)->GetComponent<Canvas>(), screen);
    for (auto it = std::next(canvasAt); it != chain.rend(); ++it)
        node = ChildNode(node, **it);
    out = node;
    return true;
}

} // namespace engine
