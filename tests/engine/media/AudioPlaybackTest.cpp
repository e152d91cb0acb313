// Playback on the simulated clock: clips end or wrap, positions follow real
// time whatever the time scale, holds and pauses keep the position, mixer
// groups and one-shots reach each voice's gain, and sources follow their
// object's life.

#include "support/TestEngine.h"

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/AudioSystem.h"
#include "engine/media/MediaTypes.h"

#include <gtest/gtest.h>

#include <functional>

using engine::AudioClip;
using engine::AudioSource;
using engine::PlayState;
using engine::SceneObject;

namespace {

class AudioPlaybackTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterMediaTypes();
        audio_ = &World().GetAudio();
        tone_ = World().Assets().Load<AudioClip>("Audio/Tone");
        ASSERT_TRUE(tone_);
        // The positions expected in the tests are worked out from a one-second tone, so a changed
        // asset fails here and not in confusing sums later.
        ASSERT_DOUBLE_EQ(tone_->Length, 1.0);
        // Built through a non-const pointer because Length must be set before the clip is stored
        // as const. It lasts one quarter-second frame.
        auto blip = std::make_shared<AudioClip>();
        blip->Length = 0.25;
        blip_ = blip;
    }

    // Gives each caller a new object with the tone assigned but not started. Calling it twice with
    // the default name makes two separate sources.
    AudioSource& Source(const std::string& name = "Speaker") {
        auto& source = World().CreateObjectWith<AudioSource>(name);
        source.Clip = tone_;
        return source;
    }

    // Quarter-second frames keep every expected position exact.
    void Quarter(int frames = 1) { Steps(frames, 0.25); }

    engine::AudioSystem* audio_ = nullptr;
    std::shared_ptr<const AudioClip> tone_;
    std::shared_ptr<const AudioClip> blip_;
};

TEST_F(AudioPlaybackTest, AClipPlaysToItsEndAndStopsUnlessItLoops) {
    AudioSource& once = Source("Once");
    AudioSource& looped = Source("Looped");
    looped.Loop = true;
    once.Play();
    looped.Play();
    EXPECT_EQ(once.Time(), 0.0);

    Quarter(3);
    EXPECT_TRUE(once.IsPlaying());
    EXPECT_EQ(once.Time(), 0.75);

    // The fourth quarter brings both to 1.0, the length of the tone. One source stops and rewinds,
    // the other wraps to 0 and stays playing, so only the state tells them apart here.
    Quarter();
    EXPECT_FALSE(once.IsPlaying()) << "the clip is over";
    EXPECT_EQ(once.State(), PlayState::Stopped);
    EXPECT_EQ(once.Time(), 0.0);
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_EQ(looped.Time(), 0.0);

    Quarter();
    EXPECT_EQ(looped.Time(), 0.25);
    // 0.25 + 2.5 = 2.75, which takes off two whole laps and leaves 0.75. Subtracting the length
    // once would leave 1.75, past the end.
    Step(2.5);
    EXPECT_EQ(looped.Time(), 0.75) << "a long frame wraps as often as it needs to";
    EXPECT_FALSE(once.IsPlaying());
}

TEST_F(AudioPlaybackTest, PositionFollowsRealTimeWhateverTheTimeScale) {
    // Scale 0 is the telling case, since a position driven by scaled time would stay at 0. Each
    // pass makes its own source, so positions do not carry over.
    for (float scale : {0.0f, 0.5f, 2.0f}) {
        Time().SetTimeScale(scale);
        AudioSource& source = Source();
        source.Play();
        Quarter(2);
        EXPECT_EQ(source.Time(), 0.5) << "time scale " << scale;
        EXPECT_TRUE(source.IsPlaying()) << "time scale " << scale;
    }
}

TEST_F(AudioPlaybackTest, GlobalAndApplicationPauseHoldEverySourceAndResume) {
    // Both ways of pausing must look the same to a source, so they share one body and differ in
    // the switch alone.
    struct Hold {
        const char* Name;
        std::function<void(engine::World&, bool)> Set;
    };
    const Hold holds[] = {
        {"audio pause", [](engine::World& w, bool on) { w.GetAudio().SetPaused(on); }},
        {"application pause", [](engine::World& w, bool on) { w.SetApplicationPaused(on); }},
    };
    for (const Hold& hold : holds) {
        AudioSource& source = Source();
        source.SetVolume(0.8f);
        source.Play();
        Quarter();
        ASSERT_EQ(source.Time(), 0.25) << hold.Name;
        // Started after the first quarter, so its position is still 0 when the hold begins.
        source.PlayOverlapping(blip_);

        hold.Set(World(), true);
        // Three quarters would be enough to end the quarter-second effect and bring the tone to
        // its end if held time counted.
        Quarter(3);
        EXPECT_EQ(source.Time(), 0.25) << hold.Name;
        ASSERT_EQ(source.OneShots().size(), 1u) << hold.Name << ": the held effect has not ended";
        EXPECT_EQ(source.OneShots()[0].Position, 0.0) << hold.Name;
        EXPECT_TRUE(source.IsPlaying()) << hold.Name << ": held, not stopped";
        EXPECT_TRUE(source.Held()) << hold.Name;
        EXPECT_EQ(source.EffectiveGain(), 0.0f) << hold.Name;

        // The gain is back at once, before the next frame, while positions wait for that frame to
        // move.
        hold.Set(World(), false);
        EXPECT_FLOAT_EQ(source.EffectiveGain(), 0.8f) << hold.Name;
        // One quarter takes the tone from 0.25 to 0.5 and the effect from 0 to its full 0.25, so
        // the effect ends.
        Quarter();
        EXPECT_EQ(source.Time(), 0.5) << hold.Name;
        EXPECT_TRUE(source.OneShots().empty()) << hold.Name;
        World().Destroy(&source.Owner());
    }
}

TEST_F(AudioPlaybackTest, PauseKeepsThePositionStopResetsItPlayRestarts) {
    AudioSource& source = Source();
    source.Play();
    EXPECT_EQ(source.PlayGeneration(), 1u);
    Quarter();
    source.Pause();
    EXPECT_EQ(source.State(), PlayState::Paused);
    EXPECT_FALSE(source.IsPlaying());
    Quarter(2);
    EXPECT_EQ(source.Time(), 0.25);
    source.Resume();
    Quarter();
    EXPECT_EQ(source.Time(), 0.5);

    // Paused at 0.5, then played: Play rewinds, whereas Resume above went on from 0.25. The
    // generation counts starts, so Resume left it at 1 and this Play makes it 2.
    source.Pause();
    source.Play();
    EXPECT_EQ(source.State(), PlayState::Playing) << "Play restarts a paused source";
    EXPECT_EQ(source.Time(), 0.0);
    EXPECT_EQ(source.PlayGeneration(), 2u) << "a restart is visible to the backend";

    // The playing clip is fixed when Play is called. Had the source switched to the short clip,
    // this quarter would have ended it instead of reading 0.25.
    source.Clip = blip_;
    Quarter();
    EXPECT_EQ(source.PlayingClip(), tone_) << "a new clip waits for the next Play";
    EXPECT_EQ(source.Time(), 0.25);

    source.Stop();
    EXPECT_EQ(source.State(), PlayState::Stopped);
    EXPECT_EQ(source.Time(), 0.0);
    EXPECT_FALSE(source.PlayingClip());
    source.Resume();
    Quarter();
    EXPECT_FALSE(source.IsPlaying()) << "unpausing a stopped source plays nothing";
}

TEST_F(AudioPlaybackTest, OneShotsOverlapWithTheirOwnPositionsAndGains) {
    AudioSource& source = Source();
    source.SetVolume(0.5f);
    source.Play();
    source.PlayOverlapping(blip_, 0.5f);
    // Half the length of the effect, so the first voice ends one step ahead of the two started
    // next.
    Step(0.125);
    source.PlayOverlapping(blip_);
    source.PlayOverlapping(blip_, 7.0f);
    ASSERT_EQ(source.OneShots().size(), 3u);
    const auto& voices = source.OneShots();
    EXPECT_EQ(voices[0].Position, 0.125);
    EXPECT_EQ(voices[1].Position, 0.0);
    EXPECT_NE(voices[0].Id, voices[1].Id);
    // Volume 0.5 times the effect's own scale 0.5 gives 0.25. The scale of 7 below is capped to 1,
    // which leaves the volume of 0.5.
    EXPECT_FLOAT_EQ(source.VoiceGain(voices[0]), 0.25f);
    EXPECT_FLOAT_EQ(source.VoiceGain(voices[2]), 0.5f) << "a scale above 1 is capped";

    // The first voice reaches 0.25 and is removed, so index 0 now means the second voice, at
    // 0.125. An index into the list does not identify a voice across frames; the Id does.
    Step(0.125);
    ASSERT_EQ(source.OneShots().size(), 2u) << "the first effect has ended";
    EXPECT_EQ(source.OneShots()[0].Position, 0.125);
    EXPECT_EQ(source.Time(), 0.25) << "effects leave the clip alone";

    source.Pause();
    Quarter();
    EXPECT_EQ(source.OneShots()[0].Position, 0.125) << "pause holds the effects too";
    // Stop drops the effects outright, even from a paused source, so a later Play has none to
    // carry on.
    source.Stop();
    EXPECT_TRUE(source.OneShots().empty());
}

TEST_F(AudioPlaybackTest, MixerGroupsScaleTheirOwnSourcesOnly) {
    auto mixer = World().Assets().Load<engine::AudioMixer>("Audio/Mixer");
    ASSERT_TRUE(mixer);
    AudioSource& music = Source("Music");
    AudioSource& effects = Source("Effects");
    AudioSource& unrouted = Source("Unrouted");
    // Both sources hold the same mixer object, so each SetFloat below reaches them without a frame
    // in between.
    music.Mixer = effects.Mixer = mixer;
    music.Group = "Music";
    effects.Group = "SFX";
    music.SetVolume(0.5f);

    ASSERT_TRUE(mixer->SetFloat("MusicVolume", -80.0f));
    EXPECT_EQ(music.EffectiveGain(), 0.0f);
    EXPECT_NEAR(effects.EffectiveGain(), 0.501f, 0.001f);
    EXPECT_EQ(unrouted.EffectiveGain(), 1.0f);

    ASSERT_TRUE(mixer->SetFloat("MusicVolume", -6.0f));
    // The source's volume and the group's gain multiply: 0.5 * 0.501 is about 0.25.
    EXPECT_NEAR(music.EffectiveGain(), 0.5f * 0.501f, 0.001f);

    // A group the mixer lacks is reported when the source plays and counts as full gain, so a
    // misspelt name is heard and logged rather than silent.
    effects.Group = "Voices";
    effects.Play();
    EXPECT_TRUE(engine::Log::Contains("names group 'Voices', which mixer 'Audio/Mixer' does not have"));
    EXPECT_EQ(effects.EffectiveGain(), 1.0f);
}

TEST_F(AudioPlaybackTest, ASourceFromDataPlaysOnAwakeAndStopsWithItsObject) {
    auto speaker = World().Assets().Load<engine::Template>("Templates/Speaker");
    ASSERT_TRUE(speaker);
    SceneObject* object = World().Spawn(*speaker);
    ASSERT_TRUE(object);
    auto* source = object->Get<AudioSource>();
    ASSERT_TRUE(source);
    // Checked before any step: spawning alone starts the source.
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(source->Loop);
    EXPECT_EQ(source->Group, "Music");
    ASSERT_TRUE(source->Mixer);
    EXPECT_FLOAT_EQ(source->EffectiveGain(), 0.5f);
    // Five quarters are 1.25 s, so a position of 0.25 shows that the loop has wrapped.
    Quarter(5);
    EXPECT_EQ(source->Time(), 0.25);

    source->SetEnabled(false);
    EXPECT_EQ(source->State(), PlayState::Stopped);
    source->SetEnabled(true);
    EXPECT_TRUE(source->IsPlaying()) << "PlayOnCreate plays again each time the source comes back";
    // The spawn was the first start and enabling again is the second. Disabling stops the source
    // without counting.
    EXPECT_EQ(source->PlayGeneration(), 2u);
    object->SetSwitchedOn(false);
    EXPECT_FALSE(source->IsPlaying());

    engine::Log::ClearHistory();
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(engine::Log::Contains("Play on 'Speaker': the audio source is not active and enabled"));

    ASSERT_EQ(audio_->Sources().size(), 1u);
    // The source leaves the list in two stages: its entry reads as null after one step and is
    // removed in the next. Code that walks Sources() has to allow for null entries.
    World().Destroy(object);
    Step();
    EXPECT_FALSE(audio_->Sources()[0]) << "a destroyed source reads as absent";
    Step();
    EXPECT_TRUE(audio_->Sources().empty());
}

TEST_F(AudioPlaybackTest, NothingToPlayIsRefusedOrEndsAtOnce) {
    AudioSource& source = Source();
    source.Clip = nullptr;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(engine::Log::Contains("Play on 'Speaker': there is no clip to play"));
    source.PlayOverlapping(nullptr);
    EXPECT_TRUE(source.OneShots().empty());

    source.Clip = std::make_shared<AudioClip>(); // an empty data chunk
    // Looping is the hard case for an empty clip, as there is no length to wrap by. The source has
    // to stop in its first frame instead.
    source.Loop = true;
    source.Play();
    Step();
    EXPECT_FALSE(source.IsPlaying()) << "an empty clip cannot loop forever";
    EXPECT_EQ(source.Time(), 0.0);
}

} // namespace

// The application pause lives in the audio module and reaches it directly: a
// source created while the app is away stays silent until it comes back.
TEST_F(AudioPlaybackTest, TheAppPauseReachesTheAudioModuleWithNoSourcePlaying) {
    // With no source in the world, the pause has to be kept by the audio system itself, or one
    // created later would not know of it.
    ASSERT_TRUE(audio_->Sources().empty());
    World().SetApplicationPaused(true);
    EXPECT_TRUE(audio_->ApplicationPaused());

    AudioSource& source = Source();
    // Play is accepted during the pause, but the source is held at position 0 with no gain.
    source.Play();
    Quarter();
    EXPECT_TRUE(source.Held());
    EXPECT_EQ(source.Time(), 0.0);
    EXPECT_EQ(source.EffectiveGain(), 0.0f);

    World().SetApplicationPaused(false);
    EXPECT_FALSE(audio_->ApplicationPaused());
    // The quarter spent in the pause is not made up afterwards, so the position is 0.25 and not
    // 0.5.
    Quarter();
    EXPECT_EQ(source.Time(), 0.25);
}
