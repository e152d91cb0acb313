#pragma once
// Moving a UI element to another parent without it jumping on screen.

namespace engine {
class SceneObject;
class Transform;
} // namespace engine

namespace Tamberworks::Survival {

// Moves `object` under `parent` keeping where it is: its transform's world
// placement and, for a UI element shown under a canvas, its rectangle on the
// screen (the layout places an element by its parent's rectangle, so its
// offsets are rewritten for the new parent; anchors and pivot stay).
void ReparentKeepingPlace(engine::SceneObject& object, engine::Transform* parent);

} // namespace Tamberworks::Survival
