/*
 * Keeps one process-wide log state that is built on first use. Write formats a line for standard
 * error and the open file, passes it to the listeners, then stores it in the history that History
 * and Contains read.
 */
#include "engine/core/Log.h"

#include <iostream>
#include <utility>

namespace engine {
namespace {

struct LogState {
    bool Console = true;
    std::ofstream File;
    std::deque<LogLine> History;
    std::vector<std::pair<int, Log::Listener>> Listeners;
    int NextToken = 1;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

std::string_view LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& state = State();
    // Copies the text, since the view is only borrowed and the history outlives the call.
    LogLine line{level, std::string(text)};
    const auto prefix = LogLevelName(level);
    if (state.Console) std::cerr << '[' << prefix << "] " << text << '\n';
    if (state.File.is_open()) state.File << '[' << prefix << "] " << text << '\n' << std::flush;
    for (const auto& [token, listener] : state.Listeners)
        listener(line);
    state.History.push_back(std::move(line));
    if (state.History.size() > HistoryLimit) state.History.pop_front();
}

void Log::SetConsole(bool enabled) {
    State().Console = enabled;
}

bool Log::SetFile(const std::filesystem::path& file) {
    auto& state = State();
    // Closing comes first because opening a stream that already has a file fails.
    state.File.close();
    if (file.empty()) return true;
    state.File.open(file, std::ios::out | std::ios::trunc);
    return state.File.is_open();
}

const std::deque<LogLine>& Log::History() {
    return State().History;
}

void Log::ClearHistory() {
    State().History.clear();
}

bool Log::Contains(std::string_view fragment) {
    for (const auto& line : State().History) {
        if (line.Text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int Log::AddListener(Listener listener) {
    auto& state = State();
    // Tokens count up from 1 and aren't reused after removal, so 0 never names a listener.
    state.Listeners.emplace_back(state.NextToken, std::move(listener));
    return state.NextToken++;
}

void Log::RemoveListener(int token) {
    std::erase_if(State().Listeners, [token](const auto& entry) { return entry.first == token; });
}

} // namespace engine
