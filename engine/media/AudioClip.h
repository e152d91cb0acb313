#pragma once
// An audio clip resource: a WAVE file under the resources folder, found by
// resource path ("Audio/Click" names Resources/Audio/Click.wav). The headless
// engine reads only the header, to know the clip's format and length; the
// audio backend opens File itself to play it.
//
// A file that is not a readable PCM or float WAVE gives no clip and a logged
// warning naming the file and the reason; a missing one gives no clip quietly,
// as every resource does (the scene loader reports missing fields).

#include "engine/assets/Resources.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct AudioClip {
    std::string ResourcePath;
    std::filesystem::path File;
    int Channels = 1;
    int Frequency = 0;    // sample frames per second
    uint64_t Samples = 0; // sample frames per channel
    int BitsPerSample = 16;
    double Length = 0.0; // seconds

    static std::shared_ptr<const AudioClip> LoadFrom(const Resources& resources, std::string_view path);
    // Reads a WAVE file's header directly; none (with a warning) when it is unusable.
    static std::shared_ptr<const AudioClip> FromFile(const std::filesystem::path& file,
                                                     std::string resourcePath = {});
};

} // namespace engine
