#pragma once
// Draws cloud slices: queued draws whose material is LayeredClouds, each a
// blended mesh (a plane, usually) shaded by the layered-cloud shader with its
// material's values (see engine/render/Material.h). Used by the blended pass,
// which orders the slices and sets blending, depth and culling.

#include "desktop/render/Renderer.h"
#include "desktop/render/private/GlProgram.h"
#include "desktop/render/private/SceneUploads.h"
#include "engine/render/RenderFrame.h"

#include <string>

namespace desktop {

class CloudSlices {
public:
    bool Initialize(std::string* error);
    // Binds the program with the frame's camera, light and time.
    void Begin(const engine::RenderFrame& frame);
    void Draw(const engine::RenderFrame& frame, const engine::DrawItem& item, const GlDraw& draw,
              RenderStats& stats);

private:
    GlProgram program_;
    GLint viewProjection_ = -1, color_ = -1, time_ = -1, lightColor_ = -1, ambient_ = -1;
};

} // namespace desktop
