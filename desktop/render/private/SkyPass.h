#pragma once
// The sky behind the 3D view. A plain colour is the framebuffer's clear
// colour and costs no draw. A gradient or panorama is one screen-covering
// triangle drawn after the opaque surfaces at the far plane, so depth testing
// leaves every covered pixel unshaded.

#include "desktop/render/Renderer.h"
#include "desktop/render/private/GlProgram.h"
#include "desktop/render/private/TextureCache.h"
#include "engine/render/RenderFrame.h"

#include <glm/vec4.hpp>

namespace desktop {

class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    bool Initialize(std::string* error);
    // The colour to clear the 3D view to.
    static glm::vec4 ClearColor(const engine::RenderFrame& frame);
    void Render(const engine::RenderFrame& frame, TextureCache& textures, RenderStats& stats);

private:
    GlProgram gradient_;
    GlProgram panorama_;
    GLint gradientRotation_ = -1, gradientTanHalf_ = -1, top_ = -1, horizon_ = -1, ground_ = -1;
    GLint panoramaRotation_ = -1, panoramaTanHalf_ = -1;
    GLuint emptyArray_ = 0;
};

} // namespace desktop
