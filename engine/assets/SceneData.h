#pragma once
// The parsed form of a scene or template file (one JSON format for both; see
// docs/scene-format.md). It is pure data: the engine core turns it into live
// objects. Component fields stay JSON here because only the component's own
// type knows how to read them.

#include "engine/assets/JsonText.h"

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

struct SceneParseResult {
    std::shared_ptr<const SceneData> Scene; // none on error
    std::string Error;                      // why, with the place in the file
};

// Parses a scene or template file's text. `source` names the file in messages.
SceneParseResult ParseSceneData(std::string_view text, std::string_view source);

} // namespace engine
