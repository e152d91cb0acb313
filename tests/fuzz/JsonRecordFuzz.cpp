// Plain records read from any text: reading never throws, and what the writer
// makes of the record read back gives the same text again (write, read,
// write). Also the generic parser and printer, a mixer record and the
// wrapped lists the server sends, which all read through the same code.

#include "FuzzSupport.h"

#include "engine/assets/JsonText.h"
#include "engine/core/Log.h"
#include "engine/media/AudioMixer.h"
#include "kit/JsonHelper.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace {

enum class Weather : int32_t { Clear = 0, Rain = 3, Storm = 9 };
enum class Size : uint8_t { Small = 1, Large = 200 };

struct Item {
    std::string Id;
    int32_t Count = 0;
    float Weight = 0.5f;
    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Count", Count);
        v("Weight", Weight);
    }
};

// Every field type a record may have.
struct Everything {
    bool Flag = true;
    int8_t Tiny = -3;
    uint16_t Short = 7;
    int32_t Whole = 42;
    uint32_t Unsigned = 9;
    int64_t Long = -1;
    uint64_t Huge = 1;
    float Ratio = 0.25f;
    double Precise = 2.5;
    Weather Sky = Weather::Rain;
    Size Crate = Size::Small;
    std::string Name = "camp";
    Item Tool;
    std::vector<Item> Items{Item{"rope", 2, 1.5f}};
    std::vector<int32_t> Scores{1, 2};
    std::vector<std::vector<float>> Grid;
    std::vector<std::string> Tags;
    glm::vec2 Aim{1.0f, 2.0f};
    glm::vec3 Spot{0.0f};
    glm::vec4 Tint{1.0f};
    template <class V> void Fields(V& v) {
        v("Flag", Flag);
        v("Tiny", Tiny);
        v("Short", Short);
        v("Whole", Whole);
        v("Unsigned", Unsigned);
        v("Long", Long);
        v("Huge", Huge);
        v("Ratio", Ratio);
        v("Precise", Precise);
        v("Sky", Sky);
        v("Crate", Crate);
        v("Name", Name);
        v("Tool", Tool);
        v("Items", Items);
        v("Scores", Scores);
        v("Grid", Grid);
        v("Tags", Tags);
        v("Aim", Aim);
        v("Spot", Spot);
        v("Tint", Tint);
    }
};

template <class T> void CheckRoundTrip(const std::string& input) {
    T record;
    if (!engine::ReadRecord(input, record)) return;
    const std::string written = engine::WriteRecord(record);
    T again;
    const engine::Status read = engine::ReadRecord(written, again);
    fuzz::Check(read.IsOk(), "the writer's text does not read back",
                (read ? "" : read.Reason()) + "\n" + written);
    const std::string rewritten = engine::WriteRecord(again);
    fuzz::Check(rewritten == written, "write, read, write changed the text", written + "\n---\n" + rewritten);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsole(false), true);
    (void)quiet;
    engine::Log::ClearHistory();
    const std::string input = fuzz::Text(data, size);

    CheckRoundTrip<Everything>(input);
    CheckRoundTrip<Item>(input);

    // What the parser accepts, the printer prints and the parser reads back the same.
    if (auto json = engine::ParseJson(input)) {
        const std::string printed = engine::DumpJson(*json);
        auto again = engine::ParseJson(printed);
        fuzz::Check(again.IsOk(), "printed JSON does not parse",
                    (again ? "" : again.Reason()) + "\n" + printed);
        fuzz::Check(engine::DumpJson(*again) == printed, "print, parse, print changed the text", printed);
    }

    engine::AudioMixer::FromText(input, "fuzz");
    Tamberworks::Shared::JsonHelper::FromJson<Item>(input);
    return 0;
}
