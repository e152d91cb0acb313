#pragma once
// A behaviour that writes each hook it receives to a shared journal as
// "<object>:<hook>", and runs optional actions from its hooks, so a test can
// script creation and destruction in the middle of a frame and read back the
// exact order the engine produced.

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

#include <functional>
#include <string>
#include <vector>

namespace test {

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "Recorder";

    engine::Ref<engine::SceneObject> Peer;
    std::string PeerNameAtAwake;
    int Number = 0;

    template <class V> void Fields(V& v) {
        v("Peer", Peer);
        v("Number", Number);
    }

    std::function<void(Recorder&)> WhenFrame;
    std::function<void(Recorder&)> WhenStarted;
    bool RecordFrames = true; // OnFrame/OnPhysicsStep/OnAfterFrame entries

    void OnCreate() override {
        PeerNameAtAwake = Peer ? Peer->Name() : "";
        Note("OnCreate");
    }
    void OnActivated() override { Note("OnActivated"); }
    void OnDeactivated() override { Note("OnDeactivated"); }
    void OnStart() override {
        Note("OnStart");
        if (WhenStarted) WhenStarted(*this);
    }
    void OnPhysicsStep(double /*dt*/) override {
        if (RecordFrames) Note("OnPhysicsStep");
    }
    void OnFrame(double /*dt*/) override {
        if (RecordFrames) Note("OnFrame");
        if (WhenFrame) WhenFrame(*this);
    }
    void OnAfterFrame(double /*dt*/) override {
        if (RecordFrames) Note("OnAfterFrame");
    }
    void OnTeardown() override { Note("OnTeardown"); }

    void Note(const std::string& hook) { Journal().push_back(Owner().Name() + ":" + hook); }
};

} // namespace test
