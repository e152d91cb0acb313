#pragma once
// Process-wide graphics state that game code sets and the renderer reads:
// the quality level, shared shader values, shader keywords and the frame's
// queued draws.
//
// Quality levels, by index into QualityNames(); each one costs less than the
// next (docs/graphics-levels.md has the measured frame times):
//              shadows      3D resolution  grass drawn  grass distance  cloud slices
//   0 "Low"    off          half           40%          60%             25%
//   1 "Medium" off          full           70%          80%             50%
//   2 "High"   1024 map     full           all          as set          all (default)
// The UI is always drawn at full resolution. The renderer reads the shadows,
// the resolution and the grass share (of every InstancedMeshDrawer marked
// ThinnedByQuality); the scene's behaviours read the rest (the environment
// manager the grass distance, a cloud volume its share of slices).
//
// Shared values are set by name and reach every built-in shader uniform of
// that name and type (float or vec4); the renderer's own uniforms are named
// u_..., so any other name is free for game code. A keyword reaches a bool
// uniform of its name (on while the flag is on). The built-in shaders read:
//   _SceneTint (vec4, default 1,1,1,1)  multiplies the colour of every lit 3D surface
//   WindPower, WindSpeed                the steady wind: lean and its sway's pace
//   WindBurstsPower, WindBurstsSpeed,   gusts: strength, how fast they travel,
//   WindBurstsScale                     their size in world units
//   MicroPower, MicroSpeed,             the flutter of leaves and blades: strength,
//   MicroFrequency                      pace, and how many ripples per unit
//   WindDirection (vec4, default 1,0,0.3)  the way the wind blows (x, z)
//   GrassRenderDist                     grass fades out towards this distance and is
//                                       not drawn beyond it (unset: never fades)
//   _WINDDEBUGVIEW_ON (keyword)         swaying surfaces show the wind's strength
//                                       (blue calm .. red strong) instead of their colour
// The wind values are all 0 until set: nothing sways.
//
// Queued draws (DrawMesh, DrawMeshInstanced) last one frame: the module, a
// frame system, empties the queue as each frame begins.
//
// Drawing: with a backend attached (the window's, or the null one a test
// records with), the module builds the frame's description in the render
// phase (FrameBuilder.h) for the world's screen and hands it over; with
// none, nothing is built.
//
// The engine owns one instance and installs it as the world's graphics module
// (World::GetGraphics()).

#include "engine/core/FrameSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/ShaderValues.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DrawQueue;
class FrameBuilder;
class RenderBackend;

struct QualityProfile {
    bool Shadows = true;
    int ShadowMapSize = 1024;
    float RenderScale = 1.0f;     // of the 3D view's resolution
    float DetailShare = 1.0f;     // of a thinned batch's instances drawn (grass)
    float DetailDistance = 1.0f;  // times the grass render distance
    float CloudSliceShare = 1.0f; // of a cloud volume's slices drawn
};

// How many of `count` things a share keeps: rounded, never below one of a
// non-empty count (a thinned meadow still shows), never more than all.
int SharedCount(int count, float share);

class Graphics : public FrameSystem {
public:
    Graphics();
    ~Graphics() override;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    static const std::vector<std::string>& QualityNames();
    int Quality() const { return qualityLevel_; }
    const std::string& QualityName() const;
    // Out-of-range levels are clamped to the nearest one.
    void SetQuality(int level);
    // By name; false (and no change) for an unknown name.
    bool SetQuality(std::string_view name);
    QualityProfile Profile() const;

    void SetSharedFloat(std::string_view name, float value);
    void SetSharedVector(std::string_view name, const glm::vec4& value);
    float SharedFloat(std::string_view name, float fallback = 0.0f) const;
    glm::vec4 SharedVector(std::string_view name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    bool HasSharedFloat(std::string_view name) const;
    bool HasSharedVector(std::string_view name) const;
    // Changes whenever a global value does, so a renderer can skip unchanged frames.
    unsigned Revision() const { return shared_.Revision(); }
    const ShaderValues& Shared() const { return shared_; }

    void TurnOnFlag(std::string_view keyword);
    void TurnOffFlag(std::string_view keyword);
    bool IsFlagOn(std::string_view keyword) const;

    // `mesh` with `look` at one world placement, this frame.
    void DrawMesh(MeshShape mesh, std::shared_ptr<const Material> look, const glm::mat4& placement);
    // `mesh` with `look` at every placement, as one instanced draw, this frame.
    void DrawMeshInstanced(MeshShape mesh, std::shared_ptr<const Material> look,
                           std::span<const glm::mat4> placements);
    // What was asked for since the frame began (the frame builder reads it).
    const DrawQueue& QueuedDraws() const;

    // The backend each frame is handed to (none: frames are not built); the
    // caller keeps it alive while attached.
    void AttachBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* Backend() const { return backend_; }

    // The frame begins: last frame's queued draws are dropped.
    void OnInput(World&) override;
    // The render phase: the frame is described and drawn.
    void OnRender(World& world) override;

private:
    int qualityLevel_ = 2;
    ShaderValues shared_;
    std::unique_ptr<DrawQueue> queued_; // internal to the module: held here, defined in private/
    RenderBackend* backend_ = nullptr;
    std::unique_ptr<FrameBuilder> builder_; // made with the first frame drawn
};

} // namespace engine
