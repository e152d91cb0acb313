#include "engine/assets/NumberText.h"

#include <fmt/format.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool SameLetters(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lower[i]) return false;
    }
    return true;
}

// True when `text` is one number in from_chars' general format.
bool IsDecimalSyntax(std::string_view text) {
    size_t i = 0;
    if (i < text.size() && text[i] == '-') ++i;
    const std::string_view rest = text.substr(i);
    if (SameLetters(rest, "inf") || SameLetters(rest, "infinity") || SameLetters(rest, "nan")) return true;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == text.size();
}

// strtod and strtof need a terminated string; numbers this long are not
// written by anyone, and the syntax check above has already run.
template <typename T, typename Convert>
std::optional<T> Parse(std::string_view text, Convert convert) {
    if (text.empty() || !IsDecimalSyntax(text)) return std::nullopt;
    std::string terminated(text);
    char* end = nullptr;
    errno = 0;
    const T value = convert(terminated.c_str(), &end);
    if (end != terminated.c_str() + terminated.size()) return std::nullopt;
    // ERANGE: beyond the type's range, which from_chars refuses; a subnormal
    // result also sets it, and from_chars gives those, so they are kept.
    if (errno == ERANGE && (value == T(0) || std::isinf(value))) return std::nullopt;
    return value;
}

} // namespace

std::optional<double> ParseDecimalDouble(std::string_view text) {
    return Parse<double>(text, [](const char* s, char** end) { return std::strtod(s, end); });
}

std::optional<float> ParseDecimalFloat(std::string_view text) {
    return Parse<float>(text, [](const char* s, char** end) { return std::strtof(s, end); });
}

std::string ShortestText(float value) {
    // fmt prints the shortest digits that round-trip (Dragonbox), as to_chars does.
    return fmt::format("{}", value);
}

} // namespace engine
