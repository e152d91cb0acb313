// The SDL_mixer output against SDL's dummy driver: what the audio model says
// reaches the mixer's channels (playing, volume, pause, halt). The placeholder
// sounds of the game's own assets are the clips, so these also show that the
// mixer loads what the generator writes.

#include "support/TestEngine.h"

#include "desktop/audio/AudioOutput.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/MediaTypes.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using engine::AudioClip;
using engine::AudioSource;

namespace {

// Joins a real engine to a real output. Tests change the audio model, call Frame to carry the
// change over, then ask SDL_mixer itself about the channel, so the output's own bookkeeping is not
// taken at its word.
class AudioOutputTest : public test::EngineTest {
protected:
    static void SetUpTestSuite() {
        // No sound card needed: SDL only offers the dummy driver when asked.
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    void SetUp() override {
        engine::Log::ClearHistory();
        // The engine is made here with the game's asset folder, because the clips loaded below
        // come from it.
        engine_ = std::make_unique<engine::Engine>(test::TestOptions(data_.Path(), SURVIVAL_ASSETS_DIR));
        engine::RegisterMediaTypes();
        ambience_ = World().Assets().Load<AudioClip>("Audio/DemoAmbience");
        click_ = World().Assets().Load<AudioClip>("Audio/Click");
        ASSERT_TRUE(ambience_ && click_);
        const engine::Status opened = output_.Open();
        // The reason is read only when opening failed; a successful status has none to give.
        ASSERT_TRUE(opened) << (opened ? "" : opened.Reason());
    }
    void TearDown() override {
        // The output is closed while the engine still exists, then the base class takes the engine
        // down.
        output_.Close();
        EngineTest::TearDown();
    }

    AudioSource& Source(const std::string& name = "Speaker") {
        auto& source = World().CreateObjectWith<AudioSource>(name);
        source.Clip = ambience_;
        // Looped, so the source is still playing however many frames a test runs.
        source.Loop = true;
        return source;
    }
    // The model steps first and the output copies the result. A call such as Pause or SetVolume
    // changes nothing in the mixer until Sync has run.
    void Frame() {
        Step();
        output_.Sync(World());
    }

    desktop::AudioOutput output_;
    std::shared_ptr<const AudioClip> ambience_;
    std::shared_ptr<const AudioClip> click_;
};

TEST_F(AudioOutputTest, APlayingSourceGetsAPlayingChannelAtItsEffectiveVolume) {
    auto mixer = World().Assets().Load<engine::AudioMixer>("Audio/MainMixer");
    ASSERT_TRUE(mixer);
    AudioSource& source = Source();
    source.Mixer = mixer;
    source.Group = "Music";
    source.SetVolume(0.5f);
    output_.Sync(World());
    EXPECT_EQ(output_.ChannelOf(source), -1) << "nothing plays before Play";

    source.Play();
    Frame();
    const int channel = output_.ChannelOf(source);
    // The tests stop here on -1, because SDL_mixer reads channel -1 as all channels and the
    // queries below would answer for the wrong thing.
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(Mix_Playing(channel));
    EXPECT_FALSE(Mix_Paused(channel));
    // A volume of -1 only queries. SDL_mixer's full volume is 128, so 0.5 gives 64.
    EXPECT_EQ(Mix_Volume(channel, -1), 64);

    // The parameter is in decibels: -6 dB is 10^(-6/20), about 0.501, and 0.5 x 0.501 x 128 is
    // 32.08, held as 32.
    ASSERT_TRUE(mixer->SetFloat("MusicVolume", -6.0f));
    Frame();
    EXPECT_EQ(Mix_Volume(channel, -1), 32) << "0.5 x 0.501 of full volume";
    // The source is in the Music group. Had this -80 dB reached it, its volume would be
    // practically 0.
    ASSERT_TRUE(mixer->SetFloat("SFXVolume", -80.0f));
    Frame();
    EXPECT_EQ(Mix_Volume(channel, -1), 32) << "another group's parameter";

    source.Play();
    Frame();
    // The channel is looked up again, as a restart is free to land on a different one.
    EXPECT_GE(output_.ChannelOf(source), 0) << "a restart plays again";
    EXPECT_TRUE(Mix_Playing(output_.ChannelOf(source)));
}

// What a scripted check reads in the window: the channel's volume as SDL_mixer
// holds it, in its 1/128 steps, 0 while paused, with the channel named; none
// once it stops.
TEST_F(AudioOutputTest, PlayedVolumeIsReadBackFromTheMixerChannel) {
    AudioSource& source = Source();
    std::string detail;
    EXPECT_FALSE(output_.PlayedVolume(source, &detail));
    EXPECT_EQ(detail, "no audio output channel plays its clip");

    source.SetVolume(0.1f);
    source.Play();
    Frame();
    const int channel = output_.ChannelOf(source);
    ASSERT_GE(channel, 0);
    auto played = output_.PlayedVolume(source, &detail);
    ASSERT_TRUE(played);
    // 0.1 x 128 is 12.8, which the output rounds to 13; 13 / 128 is 0.1015625, the figure that
    // also appears in the paused text below.
    EXPECT_FLOAT_EQ(*played, 13.0f / 128.0f) << "the device's step, not the model's 0.1";
    EXPECT_EQ(detail, "audio output channel " + std::to_string(channel));

    source.Pause();
    Frame();
    played = output_.PlayedVolume(source, &detail);
    ASSERT_TRUE(played);
    EXPECT_EQ(*played, 0.0f) << "a paused channel is not heard";
    EXPECT_EQ(detail, "audio output channel " + std::to_string(channel) + ", paused, set to 0.1015625");

    source.Resume();
    Frame();
    Mix_Volume(channel, 100); // behind the output's back: the read-back tells
    EXPECT_FLOAT_EQ(*output_.PlayedVolume(source, &detail), 100.0f / 128.0f);

    source.Stop();
    Frame();
    // A stopped source and a closed output both read as no value; only the detail text tells them
    // apart.
    EXPECT_FALSE(output_.PlayedVolume(source, &detail));
    output_.Close();
    EXPECT_FALSE(output_.PlayedVolume(source, &detail));
    EXPECT_EQ(detail, "no audio output (the device did not open)");
}

TEST_F(AudioOutputTest, PauseHoldAndStopReachTheMixer) {
    AudioSource& source = Source();
    source.SetVolume(0.25f);
    source.Play();
    Frame();
    const int channel = output_.ChannelOf(source);
    ASSERT_GE(channel, 0);

    source.Pause();
    Frame();
    EXPECT_TRUE(Mix_Paused(channel));
    source.Resume();
    Frame();
    EXPECT_FALSE(Mix_Paused(channel));

    // The source itself is not paused here, so the channel has to follow the state of the whole
    // audio system.
    World().GetAudio().SetPaused(true);
    Frame();
    EXPECT_TRUE(Mix_Paused(channel)) << "the global pause holds the device position too";
    EXPECT_EQ(Mix_Volume(channel, -1), 0);
    World().GetAudio().SetPaused(false);
    Frame();
    EXPECT_FALSE(Mix_Paused(channel));
    // The source's own volume comes back after the global pause: 0.25 x 128 is 32.
    EXPECT_EQ(Mix_Volume(channel, -1), 32);

    source.Stop();
    Frame();
    EXPECT_FALSE(Mix_Playing(channel));
    EXPECT_EQ(output_.ChannelOf(source), -1);
}

// With the looping clip there are InitialChannels + 5 voices at once, so the output has to provide
// more channels than it started with.
TEST_F(AudioOutputTest, OneShotsTakeTheirOwnChannelsBeyondTheInitialCount) {
    AudioSource& source = Source();
    source.Play();
    std::vector<uint64_t> ids;
    for (int i = 0; i < desktop::AudioOutput::InitialChannels + 4; ++i) {
        source.PlayOverlapping(ambience_, 0.5f);
        // The id is taken right after each shot is added, while it is the last in the list; it is
        // the key by which ChannelOf finds that shot.
        ids.push_back(source.OneShots().back().Id);
    }
    // Sync without a Step, so that no model time passes and none of the shots can run out before
    // it is checked.
    output_.Sync(World());
    // A set drops duplicates, so two voices on one channel would leave it smaller than the number
    // of voices.
    std::set<int> channels{output_.ChannelOf(source)};
    for (uint64_t id : ids) {
        const int channel = output_.ChannelOf(source, id);
        ASSERT_GE(channel, 0);
        EXPECT_TRUE(Mix_Playing(channel));
        EXPECT_EQ(Mix_Volume(channel, -1), 64);
        channels.insert(channel);
    }
    EXPECT_EQ(channels.size(), ids.size() + 1) << "every voice has a channel of its own";

    // Stopping the source must silence its overlapping shots as well as its main clip.
    source.Stop();
    output_.Sync(World());
    for (int channel : channels)
        EXPECT_FALSE(Mix_Playing(channel)) << "channel " << channel;
}

TEST_F(AudioOutputTest, ADestroyedSourceFallsSilent) {
    AudioSource& kept = Source("Kept");
    AudioSource& doomed = Source("Doomed");
    kept.Play();
    doomed.Play();
    doomed.PlayOverlapping(click_);
    Frame();
    // The channel numbers are taken while both sources exist, because ChannelOf needs the source
    // and the mixer is asked about the bare numbers afterwards.
    const int keptChannel = output_.ChannelOf(kept);
    const int doomedChannel = output_.ChannelOf(doomed);
    const int shotChannel = output_.ChannelOf(doomed, doomed.OneShots().at(0).Id);
    ASSERT_GE(doomedChannel, 0);
    ASSERT_GE(shotChannel, 0);

    World().Destroy(&doomed.Owner());
    Frame();
    EXPECT_FALSE(Mix_Playing(doomedChannel));
    EXPECT_FALSE(Mix_Playing(shotChannel));
    EXPECT_TRUE(Mix_Playing(keptChannel));
}

TEST_F(AudioOutputTest, AnUnreadableClipFileIsReportedOnceAndPlaysNothing) {
    // A clip made by hand, with a length but with a file that was never written. The model can
    // play it, and the failure shows only when the output tries to load it.
    auto ghost = std::make_shared<AudioClip>();
    ghost->ResourcePath = "Audio/Ghost";
    ghost->File = data_.Path() / "Ghost.wav";
    ghost->Length = 1.0;
    AudioSource& source = Source();
    source.Clip = ghost;
    source.Play();
    Frame();
    // The second frame finds the source still wanting to play; it must not bring a second report.
    Frame();
    EXPECT_EQ(output_.ChannelOf(source), -1);
    int reports = 0;
    for (const auto& line : engine::Log::History())
        reports += line.Text.find("'Audio/Ghost' cannot be loaded for output") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

// Uses no fixture, since the fixture's SetUp insists on a device that opens.
TEST(AudioOutputOpenTest, NoDeviceIsAnErrorNotACrash) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    desktop::AudioOutput output;
    const engine::Status opened = output.Open();
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.Reason().find("no audio device"), std::string::npos) << opened.Reason();
    EXPECT_FALSE(output.IsOpen());
    // Closing an output that never opened must do no harm, as an owner may close it without asking
    // whether it opened.
    output.Close();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace
