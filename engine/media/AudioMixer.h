#pragma once
// An audio mixer resource: named groups that sources route to, each with a
// volume in decibels, read from a JSON record under the resources folder:
//
//     { "Groups": [ { "Name": "Music", "VolumeParameter": "MusicVolume", "Volume": 0 },
//                   { "Name": "SFX",   "VolumeParameter": "SFXVolume",   "Volume": 0 } ] }
//
// A group's exposed parameter sets its volume at run time (SetFloat); ClearFloat
// returns it to the value in the file. The gain a group applies is
// 10^(dB/20), capped at 1 (the mixer attenuates, never amplifies), and -80 dB
// or below is silence. Groups are flat: there is no parent group whose volume
// scales the others.
//
// The asset cache hands every user the same `shared_ptr<const AudioMixer>`. The
// group layout is the loaded, immutable part; the parameter values are the
// mixer's live state and are `mutable`, so a setting made through any holder is
// what every source naming this mixer hears. One thread only, like the rest
// of the engine.

#include "engine/assets/Resources.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer {
public:
    static constexpr float SilentDecibels = -80.0f;

    struct Group {
        std::string Name;
        std::string VolumeParameter; // empty: the volume is fixed at the file's value
        float Volume = 0.0f;         // decibels, as loaded
    };

    static std::shared_ptr<const AudioMixer> LoadFrom(const Resources& resources, std::string_view path);
    // From the record's text; `name` is its resource path. None (with a warning)
    // when the text is not a mixer record.
    static std::shared_ptr<const AudioMixer> FromText(std::string_view text, std::string_view name);

    const std::string& ResourcePath() const { return resourcePath_; }
    const std::vector<Group>& Groups() const { return groups_; }
    bool HasGroup(std::string_view group) const { return FindGroup(group) >= 0; }

    // Exposed parameters. SetFloat refuses (false) a name no group exposes and
    // a value that is not a finite number.
    bool SetFloat(std::string_view parameter, float decibels) const;
    bool GetFloat(std::string_view parameter, float& decibels) const;
    bool ClearFloat(std::string_view parameter) const;

    // The group's current volume as a gain from 0 to 1; a name the mixer does
    // not have passes sound through unchanged (1).
    float GroupGain(std::string_view group) const;

    static float DecibelsToGain(float decibels);

private:
    int FindGroup(std::string_view name) const;
    int FindParameter(std::string_view parameter) const;

    std::string resourcePath_;
    std::vector<Group> groups_;
    mutable std::vector<float> decibels_; // live values, one per group
};

} // namespace engine
