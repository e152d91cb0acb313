#pragma once
// The words of one script line: whitespace separates them, double quotes keep
// spaces (with \" and \\ inside), and a # outside quotes starts a comment.
// Also the number and duration forms every step shares.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::scenario {

struct Token {
    std::string Text;
    bool Quoted = false;
};

struct TokenizedLine {
    std::vector<Token> Tokens;
    std::string Text;  // the line without its comment, trimmed
    std::string Error; // set when the line cannot be split (an unclosed quote, quoted text not UTF-8)
};

TokenizedLine TokenizeLine(std::string_view line);

// A finite decimal number ("3", "-0.25", "1e3"); none for anything else.
std::optional<double> ParseNumber(std::string_view text);
// The same as a float, read directly so a float written in its shortest form reads back exactly.
std::optional<float> ParseFloat(std::string_view text);
// A whole number; none when the text has a fraction, an exponent or is out of range.
std::optional<long long> ParseInteger(std::string_view text);
// Seconds: "1.5s", "500ms" or a bare number of seconds; none when malformed or negative.
std::optional<double> ParseDuration(std::string_view text);

// Writes text so TokenizeLine reads it back as one token.
std::string Quote(std::string_view text);

} // namespace engine::scenario
