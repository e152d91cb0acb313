// Mixer records: exposed parameters set their own group's volume in
// decibels, unknown names are refused, and every holder of the mixer shares
// the one live state.

#include "support/TestEngine.h"

#include "engine/core/World.h"
#include "engine/media/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::AudioMixer;

namespace {

class AudioMixerTest : public test::EngineTest {
protected:
    // The asset is const, yet SetFloat and ClearFloat can be called through it: volume changes are
    // live state beside the record, not edits of it. Repeated loads in one world give the same
    // object.
    std::shared_ptr<const AudioMixer> Mixer() { return World().Assets().Load<AudioMixer>("Audio/Mixer"); }
};

TEST_F(AudioMixerTest, AParameterScalesItsOwnGroupOnly) {
    auto mixer = Mixer();
    ASSERT_TRUE(mixer);
    EXPECT_FLOAT_EQ(mixer->GroupGain("Music"), 1.0f);
    // Gain is 10^(dB/20), so -6 dB gives 10^-0.3, about 0.501.
    EXPECT_NEAR(mixer->GroupGain("SFX"), 0.501f, 0.001f) << "the file sets SFX to -6 dB";

    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -20.0f));
    EXPECT_NEAR(mixer->GroupGain("Music"), 0.1f, 1e-5f);
    EXPECT_NEAR(mixer->GroupGain("SFX"), 0.501f, 0.001f);

    // The formula alone would give 0.0001 here, so the exact comparison with zero checks that the
    // bottom of the range is cut to silence.
    EXPECT_TRUE(mixer->SetFloat("SFXVolume", -80.0f));
    EXPECT_EQ(mixer->GroupGain("SFX"), 0.0f) << "-80 dB is silence, not a faint sound";
    EXPECT_NEAR(mixer->GroupGain("Music"), 0.1f, 1e-5f);

    EXPECT_TRUE(mixer->SetFloat("MusicVolume", 12.0f));
    EXPECT_EQ(mixer->GroupGain("Music"), 1.0f) << "the mixer attenuates, never amplifies";
    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -200.0f));
    EXPECT_EQ(mixer->GroupGain("Music"), 0.0f);
}

TEST_F(AudioMixerTest, UnknownParametersAndNonNumbersAreRefused) {
    auto mixer = Mixer();
    ASSERT_TRUE(mixer);
    // An arbitrary start value that no parameter holds, so a refused GetFloat that wrote to it
    // would show.
    float value = 42.0f;
    EXPECT_FALSE(mixer->SetFloat("MasterVolume", -10.0f));
    EXPECT_FALSE(mixer->GetFloat("MasterVolume", value));
    EXPECT_FALSE(mixer->ClearFloat("MasterVolume"));
    EXPECT_FALSE(mixer->SetFloat("Music", -10.0f)) << "a group's name is not its parameter";
    EXPECT_EQ(value, 42.0f) << "a refused read leaves the output alone";

    EXPECT_FALSE(mixer->SetFloat("MusicVolume", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_FALSE(mixer->SetFloat("MusicVolume", std::numeric_limits<float>::infinity()));
    // The parameter still reads 0 dB after both refusals, so a bad value neither replaces the old
    // one nor reaches the gain.
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(mixer->GroupGain("Music"), 1.0f);
}

TEST_F(AudioMixerTest, ClearReturnsToTheFileValueAndStateIsSharedByEveryHolder) {
    auto first = Mixer();
    auto second = Mixer();
    // Compares pointers, not contents: the rest of the test relies on both names meaning one
    // object.
    ASSERT_EQ(first, second);
    ASSERT_TRUE(first->SetFloat("SFXVolume", -30.0f));
    float value = 0.0f;
    ASSERT_TRUE(second->GetFloat("SFXVolume", value));
    EXPECT_EQ(value, -30.0f);
    // Cleared through one holder and read through the other. The value goes back to the -6 dB of
    // the file, not to 0 dB.
    ASSERT_TRUE(second->ClearFloat("SFXVolume"));
    ASSERT_TRUE(first->GetFloat("SFXVolume", value));
    EXPECT_EQ(value, -6.0f);
}

TEST(AudioMixerRecordTest, DamagedRecordsAreReportedAndUsablePartsKept) {
    engine::Log::SetConsole(false);
    // The history is emptied first so that the Contains checks match messages from these records
    // and not from earlier tests.
    engine::Log::ClearHistory();
    EXPECT_FALSE(AudioMixer::FromText("{ not json", "Audio/Bad"));
    EXPECT_TRUE(engine::Log::Contains("Audio mixer 'Audio/Bad' cannot be read"));

    // Of the four entries the second Music and the nameless one are dropped. Voice stays but loses
    // its parameter, as Music already exposes that name, which leaves two groups.
    auto mixer = AudioMixer::FromText(R"({"Groups": [
        {"Name": "Music", "VolumeParameter": "Volume"},
        {"Name": "Music", "VolumeParameter": "Other"},
        {"VolumeParameter": "Nameless"},
        {"Name": "Voice", "VolumeParameter": "Volume", "Volume": -10}
    ]})",
                                      "Audio/Odd");
    ASSERT_TRUE(mixer);
    ASSERT_EQ(mixer->Groups().size(), 2u);
    EXPECT_TRUE(engine::Log::Contains("group 'Music' is listed twice"));
    EXPECT_TRUE(engine::Log::Contains("a group without a name is left out"));
    EXPECT_TRUE(engine::Log::Contains("parameter 'Volume' is exposed twice"));
    // This parameter came with the dropped duplicate of Music, so it goes with it.
    EXPECT_FALSE(mixer->SetFloat("Other", 0.0f));
    ASSERT_TRUE(mixer->SetFloat("Volume", -80.0f));
    EXPECT_EQ(mixer->GroupGain("Music"), 0.0f);
    // Voice keeps its file volume of -10 dB, 10^-0.5 or about 0.316, even though Volume was just
    // set to silence.
    EXPECT_NEAR(mixer->GroupGain("Voice"), 0.316f, 0.001f) << "its duplicate parameter is not exposed";
    engine::Log::SetConsole(true);
}

} // namespace
