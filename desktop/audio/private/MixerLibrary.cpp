/*
 * Gets SDL_mixer's functions once per process: the first Mixer call runs Load, and each later call
 * returns the same table or the same failure text. Load walks the DESKTOP_MIXER_FUNCTIONS list to
 * fill the table and returns it only when all the names resolved, so callers need no null check
 * per function.
 */
#include "desktop/audio/private/MixerLibrary.h"

#include <fmt/format.h>

#include <mutex>
#include <optional>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace desktop {
namespace {

std::optional<MixerLibrary> Load(std::string* error) {
    MixerLibrary table;
#ifdef __EMSCRIPTEN__
    (void)error;
#define DESKTOP_MIXER_LINKED(name) table.name = &::name;
    DESKTOP_MIXER_FUNCTIONS(DESKTOP_MIXER_LINKED)
#undef DESKTOP_MIXER_LINKED
#else
    dlerror();
    // Kept loaded for the process: SDL's audio thread may still run its code
    // until the device is closed, and a second open finds it resident.
    void* library = dlopen(MixerSoname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        *error = fmt::format("the library {} cannot be loaded ({})", MixerSoname, why ? why : "unknown reason");
        return std::nullopt;
    }
    std::string missing;
    // After the first missing name the remaining calls return at once, so the error names the
    // first function that was not found.
    auto resolve = [&](const char* name, auto& into) {
        if (!missing.empty()) return;
        void* address = dlsym(library, name);
        if (!address) {
            missing = fmt::format("the library {} has no function {}", MixerSoname, name);
            return;
        }
        into = reinterpret_cast<std::remove_reference_t<decltype(into)>>(address);
    };
#define DESKTOP_MIXER_RESOLVE(name) resolve(#name, table.name);
    DESKTOP_MIXER_FUNCTIONS(DESKTOP_MIXER_RESOLVE)
#undef DESKTOP_MIXER_RESOLVE
    if (!missing.empty()) {
        *error = std::move(missing);
        return std::nullopt;
    }
#endif
    return table;
}

} // namespace

const MixerLibrary* Mixer(std::string* error) {
    static std::once_flag once;
    static std::optional<MixerLibrary> table;
    static std::string failure;
    // A failed load is kept too and not tried again; threads arriving during the first call wait
    // for it.
    std::call_once(once, [] { table = Load(&failure); });
    if (!table && error) *error = failure;
    return table ? &*table : nullptr;
}

} // namespace desktop
