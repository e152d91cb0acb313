// The settings panel over the shipped panel resource: stored values shown and
// applied, a slider heard at once, save versus discard, the graphics level,
// the time scale on open and close, and a stored value the slider cannot show.

#include "support/TestEngine.h"

#include "kit/KitTypes.h"
#include "kit/PFKSettings.h"
#include "kit/PFK_GameSettings.h"
#include "kit/PFK_SFXController.h"
#include "kit/PFK_SaveSystem.h"
#include "kit/SaveData.h"

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"

#include <gmock/gmock.h>

namespace {

using Tamberworks::Playframe::PFK_GameSettings;
using Tamberworks::Playframe::PFK_SaveSystem;
using Tamberworks::Playframe::PFK_SFXController;
using Tamberworks::Playframe::PFKSettings;
using Tamberworks::Playframe::SaveData;

// The fixture runs the real settings panel in a fresh engine: Begin loads the save, makes the
// audio controller, spawns the panel and applies the stored values. The tests then move the
// controls or call the panel's open, save and discard methods, and read the result from the
// controls, the mixer, the graphics level, the time scale and SaveData::Instance. A second call to
// Begin inside a test stands for a restart, where stored values can come back only through the
// save file.
class GameSettingsTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Begin();
    }
    // These three are static and outlive the engine, so they are reset by hand or one test's
    // values would reach the next. Clearing the event also drops subscribers that captured a
    // test's local variables by reference.
    void TearDown() override {
        SaveData::Instance.reset();
        PFKSettings::ResetInstance();
        PFK_GameSettings::OnGameSettingsClosed.Clear();
        EngineTest::TearDown();
    }
    // A session as the game starts one: the save loaded, the audio controller
    // and the panel made, the stored values loaded (the splash screen does).
    void Begin() {
        // The old engine is destroyed before the new one is built. With the assignment below
        // alone, the new engine would be constructed first and two would be alive together for a
        // moment.
        engine_.reset();
        // The same data path is passed on every call within a test, which is how a second start
        // finds what the first one saved.
        engine_ = std::make_unique<engine::Engine>(test::TestOptions(data_.Path(), SURVIVAL_ASSETS_DIR));
        Tamberworks::Playframe::RegisterKitTypes();
        // A new object drops the values held in memory, so whatever differs from the defaults
        // after LoadProgress was read from the file.
        SaveData::Instance = std::make_shared<SaveData>();
        PFK_SaveSystem::LoadProgress();
        auto& audio = World().CreateObjectWith<PFK_SFXController>("Audio");
        audio.SoundMixer = World().Assets().Load<engine::AudioMixer>("Audio/MainMixer");
        ASSERT_TRUE(audio.SoundMixer);
        // Both levels are cleared so that what Mixer reads later was set by this start and is not
        // left over from an earlier one.
        audio.SoundMixer->ClearFloat("MusicVolume");
        audio.SoundMixer->ClearFloat("SFXVolume");
        auto panel =
            World().Assets().Load<engine::Template>("Tamberworks/Playframe/GameSettings (Landscape)");
        ASSERT_TRUE(panel);
        ASSERT_TRUE(World().Spawn(*panel));
        settings_ = PFK_GameSettings::Instance();
        ASSERT_NE(settings_, nullptr);
        settings_->LoadStoredValues();
        Step();
    }
    // The value stays 0 when the mixer does not know the parameter; the expectation reports that
    // case, so the 0 is not taken for a real level.
    float Mixer(const char* parameter) {
        float value = 0;
        EXPECT_TRUE(PFK_SFXController::Instance()->SoundMixer->GetFloat(parameter, value));
        return value;
    }
    bool Open() { return settings_->SettingsPanel->IsActive(); }
    // The world owns the panel. Begin sets this pointer anew, so a copy taken before a restart
    // must not be used after it.
    PFK_GameSettings* settings_ = nullptr;
};

TEST_F(GameSettingsTest, AFirstStartShowsTheDefaults) {
    EXPECT_FALSE(Open()) << "the panel starts hidden";
    // The slider runs from -39 to 1, so the default of 1 is its upper end, not its middle.
    EXPECT_FLOAT_EQ(settings_->MusicSlider->Value(), 1.0f);
    EXPECT_FLOAT_EQ(settings_->SFXSlider->Value(), 1.0f);
    EXPECT_EQ(settings_->GraphicsDropdown->Selected(), 2);
    EXPECT_FLOAT_EQ(settings_->LookSlider->Value(), 1.0f);
    EXPECT_EQ(settings_->InvertLookDropdown->Selected(), 0);
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 1.0f);
    EXPECT_EQ(World().GetGraphics().Quality(), 2);
}

// The two rounds use different numbers (-20 and level 0 discarded, -12, -6 and level 1 saved), so
// a value surviving from the discarded round would show up in the checks after the restart.
TEST_F(GameSettingsTest, DiscardReturnsToTheStoredValuesAndSaveKeepsThemAcrossARestart) {
    settings_->OpenSettings(false);
    settings_->MusicSlider->SetValue(-20.0f);
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), -20.0f) << "heard at once";
    settings_->GraphicsDropdown->SetSelected(0);
    EXPECT_EQ(World().GetGraphics().Quality(), 0) << "applied at once";
    settings_->DiscardSettings();
    EXPECT_FALSE(Open());
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), 1.0f);
    EXPECT_FLOAT_EQ(settings_->MusicSlider->Value(), 1.0f);
    EXPECT_EQ(World().GetGraphics().Quality(), 2);
    // The save data must still hold 1 and not the -20 that was heard, as the stored value is what
    // discard goes back to.
    EXPECT_FLOAT_EQ(SaveData::Instance->MusicVolume, 1.0f);

    settings_->OpenSettings(false);
    settings_->MusicSlider->SetValue(-12.0f);
    settings_->SFXSlider->SetValue(-6.0f);
    settings_->GraphicsDropdown->SetSelected(1);
    settings_->SaveSettings();
    EXPECT_FALSE(Open());

    Begin(); // the next start reads the save file
    EXPECT_FLOAT_EQ(SaveData::Instance->MusicVolume, -12.0f);
    EXPECT_FLOAT_EQ(settings_->MusicSlider->Value(), -12.0f);
    EXPECT_FLOAT_EQ(Mixer("MusicVolume"), -12.0f);
    EXPECT_FLOAT_EQ(Mixer("SFXVolume"), -6.0f);
    EXPECT_EQ(World().GetGraphics().Quality(), 1);
}

TEST_F(GameSettingsTest, TheLookIsStoredOnSaveOnlyAndShownAgainAfterARestart) {
    settings_->OpenSettings(false);
    settings_->LookSlider->SetValue(2.0f);
    settings_->InvertLookDropdown->SetSelected(1);
    settings_->DiscardSettings();
    EXPECT_FLOAT_EQ(SaveData::Instance->LookSensitivity, 1.0f);
    EXPECT_FALSE(SaveData::Instance->InvertLook);
    EXPECT_FLOAT_EQ(settings_->LookSlider->Value(), 1.0f) << "discard shows the stored value";
    EXPECT_EQ(settings_->InvertLookDropdown->Selected(), 0);

    // The second round repeats the discarded values exactly, so the only difference between the
    // rounds is the call that ends them.
    settings_->OpenSettings(false);
    settings_->LookSlider->SetValue(2.0f);
    settings_->InvertLookDropdown->SetSelected(1);
    settings_->SaveSettings();
    EXPECT_FLOAT_EQ(SaveData::Instance->LookSensitivity, 2.0f);
    EXPECT_TRUE(SaveData::Instance->InvertLook);

    Begin();
    EXPECT_FLOAT_EQ(SaveData::Instance->LookSensitivity, 2.0f);
    EXPECT_TRUE(SaveData::Instance->InvertLook);
    EXPECT_FLOAT_EQ(settings_->LookSlider->Value(), 2.0f);
    EXPECT_EQ(settings_->InvertLookDropdown->Selected(), 1);
}

TEST_F(GameSettingsTest, OpeningFromALevelPausesAndClosingResumesAndNotifies) {
    // Both scales are set here so that the expected numbers do not depend on the configured
    // settings.
    PFKSettings::Instance().DefaultTimeScale = 1.0f;
    PFKSettings::Instance().PauseTimeScale = 0.01f;
    int closed = 0;
    PFK_GameSettings::OnGameSettingsClosed.Subscribe([&] { ++closed; });

    settings_->OpenSettings(false); // from the main menu
    EXPECT_TRUE(Open());
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);
    // 0.5 is neither the default nor the pause scale, so reading 1 after closing proves that
    // closing wrote the default and did not merely leave the scale alone.
    Time().SetTimeScale(0.5f);
    settings_->CloseSettings();
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f) << "closing always sets the default scale";
    EXPECT_EQ(closed, 1);

    settings_->OpenSettings(true); // over a level
    EXPECT_FLOAT_EQ(Time().TimeScale(), 0.01f);
    // Saving closes the panel too: the scale goes from 0.01 back to 1 and the subscriber is called
    // a second time.
    settings_->SaveSettings();
    EXPECT_FLOAT_EQ(Time().TimeScale(), 1.0f);
    EXPECT_EQ(closed, 2);
}

TEST_F(GameSettingsTest, AStoredValueTheSliderCannotShowIsReportedAndShownAtItsEnd) {
    // The value is written straight into the save data because the slider is not the way in: 30
    // lies above its upper end of 1, which is where it must come to rest.
    SaveData::Instance->MusicVolume = 30.0f;
    // The history is cleared after the fixture's own start, so the message found below comes from
    // this load.
    engine::Log::ClearHistory();
    settings_->LoadStoredValues();
    EXPECT_TRUE(engine::Log::Contains("the stored music volume 30 is outside the slider's range -39 to 1"));
    EXPECT_FLOAT_EQ(settings_->MusicSlider->Value(), 1.0f);
    Steps(3); // and the game goes on
}

TEST_F(GameSettingsTest, TheSlidersAndDropDownAreWiredToThePanel) {
    // The scene wiring, not code: a change of the control reaches the panel.
    settings_->SFXSlider->SetValue(-30.0f);
    EXPECT_FLOAT_EQ(Mixer("SFXVolume"), -30.0f);
    settings_->GraphicsDropdown->SetSelected(1);
    EXPECT_EQ(World().GetGraphics().Quality(), 1);
}

} // namespace
