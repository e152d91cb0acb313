#pragma once
// What one frame draws, decided by the engine (FrameBuilder) and handed to a
// backend (RenderBackend), which only uploads and draws it: the camera, the
// light and its shadow volume, the environment (ambient, fog, sky), the
// shared shader values, the 3D items already culled and ordered, the
// instanced batches, the canvases in the world, and the screen's UI as
// quads and text runs in layout order, batched.
//
// Order: opaque items nearest first (by their far side, so a large ground
// under everything comes after what stands on it); blended items (alpha
// below 1, blended materials, canvases in the world) farthest first by
// distance from the eye, not depth along the view, so slices stacked
// straight ahead still composite top to bottom seen from below. A blended
// batch's placements are farthest first too, so one draw per batch
// composites in order.
//
// Lifetime: pointers and spans in a frame (meshes, textures, materials,
// placements) are valid until the next frame is built; a backend that
// keeps anything longer copies it. A frame is reused from one to the next,
// so steady frames do not allocate.

#include "engine/assets/Texture.h"
#include "engine/core/Screen.h"
#include "engine/render/Environment.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/ShaderValues.h"
#include "engine/render/WindSway.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiLayout.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class VideoSystem;

struct FrameCamera {
    glm::mat4 View{1.0f};
    glm::mat4 Projection{1.0f};
    glm::mat4 ViewProjection{1.0f};
    glm::vec3 Eye{0.0f};
    glm::vec3 Forward{0.0f, 0.0f, 1.0f};
    glm::mat3 Rotation{1.0f};
    glm::vec2 TanHalf{1.0f}; // tangents of half the field of view, across and up
    float Far = 500.0f;
};

struct FrameLight {
    bool Present = false;
    glm::vec3 Direction{0.0f, -1.0f, 0.0f}; // the way the light travels
    glm::vec3 Color{0.0f};                  // times its intensity
};

// Which program draws an item.
enum class DrawSurface {
    Lit,    // the lit mesh shader
    Clouds, // a layered-cloud slice (always blended, both sides)
    Canvas, // a canvas in the world (its UI batches, both sides)
};

struct DrawItem {
    DrawSurface Kind = DrawSurface::Lit;
    MeshShape Shape = MeshShape::Box;
    const Mesh* Generated = nullptr; // a mesh made by code, drawn instead of Shape
    int Batch = -1;                  // into RenderFrame::Batches; -1: one draw placed by Model
    glm::mat4 Model{1.0f};           // a canvas's: its lower-left corner, reference units as world units
    glm::vec4 Color{1.0f};
    glm::vec2 Tiling{1.0f};
    const Texture* Picture = nullptr; // none: the plain colour
    bool CastShadows = true;
    WindSway Sway = WindSway::None;
    const Material* Look = nullptr; // a queued draw's material, for its shader's values
    int Canvas = -1;                // into RenderFrame::Canvases
    uint64_t Source = 0;            // the drawer's or canvas's object id; 0 for a queued draw
    glm::vec3 Centre{0.0f};         // bounding sphere in world space
    float Radius = 0.0f;
    float Distance = 0.0f; // the ordering key (see above)
};

// One instanced draw's placements, in world space and drawing order.
struct InstanceBatch {
    // A drawer's batch: the drawer's object id, and a revision that changes
    // whenever its placements do, so a backend keeps its upload until then.
    // A queued batch (Key 0) lies in RenderFrame::Streamed from StreamFirst.
    uint64_t Key = 0;
    uint64_t Revision = 0;
    size_t StreamFirst = 0;
    std::span<const glm::mat4> Placements;
    MeshShape Shape = MeshShape::Box;
    const Mesh* Generated = nullptr;
    int Total = 0; // instances before the graphics level thinned them
};

enum class UiItemKind {
    Quad,     // a rectangle: a picture's part, or a plain colour
    Text,     // a plain label's text, laid out by the backend's font
    RichText, // a rich-text label's runs, laid out the same way
};

struct UiItem {
    UiItemKind Kind = UiItemKind::Quad;
    const Texture* Picture = nullptr; // a quad's; none: a plain rectangle of Color
    ScreenRect Rect;          // a quad's corners; a label's rectangle
    glm::vec2 UvMin{0.0f};    // a quad's texture corner at Rect.Min
    glm::vec2 UvMax{1.0f};    // and at Rect.Max
    glm::vec4 Color{1.0f};    // alpha times the element's opacity; a rich text's opacity alone
    size_t TextFirst = 0;     // Text: its characters in UiDrawList::Characters; RichText: its runs
    size_t TextLength = 0;    // in UiDrawList::Runs
    float Pixels = 0.0f;      // Text: its height in pixels (FontSize x the canvas scale)
    float Scale = 1.0f;       // RichText: pixels per reference unit
    TextAlign Align = TextAlign::Left;
    uint64_t Source = 0;      // the element's object id
};

// Consecutive items drawn from one texture: a picture, or (none) the
// backend's font texture, which plain rectangles and text share.
struct UiBatch {
    const Texture* Picture = nullptr;
    size_t First = 0; // into UiDrawList::Items
    size_t Count = 0;
};

struct UiDrawList {
    std::vector<UiItem> Items; // back to front, as the layout walk orders them
    std::vector<UiBatch> Batches;
    std::string Characters;      // the plain labels' text, one after another
    std::vector<StyledRun> Runs; // the rich-text labels' runs

    std::string_view TextOf(const UiItem& item) const {
        return std::string_view(Characters).substr(item.TextFirst, item.TextLength);
    }
    std::span<const StyledRun> RunsOf(const UiItem& item) const {
        return std::span<const StyledRun>(Runs).subspan(item.TextFirst, item.TextLength);
    }
};

struct WorldCanvasItems {
    size_t FirstBatch = 0; // its batches [FirstBatch, LastBatch) in RenderFrame::CanvasUi
    size_t LastBatch = 0;
};

struct RenderFrame {
    Screen Size;       // the drawable, in pixels
    float Time = 0.0f; // game seconds, for what the shaders animate (wind, drifting clouds)
    QualityProfile Quality;

    bool HasCamera = false; // none: only the UI is drawn, over black
    FrameCamera Camera;
    FrameLight Light;
    // Shadows this frame (the level has them and the light casts them): the
    // light's view of the volume they cover, ShadowMapSize texels square.
    bool Shadowed = false;
    glm::mat4 ShadowViewProjection{1.0f};
    EnvironmentSettings Environment;
    const ShaderValues* Shared = nullptr;
    // The video module, whose players' pictures a backend decodes onto their
    // surfaces before the UI is drawn (none in a world without video).
    VideoSystem* Videos = nullptr;

    std::vector<DrawItem> Opaque;  // in view, nearest first
    std::vector<DrawItem> Blended; // in view, farthest first
    std::vector<DrawItem> Casters; // in the shadow volume, when Shadowed
    std::vector<InstanceBatch> Batches;
    std::vector<glm::mat4> Streamed; // the queued instanced draws' placements, one after another
    std::vector<WorldCanvasItems> Canvases;
    UiDrawList CanvasUi; // the canvases in the world, in reference units
    UiDrawList Ui;       // the screen's, in pixels, origin lower left

    int Instances(const DrawItem& item) const {
        return item.Batch < 0 ? 0 : static_cast<int>(Batches[static_cast<size_t>(item.Batch)].Placements.size());
    }
};

} // namespace engine
