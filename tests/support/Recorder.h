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

    engine::Ref<engine::GameObject> Peer;
    std::string PeerNameAtAwake;
    int Number = 0;

    template <class V> void Fields(V& v) {
        v("Peer", Peer);
        v("Number", Number);
    }

    std::function<void(Recorder&)> OnUpdate;
    std::function<void(Recorder&)> OnStart;
    bool RecordFrames = true; // Update/FixedUpdate/LateUpdate entries

    void Awake() override {
        PeerNameAtAwake = Peer ? Peer->Name() : "";
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override {
        Note("Start");
        if (OnStart) OnStart(*this);
    }
    void FixedUpdate() override {
        if (RecordFrames) Note("FixedUpdate");
    }
    void Update() override {
        if (RecordFrames) Note("Update");
        if (OnUpdate) OnUpdate(*this);
    }
    void LateUpdate() override {
        if (RecordFrames) Note("LateUpdate");
    }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const std::string& hook) { Journal().push_back(Owner().Name() + ":" + hook); }
};

} // namespace test
