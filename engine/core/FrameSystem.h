#pragma once
// An engine module that takes part in the frame without being a behaviour
// (input from the backend, physics, tweens, the renderer). The frame loop calls
// each registered system at its fixed place in the frame order.

namespace engine {

class SceneObject;
class World;

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void OnInput(World&) {}
    // After the physics-step hooks of a step: the physics step and trigger contacts.
    virtual void OnFixedStep(World&) {}
    virtual void OnTweens(World&) {}
    virtual void OnRender(World&) {}
    // The application lost (true) or regained focus; systems hear it whether
    // or not any behaviour does.
    virtual void OnAppSuspend(World&, bool /*suspended*/) {}
    // An object's layer changed: a system that keeps layers of its own (the
    // physics world's ray filter) brings them up to date before the next query.
    virtual void OnLayerChange(World&, SceneObject&) {}
};

} // namespace engine
