#pragma once
// The one writer and the one lenient reader of plain records.
//
// Writing produces ordered, indented JSON (4 spaces, members in declaration
// order, floats in their shortest round-trip form so 0.1f is written "0.1").
// Reading is lenient: members missing from the text keep the value the record
// already has, unknown members are ignored, and a member of the wrong JSON type
// keeps its value too. A text that is not JSON at all, or whose top level is not
// an object, is an error the caller sees.

#include "engine/assets/Record.h"
#include "engine/base/Status.h"

#include "engine/assets/EnumNames.h"
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Json = nlohmann::ordered_json;

// A float as the JSON number a reader would print for it: shortest decimal that
// reads back to the same float, widened to double without picking up noise.
// JSON has no infinity or NaN (the library would print null, which reads back
// as the wrong type), so infinities are written as the largest finite float
// of their sign and NaN as 0.
double FloatToJsonNumber(float value);
// The same for a double field.
double DoubleToJsonNumber(double value);

// Whether a JSON number reads into a float as a finite value: below the
// halfway point between the largest float and the next power of two, where
// rounding would give infinity. 3.4028235e38, as the largest float is
// written, fits.
inline bool FitsFloat(double value) {
    return value < 0x1.ffffffp127 && value > -0x1.ffffffp127;
}

// How deeply JSON documents may nest (objects and arrays inside each other).
// Copying, printing and comparing a value recurse once per level, so a
// document nested without bound would exhaust the stack wherever it goes
// next; it is refused while it is parsed instead. Records are shallow; scenes
// nest two levels per level of child objects.
inline constexpr int RecordDepthLimit = 64;
inline constexpr int SceneDepthLimit = 128;

// Parses text, or says in a readable reason why it is not JSON. A document
// that nests deeper than maxDepth levels is refused.
Result<Json> ParseJson(std::string_view text, int maxDepth = RecordDepthLimit);

// Indented text of a JSON value exactly as records are stored. Printing (like
// copying) recurses once per level; what the game writes comes from a record,
// whose depth its type fixes, or from ParseJson, whose depth is limited.
std::string DumpJson(const Json& value);

// Writes any supported field value to JSON.
class JsonWriter {
public:
    template <class T> static Json ToJson(const T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            return Json(value);
        } else if constexpr (std::is_enum_v<T>) {
            return Json(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_same_v<T, float>) {
            return Json(FloatToJsonNumber(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            return Json(DoubleToJsonNumber(static_cast<double>(value)));
        } else if constexpr (std::is_arithmetic_v<T>) {
            return Json(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return Json(value);
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
            return Json{{"x", FloatToJsonNumber(value.x)}, {"y", FloatToJsonNumber(value.y)}};
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            return Json{{"x", FloatToJsonNumber(value.x)},
                        {"y", FloatToJsonNumber(value.y)},
                        {"z", FloatToJsonNumber(value.z)}};
        } else if constexpr (std::is_same_v<T, glm::vec4>) {
            return Json{{"x", FloatToJsonNumber(value.x)},
                        {"y", FloatToJsonNumber(value.y)},
                        {"z", FloatToJsonNumber(value.z)},
                        {"w", FloatToJsonNumber(value.w)}};
        } else if constexpr (IsVectorV<T>) {
            Json array = Json::array();
            for (const auto& item : value)
                array.push_back(ToJson(item));
            return array;
        } else if constexpr (Record<T>) {
            Json object = Json::object();
            auto visit = [&object](const char* name, const auto& field) { object[name] = ToJson(field); };
            VisitFields(value, visit);
            return object;
        } else {
            static_assert(sizeof(T) == 0, "field type has no JSON form");
        }
    }
};

// Reads JSON into supported field values; Derived may add field types by
// providing ReadExtra(const Json&, T&) -> bool.
template <class Derived> class BasicJsonReader {
public:
    // Returns false when the JSON value has the wrong type; the field is unchanged.
    template <class T> bool Read(const Json& json, T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) return false;
            value = json.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            // Enumerations are stored as numbers; one with a names table
            // (EnumNames.h) may also be named.
            if constexpr (NamedEnum<T>) {
                if (json.is_string()) {
                    const auto named = EnumFromName<T>(json.get<std::string>());
                    if (named) value = *named;
                    return named.has_value();
                }
            }
            // Read as the underlying integer, so a number it cannot hold is
            // the wrong type rather than wrapped into range.
            std::underlying_type_t<T> number{};
            if (!json.is_number_integer() || !Read(json, number)) return false;
            value = static_cast<T>(number);
        } else if constexpr (std::is_integral_v<T>) {
            // A number that does not fit the field (a hand-edited 1e30, say) is
            // the wrong type, not a value to wrap or truncate into range.
            if (!json.is_number()) return false;
            const double number = json.get<double>();
            if (!(number >= static_cast<double>(std::numeric_limits<T>::min()) &&
                  number < static_cast<double>(std::numeric_limits<T>::max()) + 1.0)) {
                return false;
            }
            if (json.is_number_unsigned()) {
                value = static_cast<T>(json.get<uint64_t>());
            } else if (json.is_number_integer()) {
                value = static_cast<T>(json.get<int64_t>());
            } else {
                value = static_cast<T>(number);
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            // As for integers, a number the field cannot hold (1e39 for a
            // float) is the wrong type rather than an infinity.
            if (!json.is_number()) return false;
            const double number = json.get<double>();
            if constexpr (std::is_same_v<T, float>) {
                if (!FitsFloat(number)) return false;
            }
            value = static_cast<T>(number);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string()) return false;
            value = json.get<std::string>();
        } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                             std::is_same_v<T, glm::vec4>) {
            return ReadVector(json, value);
        } else if constexpr (IsVectorV<T>) {
            if (!json.is_array()) return false;
            T items;
            items.reserve(json.size());
            for (const auto& element : json) {
                typename T::value_type item{};
                self().Read(element, item);
                items.push_back(std::move(item));
            }
            value = std::move(items);
        } else if constexpr (Record<T>) {
            if (!json.is_object()) return false;
            auto visit = [this, &json](const char* name, auto& field) {
                auto it = json.find(name);
                if (it != json.end()) self().Read(*it, field);
            };
            value.Fields(visit);
        } else {
            return self().ReadExtra(json, value);
        }
        return true;
    }

private:
    Derived& self() { return static_cast<Derived&>(*this); }

    // Vectors are written as {"x":..,"y":..}; scene files may also use [x, y, z].
    template <class V> static bool ReadVector(const Json& json, V& value) {
        static constexpr const char* kNames[] = {"x", "y", "z", "w"};
        constexpr int count = V::length();
        if (json.is_array()) {
            if (json.size() != static_cast<size_t>(count)) return false;
            for (int i = 0; i < count; ++i) {
                if (!IsFloat(json[static_cast<size_t>(i)])) return false;
            }
            for (int i = 0; i < count; ++i)
                value[i] = json[static_cast<size_t>(i)].get<float>();
            return true;
        }
        if (!json.is_object()) return false;
        for (int i = 0; i < count; ++i) {
            auto it = json.find(kNames[i]);
            if (it != json.end() && IsFloat(*it)) value[i] = it->get<float>();
        }
        return true;
    }
    static bool IsFloat(const Json& json) { return json.is_number() && FitsFloat(json.get<double>()); }
};

class JsonReader : public BasicJsonReader<JsonReader> {
public:
    template <class T> bool ReadExtra(const Json&, T&) {
        static_assert(sizeof(T) == 0, "field type has no JSON form");
        return false;
    }
};

// The record's stored text: ordered, indented JSON.
template <Record T> std::string WriteRecord(const T& record) {
    return DumpJson(JsonWriter::ToJson(record));
}

// Reads text into an existing record, leniently, or says why the text could
// not be read (the record is then unchanged).
template <Record T> Status ReadRecord(std::string_view text, T& record) {
    auto json = ParseJson(text);
    if (!json) return Failure(json.Reason());
    if (!json->is_object()) return Failure("the text is not a JSON object");
    JsonReader reader;
    reader.Read(*json, record);
    return Ok();
}

} // namespace engine
