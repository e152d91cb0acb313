/*
 * Runs the settings panel: shows stored values in its widgets, passes changes to the audio
 * controller and the graphics, and writes them back on saving. SaveData is the reference copy,
 * which SaveSettings fills from the widgets and DiscardSettings loads again to undo edits. Both
 * end in CloseSettings, which restores the time scale. Widgets and the audio controller are
 * optional, so their uses are guarded by null checks.
 */
#include "kit/PFK_GameSettings.h"

#include "kit/PFKSettings.h"
#include "kit/PFK_SFXController.h"
#include "kit/PFK_SaveSystem.h"
#include "kit/SaveData.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"

#include <fmt/format.h>

namespace Tamberworks::Playframe {
namespace {

// A stored value the slider cannot show is shown at the nearest end, with a
// line saying so: the panel goes on working and saving writes what is shown.
void ShowStored(engine::Slider* slider, float stored, const char* what) {
    if (!slider) return;
    if (stored < slider->Low() || stored > slider->High()) {
        engine::Log::Warning(
            fmt::format("PFK_GameSettings: the stored {} {} is outside the slider's range {} to {}", what,
                        stored, slider->Low(), slider->High()));
    }
    slider->SetValue(stored);
}

} // namespace

void PFK_GameSettings::Methods(engine::MethodTable& m) {
    m.Add("OpenSettings", &PFK_GameSettings::OpenSettings);
    m.Add("CloseSettings", &PFK_GameSettings::CloseSettings);
    m.Add("SaveSettings", &PFK_GameSettings::SaveSettings);
    m.Add("DiscardSettings", &PFK_GameSettings::DiscardSettings);
    m.Add("SetMusicVolume", &PFK_GameSettings::SetMusicVolume);
    m.Add("SetSFXVolume", &PFK_GameSettings::SetSFXVolume);
    m.Add("SetGraphicsQuality", &PFK_GameSettings::SetGraphicsQuality);
    m.Add("LoadStoredValues", &PFK_GameSettings::LoadStoredValues);
    m.Add("ButtonPressed", &PFK_GameSettings::ButtonPressed);
}

void PFK_GameSettings::OnServiceCreate() {
    if (auto* panel = SettingsPanel.Get()) panel->SetSwitchedOn(false);
}

void PFK_GameSettings::LoadStoredValues() {
    if (!SaveData::Instance) return;
    const SaveData& stored = *SaveData::Instance;
    ShowStored(MusicSlider.Get(), stored.MusicVolume, "music volume");
    ShowStored(SFXSlider.Get(), stored.SFXVolume, "effects volume");
    if (auto* dropdown = GraphicsDropdown.Get()) dropdown->SetSelected(stored.GraphicsQuality);
    ShowStored(LookSlider.Get(), stored.LookSensitivity, "look sensitivity");
    // Entry 1 of the dropdown means inverted and entry 0 normal; SaveSettings reads it back the
    // same way.
    if (auto* dropdown = InvertLookDropdown.Get()) dropdown->SetSelected(stored.InvertLook ? 1 : 0);
    if (auto* audio = PFK_SFXController::Instance()) audio->LoadDefaultVolumes();
    // Quality is applied from the dropdown just set, so without a dropdown the stored quality is
    // not applied here.
    SetGraphicsQuality();
}

void PFK_GameSettings::SetGraphicsQuality() {
    if (auto* dropdown = GraphicsDropdown.Get()) GetWorld().GetGraphics().SetQuality(dropdown->Selected());
}

void PFK_GameSettings::SetMusicVolume() {
    auto* audio = PFK_SFXController::Instance();
    // This passes the value to the audio controller only; SaveSettings is what reads the slider
    // into SaveData.
    if (audio && MusicSlider) audio->SetMusicVolume(MusicSlider->Value());
}

void PFK_GameSettings::SetSFXVolume() {
    auto* audio = PFK_SFXController::Instance();
    if (audio && SFXSlider) audio->SetSFXVolume(SFXSlider->Value());
}

void PFK_GameSettings::OpenSettings(bool StopTime) {
    if (auto* panel = SettingsPanel.Get()) panel->SetSwitchedOn(true);
    ButtonPressed();
    // The default pause scale is 0.01, not 0, so scaled time still creeps forward: about 0.1
    // second in ten real ones.
    if (StopTime) GetWorld().GetTime().SetTimeScale(PFKSettings::GetPauseTimeScale());
}

void PFK_GameSettings::CloseSettings() {
    // Also when the panel was opened without stopping time.
    GetWorld().GetTime().SetTimeScale(PFKSettings::GetDefaultTimeScale());
    // Listeners run while the panel is still switched on and after the time scale is back to its
    // default.
    if (!OnGameSettingsClosed.Empty()) OnGameSettingsClosed.Raise();
    ButtonPressed();
    if (auto* panel = SettingsPanel.Get()) panel->SetSwitchedOn(false);
}

void PFK_GameSettings::SaveSettings() {
    if (SaveData::Instance) {
        SaveData& stored = *SaveData::Instance;
        // A missing widget leaves its stored value as it was.
        if (MusicSlider) stored.MusicVolume = MusicSlider->Value();
        if (SFXSlider) stored.SFXVolume = SFXSlider->Value();
        if (GraphicsDropdown) stored.GraphicsQuality = GraphicsDropdown->Selected();
        if (LookSlider) stored.LookSensitivity = LookSlider->Value();
        if (InvertLookDropdown) stored.InvertLook = InvertLookDropdown->Selected() == 1;
        PFK_SaveSystem::SaveProgress();
    }
    // The panel closes even when there is no SaveData and nothing was stored.
    CloseSettings();
}

void PFK_GameSettings::DiscardSettings() {
    // Reloading also sends the stored graphics quality to the engine again, undoing a change
    // already applied; without SaveData the widgets stay as the player left them.
    LoadStoredValues();
    CloseSettings();
}

void PFK_GameSettings::ButtonPressed() {
    if (auto* audio = PFK_SFXController::Instance()) audio->PlaySingleSFX(Generic::SoundType::ButtonPressed);
}

} // namespace Tamberworks::Playframe
