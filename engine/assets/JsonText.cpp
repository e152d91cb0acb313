#include "engine/assets/JsonText.h"

#include "engine/assets/NumberText.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {

double FloatToJsonNumber(float value) {
    if (std::isnan(value)) return 0.0;
    if (std::isinf(value)) return FloatToJsonNumber(std::copysign(std::numeric_limits<float>::max(), value));
    // The double nearest the float's shortest decimal text, so 0.1f is
    // written as 0.1 rather than 0.10000000149011612.
    return ParseDecimalDouble(ShortestText(value)).value_or(static_cast<double>(value));
}

double DoubleToJsonNumber(double value) {
    if (std::isnan(value)) return 0.0;
    if (std::isinf(value)) return std::copysign(std::numeric_limits<double>::max(), value);
    return value;
}

namespace {

// Builds the value from the parser's events, refusing any object or array
// that would open more than maxDepth levels deep. (The parser's own callback
// could say the depth too, but its filtering rescans a container for each
// member, which is quadratic in a long list.)
class DepthLimitedBuilder {
public:
    explicit DepthLimitedBuilder(int maxDepth) : maxDepth_(maxDepth) {}

    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool value) { return Put(value) != nullptr; }
    bool number_integer(Json::number_integer_t value) { return Put(value) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value) != nullptr; }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value) != nullptr; }
    bool string(Json::string_t& value) { return Put(std::move(value)) != nullptr; }
    bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))) != nullptr; }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(Json::string_t& name) {
        key_ = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const Json::exception& error) {
        error_ = error.what();
        return false;
    }

    Json& Result() { return root_; }
    const std::string& Error() const { return error_; }

private:
    // Where the value goes: the document itself, the end of the open list, or
    // the open object under the last key (a repeated key keeps its place and
    // takes the later value, as the library's own reader does).
    Json* Put(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        Json& slot = container[key_];
        slot = std::move(value);
        return &slot;
    }
    bool Open(Json container) {
        if (static_cast<int>(open_.size()) >= maxDepth_) {
            error_ = fmt::format("the JSON nests deeper than {} levels", maxDepth_);
            return false;
        }
        // Only the innermost open container grows, so pointers to the outer ones stay valid.
        open_.push_back(Put(std::move(container)));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    int maxDepth_;
    Json root_;
    std::vector<Json*> open_;
    Json::string_t key_;
    std::string error_;
};

} // namespace

Result<Json> ParseJson(std::string_view text, int maxDepth) {
    // Every refusal, including a number beyond a double (1e400), comes back
    // as a reason through the builder; nothing here throws.
    DepthLimitedBuilder builder(maxDepth);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) {
        return Failure(builder.Error().empty() ? "the text is not valid JSON" : builder.Error());
    }
    return std::move(builder.Result());
}

std::string DumpJson(const Json& value) {
    return value.dump(4, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

} // namespace engine
