/*
 * Turns the world into the lists the 3D passes draw for one frame. Gather settles the camera,
 * light and environment first, because the steps after it cull and order against the eye it
 * stores. Mesh drawers, queued draws and canvases then become Draws with a bounding sphere, and
 * Add files each one as a caster, opaque or transparent. Sorting comes last, once the lists are
 * full. The GL buffers made here belong to the gatherer, so Gather and the destructor need the
 * context current.
 */
#include "desktop/render/SceneGather.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/InstancedMeshDrawer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshDrawer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

// The longest of the three axis columns. Scaling a radius by it keeps a sphere large enough under
// uneven scale: scales of 1, 2 and 3 give 3, so a radius of 0.5 becomes 1.5.
float MaxScale(const glm::mat4& m) {
    return std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// A sphere holding `mesh` at every placement.
void BoundsOf(std::span<const glm::mat4> placements, float meshRadius, glm::vec3& centre, float& radius) {
    // The centre is the mean of the translations, and the radius then grows to take in each
    // instance's own sphere. Unscaled placements at x = 0 and x = 10 with a mesh radius of 1 give
    // centre 5 and radius 6.
    centre = glm::vec3(0.0f);
    for (const glm::mat4& m : placements)
        centre += glm::vec3(m[3]);
    // The floor of 1 avoids dividing by zero for an empty span, which ends with the centre at the
    // origin and radius 0.
    centre /= static_cast<float>(std::max<size_t>(placements.size(), 1));
    radius = 0.0f;
    for (const glm::mat4& m : placements)
        radius = std::max(radius, glm::distance(glm::vec3(m[3]), centre) + meshRadius * MaxScale(m));
}

} // namespace

// Compares squared distances, which order the same way without a square root. The sort is not
// stable, so placements equally far away may swap.
void OrderFarthestFirst(std::span<glm::mat4> placements, const glm::vec3& eye) {
    std::sort(placements.begin(), placements.end(), [&eye](const glm::mat4& a, const glm::mat4& b) {
        const glm::vec3 da = glm::vec3(a[3]) - eye, db = glm::vec3(b[3]) - eye;
        return glm::dot(da, da) > glm::dot(db, db);
    });
}

// Deletes only what this class created or asked MeshBuffers to make for it. A single draw's
// Mesh->Array is borrowed and left alone.
SceneGather::~SceneGather() {
    for (auto& [id, buffer] : instances_)
        Release(buffer);
    for (GLuint array : streamArrays_)
        if (array) glDeleteVertexArrays(1, &array);
    if (streamBuffer_) glDeleteBuffers(1, &streamBuffer_);
}

// Clears the names after deleting, so releasing twice does nothing. The map entry stays; erasing
// it is the caller's job.
void SceneGather::Release(InstanceBuffer& buffer) {
    if (buffer.Array) glDeleteVertexArrays(1, &buffer.Array);
    if (buffer.Matrices) glDeleteBuffers(1, &buffer.Matrices);
    buffer.Array = buffer.Matrices = 0;
}

// Brings one drawer's kept buffer up to date and returns it. The reference survives later
// insertions into the map, but not the sweep at the end of GatherDrawers if the entry is erased
// there.
SceneGather::InstanceBuffer& SceneGather::Refresh(const engine::InstancedMeshDrawer& renderer,
                                                  const glm::vec3& eye, float detailShare) {
    InstanceBuffer& buffer = instances_[renderer.ObjectId()];
    // Marked before the early return below, or an unchanged drawer's buffer would be swept away in
    // the same frame.
    buffer.SeenFrame = frame_;
    const glm::mat4 world = renderer.GetTransform().LocalToWorld();
    // A blended batch composites right only farthest first, and the eye moves.
    const bool ordered = renderer.Color.a < 1.0f;
    const uint64_t generated = renderer.Generated ? renderer.Generated->GeneratedId : 0;
    const bool sameMesh = buffer.Shape == renderer.Shape && buffer.Generated == generated;
    const int total = static_cast<int>(renderer.Instances().size());
    const int kept = renderer.ThinnedByQuality ? engine::SharedCount(total, detailShare) : total;
    // Count is compared with the thinned number, so a change of quality level uploads again even
    // though the drawer's own revision stands still.
    if (!ordered && buffer.Array && buffer.Revision == renderer.Revision() && sameMesh &&
        buffer.World == world && buffer.Count == kept)
        return buffer;

    renderer.LocalMatrices(scratch_);
    scratch_.resize(static_cast<size_t>(kept)); // thinned before ordering, so the same ones stay
    // The object's placement goes into each matrix here, which is why World is part of the reuse
    // test above.
    for (glm::mat4& m : scratch_)
        m = world * m;
    if (ordered) OrderFarthestFirst(scratch_, eye);
    buffer.Ordered = ordered;
    if (!buffer.Matrices) glGenBuffers(1, &buffer.Matrices);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Matrices);
    // The store only grows: with room for 100, 80 instances reuse it and 120 reallocate it to
    // exactly 120. Reallocating keeps the buffer's name, so a vertex array already pointing at it
    // stays valid.
    if (scratch_.size() > buffer.Capacity || !buffer.Array) {
        buffer.Capacity = std::max<size_t>(scratch_.size(), 1);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.Capacity * sizeof(glm::mat4)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    if (!scratch_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(scratch_.size() * sizeof(glm::mat4)),
                        scratch_.data());
    // The vertex array ties the mesh's buffers to the matrix buffer, so only a different mesh
    // calls for a new one.
    if (!buffer.Array || !sameMesh) {
        if (buffer.Array) glDeleteVertexArrays(1, &buffer.Array);
        buffer.Array = meshes_.MakeInstancedArray(MeshOf(renderer), buffer.Matrices);
    }
    buffer.Shape = renderer.Shape;
    buffer.Generated = generated;
    buffer.Revision = renderer.Revision();
    buffer.World = world;
    buffer.Count = static_cast<int>(scratch_.size());
    glm::vec3 localCentre;
    float localRadius = 0.0f;
    renderer.LocalBounds(localCentre, localRadius);
    // Bounds are kept with the buffer, so an unchanged drawer skips this work as well.
    buffer.Centre = glm::vec3(world * glm::vec4(localCentre, 1.0f));
    buffer.Radius = localRadius * MaxScale(world);
    return buffer;
}

// Files a finished draw. A caster is copied before the view test, since something off screen can
// still throw a shadow into view; its copy therefore has no Distance set. Zero alpha drops the
// draw altogether, shadow included.
void SceneGather::Add(const engine::Frustum& view, FrameScene& scene, Draw& draw) {
    if (draw.Color.a <= 0.0f) return;
    if (draw.CastShadows && draw.Kind == Surface::Lit) scene.Casters.push_back(draw);
    if (!view.IntersectsSphere(draw.Centre, draw.Radius)) return;
    if (draw.Color.a < 1.0f || draw.Kind != Surface::Lit) {
        // By distance, not depth along the view: stacked slices straight ahead
        // share a depth but not a distance, and must composite top to bottom
        // when seen from below.
        draw.Distance = glm::distance(draw.Centre, scene.Eye);
        scene.Transparent.push_back(draw);
    } else {
        // A ground centred 10 ahead with radius 50 sorts at 60, after a box 12 ahead with radius
        // 1, which sorts at 13.
        const float depth = glm::dot(draw.Centre - scene.Eye, scene.Forward);
        // Opaque surfaces go by their far side, so a large ground under
        // everything is drawn after the things standing on it.
        draw.Distance = depth + draw.Radius;
        scene.Opaque.push_back(draw);
    }
}

// Makes each shape's array on first use and keeps it. streamBuffer_ must already have a name by
// then; where a draw's matrices start is set later, in IssueDraw.
GLuint SceneGather::StreamArray(engine::MeshShape shape) {
    GLuint& array = streamArrays_[static_cast<size_t>(shape) % streamArrays_.size()];
    if (!array) array = meshes_.MakeInstancedArray(shape, streamBuffer_);
    return array;
}

void SceneGather::GatherDrawers(const engine::World& world, const engine::Frustum& view, float detailShare,
                                FrameScene& scene) {
    for (const engine::MeshDrawer* renderer : world.FindAll<engine::MeshDrawer>()) {
        if (!renderer->IsLive()) continue;
        Draw draw;
        draw.Mesh = &MeshOf(*renderer);
        draw.Array = draw.Mesh->Array;
        draw.Model = renderer->GetTransform().LocalToWorld();
        draw.Color = renderer->Color;
        draw.Tiling = renderer->Tiling;
        draw.Texture = textures_.Get(renderer->Texture.get());
        draw.CastShadows = renderer->CastShadows;
        draw.Sway = renderer->Sway;
        // The sphere sits on the object's origin, so the mesh radius has to be measured from there
        // too.
        draw.Centre = glm::vec3(draw.Model[3]);
        draw.Radius = renderer->DrawnMesh().Radius * MaxScale(draw.Model);
        Add(view, scene, draw);
    }
    for (const engine::InstancedMeshDrawer* renderer : world.FindAll<engine::InstancedMeshDrawer>()) {
        if (!renderer->IsLive() || renderer->Instances().empty()) continue;
        // Refreshed before Add culls, because an off-screen batch may still be needed as a shadow
        // caster.
        const InstanceBuffer& buffer = Refresh(*renderer, scene.Eye, detailShare);
        Draw draw;
        draw.Mesh = &MeshOf(*renderer);
        // Model keeps its identity default: the instance matrices are already in world space.
        draw.Array = buffer.Array;
        draw.Instances = buffer.Count;
        draw.Color = renderer->Color;
        draw.Tiling = renderer->Tiling;
        draw.Texture = textures_.Get(renderer->Texture.get());
        draw.CastShadows = renderer->CastShadows;
        draw.Sway = renderer->Sway;
        draw.Centre = buffer.Centre;
        draw.Radius = buffer.Radius;
        Add(view, scene, draw);
    }
    // Buffers of renderers that are gone (or hidden) are freed.
    for (auto it = instances_.begin(); it != instances_.end();) {
        // A drawer that was not live or had no instances skipped Refresh, so its mark is old. It
        // gets a new buffer when it comes back.
        if (it->second.SeenFrame != frame_) {
            Release(it->second);
            it = instances_.erase(it);
        } else {
            ++it;
        }
    }
}

// Appends every instanced draw's matrices to stream_ and uploads them together at the end. Draws
// keep a pointer to the queued material, so the queue has to stay intact until the passes have
// run.
void SceneGather::GatherQueued(const engine::Graphics& graphics, const engine::Frustum& view,
                               FrameScene& scene) {
    stream_.clear();
    // Needs its name before StreamArray builds vertex arrays on it.
    if (!streamBuffer_) glGenBuffers(1, &streamBuffer_);
    const engine::DrawQueue& queue = graphics.QueuedDraws();
    for (const engine::QueuedDraw& queued : queue.Draws()) {
        const std::span<const glm::mat4> placements = queue.Placements(queued);
        if (placements.empty()) continue; // an empty instanced draw: nothing to show
        const engine::Material& look = *queued.Look;
        Draw draw;
        draw.Kind = look.Shader == engine::MaterialShader::LayeredClouds ? Surface::Clouds : Surface::Lit;
        draw.Mesh = &meshes_.Get(queued.Mesh);
        draw.Color = look.Color;
        draw.Texture = textures_.White();
        draw.CastShadows = draw.Kind == Surface::Lit;
        draw.Look = &look;
        const float meshRadius = engine::GetMesh(queued.Mesh).Radius;
        if (!queued.Instanced) {
            draw.Array = draw.Mesh->Array;
            draw.Model = placements.front();
            draw.Centre = glm::vec3(draw.Model[3]);
            draw.Radius = meshRadius * MaxScale(draw.Model);
        } else {
            // Kept as an index, since growing stream_ may move its storage. A draw that follows 3
            // matrices starts at byte 3 * 64 = 192.
            const size_t first = stream_.size();
            stream_.insert(stream_.end(), placements.begin(), placements.end());
            // Taken after the insert and used only before the next one, which could leave it
            // dangling.
            const std::span<glm::mat4> own = std::span<glm::mat4>(stream_).subspan(first);
            if (look.IsBlended()) OrderFarthestFirst(own, scene.Eye);
            BoundsOf(own, meshRadius, draw.Centre, draw.Radius);
            draw.Array = StreamArray(queued.Mesh);
            draw.Instances = static_cast<int>(own.size());
            draw.InstanceBuffer = streamBuffer_;
            draw.InstanceOffset = first * sizeof(glm::mat4);
        }
        Add(view, scene, draw);
    }
    if (stream_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    // A fresh store each frame: the driver may still be reading last frame's.
    streamCapacity_ = std::max(streamCapacity_, stream_.size());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(streamCapacity_ * sizeof(glm::mat4)), nullptr,
                 GL_STREAM_DRAW);
    // The store is as large as the fullest frame so far; only the front part in use is written.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(stream_.size() * sizeof(glm::mat4)),
                    stream_.data());
}

void SceneGather::GatherCanvases(const engine::World& world, const engine::Frustum& view, FrameScene& scene) {
    scene.Canvases = engine::WorldCanvases(world);
    for (size_t i = 0; i < scene.Canvases.size(); ++i) {
        const engine::Canvas& canvas = *scene.Canvases[i];
        const glm::mat4 placement = canvas.Owner().GetTransform().LocalToWorld();
        Draw draw;
        draw.Kind = Surface::Canvas;
        // An index into this frame's list, so Canvases must keep its order until the draws are
        // done.
        draw.CanvasIndex = static_cast<int>(i);
        // The quads start at the panel's lower-left corner; the panel is centred on its object.
        draw.Model = glm::translate(placement, glm::vec3(-0.5f * canvas.DesignSize, 0.0f));
        draw.CastShadows = false;
        // Uses the unshifted placement, the panel's middle, with half its diagonal: 400 by 300
        // units at scale 0.01 give a radius of 2.5.
        draw.Centre = glm::vec3(placement[3]);
        draw.Radius = 0.5f * glm::length(canvas.DesignSize) * MaxScale(placement);
        Add(view, scene, draw);
    }
}

void SceneGather::Gather(const engine::World& world, float aspect, float time, FrameScene& scene) {
    // Advanced before any Refresh, so marks from the last frame no longer match.
    ++frame_;
    scene.Opaque.clear();
    scene.Transparent.clear();
    scene.Casters.clear();
    scene.Canvases.clear();
    scene.Environment = engine::ActiveEnvironment(world);
    scene.Time = time;

    const engine::Camera* camera = engine::FindRenderingCamera(world);
    scene.HasCamera = camera != nullptr;
    // The lists are empty by now, but the camera and light fields still hold the previous frame's
    // values, so HasCamera has to be checked first. Instance buffers are not swept on this path.
    if (!camera) return;
    const engine::Transform& eye = camera->GetTransform();
    scene.View = camera->ViewMatrix();
    scene.Projection = camera->ProjectionMatrix(aspect);
    scene.ViewProjection = scene.Projection * scene.View;
    scene.Eye = eye.Position();
    scene.Forward = glm::normalize(eye.Forward());
    scene.CameraRotation = glm::mat3_cast(eye.Rotation());
    // The clamp keeps the tangent finite and above zero. A field of view of 90 gives 1, and an
    // aspect of 2 then makes TanHalf (2, 1).
    const float tanHalf = std::tan(0.5f * glm::radians(std::clamp(camera->FieldOfView, 1.0f, 179.0f)));
    scene.TanHalf = {tanHalf * (aspect > 0.0f ? aspect : 1.0f), tanHalf};
    scene.Far = camera->Far;

    const engine::Light* light = engine::FindRenderingLight(world);
    scene.HasLight = light != nullptr;
    scene.LightShadows = light && light->Shadows;
    // Without a light the direction is still a usable unit vector, and the black colour below
    // removes its effect.
    scene.LightDirection = light ? light->Direction() : glm::vec3(0.0f, -1.0f, 0.0f);
    scene.LightColor = light ? glm::vec3(light->Color) * std::max(light->Intensity, 0.0f) : glm::vec3(0.0f);

    const engine::Frustum view(scene.ViewProjection);
    GatherDrawers(world, view, world.GetGraphics().Profile().DetailShare, scene);
    GatherQueued(world.GetGraphics(), view, scene);
    GatherCanvases(world, view, scene);

    // Nearest first lets depth testing skip hidden surfaces' shading; blended
    // surfaces need the farthest first to composite right.
    std::sort(scene.Opaque.begin(), scene.Opaque.end(),
              [](const Draw& a, const Draw& b) { return a.Distance < b.Distance; });
    // Distance means different things in the two lists, far-side depth for opaque draws and
    // distance from the eye here, so they cannot be merged and sorted as one.
    std::sort(scene.Transparent.begin(), scene.Transparent.end(),
              [](const Draw& a, const Draw& b) { return a.Distance > b.Distance; });
}

} // namespace desktop
