/*
 * Splits a script line into words in one pass from left to right, and reads numbers and durations
 * out of such words. Nothing here throws for malformed input: the tokenizer reports through its
 * Error field, and the parsers return an empty optional. The parsers accept a text only as a
 * whole, so trailing characters make it invalid. Quote is the inverse of the tokenizer's quoted
 * branch, and the two must agree on which characters are escaped.
 */
#include "engine/scenario/private/ScriptTokens.h"

#include "engine/assets/NumberText.h"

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

// Well-formed UTF-8 as JSON text requires it: no stray continuation bytes,
// no sequence cut short, no overlong form, no surrogate, nothing past U+10FFFF.
bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
        const unsigned char lead = byte(i);
        size_t length = 0;
        unsigned char low = 0x80; // the range of the second byte
        unsigned char high = 0xBF;
        // The lead byte fixes the length of the sequence and, for four leads, narrows the second
        // byte. 0xC0 and 0xC1 could only start overlong forms, and 0xF5 and above would pass
        // U+10FFFF, so they fall through to the refusal along with stray continuation bytes.
        if (lead < 0x80) {
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // E0 9F BF would spell U+07FF, which fits in two bytes, so after E0 the second byte
            // starts at A0. ED A0 80 would be the surrogate U+D800, so after ED it ends at 9F.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // The same for four bytes: F0 8F would stay below U+10000, and F4 90 would begin at
            // U+110000.
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        // Checked before the continuation bytes are read, so the loop below cannot run past the
        // end of the text.
        if (text.size() - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = byte(i + k);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return false;
        }
        i += length;
    }
    return true;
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
                // A backslash escapes only a quote or another backslash. Before anything else it
                // is an ordinary character, so "a\n" keeps both the backslash and the n.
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
            // The tokens already read stay in the result but the unfinished one is dropped, so
            // callers must look at Error before using Tokens.
            if (!closed) {
                out.Error = "missing closing quote";
                end = line.size();
                break;
            }
            // Quoted values become JSON text (compared, written into data files).
            if (!IsUtf8(token.Text)) {
                out.Error = "the quoted text is not valid UTF-8";
                end = line.size();
                break;
            }
        } else {
            // A quote or comment sign inside a bare word ends it, so `a"b"` is two tokens.
            while (i < line.size() && !IsSpace(line[i]) && line[i] != '"' && line[i] != '#')
                token.Text.push_back(line[i++]);
        }
        // Pushed even when its text is empty, so "" counts as a token, told apart by Quoted.
        out.Tokens.push_back(std::move(token));
    }
    out.Text = std::string(Trim(line.substr(0, end)));
    return out;
}

std::optional<double> ParseNumber(std::string_view text) {
    // One leading plus is dropped: "+3" reads as 3, and "+" alone leaves nothing and is refused.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    const auto value = ParseDecimalDouble(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    const auto value = ParseDecimalFloat(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

std::optional<long long> ParseInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end must be compared too:
    // "1.5" stops at the point and is refused. A value too large for long long is reported through
    // ec.
    if (ec != std::errc{} || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseDuration(std::string_view text) {
    double scale = 1.0;
    // Tested before the plain "s", since "500ms" ends in that as well and would leave "500m",
    // which is no number. Here it gives 500 * 0.001 = 0.5 seconds. A unit without a number is
    // refused by ParseNumber.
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
        // Escapes just the two characters TokenizeLine unescapes: a"b becomes "a\"b".
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

} // namespace engine::scenario
