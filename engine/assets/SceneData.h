#pragma once
// The parsed form of a scene or template file (one JSON format for both; see
// docs/scene-format.md). It is pure data: the engine core turns it into live
// objects. Component fields stay JSON here because only the component's own
// type knows how to read them.

#include "engine/assets/JsonText.h"
#include "engine/base/Status.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ComponentData {
    std::string Type;
    bool Enabled = true;
    Json Fields = Json::object();
};

struct ObjectData {
    // A root that places a copy of this template (a resource path) instead of
    // describing an object; nothing else of the entry is set.
    std::string Template;
    std::string Name;
    std::string Tag = "Untagged";
    int Layer = 0;
    bool Active = true;
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Scale{1.0f};
    std::vector<ComponentData> Components;
    std::vector<ObjectData> Children;
};

struct SceneData {
    std::string Name;
    std::vector<ObjectData> Objects;
};

// Parses a scene or template file's text, or says why not, with the place in
// the file. `source` names the file in messages.
Result<std::shared_ptr<const SceneData>> ParseSceneData(std::string_view text, std::string_view source);

} // namespace engine
