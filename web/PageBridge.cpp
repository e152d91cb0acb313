#include "web/PageBridge.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/ui/UiLayoutReport.h"
#include "web/DataFolderSync.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <string>

namespace web {
namespace {

engine::World* attached = nullptr;
int drawableWide = 0;
int drawableHigh = 0;
std::string lastLayout; // the text handed out, kept until the next call
std::string lastObjects;

nlohmann::ordered_json Vector(const glm::vec3& v) {
    return nlohmann::ordered_json::array({v.x, v.y, v.z});
}

} // namespace

void AttachPageBridge(engine::World* world, int drawableWidth, int drawableHeight) {
    attached = world;
    UpdateDrawableSize(drawableWidth, drawableHeight);
}

void UpdateDrawableSize(int drawableWidth, int drawableHeight) {
    drawableWide = drawableWidth;
    drawableHigh = drawableHeight;
}

extern "C" {

// The layout report the desktop writes beside a screenshot, with every
// rectangle in CSS pixels from the canvas's top left, so a test taps
// element centres as page coordinates.
EMSCRIPTEN_KEEPALIVE const char* survival_layout_json() {
    if (!attached || drawableWide <= 0) return "[]";
    double cssWide = 0.0;
    double cssHigh = 0.0;
    emscripten_get_element_css_size("#canvas", &cssWide, &cssHigh);
    const double scale = cssWide > 0.0 ? cssWide / drawableWide : 1.0;
    auto layout = engine::DescribeUiLayout(*attached, attached->GetScreen());
    for (auto& element : layout) {
        auto& rect = element["Rect"];
        for (auto& side : rect)
            side = std::round(side.get<double>() * scale * 10.0) / 10.0;
    }
    lastLayout = layout.dump();
    return lastLayout.c_str();
}

// Every active object with a component of the type named (as scene files
// name it: "Camera", "ActionToast"), with its world position and facing and
// that component's plain fields, so a test can aim from where the camera
// really is at where a thing really lies, and see what the game counted.
EMSCRIPTEN_KEEPALIVE const char* survival_objects_json(const char* typeName) {
    nlohmann::ordered_json found = nlohmann::ordered_json::array();
    if (attached && typeName) {
        attached->ForEachActiveObject([&](const engine::SceneObject& object) {
            const engine::Component* component = object.GetByTypeName(typeName);
            if (!component) return;
            nlohmann::ordered_json fields = nlohmann::ordered_json::object();
            if (component->Type().WriteFields) component->Type().WriteFields(*component, fields);
            found.push_back({{"Path", object.Path()},
                             {"Position", Vector(object.GetTransform().Position())},
                             {"Forward", Vector(object.GetTransform().Forward())},
                             {"Fields", std::move(fields)}});
        });
    }
    lastObjects = found.dump();
    return lastObjects.c_str();
}

EMSCRIPTEN_KEEPALIVE double survival_frames() {
    return attached ? static_cast<double>(attached->GetTime().FrameCount()) : 0.0;
}

EMSCRIPTEN_KEEPALIVE double survival_durable_writes() {
    return static_cast<double>(DataFolderSync::Durable());
}

EMSCRIPTEN_KEEPALIVE double survival_writes() {
    return static_cast<double>(DataFolderSync::Written());
}
}

} // namespace web
