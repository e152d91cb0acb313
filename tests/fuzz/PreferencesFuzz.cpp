// The preferences file from any bytes: reading never throws, and whatever the
// preferences took from the file survives a write and a fresh read: every
// member gives the same int, float and string answer before and after.

#include "FuzzSupport.h"

#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/services/Preferences.h"

#include <fstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Answers = std::vector<std::tuple<bool, int, float, std::string>>;

Answers Ask(const engine::Preferences& prefs, const std::vector<std::string>& keys) {
    Answers answers;
    for (const auto& key : keys)
        answers.emplace_back(prefs.Contains(key), prefs.GetInt(key, -7), prefs.GetFloat(key, -7.5f),
                             prefs.GetString(key, "fallback"));
    return answers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetConsole(false), true);
    (void)quiet;
    static fuzz::ScratchFolder folder("preferences");
    engine::Log::ClearHistory();
    const auto file = folder.Path() / "preferences.json";
    std::filesystem::remove(folder.Path() / "preferences.json.corrupt");
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    // The members the file names, as the preferences would see them.
    std::vector<std::string> keys{"fuzz"};
    if (auto json = engine::ParseJson(fuzz::Text(data, size)); json && json->is_object()) {
        for (const auto& item : json->items()) {
            if (keys.size() > 64) break;
            keys.push_back(item.key());
        }
    }

    Answers before;
    {
        engine::Preferences prefs(file);
        prefs.SetString("fuzz", "written"); // every change writes the whole file
        before = Ask(prefs, keys);
    }
    const engine::Preferences again(file);
    fuzz::Check(Ask(again, keys) == before, "preferences changed through a write and a read",
                engine::ReadFileText(file).value_or("<no file>"));
    return 0;
}
