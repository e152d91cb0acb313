// The audio controller over real engine sources and a mixer: music continuity
// between menus, restarts, the real-time cross-fade, effects by type and the
// stored volumes reaching the mixer.

#include "support/TestEngine.h"

#include "kit/PFK_SFXController.h"
#include "kit/SaveData.h"

#include "engine/core/World.h"
#include "engine/media/AudioMixer.h"
#include "engine/media/AudioSource.h"

#include <gmock/gmock.h>

#include <memory>
#include <vector>

namespace {

using Tamberworks::Playframe::PFK_SFXController;
using Tamberworks::Playframe::SaveData;
using Tamberworks::Playframe::Generic::SoundType;
using Clip = std::shared_ptr<const engine::AudioClip>;

// The clip has a length and no sound, which is enough for playing state and position. Each call
// makes a new object, so comparing clip pointers tells exactly which one is set.
Clip MakeClip(double seconds) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->Length = seconds;
    return clip;
}

class SFXControllerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::RegisterType<PFK_SFXController>();
        engine::RegisterType<engine::AudioSource>();
        SaveData::Instance = std::make_shared<SaveData>();
        auto& object = World().CreateObject("Audio");
        auto& music = World().CreateObject("Music", &object.GetTransform()).Add<engine::AudioSource>();
        // Neither source may start by itself, or the tests could not tell that a play came from
        // the controller.
        music.PlayOnCreate = false;
        music.Loop = true;
        auto& effects = World().CreateObject("Effects", &object.GetTransform()).Add<engine::AudioSource>();
        effects.PlayOnCreate = false;
        controller_ = &object.Add<PFK_SFXController>();
        // The controller is wired by hand, in place of the references a scene would supply.
        controller_->BGAudioSource = &music;
        controller_->SFXAudioSource = &effects;
        controller_->MenusMusic = MakeClip(30);
        controller_->GamePlayMusic = MakeClip(40);
        // Two different volumes, so that a reading shows which kind of music set it.
        controller_->MenusMusicVolume = 0.8f;
        controller_->GamePlayVolume = 0.6f;
        // Walks the addresses of the six effect fields and gives each its own 1 s clip, so that no
        // two effects can be confused.
        for (Clip* effect :
             {&controller_->SplashScreen, &controller_->LevelComplete, &controller_->LevelFailed,
              &controller_->CountDown, &controller_->ButtonPress, &controller_->VirtualItemPurchase})
            *effect = MakeClip(1);
        // Both groups start at 0, so the values found later, such as -12 and -3.5, must have come
        // through the controller.
        controller_->SoundMixer = engine::AudioMixer::FromText(
            R"({"Groups": [{"Name": "Music", "VolumeParameter": "MusicVolume", "Volume": 0},
                           {"Name": "SFX", "VolumeParameter": "SFXVolume", "Volume": 0}]})",
            "TestMixer");
        ASSERT_TRUE(controller_->SoundMixer);
    }
    void TearDown() override {
        // The save data is static and would otherwise carry its volumes into the next test.
        SaveData::Instance.reset();
        EngineTest::TearDown();
    }
    engine::AudioSource& Music() { return *controller_->BGAudioSource; }
    engine::AudioSource& Effects() { return *controller_->SFXAudioSource; }
    float Parameter(const char* name) {
        float value = 0.0f;
        EXPECT_TRUE(controller_->SoundMixer->GetFloat(name, value)) << name;
        return value;
    }
    // Owned by the world and valid until the engine is torn down.
    PFK_SFXController* controller_ = nullptr;
};

TEST_F(SFXControllerTest, MenuMusicPlaysOnThroughMenusAndRestartsAfterALevelEnds) {
    controller_->PlayMusicLoop(SoundType::MenusMusic);
    ASSERT_TRUE(Music().IsPlaying());
    EXPECT_EQ(Music().Clip, controller_->MenusMusic);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.8f);
    // The generation grows by one with every play, which shows a restart even when the clip stays
    // the same. Calling it N, it is still N after three more menu requests, N + 1 after the stop
    // and replay, and N + 3 after two gameplay requests.
    const auto firstPlay = Music().PlayGeneration();
    Steps(30);
    for (int menu = 0; menu < 3; ++menu) // level selection, player selection, the level
        controller_->PlayMusicLoop(SoundType::MenusMusic);
    EXPECT_EQ(Music().PlayGeneration(), firstPlay) << "not restarted";
    EXPECT_GT(Music().Time(), 0.4);

    // The stop is what allows a restart: without it the next request for menu music would leave
    // the running music alone.
    controller_->StopMusicLoop(); // the level ends
    EXPECT_FALSE(Music().IsPlaying());
    controller_->PlayMusicLoop(SoundType::MenusMusic);
    EXPECT_EQ(Music().PlayGeneration(), firstPlay + 1) << "restarted from the beginning";
    // Exactly 0 because no frame has run since the restart.
    EXPECT_EQ(Music().Time(), 0.0);

    controller_->PlayMusicLoop(SoundType::GamePlayMusic);
    controller_->PlayMusicLoop(SoundType::GamePlayMusic);
    EXPECT_EQ(Music().PlayGeneration(), firstPlay + 3) << "gameplay music restarts every time";
    EXPECT_EQ(Music().Clip, controller_->GamePlayMusic);
    // A countdown is an effect, so the music request is ignored and neither the clip nor the
    // generation changes.
    controller_->PlayMusicLoop(SoundType::CountDown);
    EXPECT_EQ(Music().PlayGeneration(), firstPlay + 3) << "not a music type: nothing";
}

// Both halves of the cross-fade follow real time: at time scale 0 the switch
// still completes, each half in SoundFadeDuration seconds.
TEST_F(SFXControllerTest, TheCrossFadeCompletesOnRealTimeAtTimeScaleZero) {
    controller_->PlayMusicLoop(SoundType::MenusMusic);
    // This frame also sets the real frame time that the first fade step uses, since that step is
    // taken inside the call below.
    Step(0.125); // frames of 1/8 s keep the sums exact
    Time().SetTimeScale(0.0f);
    controller_->CrossFadeMusicLoop(SoundType::GamePlayMusic);
    EXPECT_FALSE(controller_->Initialized) << "the next menu music starts afresh";
    // One frame is 0.125 / 0.5 = a quarter of the fade, so 1 - 0.25 * (1 - 0.6) = 0.9. The fade
    // begins at 1 and not at the 0.8 the menu music was playing at.
    EXPECT_FLOAT_EQ(Music().Volume(), 0.9f) << "the first step at once: a quarter of the way from 1 to 0.6";

    std::vector<float> volumes;
    std::vector<bool> gameplay;
    // The fade needs seven frames after the call: three finish the way out through 0.8, 0.7 and
    // 0.6, and four make the way in at 0.15 a frame. The last three check that the volume then
    // stays at 0.6.
    for (int frame = 0; frame < 10; ++frame) {
        Step(0.125);
        volumes.push_back(Music().Volume());
        gameplay.push_back(Music().Clip == controller_->GamePlayMusic);
    }
    // Out: down to the gameplay volume in 0.5 s; then the switch, and in: up
    // from 0 to the gameplay volume in 0.5 s.
    EXPECT_THAT(volumes, ::testing::Pointwise(::testing::FloatNear(1e-5f),
                                              std::vector<float>{0.8f, 0.7f, 0.6f, 0.15f, 0.3f, 0.45f, 0.6f,
                                                                 0.6f, 0.6f, 0.6f}));
    // The clip changes on the fourth frame, the same frame whose volume is 0.15, so the new music
    // is not heard at the old music's level.
    EXPECT_THAT(gameplay,
                ::testing::ElementsAre(false, false, false, true, true, true, true, true, true, true));
    EXPECT_TRUE(Music().IsPlaying());
    // 0.125 is the single frame stepped before the time scale became 0. It is exact in binary, so
    // a plain comparison works.
    EXPECT_EQ(Time().GameTime(), 0.125) << "no game time passed: the fade ran on real time alone";
    EXPECT_EQ(World().GetScheduler().RunningCount(), 0u) << "both halves have ended";
}

TEST_F(SFXControllerTest, EffectsPlayByTypeOnOneSource) {
    const struct {
        SoundType Type;
        // A pointer to a member, so the table can name a field of the controller and the loop
        // reads the clip through controller_.
        Clip PFK_SFXController::*Expected;
    } cases[] = {
        {SoundType::GameSplash, &PFK_SFXController::SplashScreen},
        {SoundType::LevelComplete, &PFK_SFXController::LevelComplete},
        {SoundType::LevelFailed, &PFK_SFXController::LevelFailed},
        {SoundType::ButtonPressed, &PFK_SFXController::ButtonPress},
        {SoundType::CountDown, &PFK_SFXController::CountDown},
        {SoundType::VirtualItemPurchased, &PFK_SFXController::VirtualItemPurchase},
    };
    for (const auto& c : cases) {
        controller_->PlaySingleSFX(c.Type);
        EXPECT_EQ(Effects().Clip, controller_->*c.Expected);
        EXPECT_TRUE(Effects().IsPlaying());
    }
    // The countdown clip lasts 1 s and has played 0.25 s, so it is still running when the button
    // effect arrives. Both share one source, so the later effect replaces the earlier one.
    controller_->PlaySingleSFX(SoundType::CountDown);
    Step(0.25);
    controller_->PlaySingleSFX(SoundType::ButtonPressed);
    EXPECT_EQ(Effects().Clip, controller_->ButtonPress) << "the button cuts the countdown off";
    EXPECT_EQ(Effects().Time(), 0.0);
    const auto plays = Effects().PlayGeneration();
    // A music type selects no effect clip, but the source is still played, so the generation rises
    // by one with the button clip in place.
    controller_->PlaySingleSFX(SoundType::MenusMusic);
    EXPECT_EQ(Effects().Clip, controller_->ButtonPress) << "a type with no effect replays the last clip";
    EXPECT_EQ(Effects().PlayGeneration(), plays + 1);
}

TEST_F(SFXControllerTest, StoredVolumesReachTheMixerUnchanged) {
    SaveData::Instance->MusicVolume = -12.0f;
    SaveData::Instance->SFXVolume = -3.5f;
    // Copies the stored values to the mixer as they are, with no conversion: -12 arrives as -12
    // and -3.5 as -3.5.
    controller_->LoadDefaultVolumes();
    EXPECT_FLOAT_EQ(Parameter("MusicVolume"), -12.0f);
    EXPECT_FLOAT_EQ(Parameter("SFXVolume"), -3.5f);
    // Changes the mixer alone. Keeping the new volume is a separate step, which is what lets the
    // settings panel try a value and discard it.
    controller_->SetMusicVolume(-20.0f);
    EXPECT_FLOAT_EQ(Parameter("MusicVolume"), -20.0f);
    EXPECT_FLOAT_EQ(SaveData::Instance->MusicVolume, -12.0f) << "setting a volume stores nothing";
}

TEST_F(SFXControllerTest, ASecondControllerDestroysItself) {
    auto& second = World().CreateObjectWith<PFK_SFXController>("Second Audio");
    // The frame gives the second object time to be removed. The first controller must remain the
    // instance, since it holds the sources and clips in use.
    Step();
    EXPECT_EQ(PFK_SFXController::Instance(), controller_);
    EXPECT_EQ(World().Find("Second Audio"), nullptr);
    (void)second;
}

} // namespace
