// The settings records (project settings and mediation settings) from any
// text: reading never throws, a text that is refused leaves nothing, and what
// is read writes, reads and writes again to the same text.

#include "FuzzSupport.h"

#include "ads/RelaySettings.h"
#include "kit/PFKSettings.h"
#include "kit/SettingsRecord.h"

#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"

#include <string>

namespace {

template <class T> void CheckRecord(const std::string& input) {
    auto record = Tamberworks::Shared::ReadSettingsRecord<T>(input, "fuzz");
    if (!record) return;
    const std::string written = engine::WriteRecord(*record);
    auto again = Tamberworks::Shared::ReadSettingsRecord<T>(written, "fuzz written");
    fuzz::Check(again != nullptr, "the written settings are refused", written);
    const std::string rewritten = engine::WriteRecord(*again);
    fuzz::Check(rewritten == written, "write, read, write changed the settings",
                written + "\n---\n" + rewritten);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsole(false), true);
    (void)quiet;
    engine::Log::ClearHistory();
    const std::string input = fuzz::Text(data, size);
    CheckRecord<Tamberworks::Playframe::PFKSettings>(input);
    CheckRecord<Tamberworks::Relay::RelaySettings>(input);
    return 0;
}
