/*
 * Loads a mixer's groups from JSON and answers volume queries against live decibel values.
 * LoadFrom fetches the text and FromText checks it, filling groups_ and decibels_ in step so that
 * one index serves both. SetFloat, GetFloat and ClearFloat find that index by parameter name,
 * GroupGain by group name. Bad group entries are dropped or repaired, so one mistake does not cost
 * the whole mixer.
 */
#include "engine/media/AudioMixer.h"

#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct GroupRecord {
    std::string Name;
    std::string VolumeParameter;
    float Volume = 0.0f;
    template <class V> void Fields(V& v) {
        v("Name", Name);
        v("VolumeParameter", VolumeParameter);
        v("Volume", Volume);
    }
};

struct MixerRecord {
    std::vector<GroupRecord> Groups;
    template <class V> void Fields(V& v) { v("Groups", Groups); }
};

} // namespace

std::shared_ptr<const AudioMixer> AudioMixer::LoadFrom(const Resources& resources, std::string_view path) {
    auto text = resources.LoadText(path);
    if (!text) {
        if (!text.FailedAs(FileProblem::Missing))
            Log::Warning(fmt::format("Audio mixer '{}' {}", path, text.Reason()));
        return nullptr;
    }
    return FromText(*text, path);
}

std::shared_ptr<const AudioMixer> AudioMixer::FromText(std::string_view text, std::string_view name) {
    MixerRecord record;
    if (const Status read = ReadRecord(text, record); !read) {
        Log::Warning(fmt::format("Audio mixer '{}' cannot be read: {}", name, read.Reason()));
        return nullptr;
    }
    auto mixer = std::make_shared<AudioMixer>();
    mixer->resourcePath_ = std::string(name);
    for (const GroupRecord& g : record.Groups) {
        if (g.Name.empty()) {
            Log::Warning(fmt::format("Audio mixer '{}': a group without a name is left out", name));
            continue;
        }
        // The search covers groups already accepted, so the first of two equal names wins.
        if (mixer->HasGroup(g.Name)) {
            Log::Warning(
                fmt::format("Audio mixer '{}': group '{}' is listed twice; the first is used", name, g.Name));
            continue;
        }
        Group group{g.Name, g.VolumeParameter, g.Volume};
        // A volume that is not finite becomes 0 dB, full gain; left as NaN it would turn the group
        // silent in DecibelsToGain.
        if (!std::isfinite(group.Volume)) group.Volume = 0.0f;
        // This runs before the group joins groups_, so it cannot match itself. The group stays
        // usable by name and loses just its parameter, which keeps each exposed name tied to one
        // index.
        if (!group.VolumeParameter.empty() && mixer->FindParameter(group.VolumeParameter) >= 0) {
            Log::Warning(fmt::format("Audio mixer '{}': parameter '{}' is exposed twice; group '{}' keeps a "
                                     "fixed volume",
                                     name, group.VolumeParameter, group.Name));
            group.VolumeParameter.clear();
        }
        mixer->groups_.push_back(std::move(group));
        // The group was moved from above, so its volume is read back from groups_. Both vectors
        // must grow together.
        mixer->decibels_.push_back(mixer->groups_.back().Volume);
    }
    if (mixer->groups_.empty()) Log::Warning(fmt::format("Audio mixer '{}' has no groups", name));
    return mixer;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) const {
    const int index = FindParameter(parameter);
    if (index < 0) return false;
    if (!std::isfinite(decibels)) {
        Log::Warning(fmt::format("Audio mixer parameter '{}' cannot be set to {}", parameter, decibels));
        return false;
    }
    decibels_[static_cast<size_t>(index)] = decibels;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const int index = FindParameter(parameter);
    if (index < 0) return false;
    decibels = decibels_[static_cast<size_t>(index)];
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) const {
    const int index = FindParameter(parameter);
    if (index < 0) return false;
    decibels_[static_cast<size_t>(index)] = groups_[static_cast<size_t>(index)].Volume;
    return true;
}

float AudioMixer::GroupGain(std::string_view group) const {
    const int index = FindGroup(group);
    if (index < 0) return 1.0f;
    return DecibelsToGain(decibels_[static_cast<size_t>(index)]);
}

float AudioMixer::DecibelsToGain(float decibels) {
    // Negated so that NaN also counts as silence.
    if (!(decibels > SilentDecibels)) return 0.0f;
    // -6 dB gives 10^(-0.3), about 0.5; +6 dB would give about 2 and is cut to 1.
    return std::min(1.0f, std::pow(10.0f, decibels / 20.0f));
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].Name == name) return static_cast<int>(i);
    }
    return -1;
}

int AudioMixer::FindParameter(std::string_view parameter) const {
    // Groups with a fixed volume hold an empty parameter, so an empty query would otherwise match
    // the first of them.
    if (parameter.empty()) return -1;
    for (size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].VolumeParameter == parameter) return static_cast<int>(i);
    }
    return -1;
}

} // namespace engine
