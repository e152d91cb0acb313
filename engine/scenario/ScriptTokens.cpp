/*
 * Splits one line of script text into words and turns single words into numbers. TokenizeLine
 * walks the line once, left to right, and returns the tokens, the line's text without its comment,
 * and an error if a quote stays open. The number readers each take a whole word and give nullopt
 * unless all of it is used up; ParseDuration strips a unit and leaves the rest to ParseNumber.
 * Quote goes the other way, writing text so that TokenizeLine reads it back as one token.
 */
#include "engine/scenario/ScriptTokens.h"

#include <charconv>
#include <cmath>

namespace engine::scenario {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

TokenizedLine TokenizeLine(std::string_view line) {
    TokenizedLine out;
    size_t i = 0;
    size_t end = line.size(); // where the comment starts, if any
    while (i < line.size()) {
        const char c = line[i];
        if (IsSpace(c)) {
            ++i;
            continue;
        }
        if (c == '#') {
            end = i;
            break;
        }
        Token token;
        if (c == '"') {
            token.Quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i];
                if (q == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    token.Text.push_back(line[i + 1]);
                    i += 2;
                } else if (q == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    token.Text.push_back(q);
                    ++i;
                }
            }
            // The half-read token is dropped, while tokens before it stay in the result, so Error
            // has to be checked before Tokens is used.
            if (!closed) {
                out.Error = "missing closing quote";
                end = line.size();
                break;
            }
        } else {
            // A quote or comment sign inside a bare word ends it, so `a"b"` is two tokens.
            while (i < line.size() && !IsSpace(line[i]) && line[i] != '"' && line[i] != '#')
                token.Text.push_back(line[i++]);
        }
        out.Tokens.push_back(std::move(token));
    }
    // A # inside quotes never gets here as a comment start, because the quote loop has already
    // consumed it.
    out.Text = std::string(Trim(line.substr(0, end)));
    return out;
}

std::optional<double> ParseNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan", so isfinite has to turn them away; the ptr test rejects
    // trailing characters, as in "12x".
    if (ec != std::errc{} || ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0.0f;
    // Parsed straight to float rather than through double, so it is rounded once and a value
    // beyond float's range, such as 1e39, fails here.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<long long> ParseInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "3.5" stops at the point and is refused, and a value too large for long long sets ec.
    if (ec != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDuration(std::string_view text) {
    double scale = 1.0;
    // "ms" is tested before "s" because it also ends in s: "250ms" becomes 250 * 0.001 = 0.25
    // seconds, "2s" and "2" both 2.
    if (text.size() > 2 && text.substr(text.size() - 2) == "ms") {
        text.remove_suffix(2);
        scale = 0.001;
    } else if (text.size() > 1 && text.back() == 's') {
        text.remove_suffix(1);
    }
    const auto number = ParseNumber(text);
    if (!number || *number < 0.0) return std::nullopt;
    return *number * scale;
}

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Escapes exactly the two characters that TokenizeLine unescapes.
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

} // namespace engine::scenario
