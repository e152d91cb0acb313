/*
 * Turns the JSON text of a scene or template into a SceneData tree, stopping at the first thing it
 * does not accept. ParseSceneData parses the text, then ParseObject walks each root and recurses
 * into its children, while the small readers above it each check one kind of value. A `where`
 * string grows on the way down, so a message can name the exact place. Errors travel as ParseError
 * exceptions and become a Failure in ParseSceneData, so a caller gets a whole scene or a reason,
 * not a partial tree.
 */
#include "engine/assets/SceneData.h"

#include "engine/assets/LayerNames.h"
#include "engine/assets/Resources.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {
namespace {

// Thrown by the helpers here and caught in ParseSceneData. Message must already hold the file and
// the place, since the catch adds nothing to it.
struct ParseError {
    std::string Message;
};

// Placements must be finite: a number too large for a float (1e39) would
// become infinite and poison every world position computed from it.
float Number(const Json& value, const std::string& where) {
    if (!value.is_number()) throw ParseError{fmt::format("{}: expected a number", where)};
    // The range is tested on the double, before narrowing: once converted, a value that was too
    // large could no longer be told from one written that way.
    if (!FitsFloat(value.get<double>()))
        throw ParseError{fmt::format("{}: expected a number within a float's range", where)};
    return value.get<float>();
}

// [x, y, z], or {"x": .., "y": .., "z": ..} where a missing member keeps `fallback`'s.
glm::vec3 Vector3(const Json& value, const std::string& where, glm::vec3 fallback = glm::vec3(0.0f)) {
    if (value.is_array() && value.size() == 3) {
        return {Number(value[0], where), Number(value[1], where), Number(value[2], where)};
    }
    if (value.is_object()) {
        glm::vec3 result = fallback;
        if (value.contains("x")) result.x = Number(value["x"], where + ".x");
        if (value.contains("y")) result.y = Number(value["y"], where + ".y");
        if (value.contains("z")) result.z = Number(value["z"], where + ".z");
        return result;
    }
    throw ParseError{fmt::format("{}: expected [x, y, z]", where)};
}

// Rotations are Euler angles in degrees ([x, y, z]) or a quaternion [x, y, z, w].
glm::quat Rotation(const Json& value, const std::string& where) {
    // Four elements select the quaternion form. The file puts w last but glm's constructor takes
    // it first, hence value[3] in front: [0, 0, 0, 1] is no rotation. Normalising lets the file's
    // numbers be rounded or scaled, so [0, 0, 0, 2] gives the same.
    if (value.is_array() && value.size() == 4) {
        return glm::normalize(glm::quat(Number(value[3], where), Number(value[0], where),
                                        Number(value[1], where), Number(value[2], where)));
    }
    // Whatever is not a four-element array is read as angles, so {"y": 90} also works and leaves x
    // and z at 0.
    return glm::quat(glm::radians(Vector3(value, where)));
}

// A layer by number (0 to 31) or by its name in the layer table.
int Layer(const Json& value, const std::string& where) {
    if (value.is_string()) {
        const auto name = value.get<std::string>();
        if (auto layer = LayerByName(name)) return *layer;
        throw ParseError{
            fmt::format("{}: unknown layer name \"{}\" (layers: {})", where, name, NamedLayersList())};
    }
    // A number written 3.0 is refused, as it is not stored as an integer. An unsigned value too
    // large for int64_t turns negative in the conversion (18446744073709551615 becomes -1) and so
    // fails the lower bound.
    if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() >= LayerCount) {
        throw ParseError{fmt::format("{}: expected an integer from 0 to 31 or a layer name", where)};
    }
    return value.get<int>();
}

std::string Text(const Json& value, const std::string& where) {
    if (!value.is_string()) throw ParseError{fmt::format("{}: expected a string", where)};
    return value.get<std::string>();
}

// Makes a misspelt member an error instead of a silently kept default. `object` must already be
// known to be a JSON object, and a newly supported member has to be added to the caller's list
// too.
void CheckKnownMembers(const Json& object, std::initializer_list<const char*> known,
                       const std::string& where) {
    for (const auto& [key, unused] : object.items()) {
        bool found = false;
        for (const char* name : known)
            found = found || key == name;
        if (!found) throw ParseError{fmt::format("{}: unknown member \"{}\"", where, key)};
    }
}

// A root entry {"template": PATH}: the copy keeps its file's root name, so
// the references inside it, and the scene's references into it, hold as they
// are written.
ObjectData ParseTemplateCopy(const Json& json, const std::string& where, bool root) {
    if (!root) throw ParseError{fmt::format("{}: a template copy can only be a root object", where)};
    for (const auto& [key, unused] : json.items()) {
        if (key != "template")
            throw ParseError{
                fmt::format("{}: a template copy takes only \"template\", not \"{}\"", where, key)};
    }
    ObjectData object;
    // Called only once ParseObject has seen "template", so the member exists. The path is checked
    // for its form alone; nothing is loaded here, and Name stays empty.
    object.Template = Text(json["template"], where + ".template");
    if (!Resources::IsSafeRelativePath(object.Template))
        throw ParseError{fmt::format("{}.template: \"{}\" is not a resource path", where, object.Template)};
    return object;
}

// Reads one object and, depth first, everything below it. Optional members that are absent keep
// the defaults of ObjectData; only "name" is required. `root` is true just for entries of the top
// "objects" array, which is where template copies are allowed.
ObjectData ParseObject(const Json& json, const std::string& where, bool root) {
    if (!json.is_object()) throw ParseError{fmt::format("{}: expected an object", where)};
    // Must come before the member check, whose list does not include "template".
    if (json.contains("template")) return ParseTemplateCopy(json, where, root);
    CheckKnownMembers(
        json, {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"},
        where);
    ObjectData object;
    if (!json.contains("name")) throw ParseError{fmt::format("{}: an object needs a \"name\"", where)};
    object.Name = Text(json["name"], where + ".name");
    if (object.Name.empty() || object.Name.find('/') != std::string::npos) {
        throw ParseError{
            fmt::format("{}: object name \"{}\" must be non-empty and contain no '/'", where, object.Name)};
    }
    // From here messages carry the name as well as the index: "level.json:
    // objects[2](Door).layer", or for a child "level.json: objects[2](Door).children[0]".
    const std::string here = where + "(" + object.Name + ")";
    if (json.contains("tag")) object.Tag = Text(json["tag"], here + ".tag");
    if (json.contains("layer")) object.Layer = Layer(json["layer"], here + ".layer");
    if (json.contains("active")) {
        if (!json["active"].is_boolean())
            throw ParseError{fmt::format("{}.active: expected true or false", here)};
        object.Active = json["active"].get<bool>();
    }
    if (json.contains("position")) object.Position = Vector3(json["position"], here + ".position");
    if (json.contains("rotation")) object.Rotation = Rotation(json["rotation"], here + ".rotation");
    // Members left out of a scale must be 1, not 0, or the object would be flattened: {"y": 2}
    // gives (1, 2, 1).
    if (json.contains("scale")) object.Scale = Vector3(json["scale"], here + ".scale", glm::vec3(1.0f));
    if (json.contains("components")) {
        const auto& list = json["components"];
        if (!list.is_array()) throw ParseError{fmt::format("{}.components: expected an array", here)};
        for (size_t i = 0; i < list.size(); ++i) {
            const std::string at = fmt::format("{}.components[{}]", here, i);
            const auto& item = list[i];
            if (!item.is_object()) throw ParseError{at + ": expected an object"};
            CheckKnownMembers(item, {"type", "enabled", "fields"}, at);
            ComponentData component;
            if (!item.contains("type")) throw ParseError{at + ": a component needs a \"type\""};
            component.Type = Text(item["type"], at + ".type");
            if (item.contains("enabled")) {
                if (!item["enabled"].is_boolean()) throw ParseError{at + ".enabled: expected true or false"};
                component.Enabled = item["enabled"].get<bool>();
            }
            if (item.contains("fields")) {
                if (!item["fields"].is_object()) throw ParseError{at + ".fields: expected an object"};
                // Copied unread: neither the type name nor the names inside "fields" are checked
                // here. Without "fields" the component keeps an empty JSON object, so later
                // readers find an object in both cases.
                component.Fields = item["fields"];
            }
            object.Components.push_back(std::move(component));
        }
    }
    if (json.contains("children")) {
        const auto& list = json["children"];
        if (!list.is_array()) throw ParseError{fmt::format("{}.children: expected an array", here)};
        for (size_t i = 0; i < list.size(); ++i) {
            object.Children.push_back(ParseObject(list[i], fmt::format("{}.children[{}]", here, i), false));
        }
    }
    return object;
}

} // namespace

Result<std::shared_ptr<const SceneData>> ParseSceneData(std::string_view text, std::string_view source) {
    auto json = ParseJson(text, SceneDepthLimit);
    if (!json) return Failure(fmt::format("{}: {}", source, json.Reason()));
    try {
        const std::string where(source);
        // Checked first because items() on an array yields its indices as keys, and the member
        // check would then complain of an unknown member "0".
        if (!json->is_object()) throw ParseError{where + ": expected an object with \"objects\""};
        CheckKnownMembers(*json, {"name", "objects"}, where);
        auto scene = std::make_shared<SceneData>();
        if (json->contains("name")) scene->Name = Text((*json)["name"], where + ".name");
        // The array is required but may be empty, which gives a scene without objects.
        if (!json->contains("objects") || !(*json)["objects"].is_array()) {
            throw ParseError{where + ": expected an array \"objects\""};
        }
        const auto& objects = (*json)["objects"];
        for (size_t i = 0; i < objects.size(); ++i) {
            scene->Objects.push_back(ParseObject(objects[i], fmt::format("{}: objects[{}]", where, i), true));
        }
        // Converted to a pointer to const, so those who share the parsed scene can read it but not
        // change it.
        return std::shared_ptr<const SceneData>(std::move(scene));
    } catch (const ParseError& e) {
        return Failure(e.Message);
    }
}

} // namespace engine
