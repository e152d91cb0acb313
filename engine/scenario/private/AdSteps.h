#pragma once
// What the `ad close` and `ad reward` steps act on: the local ad network's
// full-screen test ad and its close button as the overlay draws it. A
// platform's own network draws nothing the runner can reach, so the steps
// need the local one.

#include <string>

namespace engine {
class SceneObject;
class World;
} // namespace engine

namespace engine::scenario {

struct TestAdOnScreen {
    const SceneObject* CloseButton = nullptr; // none: nothing to tap (Why says so)
    bool IsVideo = false;
    double SecondsLeft = 0.0; // of a rewarded video
    std::string Why;
};

TestAdOnScreen FindTestAd(World& world);

} // namespace engine::scenario
