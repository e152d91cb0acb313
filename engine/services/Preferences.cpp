/*
 * Holds all preferences as one JSON object in memory, loaded by the constructor and written out
 * whole by Save. Getters look only at that object and check the stored type and range before
 * converting. Setters, and removals that hit something, change the object first and then save, so
 * a failed write leaves the new value in memory. A flag set during loading can turn saving off for
 * the life of the object.
 */
#include "engine/services/Preferences.h"

#include "engine/assets/JsonText.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>

namespace engine {

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    const FileRead read = ReadWholeFile(file_, RecordFileLimit);
    // No file yet is the normal first start: values_ stays an empty object and nothing is logged.
    if (read.FailedAs(FileProblem::Missing)) return;
    if (read.FailedAs(FileProblem::Unreadable)) {
        // Nothing is known about the content: it stays as it is for the next start.
        keepFile_ = true;
        Log::Error(
            fmt::format("Preferences file '{}' {}; it is kept as it is, and this session's preferences "
                        "stay in memory without being saved over it",
                        file_.string(), read.Reason()));
        return;
    }
    std::string error;
    if (read) {
        auto json = ParseJson(*read);
        if (json && json->is_object()) {
            values_ = std::move(*json);
            return;
        }
        error = json ? "not an object" : json.Reason();
    } else {
        error = read.Reason();
    }
    std::error_code ec;
    auto aside = file_;
    // Appends to the whole name, so prefs.json becomes prefs.json.corrupt; replace_extension would
    // lose the .json.
    aside += ".corrupt";
    std::filesystem::rename(file_, aside, ec);
    Log::Warning(
        fmt::format("Preferences file '{}' could not be read ({}); starting empty", file_.string(), error));
}

bool Preferences::Contains(std::string_view key) const {
    return values_.contains(key);
}

// A value the asked-for type cannot hold (a hand-edited 3000000000 for an
// int, 1e39 for a float) gives the fallback, as a value of another type does.
int Preferences::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number_integer()) return fallback;
    // Unsigned values are compared as uint64_t first. Read straight into int64_t,
    // 18446744073709551615 would wrap to -1 and pass the range check below.
    if (it->is_number_unsigned())
        return it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? it->get<int>()
                                                                                             : fallback;
    const int64_t value = it->get<int64_t>();
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()
               ? static_cast<int>(value)
               : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    // A JSON integer such as 3 is not a float here and gives the fallback. The range is checked on
    // the double, before narrowing to float.
    return it != values_.end() && it->is_number_float() && FitsFloat(it->get<double>()) ? it->get<float>()
                                                                                        : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : std::string(fallback);
}

void Preferences::SetInt(std::string_view key, int value) {
    // Replaces whatever the key held, of any type; after this, GetString on the same key gives its
    // fallback.
    values_[std::string(key)] = value;
    Save();
}

void Preferences::SetFloat(std::string_view key, float value) {
    values_[std::string(key)] = FloatToJsonNumber(value);
    Save();
}

void Preferences::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    Save();
}

void Preferences::Remove(std::string_view key) {
    // Removing an absent key leaves the file untouched.
    if (values_.erase(std::string(key)) > 0) Save();
}

void Preferences::Clear() {
    // Must be an explicit empty object: a default-constructed json is null, which the constructor
    // would not accept as preferences on the next start.
    values_ = nlohmann::ordered_json::object();
    Save();
}

void Preferences::Save() {
    if (keepFile_) return;
    std::error_code ec;
    // The error code is not looked at here; the write below reports its own failure.
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    if (const Status written = WriteFileAtomically(file_, DumpJson(values_)); !written) {
        Log::Error(fmt::format("Preferences could not be saved: {}", written.Reason()));
    }
}

} // namespace engine
