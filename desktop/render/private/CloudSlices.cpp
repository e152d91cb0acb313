#include "desktop/render/private/CloudSlices.h"

#include "desktop/render/Shaders.h"
#include "desktop/render/private/ScenePasses.h"

#include <glm/gtc/type_ptr.hpp>

#include <string>

namespace desktop {

bool CloudSlices::Initialize(std::string* error) {
    const std::string fragment = std::string(shaders::ValueNoise) + shaders::CloudFragment;
    if (!program_.Build("layered clouds", shaders::CloudVertex, fragment.c_str(), "", error)) return false;
    viewProjection_ = program_.Location("u_ViewProjection");
    color_ = program_.Location("u_Color");
    time_ = program_.Location("u_Time");
    lightColor_ = program_.Location("u_LightColor");
    ambient_ = program_.Location("u_Ambient");
    return true;
}

void CloudSlices::Begin(const engine::RenderFrame& frame) {
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(frame.Camera.ViewProjection));
    glUniform1f(time_, frame.Time);
    glUniform3fv(lightColor_, 1, glm::value_ptr(frame.Light.Color));
    glUniform3fv(ambient_, 1, glm::value_ptr(glm::vec3(frame.Environment.AmbientColor)));
}

void CloudSlices::Draw(const engine::RenderFrame& frame, const engine::DrawItem& item, const GlDraw& draw,
                       RenderStats& stats) {
    // Each volume says where it is through its own material's values.
    program_.ApplyGlobals(*frame.Shared, item.Look);
    glUniform4fv(color_, 1, glm::value_ptr(item.Color));
    IssueDraw(draw, item.Model, stats);
}

} // namespace desktop
