#pragma once
// Designer-wired calls run once when a scene starts: the behaviour raises its
// Calls in its OnStart, so every object of the scene has been created (and
// each OnCreate has run) before any call lands. Scene data that must kick
// something off without code (hand stored settings to a panel, start a
// sound) wires it here. Like every start, it never runs on an object that
// is being destroyed (a later copy of a kept-alive service, say).

#include "engine/core/Behaviour.h"
#include "engine/core/WiredEvent.h"

namespace engine {

class StartCalls : public Behaviour {
public:
    static constexpr const char* TypeName = "StartCalls";

    WiredEvent Calls;

    template <class V> void Fields(V& v) { v("Calls", Calls); }

    void OnStart() override { Calls.Raise(); }
};

} // namespace engine
