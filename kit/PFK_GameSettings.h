#pragma once
// The settings panel: music and effect volume sliders, a graphics-quality
// drop-down, and the look: a sensitivity slider and an invert drop-down
// (Off, On). Moving a slider is heard at once; the values are stored only on
// save, and discarding returns to the stored ones. One panel for the whole
// session, kept across scene loads; a later copy destroys itself.

#include "kit/PersistentService.h"

#include "engine/core/Event.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Slider.h"

namespace Tamberworks::Playframe {

class PFK_GameSettings : public PersistentService<PFK_GameSettings> {
public:
    static constexpr const char* TypeName = "PFK_GameSettings";

    engine::Ref<engine::SceneObject> SettingsPanel;
    engine::Ref<engine::Slider> MusicSlider;
    engine::Ref<engine::Slider> SFXSlider;
    engine::Ref<engine::DropDown> GraphicsDropdown;
    // Optional: a panel without them keeps the stored look settings as they are.
    engine::Ref<engine::Slider> LookSlider;
    engine::Ref<engine::DropDown> InvertLookDropdown;
    // Fired every time the panel closes (save, discard or close).
    static inline engine::Event<> OnGameSettingsClosed;

    template <class V> void Fields(V& v) {
        v("SettingsPanel", SettingsPanel);
        v("MusicSlider", MusicSlider);
        v("SFXSlider", SFXSlider);
        v("GraphicsDropdown", GraphicsDropdown);
        v("LookSlider", LookSlider);
        v("InvertLookDropdown", InvertLookDropdown);
    }
    static void Methods(engine::MethodTable& m);

    void OpenSettings(bool StopTime);
    void CloseSettings();
    void SaveSettings();
    void DiscardSettings();
    void SetMusicVolume();
    void SetSFXVolume();
    void SetGraphicsQuality();
    void LoadStoredValues();
    void ButtonPressed();
    void Initialize() { LoadStoredValues(); }

protected:
    void OnServiceCreate() override;
};

} // namespace Tamberworks::Playframe
