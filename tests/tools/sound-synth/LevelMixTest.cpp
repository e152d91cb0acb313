// The level's sounds mixed as the gameplay scene sets them: the gameplay
// music at full volume with the wind, the rain or a fire's crackle at the
// volumes the scene gives them, footfalls at a walk and the loudest action
// effect over the top, all at full user volume. The sum must stay under
// full scale, or the device clips it.

#include "SoundAnalysis.h"

#include "engine/media/AudioClip.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int MixRate = 22050;

std::vector<double> Shipped(const std::string& name) {
    const auto file = std::filesystem::path(SURVIVAL_ASSETS_DIR) / "Resources" / "Audio" / (name + ".wav");
    const auto pcm = soundtest::ReadPcm16(file);
    EXPECT_TRUE(pcm) << name;
    const auto clip = engine::AudioClip::FromFile(file, "Audio/" + name);
    const int rate = clip ? clip->Frequency : 0;
    // Held samples: what a device playing a half-rate file at the mix rate hears, near enough.
    const int repeat = rate > 0 && MixRate % rate == 0 ? MixRate / rate : 1;
    std::vector<double> out;
    for (int16_t sample : pcm.value_or(std::vector<int16_t>{}))
        for (int i = 0; i < repeat; ++i)
            out.push_back(sample / 32767.0);
    return out;
}

// The fields of the first component of `type` on the object named `name`
// (any object when `name` is empty), anywhere in the scene.
const nlohmann::json* FindComponent(const nlohmann::json& node, const std::string& type, const std::string& name) {
    if (node.is_object()) {
        if (node.contains("components") && (name.empty() || node.value("name", "") == name)) {
            for (const auto& component : node["components"])
                if (component.value("type", "") == type) return &component["fields"];
        }
        for (const auto& [key, value] : node.items())
            if (const auto* found = FindComponent(value, type, name)) return found;
    } else if (node.is_array()) {
        for (const auto& value : node)
            if (const auto* found = FindComponent(value, type, name)) return found;
    }
    return nullptr;
}


struct Layer {
    std::vector<double> Sound;
    double Volume;
    double Every = 0.0; // seconds between one-shots; 0: a loop
};

double MixPeak(size_t frames, const std::vector<Layer>& layers) {
    std::vector<double> mix(frames, 0.0);
    for (const Layer& layer : layers) {
        if (layer.Sound.empty()) continue;
        if (layer.Every <= 0.0) {
            for (size_t i = 0; i < frames; ++i)
                mix[i] += layer.Sound[i % layer.Sound.size()] * layer.Volume;
            continue;
        }
        const auto period = static_cast<size_t>(layer.Every * MixRate);
        for (size_t start = 0; start < frames; start += period)
            for (size_t j = 0; j < layer.Sound.size() && start + j < frames; ++j)
                mix[start + j] += layer.Sound[j] * layer.Volume;
    }
    double peak = 0.0;
    for (double sample : mix)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

TEST(LevelMixTest, EveryLevelsSoundsTogetherStayUnderFullScale) {
    std::ifstream in(std::filesystem::path(SURVIVAL_ASSETS_DIR) / "scenes" / "GamePlay.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    const auto* ambience = FindComponent(scene, "Ambience", "");
    const auto* steps = FindComponent(scene, "Footsteps", "");
    const auto* actions = FindComponent(scene, "AudioSource", "Voices");
    ASSERT_NE(ambience, nullptr);
    ASSERT_NE(steps, nullptr);
    ASSERT_NE(actions, nullptr);
    const double actionVolume = actions->value("Volume", 1.0);

    const std::vector<double> music = Shipped("GameplayLoop");
    const Layer wind{Shipped("WindLoop"), ambience->value("WindVolume", 1.0)};
    const Layer walking{Shipped("Footstep"), steps->value("Volume", 1.0), 0.4};
    const Layer crafting{Shipped("Craft"), actionVolume, 1.5};
    const Layer pickingUp{Shipped("Pickup"), actionVolume, 1.1};
    struct Place {
        const char* Name;
        Layer Weather;
    };
    const std::vector<Place> places = {
        {"in the rain", {Shipped("RainLoop"), ambience->value("RainVolume", 1.0)}},
        {"beside a fire", {Shipped("FireLoop"), ambience->value("CrackleVolume", 1.0)}},
    };
    for (const Place& place : places) {
        const double peak =
            MixPeak(music.size(), {{music, 1.0}, wind, place.Weather, walking, crafting, pickingUp});
        EXPECT_LT(20.0 * std::log10(peak), -0.5) << place.Name << ": the mix peaks at " << peak;
    }
    // A level's end stops the music and plays its sting over the world, which
    // goes on sounding: level 2 ends by cooking at the fire.
    const std::vector<double> sting = Shipped("LevelComplete");
    const double peak = MixPeak(music.size(), {{sting, 1.0, 3.0}, wind, places[1].Weather});
    EXPECT_LT(20.0 * std::log10(peak), -0.5) << "the win sting beside a fire peaks at " << peak;
}

} // namespace
