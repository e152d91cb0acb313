// The scenario runner's sound checks: `expect mixer` reads a mixer's exposed
// parameter as every source naming the mixer hears it, and `expect volume`
// the volume a source's clip plays at, from the engine's model headless and
// from the audio output when the window hands one in.

#include "ScenarioFixture.h"

#include "engine/media/AudioMixer.h"
#include "engine/media/AudioSource.h"
#include "engine/media/AudioSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using engine::AudioSource;

// Adds two sources to the Menu scene that share one clip: "Music", looping and routed through the
// mixer's Music group, and "Quiet", which never plays. With them a check can meet a playing
// source, a paused one and one that was never started. RunWith is for tests that hand in hooks;
// the inherited Run takes none.
class ScenarioAudioTest : public test::ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        mixer_ = World().Assets().Load<engine::AudioMixer>("Audio/Mixer");
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // to use a null mixer.
        ASSERT_TRUE(mixer_);
        auto clip = std::make_shared<engine::AudioClip>();
        clip->Length = 30.0;
        music_ = &World().CreateObjectWith<AudioSource>("Music");
        music_->Clip = clip;
        music_->Loop = true;
        music_->Mixer = mixer_;
        music_->Group = "Music";
        // With MusicVolume at 0 dB the mixer's factor is 1, so the clip is heard at 0.5 until a
        // test changes the parameter.
        music_->SetVolume(0.5f);
        music_->Play();
        World().CreateObjectWith<AudioSource>("Quiet").Clip = clip; // never played
    }

    // As the window runs a script: with its hooks, frame by frame.
    test::ScenarioOutcome RunWith(const std::string& text, engine::scenario::ScenarioHooks hooks) {
        const auto parsed = engine::scenario::ParseScript(text);
        EXPECT_TRUE(parsed.Ok());
        engine::scenario::ScenarioRunner runner(Engine(), parsed.Value, std::move(hooks));
        while (true) {
            runner.BeforeFrame();
            // The script can finish on either side of the frame, so both places are tested;
            // leaving here avoids stepping the engine for a script that is already over.
            if (runner.Finished()) break;
            Step();
            runner.AfterFrame();
            if (runner.Finished()) break;
        }
        return {runner.ExitCode(), runner.Summary()};
    }

    std::shared_ptr<const engine::AudioMixer> mixer_;
    // Borrowed from the world, which holds the object; valid while the scene's "Music" object
    // lives.
    AudioSource* music_ = nullptr;
};

TEST_F(ScenarioAudioTest, ChecksReadTheMixerAndTheVolumeAClipPlaysAt) {
    auto outcome = Run("expect mixer Audio/Mixer MusicVolume == 0\n"
                       "expect mixer \"Audio/Mixer\" SFXVolume == -6\n"
                       "expect volume Music == 0.5\n");
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Summary;

    // The parameter is in decibels: -20 dB is a factor of 10^(-20/20) = 0.1, so the source's 0.5
    // is heard as 0.05. The small tolerance absorbs float rounding. The new value stays set for
    // the rest of the test, across separate runs.
    ASSERT_TRUE(mixer_->SetFloat("MusicVolume", -20.0f));
    outcome = Run("expect mixer Audio/Mixer MusicVolume == -20\n"
                  "expect volume Music == 0.05 tolerance 0.00001\n"
                  "expect volume Music < 0.5\n");
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Summary;

    // Held by the audio module's pause: silent, though still meant to play.
    World().GetAudio().SetPaused(true);
    outcome = Run("expect volume Music == 0\n");
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Summary;
}

TEST_F(ScenarioAudioTest, AFailingSoundCheckSaysWhatItFound) {
    struct FailingCheck {
        const char* Step;
        const char* Found;
        // Left out by the rows that want the source playing; a true value pauses it before the
        // check.
        bool Paused = false;
    };
    const FailingCheck cases[] = {
        {"expect volume Music == 1", "found 0.5 (playing)"},
        {"expect volume Music == 0.5", "found 0.0 (paused, set to 0.5)", true},
        {"expect mixer Audio/Mixer MusicVolume > 0", "found 0.0"},
        // Checks that cannot be evaluated fail even when negated.
        {"expect not volume Quiet == 1", "found its clip is not playing"},
        {"expect not volume Probe == 1", "found the object has no AudioSource"},
        {"expect not mixer Audio/Nowhere MusicVolume == 0", "found no audio mixer at this resource path"},
        {"expect not mixer Audio/Mixer Loudness == 0",
         "found the mixer exposes no parameter 'Loudness' (it has: MusicVolume, SFXVolume)"},
    };
    for (const FailingCheck& check : cases) {
        // Set anew for each row because all rows share one source; otherwise the pause of the
        // second row would still hold in the rows after it.
        if (check.Paused) {
            music_->Pause();
        } else {
            music_->Resume();
        }
        const auto outcome = Run(std::string("wait 1 frame\n") + check.Step + "\n");
        EXPECT_EQ(outcome.ExitCode, 1) << check.Step;
        const std::string expected =
            std::string("Scenario failed: line 2: ") + check.Step + ": " + check.Found;
        EXPECT_EQ(outcome.Summary, expected);
    }
}

TEST_F(ScenarioAudioTest, WithAnAudioOutputTheVolumeIsReadBackFromIt) {
    // Differs from the model's 0.5 on purpose, so the result shows which of the two was read. The
    // hook captures it by reference, so changing it later also affects the copies of the hooks
    // given to RunWith.
    std::optional<float> played = 0.25f;
    engine::scenario::ScenarioHooks hooks;
    hooks.OutputVolume = [&](const AudioSource& source, std::string* detail) {
        EXPECT_EQ(&source, music_);
        *detail = played ? "audio output channel 3" : "no audio output channel plays its clip";
        return played;
    };
    auto outcome = RunWith("expect volume Music == 0.25\n", hooks);
    EXPECT_EQ(outcome.ExitCode, 0) << outcome.Summary;
    outcome = RunWith("expect volume Music == 0.5\n", hooks);
    EXPECT_EQ(outcome.Summary,
              "Scenario failed: line 1: expect volume Music == 0.5: found 0.25 (audio output channel 3)")
        << "the output's value, not the model's";
    // An empty result means that no output plays the clip. The check then cannot be evaluated, so
    // it fails even under `not`, and the hook's detail text becomes the reason.
    played.reset();
    outcome = RunWith("expect not volume Music == 0.5\n", hooks);
    EXPECT_EQ(outcome.Summary,
              "Scenario failed: line 1: expect not volume Music == 0.5: found no audio output "
              "channel plays its clip");
}

} // namespace
