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
    Json result = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (result.is_discarded()) {
        if (error) {
            // Parse again with exceptions only to recover the position and reason.
            try {
                Json ignored = Json::parse(text.begin(), text.end());
                (void)ignored;
            } catch (const Json::exception& e) {
                // Not only syntax errors: a number too large for a double is an out-of-range error.
                *error = e.what();
            }
            if (error->empty()) *error = "the text is not valid JSON";
        }
        return std::nullopt;
    }
    return result;
}

std::string DumpJson(const Json& value) {
    return value.dump(4, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

} // namespace engine
