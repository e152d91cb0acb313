/*
 * Steps through a JSON tree one path part at a time. Reading and writing split the path the same
 * way and share one step function, which never creates anything. Reading hands back a pointer into
 * the caller's own tree; writing walks to the parent and stores a copy there, so a refused write
 * leaves the tree unchanged.
 */
#include "engine/scenario/private/JsonPath.h"

#include "engine/scenario/private/ScriptTokens.h"

#include <fmt/format.h>

#include <vector>

namespace engine::scenario {

namespace {

// The result has at least one part, which SetMember relies on for parts.back(): "" gives one empty
// part, and "A." gives "A" and an empty one.
std::vector<std::string> SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = path.find('.', start);
        parts.emplace_back(
            path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return parts;
}

// The child named by one path part, or null.
template <class J> J* Child(J& node, const std::string& part) {
    if (node.is_object()) {
        auto it = node.find(part);
        return it == node.end() ? nullptr : &*it;
    }
    if (node.is_array()) {
        // For a list of 3 items, "2" gives the last one, while "3", "-1" and "x" give null.
        const auto index = ParseInteger(part);
        if (!index || *index < 0 || static_cast<size_t>(*index) >= node.size()) return nullptr;
        return &node[static_cast<size_t>(*index)];
    }
    return nullptr;
}

} // namespace

const Json* FindMember(const Json& root, std::string_view path) {
    const Json* node = &root;
    for (const std::string& part : SplitPath(path)) {
        node = Child(*node, part);
        if (!node) return nullptr;
    }
    return node;
}

std::string SetMember(Json& root, std::string_view path, const Json& value) {
    const auto parts = SplitPath(path);
    Json* node = &root;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        node = Child(*node, parts[i]);
        if (!node) return fmt::format("there is no member '{}'", parts[i]);
    }
    const std::string& last = parts.back();
    if (node->is_object()) {
        (*node)[last] = value;
        return {};
    }
    // Only an existing list item is replaced here, so a list never grows: index 3 in a list of 3
    // is refused.
    if (Json* element = Child(*node, last)) {
        *element = value;
        return {};
    }
    if (node->is_array())
        return fmt::format("index {} is out of range (the list has {} items)", last, node->size());
    return fmt::format("'{}' cannot be set inside a value that is neither an object nor a list", last);
}

std::string DescribeValue(const Json& value) {
    if (value.is_string()) return Quote(value.get<std::string>());
    // Strings inside may hold any bytes a behaviour put there; shown, not thrown.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace engine::scenario
