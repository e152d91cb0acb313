#pragma once
// Every list the maker's server sends comes wrapped in an object whose one
// member "Data" holds the array. FromJson reads that form only: a bare array,
// a text that is not JSON, or an object without a "Data" array gives none.

#include "engine/assets/JsonText.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Tamberworks::Shared {

class JsonHelper {
public:
    template <class T> struct Wrapper {
        std::vector<T> Data;
        template <class V> void Fields(V& v) { v("Data", Data); }
    };

    template <class T> static std::optional<std::vector<T>> FromJson(std::string_view json) {
        auto parsed = engine::ParseJson(json);
        if (!parsed || !parsed->is_object()) return std::nullopt;
        auto data = parsed->find("Data");
        if (data == parsed->end() || !data->is_array()) return std::nullopt;
        Wrapper<T> wrapper;
        engine::JsonReader reader;
        reader.Read(*parsed, wrapper);
        return std::move(wrapper.Data);
    }
};

} // namespace Tamberworks::Shared
