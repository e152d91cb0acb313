#pragma once
// The game's one audio behaviour: background music on one source, short sound
// effects on another, both chosen by SoundType. It switches music with a
// cross-fade that runs on real time (so it completes while the game is paused)
// and hands the two stored volume levels to the mixer's exposed parameters
// "MusicVolume" and "SFXVolume". Kept across scene loads; a later copy
// destroys itself. Callers check GameManager::IsSFXControllerAvailable() first.

#include "kit/PersistentService.h"
#include "kit/SharedTypes.h"

#include "engine/core/Routine.h"
#include "engine/media/AudioClip.h"
#include "engine/media/AudioMixer.h"
#include "engine/media/AudioSource.h"

#include <memory>

namespace Tamberworks::Playframe {

class PFK_SFXController : public PersistentService<PFK_SFXController> {
public:
    static constexpr const char* TypeName = "PFK_SFXController";
    enum class FadeType : int32_t { In = 0, Out = 1 };
    using Clip = std::shared_ptr<const engine::AudioClip>;

    float SoundFadeDuration = 0.5f; // seconds of each half of a music cross-fade
    Clip SplashScreen;
    Clip MenusMusic;
    Clip GamePlayMusic;
    float MenusMusicVolume = 1.0f;
    float GamePlayVolume = 1.0f;
    Clip LevelComplete;
    Clip LevelFailed;
    Clip CountDown;
    Clip ButtonPress;
    Clip VirtualItemPurchase;
    engine::Ref<engine::AudioSource> BGAudioSource;
    engine::Ref<engine::AudioSource> SFXAudioSource;
    std::shared_ptr<const engine::AudioMixer> SoundMixer;
    bool Initialized = false;
    float tempMusicVolume = 0.0f; // not used
    float tempSFXVolume = 0.0f;   // not used

    template <class V> void Fields(V& v) {
        v("SoundFadeDuration", SoundFadeDuration);
        v("SplashScreen", SplashScreen);
        v("MenusMusic", MenusMusic);
        v("GamePlayMusic", GamePlayMusic);
        v("MenusMusicVolume", MenusMusicVolume);
        v("GamePlayVolume", GamePlayVolume);
        v("LevelComplete", LevelComplete);
        v("LevelFailed", LevelFailed);
        v("CountDown", CountDown);
        v("ButtonPress", ButtonPress);
        v("VirtualItemPurchase", VirtualItemPurchase);
        v("BGAudioSource", BGAudioSource);
        v("SFXAudioSource", SFXAudioSource);
        v("SoundMixer", SoundMixer);
    }
    static void Methods(engine::MethodTable& m);

    // Virtual so a test double can watch what the game asks for.
    virtual void PlayMusicLoop(Generic::SoundType audioType);
    virtual void CrossFadeMusicLoop(Generic::SoundType audioType);
    virtual void StopMusicLoop();
    virtual void PauseMusicLoop();
    virtual void ResumMusicLoop();
    virtual void PlaySingleSFX(Generic::SoundType audioType);
    void SetMusicVolume(float volume);
    void SetSFXVolume(float volume);
    void LoadDefaultVolumes();
    void Initialize() { LoadDefaultVolumes(); }
    engine::Routine FadeSwitchAudio(float timer, FadeType fadeType, Clip audio);

private:
    void SetMixer(const char* parameter, float value);
};

} // namespace Tamberworks::Playframe
