#include "engine/assets/JsonText.h"

#include <array>
#include <cstdlib>

namespace engine {

double FloatToJsonNumber(float value) {
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1, value);
    if (ec != std::errc()) return static_cast<double>(value);
    *end = '\0';
    return std::strtod(buffer.data(), nullptr);
}

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    // One parse that reports by exception: besides syntax errors the parser
    // refuses numbers beyond a double (1e400) with out_of_range, and every
    // such refusal must reach the caller as a reason, never escape.
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string DumpJson(const Json& value) {
    return value.dump(4, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

} // namespace engine
