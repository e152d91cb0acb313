/*
 * Compiles one program at start-up, then draws slices in two steps: Begin binds it and sets what
 * the whole frame shares, and Draw adds one slice's material values and colour before issuing it.
 * Draw doesn't bind the program itself, so if another one is used in between, Begin has to run
 * again.
 */
#include "desktop/render/CloudSlices.h"

#include "desktop/render/ScenePasses.h"
#include "desktop/render/Shaders.h"

#include <glm/gtc/type_ptr.hpp>

#include <string>

namespace desktop {

bool CloudSlices::Initialize(std::string* error) {
    // GLSL needs a function declared before it is called, so the noise source goes in front.
    const std::string fragment = std::string(shaders::ValueNoise) + shaders::CloudFragment;
    if (!program_.Build("layered clouds", shaders::CloudVertex, fragment.c_str(), "", error)) return false;
    viewProjection_ = program_.Location("u_ViewProjection");
    color_ = program_.Location("u_Color");
    time_ = program_.Location("u_Time");
    lightColor_ = program_.Location("u_LightColor");
    ambient_ = program_.Location("u_Ambient");
    return true;
}

void CloudSlices::Begin(const FrameScene& scene) {
    program_.Use();
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(scene.ViewProjection));
    glUniform1f(time_, scene.Time);
    glUniform3fv(lightColor_, 1, glm::value_ptr(scene.LightColor));
    glUniform3fv(ambient_, 1, glm::value_ptr(glm::vec3(scene.Environment.AmbientColor)));
}

void CloudSlices::Draw(const FrameScene& scene, const desktop::Draw& draw, RenderStats& stats) {
    // Each volume says where it is through its own material's values.
    program_.ApplyGlobals(*scene.Drawing, draw.Look);
    glUniform4fv(color_, 1, glm::value_ptr(draw.Color));
    IssueDraw(draw, stats);
}

} // namespace desktop
