#include "tools/sound-synth/SoundCatalog.h"

#include "tools/sound-synth/ActionEffects.h"
#include "tools/sound-synth/Ambience.h"
#include "tools/sound-synth/Effects.h"
#include "tools/sound-synth/Music.h"

#include <array>
#include <cmath>

namespace soundsynth {
namespace {

// Music sits below the effects, which play over it. The gameplay loop, with
// drums and a bass that peak together, is mastered higher to sound as loud as
// the menu loop. The ambience loops are mastered like the music and turned
// down by the scene, which sets each one's level against the others; the
// action effects repeat often, so they sit a little under the jingles.
constexpr std::array<SoundRecipe, 14> Recipes = {{
    {"MenuLoop", SoundKind::Loop, 0.6, MenuLoop},
    {"GameplayLoop", SoundKind::Loop, 0.7, GameplayLoop},
    {"SplashSting", SoundKind::Effect, 0.7, SplashSting},
    {"LevelComplete", SoundKind::Effect, 0.7, LevelComplete},
    {"LevelFailed", SoundKind::Effect, 0.45, LevelFailed},
    {"CountdownTick", SoundKind::Effect, 0.5, CountdownTick},
    {"ButtonPress", SoundKind::Effect, 0.5, ButtonPress},
    {"Purchase", SoundKind::Effect, 0.7, Purchase},
    {"WindLoop", SoundKind::Ambience, 0.6, WindLoop, AmbienceRate},
    {"FireLoop", SoundKind::Ambience, 0.6, FireLoop, AmbienceRate},
    {"RainLoop", SoundKind::Ambience, 0.6, RainLoop, AmbienceRate},
    {"Footstep", SoundKind::Effect, 0.5, Footstep, AmbienceRate},
    {"Pickup", SoundKind::Effect, 0.55, Pickup, AmbienceRate},
    {"Craft", SoundKind::Effect, 0.6, Craft, AmbienceRate},
}};

} // namespace

std::span<const SoundRecipe> Catalog() {
    return Recipes;
}

const SoundRecipe* FindSound(std::string_view name) {
    for (const SoundRecipe& recipe : Recipes) {
        if (recipe.Name == name) return &recipe;
    }
    return nullptr;
}

std::vector<int16_t> RenderPcm(const SoundRecipe& recipe) {
    SampleBuffer buffer = recipe.Render(recipe.Rate);
    const double peak = buffer.Peak();
    if (peak > 0.0) buffer.Scale(recipe.Peak / peak);
    std::vector<int16_t> pcm;
    pcm.reserve(buffer.Samples().size());
    for (double sample : buffer.Samples()) {
        const long long value = std::llround(sample * 32767.0);
        pcm.push_back(static_cast<int16_t>(value > 32767 ? 32767 : value < -32767 ? -32767 : value));
    }
    return pcm;
}

} // namespace soundsynth
