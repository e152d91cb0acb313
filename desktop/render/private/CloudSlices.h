#pragma once
// Draws cloud slices: queued draws whose material is LayeredClouds, each a
// blended mesh (a plane, usually) shaded by the layered-cloud shader with its
// material's values (see engine/render/Material.h). Used by the blended pass,
// which orders the slices and sets blending, depth and culling.
//
// Slices are many overlapping layers of noise over much of the sky, the
// dearest pixels of a frame, and soft enough that half the resolution does
// not show. So each run of consecutive slices is drawn into a target of half
// the 3D view's size, starting transparent, and laid over the view when the
// run ends. Each slice's pixel reads the view's depth (a texture) and is
// dropped where the view is nearer, so hills and trees still hide the
// clouds; a copy of the depth into the smaller target would cost more than
// the clouds save on a software rasteriser. The slices accumulate
// premultiplied, which makes the overlay the same "over" as drawing them
// straight onto the view.

#include "desktop/render/Renderer.h"
#include "desktop/render/private/GlProgram.h"
#include "desktop/render/private/SceneUploads.h"
#include "engine/render/RenderFrame.h"

#include <string>

namespace desktop {

class CloudSlices {
public:
    CloudSlices() = default;
    ~CloudSlices();
    CloudSlices(const CloudSlices&) = delete;
    CloudSlices& operator=(const CloudSlices&) = delete;

    bool Initialize(std::string* error);
    // The framebuffer the 3D view is drawn into this frame, its depth
    // texture and its size: never the window's own, whose depth cannot be read.
    void SetViewTarget(GLuint framebuffer, GLuint depthTexture, int width, int height);
    // Starts a run of slices: binds the half-size target, cleared, and the
    // program with the frame's camera, light, time and the view's depth.
    void Begin(const engine::RenderFrame& frame);
    void Draw(const engine::RenderFrame& frame, const engine::DrawItem& item, const GlDraw& draw,
              RenderStats& stats);
    // Ends the run: lays the half-size target over the view and leaves the
    // view bound with the blended pass's blending and depth test as they were,
    // and texture unit 0 active.
    void End();

private:
    void EnsureTarget(int width, int height);

    GlProgram program_;
    GLint viewProjection_ = -1, color_ = -1, time_ = -1, lightColor_ = -1, ambient_ = -1, depthScale_ = -1;
    GlProgram overlay_;
    GLuint emptyArray_ = 0;
    GLuint framebuffer_ = 0, colorTexture_ = 0;
    int width_ = 0, height_ = 0; // of the half-size target
    GLuint view_ = 0, viewDepth_ = 0;
    int viewWidth_ = 0, viewHeight_ = 0;
};

} // namespace desktop
