#pragma once
// The engine log: information, warning and error lines, written to standard
// error and optionally to a file, and kept in a bounded in-memory history that
// tests and the scenario runner read. Lines carry no wall-clock time, so a
// scripted session logs the same text every run.

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LogLevelName(LogLevel level);

struct LogLine {
    LogLevel Level;
    std::string Text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Standard error output; on by default.
    static void SetConsole(bool enabled);
    // Also writes every line to this file (truncated first). Returns false when
    // it cannot be opened; an empty path closes the file.
    static bool SetFile(const std::filesystem::path& file);

    // The most recent lines, oldest first (at most HistoryLimit).
    static const std::deque<LogLine>& History();
    static void ClearHistory();
    static bool Contains(std::string_view fragment);
    static constexpr size_t HistoryLimit = 10000;

    // Extra listeners (for example the scenario runner); returns a token to remove it.
    using Listener = std::function<void(const LogLine&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int token);
};

} // namespace engine
