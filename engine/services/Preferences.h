#pragma once
// Key-value preferences kept in one JSON file in the data folder. Every change
// is written through at once (atomically), so nothing set is lost when the
// process ends without warning. Integer, float and string values are told
// apart by their JSON form; asking for a key with another type gives the
// default, as does a missing key.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Preferences {
public:
    // Reads the file if it exists; one that is not preferences (not a JSON
    // object, not a regular file, larger than a record may be) is set aside
    // as "<file>.corrupt" with a warning, and the preferences start empty. A
    // file that cannot be opened or read (an I/O error) says nothing about
    // its content: it is kept, the preferences start empty, and this
    // session's changes stay in memory rather than overwrite it.
    explicit Preferences(std::filesystem::path file);

    bool Contains(std::string_view key) const;
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void Remove(std::string_view key);
    void Clear();

    const std::filesystem::path& File() const { return file_; }

private:
    void Save();
    std::filesystem::path file_;
    bool keepFile_ = false; // the file could not be read: never written over this session
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
};

} // namespace engine
