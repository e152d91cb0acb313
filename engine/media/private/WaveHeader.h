#pragma once
// The header of a RIFF/WAVE file: sample format, channels, rate, sample size
// and the length of the sample data, which is what the headless engine needs
// to know how long a clip plays. Samples themselves are never decoded here;
// the audio backend loads the file for output.
//
// Accepted: uncompressed integer PCM (8, 16, 24, 32 bits) and IEEE float
// (32, 64 bits), plain or in the extensible wrapper. Anything else (ADPCM,
// mu-law, a header cut short, inconsistent sizes) is refused with a reason.
// A data chunk that claims more bytes than the file holds is measured by the
// bytes actually present (whole sample frames), the way players treat a file
// whose writer stopped early.

#include "engine/base/Status.h"
#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace engine {

struct WaveFormat {
    int Channels = 0;
    int SampleRate = 0;
    int BitsPerSample = 0;
    bool IsFloat = false;
    uint64_t DataBytes = 0; // whole sample frames only
    bool DataTruncated = false;

    uint64_t FrameBytes() const { return static_cast<uint64_t>(Channels) * (BitsPerSample / 8); }
    uint64_t Frames() const { return FrameBytes() == 0 ? 0 : DataBytes / FrameBytes(); }
    double Seconds() const { return SampleRate <= 0 ? 0.0 : static_cast<double>(Frames()) / SampleRate; }
};

// Reads the header from the stream's start, or says in a short reason why it
// cannot ("no 'fmt ' chunk", ...).
Result<WaveFormat> ReadWaveFormat(std::istream& in);

} // namespace engine
