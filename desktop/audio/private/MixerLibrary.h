#pragma once
// Private to desktop/audio: SDL_mixer, loaded when the audio device is first
// opened instead of linked. The game opens the device after its first frame
// is on screen, so a start neither resolves the mixer nor the decoders it
// brings (fluidsynth, glib, jack among them) before that frame.
//
// Every SDL_mixer function the output calls goes through one table of
// function pointers typed from the header's own prototypes, filled once for
// the process. The browser build links its mixer port and fills the table
// with the functions' own addresses.

#include <SDL_mixer.h>

#include <string>

namespace desktop {

// A function added here is resolved with the rest.
// clang-format off
#define DESKTOP_MIXER_FUNCTIONS(X) \
    X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_LoadWAV_RW) X(Mix_FreeChunk) \
    X(Mix_PlayChannelTimed) X(Mix_HaltChannel) X(Mix_Pause) X(Mix_Resume) X(Mix_Paused) X(Mix_Playing) \
    X(Mix_Volume)
// clang-format on

// Members keep the C names, so a call reads as the SDL_mixer call it is.
struct MixerLibrary {
#define DESKTOP_MIXER_MEMBER(name) decltype(&::name) name = nullptr;
    DESKTOP_MIXER_FUNCTIONS(DESKTOP_MIXER_MEMBER)
#undef DESKTOP_MIXER_MEMBER
};

// The name it is loaded by: the major version the header was built against.
inline constexpr const char* MixerSoname = "libSDL2_mixer-2.0.so.0";

// The process's table, loaded on the first call; null (and the reason in
// *error) when the library or one of its functions cannot be found.
const MixerLibrary* Mixer(std::string* error);

} // namespace desktop
