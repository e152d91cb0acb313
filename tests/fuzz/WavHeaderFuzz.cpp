// WAVE headers from any bytes: reading never throws or reads out of bounds, and
// an accepted header describes sample data the file holds.

#include "FuzzSupport.h"

#include "engine/media/private/WaveHeader.h"

#include <cmath>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(fuzz::Text(data, size), std::ios::binary);
    const auto format = engine::ReadWaveFormat(in);
    if (!format) {
        fuzz::Check(!format.Reason().empty(), "a refused header without a reason");
        return 0;
    }
    fuzz::Check(format->Channels > 0 && format->SampleRate > 0 && format->FrameBytes() > 0,
                "an accepted header with no channels, rate or frame size");
    fuzz::Check(format->DataBytes <= size, "more sample data than the file holds");
    fuzz::Check(format->DataBytes % format->FrameBytes() == 0, "a partial sample frame");
    fuzz::Check(std::isfinite(format->Seconds()) && format->Seconds() >= 0.0, "a length that is not a time");
    return 0;
}
