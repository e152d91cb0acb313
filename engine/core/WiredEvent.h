#pragma once
// A designer-wired event: a list of calls stored in scene data (target object,
// optional component type, method name, optional argument), resolved when the
// scene loads, plus listeners added in code. Raise runs the wired calls in
// their order, then the listeners. A call whose target has been destroyed is
// skipped.
//
// Besides the named methods of the target's behaviours, every object answers
// "SetSwitchedOn" with a bool argument.

#include "engine/core/Event.h"
#include "engine/core/MethodTable.h"
#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

struct WiredCall {
    Ref<SceneObject> Target;
    Ref<Component> Receiver; // none: the object's own "SetSwitchedOn"
    std::string Method;
    Argument Value;
};

class WiredEvent {
public:
    // Resolves and appends a call; logs a warning and returns false when the
    // target has no such method (the call is not added).
    bool AddCall(SceneObject& target, std::string_view componentType, std::string method,
                 Argument value = {});
    const std::vector<WiredCall>& Calls() const { return calls_; }

    EventToken AddListener(std::function<void()> listener) {
        return listeners_.Subscribe(std::move(listener));
    }
    void RemoveListener(EventToken token) { listeners_.Unsubscribe(token); }
    void RemoveAllListeners() { listeners_.Clear(); }

    void Raise();

private:
    std::vector<WiredCall> calls_;
    Event<> listeners_;
};

} // namespace engine
