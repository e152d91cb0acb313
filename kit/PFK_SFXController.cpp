/*
 * Plays music through one audio source and effects through another, and passes the user's volumes
 * to a mixer. Music changes either at once, in PlayMusicLoop, or through two chained fade routines
 * started by CrossFadeMusicLoop. Both work on the same source and share the Initialized flag,
 * which keeps menu music from restarting. Fades move the source's own volume while the settings
 * move mixer parameters, so neither overwrites the other.
 */
#include "kit/PFK_SFXController.h"

#include "kit/SaveData.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <algorithm>

namespace Tamberworks::Playframe {

using Generic::SoundType;

void PFK_SFXController::Methods(engine::MethodTable& m) {
    m.Add("StopMusicLoop", &PFK_SFXController::StopMusicLoop);
    m.Add("PauseMusicLoop", &PFK_SFXController::PauseMusicLoop);
    m.Add("ResumMusicLoop", &PFK_SFXController::ResumMusicLoop);
    m.Add("LoadDefaultVolumes", &PFK_SFXController::LoadDefaultVolumes);
    m.Add("SetMusicVolume", &PFK_SFXController::SetMusicVolume);
    m.Add("SetSFXVolume", &PFK_SFXController::SetSFXVolume);
}

void PFK_SFXController::PlayMusicLoop(SoundType audioType) {
    engine::AudioSource* music = BGAudioSource.Get();
    if (audioType == SoundType::GamePlayMusic) {
        if (!music) return;
        music->Clip = GamePlayMusic;
        music->Play();
    } else if (audioType == SoundType::MenusMusic) {
        // Menu music that plays goes on through every menu and into the level.
        if (Initialized) return;
        // StopMusicLoop and a cross-fade to gameplay music clear this flag, after which a menu
        // request starts the clip again.
        Initialized = true;
        if (!music) return;
        music->SetVolume(MenusMusicVolume);
        music->Clip = MenusMusic;
        music->Play();
    }
}

void PFK_SFXController::CrossFadeMusicLoop(SoundType audioType) {
    // Stays empty for any other sound type, so that fade ends on a source without a clip.
    Clip target;
    if (audioType == SoundType::GamePlayMusic) {
        target = GamePlayMusic;
        Initialized = false; // the next menu music restarts from its beginning
    } else if (audioType == SoundType::MenusMusic) {
        target = MenusMusic;
    }
    StartRoutine(FadeSwitchAudio(SoundFadeDuration, FadeType::Out, std::move(target)));
}

// The clip is taken by value because the routine outlives its caller: a reference would dangle
// after the first wait.
engine::Routine PFK_SFXController::FadeSwitchAudio(float timer, FadeType fadeType, Clip audio) {
    const float start = fadeType == FadeType::In ? 0.0f : 1.0f;
    // A half of zero length jumps to its end.
    const float step = timer > 0.0f ? 1.0f / timer : 1e9f;
    // Progress through this half, done once it passes 1. With a timer of 2 the step is 0.5 per
    // second, so frames of half a second give 0.25, 0.5, 0.75, 1.0 and 1.25; the clamp holds the
    // last at 1.
    float i = 0.0f;
    engine::Time& time = GetWorld().GetTime();
    // Each frame moves the volume on by that frame's real time, so each half
    // lasts SoundFadeDuration seconds whatever the time scale, 0 included.
    do {
        i += step * static_cast<float>(time.RealDelta());
        // Looked up again each frame, since the source may go away while the routine waits.
        if (engine::AudioSource* music = BGAudioSource.Get())
            music->SetVolume(start + (GamePlayVolume - start) * std::clamp(i, 0.0f, 1.0f));
        if (i <= 1.0f) co_await engine::NextFrame{};
    } while (i <= 1.0f);
    // The Out half swaps the clip and starts the In half as a new routine. The In half skips this
    // block, which ends the chain.
    if (fadeType == FadeType::Out) {
        if (engine::AudioSource* music = BGAudioSource.Get()) {
            music->Clip = audio;
            music->Play();
        }
        StartRoutine(FadeSwitchAudio(SoundFadeDuration, FadeType::In, std::move(audio)));
    }
}

void PFK_SFXController::StopMusicLoop() {
    Initialized = false;
    if (engine::AudioSource* music = BGAudioSource.Get()) music->Stop();
}

// Leaves Initialized alone, so a menu request does not restart a paused menu loop; ResumMusicLoop
// continues it.
void PFK_SFXController::PauseMusicLoop() {
    if (engine::AudioSource* music = BGAudioSource.Get()) music->Pause();
}

void PFK_SFXController::ResumMusicLoop() {
    if (engine::AudioSource* music = BGAudioSource.Get()) music->Resume();
}

void PFK_SFXController::PlaySingleSFX(SoundType audioType) {
    engine::AudioSource* effects = SFXAudioSource.Get();
    if (!effects) return;
    // A listed effect assigns its clip even when that is unset, which clears the previous one and
    // lets the check below stop the source instead of replaying an old sound.
    switch (audioType) {
    case SoundType::GameSplash:
        effects->Clip = SplashScreen;
        break;
    case SoundType::LevelComplete:
        effects->Clip = LevelComplete;
        break;
    case SoundType::LevelFailed:
        effects->Clip = LevelFailed;
        break;
    case SoundType::ButtonPressed:
        effects->Clip = ButtonPress;
        break;
    case SoundType::CountDown:
        effects->Clip = CountDown;
        break;
    case SoundType::VirtualItemPurchased:
        effects->Clip = VirtualItemPurchase;
        break;
    default:
        break; // the source replays its last clip
    }
    // One effect source: a new effect cuts off the one playing. A missing clip plays silence.
    if (effects->Clip)
        effects->Play();
    else
        effects->Stop();
}

// Without a mixer this does nothing. SetFloat gives the same false for an unknown parameter and a
// refused value, so the warning names both.
void PFK_SFXController::SetMixer(const char* parameter, float value) {
    if (SoundMixer && !SoundMixer->SetFloat(parameter, value))
        engine::Log::Warning(
            fmt::format("The audio mixer has no parameter '{}' or {} is not a volume", parameter, value));
}

void PFK_SFXController::SetMusicVolume(float volume) {
    SetMixer("MusicVolume", volume);
}

void PFK_SFXController::SetSFXVolume(float volume) {
    SetMixer("SFXVolume", volume);
}

// Uses the same setters as the sliders, so calling it puts the stored volumes back over any
// unsaved slider change. Without save data the mixer keeps its present values.
void PFK_SFXController::LoadDefaultVolumes() {
    if (!SaveData::Instance) return;
    SetMusicVolume(SaveData::Instance->MusicVolume);
    SetSFXVolume(SaveData::Instance->SFXVolume);
}

} // namespace Tamberworks::Playframe
