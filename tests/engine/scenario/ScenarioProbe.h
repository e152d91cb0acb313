#pragma once
// The behaviour the scenario fixtures drive: it counts clicks, key presses and
// taps, integrates the movement axis and look motion, and has plain, nested
// and reference fields, so a scripted session's effect shows in numbers a
// test (or `expect field`) can read.

#include "engine/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/TextLabel.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace test {

struct ProbeStats {
    int Best = 0;
    std::vector<int> Scores;
    template <class V> void Fields(V& v) {
        v("Best", Best);
        v("Scores", Scores);
    }
};

class ScenarioProbe : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "ScenarioProbe";

    int Clicks = 0;
    int Jumps = 0;
    int Taps = 0;
    glm::vec2 Travel{0.0f};
    glm::vec2 Looked{0.0f};
    std::string Note;
    ProbeStats Stats;
    engine::Ref<engine::TextLabel> Label;

    template <class V> void Fields(V& v) {
        v("Clicks", Clicks);
        v("Jumps", Jumps);
        v("Taps", Taps);
        v("Travel", Travel);
        v("Looked", Looked);
        v("Note", Note);
        v("Stats", Stats);
        v("Label", Label);
    }

    static void Methods(engine::MethodTable& m) {
        m.Add("CountClick", &ScenarioProbe::CountClick);
        m.Add("SetBest", &ScenarioProbe::SetBest);
        m.Add("SetNote", &ScenarioProbe::SetNote);
        m.Add("QuitGame", &ScenarioProbe::QuitGame);
    }

    void OnStart() override {
        engine::Log::Info(fmt::format("Probe '{}' rolled {}", Owner().Name(),
                                      Owner().GetWorld().GetRandom().Between(0, 1000000)));
    }
    void OnFrame(double /*dt*/) override {
        const engine::Input& input = Owner().GetWorld().GetInput();
        Travel += input.MoveAxis() * static_cast<float>(Owner().GetWorld().GetTime().GameDelta());
        Looked += input.LookDelta();
        if (input.WasPressed(engine::Key::Space)) ++Jumps;
        if (input.PointerPressed()) ++Taps;
    }

    void CountClick() {
        ++Clicks;
        if (Label) Label->Value = fmt::format("Clicks: {}", Clicks);
        engine::Log::Info(fmt::format("Probe counted click {}", Clicks));
    }
    void SetBest(int best) { Stats.Best = best; }
    void SetNote(std::string note) { Note = std::move(note); }
    void QuitGame() { Owner().GetWorld().GetServices().RequestQuit(); }
};

} // namespace test
