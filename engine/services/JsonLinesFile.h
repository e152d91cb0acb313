#pragma once
// A file of JSON lines that only grows: each record is one line, appended and
// flushed at once, so a session that ends without warning keeps every line
// written before. A file that cannot be written is reported once; the lines
// are then only kept by the caller.

#include <nlohmann/json.hpp>

#include <filesystem>

namespace engine {

class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path file) : file_(std::move(file)) {}

    // False when the line could not be written.
    bool Append(const nlohmann::ordered_json& record);
    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    bool reported_ = false;
};

} // namespace engine
