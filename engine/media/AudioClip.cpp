/*
 * Builds an immutable clip description from a WAVE file's header, without loading sample data.
 * LoadFrom resolves a resource path to a file and hands over to FromFile, which parses through
 * ReadWaveFormat and copies the result into a new AudioClip. Failures come back as null, so
 * callers must test the pointer.
 */
#include "engine/media/AudioClip.h"

#include "engine/core/Log.h"
#include "engine/media/private/WaveHeader.h"

#include <fmt/format.h>

#include <fstream>

namespace engine {

std::shared_ptr<const AudioClip> AudioClip::LoadFrom(const Resources& resources, std::string_view path) {
    auto file = resources.Find(path, {".wav"});
    if (!file) return nullptr;
    return FromFile(*file, std::string(path));
}

std::shared_ptr<const AudioClip> AudioClip::FromFile(const std::filesystem::path& file,
                                                     std::string resourcePath) {
    // Warnings name the resource path, or the bare file name when the caller passed none.
    const std::string name = resourcePath.empty() ? file.filename().string() : resourcePath;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning(fmt::format("Audio clip '{}' cannot be opened", name));
        return nullptr;
    }
    auto format = ReadWaveFormat(in);
    if (!format) {
        Log::Warning(fmt::format("Audio clip '{}' is not a usable WAVE file: {}", name, format.Reason()));
        return nullptr;
    }
    // Short sample data is not a failure: the clip is still made, with the length that
    // format->Seconds() reports.
    if (format->DataTruncated) {
        Log::Warning(fmt::format("Audio clip '{}' holds less sample data than its header says; "
                                 "it plays for {:.3f} s",
                                 name, format->Seconds()));
    }
    auto clip = std::make_shared<AudioClip>();
    clip->ResourcePath = std::move(resourcePath);
    clip->File = file;
    clip->Channels = format->Channels;
    clip->Frequency = format->SampleRate;
    clip->Samples = format->Frames();
    clip->BitsPerSample = format->BitsPerSample;
    clip->Length = format->Seconds();
    return clip;
}

} // namespace engine
