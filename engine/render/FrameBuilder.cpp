/*
 * Turns the live scene into one RenderFrame that is reused from call to call. Build resets the
 * frame's lists, lets Collect gather components in one walk, then fixes the camera, because
 * culling and sorting read its matrices, eye and forward direction. Mesh drawers, queued draws and
 * world canvases each become a DrawItem with a bounding sphere, and Add alone decides which of the
 * caster, blended and opaque lists receive it. Instanced items refer to a batch whose placements
 * lie either in kept_, which outlives the frame, or in the frame's Streamed array. Sorting comes
 * last, once the lists are complete.
 */
#include "engine/render/FrameBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/InstancedMeshDrawer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/private/DrawQueue.h"
#include "engine/render/private/Frustum.h"
#include "engine/render/private/ShadowVolume.h"
#include "engine/render/private/UiDrawItems.h"
#include "engine/ui/Canvas.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The first three columns are the transformed axes, so their lengths are the scale per axis,
// positive even when mirrored. Taking the largest keeps a bounding sphere large enough under
// uneven scale: (1, 3, 2) gives 3.
float MaxScale(const glm::mat4& m) {
    return std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// A sphere holding a mesh of this radius at every placement.
void BoundsOf(std::span<const glm::mat4> placements, float meshRadius, glm::vec3& centre, float& radius) {
    // The centre is the mean of the translations, and the radius reaches the far side of the
    // outermost mesh. Two unscaled meshes of radius 1 at x = 0 and x = 10 give centre 5 and radius
    // 5 + 1 = 6.
    centre = glm::vec3(0.0f);
    for (const glm::mat4& m : placements)
        centre += glm::vec3(m[3]);
    // Dividing by at least 1 keeps an empty span from giving a NaN centre.
    centre /= static_cast<float>(std::max<size_t>(placements.size(), 1));
    radius = 0.0f;
    for (const glm::mat4& m : placements)
        radius = std::max(radius, glm::distance(glm::vec3(m[3]), centre) + meshRadius * MaxScale(m));
}

// Copies the fields both drawer types share. Generated and Picture are borrowed pointers, so the
// item is good only while the drawer keeps that mesh and texture.
template <class Drawer> void TakeLook(const Drawer& drawer, DrawItem& item) {
    item.Shape = drawer.Shape;
    item.Generated = drawer.Generated.get();
    item.Color = drawer.Color;
    item.Tiling = drawer.Tiling;
    item.Picture = drawer.Texture.get();
    item.CastShadows = drawer.CastShadows;
    item.Sway = drawer.Sway;
    item.Source = drawer.ObjectId();
}

} // namespace

// Comparing squared distances gives the same order as distances without the square roots.
// Placements equally far away may land in either order, since std::sort is not stable.
void OrderFarthestFirst(std::span<glm::mat4> placements, const glm::vec3& eye) {
    std::sort(placements.begin(), placements.end(), [&eye](const glm::mat4& a, const glm::mat4& b) {
        const glm::vec3 da = glm::vec3(a[3]) - eye, db = glm::vec3(b[3]) - eye;
        return glm::dot(da, da) > glm::dot(db, db);
    });
}

void FrameBuilder::Collect(const World& world) {
    camera_ = nullptr;
    light_ = nullptr;
    environment_ = nullptr;
    drawers_.clear();
    batches_.clear();
    canvases_.clear();
    // One walk for every kind, in the order the scene holds them, so the
    // first live camera, light and environment are the ones a search by
    // type would find.
    world.ForEachActiveObject([this](const SceneObject& object) {
        for (const auto& component : object.Components()) {
            const Component* c = component.get();
            // A component being destroyed can still be in its object's list, so it is passed over
            // before any cast.
            if (c->IsDestroying()) continue;
            if (const auto* drawer = dynamic_cast<const MeshDrawer*>(c)) {
                if (drawer->IsLive()) drawers_.push_back(drawer);
            } else if (const auto* batch = dynamic_cast<const InstancedMeshDrawer*>(c)) {
                // A batch with no instances is left out, so Refresh does not stamp its kept
                // placements and AddDrawers lets them go.
                if (batch->IsLive() && !batch->Instances().empty()) batches_.push_back(batch);
            } else if (const auto* canvas = dynamic_cast<const Canvas*>(c)) {
                if (canvas->InWorld && !IsNestedCanvas(*canvas)) canvases_.push_back(canvas);
            } else if (const auto* camera = dynamic_cast<const Camera*>(c)) {
                if (!camera_ && camera->IsLive()) camera_ = camera;
            } else if (const auto* light = dynamic_cast<const Light*>(c)) {
                if (!light_ && light->IsLive()) light_ = light;
            } else if (const auto* environment = dynamic_cast<const Environment*>(c)) {
                if (!environment_ && environment->IsLive()) environment_ = environment;
            }
        }
    });
}

// Needs frame_.Size set beforehand with both sides at least 1, or the aspect ratio would divide by
// zero.
void FrameBuilder::SetCamera(const Camera& camera) {
    FrameCamera& out = frame_.Camera;
    const float aspect = static_cast<float>(frame_.Size.Width) / static_cast<float>(frame_.Size.Height);
    const Transform& eye = camera.GetTransform();
    out.View = camera.ViewMatrix();
    out.Projection = camera.ProjectionMatrix(aspect);
    out.ViewProjection = out.Projection * out.View;
    out.Eye = eye.Position();
    out.Forward = glm::normalize(eye.Forward());
    out.Rotation = glm::mat3_cast(eye.Rotation());
    // TanHalf holds half the picture's extent at distance 1 from the eye. A 60 degree field at
    // 16:9 gives tan 30 = 0.577 vertically and 0.577 x 1.778 = 1.026 horizontally. The clamp keeps
    // the tangent finite and above zero.
    const float tanHalf = std::tan(0.5f * glm::radians(std::clamp(camera.FieldOfView, 1.0f, 179.0f)));
    out.TanHalf = {tanHalf * (aspect > 0.0f ? aspect : 1.0f), tanHalf};
    out.Far = camera.Far;
}

// Sorts one item into the frame's lists. An item may enter both Casters and one of the visible
// lists, each holding its own copy; a fully transparent one enters none, so it casts no shadow
// either.
void FrameBuilder::Add(const Frustum& view, const Frustum* shadow, DrawItem& item) {
    if (item.Color.a <= 0.0f) return;
    // Tested before the view cull, because something outside the picture can still throw a shadow
    // into it.
    if (shadow && item.CastShadows && item.Kind == DrawSurface::Lit &&
        shadow->IntersectsSphere(item.Centre, item.Radius))
        frame_.Casters.push_back(item);
    if (!view.IntersectsSphere(item.Centre, item.Radius)) return;
    const glm::vec3& eye = frame_.Camera.Eye;
    if (item.Color.a < 1.0f || item.Kind != DrawSurface::Lit) {
        item.Distance = glm::distance(item.Centre, eye);
        frame_.Blended.push_back(item);
    } else {
        // Depth is measured along the view direction to the far side of the sphere: a centre 10
        // ahead with radius 2 sorts at 12. A wide ground around the eye therefore sorts after the
        // small things standing on it.
        item.Distance = glm::dot(item.Centre - eye, frame_.Camera.Forward) + item.Radius;
        frame_.Opaque.push_back(item);
    }
}

// Returns the drawer's world placements, rebuilding them only if an input differs from the one
// recorded at the last rebuild. Anything new that affects the placements must be both compared and
// recorded here, or the old list would go on being drawn.
const FrameBuilder::KeptPlacements& FrameBuilder::Refresh(const InstancedMeshDrawer& drawer) {
    KeptPlacements& kept = kept_[drawer.ObjectId()];
    // Stamped before the early return: the sweep at the end of AddDrawers erases entries without
    // this frame's number, including unchanged ones still in use.
    kept.SeenFrame = frames_;
    const glm::mat4 placement = drawer.GetTransform().LocalToWorld();
    // A blended batch composites right only farthest first, and the eye moves.
    const bool ordered = drawer.Color.a < 1.0f;
    const int total = static_cast<int>(drawer.Instances().size());
    // A drawer that is not thinned records a share of 1, so changing the quality level does not
    // force it to rebuild.
    const float share = drawer.ThinnedByQuality ? frame_.Quality.DetailShare : 1.0f;
    // A new entry cannot match, since its Total of -1 differs from every list size.
    if (!ordered && kept.ListRevision == drawer.Revision() && kept.Shape == drawer.Shape &&
        kept.Generated == drawer.Generated.get() && kept.Placement == placement && kept.Total == total &&
        kept.Share == share)
        return kept;

    drawer.LocalMatrices(kept.Placements);
    // Thinned before ordering, so the same instances stay whatever the eye does.
    kept.Placements.resize(static_cast<size_t>(drawer.ThinnedByQuality ? SharedCount(total, share) : total));
    // From local to world space, so the eye's world position can be used for ordering below.
    for (glm::mat4& m : kept.Placements)
        m = placement * m;
    if (ordered) OrderFarthestFirst(kept.Placements, frame_.Camera.Eye);
    // The counter is shared by all drawers and only goes up, so a changed number means changed
    // placements. A blended batch gets a new one each frame.
    kept.Revision = ++revisions_;
    kept.ListRevision = drawer.Revision();
    kept.Shape = drawer.Shape;
    kept.Generated = drawer.Generated.get();
    kept.Placement = placement;
    kept.Total = total;
    kept.Share = share;
    glm::vec3 localCentre;
    float localRadius = 0.0f;
    drawer.LocalBounds(localCentre, localRadius);
    kept.Centre = glm::vec3(placement * glm::vec4(localCentre, 1.0f));
    // The local radius grows by the largest axis scale, so the sphere still covers the batch when
    // the object is stretched unevenly.
    kept.Radius = localRadius * MaxScale(placement);
    return kept;
}

void FrameBuilder::AddDrawers(const Frustum& view, const Frustum* shadow) {
    for (const MeshDrawer* drawer : drawers_) {
        DrawItem item;
        TakeLook(*drawer, item);
        item.Model = drawer->GetTransform().LocalToWorld();
        item.Centre = glm::vec3(item.Model[3]);
        item.Radius = drawer->DrawnMesh().Radius * MaxScale(item.Model);
        Add(view, shadow, item);
    }
    for (const InstancedMeshDrawer* drawer : batches_) {
        const KeptPlacements& kept = Refresh(*drawer);
        // This reference holds only until the next emplace_back, which may move the vector's
        // elements. The item therefore stores the batch's index instead.
        InstanceBatch& batch = frame_.Batches.emplace_back();
        batch.Key = drawer->ObjectId();
        batch.Revision = kept.Revision;
        // Points into the kept_ entry rather than copying. Adding other entries to an
        // unordered_map does not move this one, and the sweep below spares it because Refresh has
        // just stamped it.
        batch.Placements = kept.Placements;
        batch.Shape = drawer->Shape;
        batch.Generated = drawer->Generated.get();
        batch.Total = kept.Total;
        DrawItem item;
        TakeLook(*drawer, item);
        item.Batch = static_cast<int>(frame_.Batches.size() - 1);
        item.Centre = kept.Centre;
        item.Radius = kept.Radius;
        Add(view, shadow, item);
    }
    // Placements of drawers that are gone (or hidden) are let go.
    std::erase_if(kept_, [this](const auto& entry) { return entry.second.SeenFrame != frames_; });
}

void FrameBuilder::AddQueued(const Graphics& graphics, const Frustum& view, const Frustum* shadow) {
    const DrawQueue& queue = graphics.QueuedDraws();
    // Batches before this index belong to drawers and already point into kept_; the closing loop
    // must leave them alone.
    const size_t firstQueuedBatch = frame_.Batches.size();
    for (const QueuedDraw& queued : queue.Draws()) {
        const std::span<const glm::mat4> placements = queue.Placements(queued);
        if (placements.empty()) continue; // an empty instanced draw: nothing to show
        const Material& look = *queued.Look;
        DrawItem item;
        item.Kind = look.Shader == MaterialShader::LayeredClouds ? DrawSurface::Clouds : DrawSurface::Lit;
        item.Shape = queued.Mesh;
        item.Color = look.Color;
        item.CastShadows = item.Kind == DrawSurface::Lit;
        item.Look = &look;
        const float meshRadius = GetMesh(queued.Mesh).Radius;
        if (!queued.Instanced) {
            item.Model = placements.front();
            item.Centre = glm::vec3(item.Model[3]);
            item.Radius = meshRadius * MaxScale(item.Model);
        } else {
            // Only the offset is remembered, as later inserts may move the stream. Instanced draws
            // of 3 and then 5 placements get offsets 0 and 3.
            const size_t first = frame_.Streamed.size();
            frame_.Streamed.insert(frame_.Streamed.end(), placements.begin(), placements.end());
            const std::span<glm::mat4> own = std::span<glm::mat4>(frame_.Streamed).subspan(first);
            // Sorts the frame's copy, since the queue's own placements are const here.
            if (look.IsBlended()) OrderFarthestFirst(own, frame_.Camera.Eye);
            BoundsOf(own, meshRadius, item.Centre, item.Radius);
            InstanceBatch& batch = frame_.Batches.emplace_back();
            batch.StreamFirst = first;
            batch.Shape = queued.Mesh;
            batch.Total = static_cast<int>(own.size());
            item.Batch = static_cast<int>(frame_.Batches.size() - 1);
        }
        Add(view, shadow, item);
    }
    // The stream has stopped growing: its batches can point into it now.
    for (size_t i = firstQueuedBatch; i < frame_.Batches.size(); ++i) {
        InstanceBatch& batch = frame_.Batches[i];
        batch.Placements = std::span<const glm::mat4>(frame_.Streamed)
                               .subspan(batch.StreamFirst, static_cast<size_t>(batch.Total));
    }
}

void FrameBuilder::AddCanvases(const Frustum& view, const Frustum* shadow) {
    UiListWriter writer(frame_.CanvasUi);
    for (const Canvas* canvas : canvases_) {
        WorldCanvasItems& items = frame_.Canvases.emplace_back();
        // Both bounds are list sizes, taken before and after the visit, so LastBatch is one past
        // the canvas's last batch. The break makes the canvas start apart from the one before it,
        // which this range relies on.
        items.FirstBatch = frame_.CanvasUi.Batches.size();
        writer.Break();
        VisitWorldCanvas(*canvas, [&writer](const UiNode& node) { writer.Add(node); });
        items.LastBatch = frame_.CanvasUi.Batches.size();

        const glm::mat4 placement = canvas->Owner().GetTransform().LocalToWorld();
        DrawItem item;
        item.Kind = DrawSurface::Canvas;
        item.Canvas = static_cast<int>(frame_.Canvases.size() - 1);
        item.Source = canvas->ObjectId();
        // The quads start at the panel's lower-left corner; the panel is centred on its object.
        item.Model = glm::translate(placement, glm::vec3(-0.5f * canvas->DesignSize, 0.0f));
        item.CastShadows = false;
        item.Centre = glm::vec3(placement[3]);
        // Half the diagonal reaches the panel's corners from its centre: a 300 x 400 design gives
        // 250, or 2.5 at a scale of 0.01.
        item.Radius = 0.5f * glm::length(canvas->DesignSize) * MaxScale(placement);
        Add(view, shadow, item);
    }
    writer.Finish();
}

const RenderFrame& FrameBuilder::Build(const World& world, Screen size) {
    // Must advance before Refresh runs, or entries stamped last frame would pass for seen and
    // outlive their drawers.
    ++frames_;
    RenderFrame& f = frame_;
    // A drawable with no area counts as 1 x 1, which keeps SetCamera's aspect ratio finite.
    f.Size = {std::max(size.Width, 1), std::max(size.Height, 1)};
    f.Time = static_cast<float>(world.GetTime().GameTime());
    const Graphics& graphics = world.GetGraphics();
    f.Quality = graphics.Profile();
    f.Shared = &graphics.Shared();
    f.Videos = world.GetVideo();
    f.Opaque.clear();
    f.Blended.clear();
    f.Casters.clear();
    f.Batches.clear();
    f.Streamed.clear();
    f.Canvases.clear();

    Collect(world);
    // Copies just the settings part of the component, so the frame does not depend on the
    // Environment object afterwards.
    f.Environment = environment_ ? static_cast<const EnvironmentSettings&>(*environment_) : EnvironmentSettings{};
    f.Light.Present = light_ != nullptr;
    f.Light.Direction = light_ ? light_->Direction() : glm::vec3(0.0f, -1.0f, 0.0f);
    f.Light.Color = light_ ? glm::vec3(light_->Color) * std::max(light_->Intensity, 0.0f) : glm::vec3(0.0f);
    f.HasCamera = camera_ != nullptr;
    f.Shadowed = false;
    if (camera_) {
        SetCamera(*camera_);
        f.Shadowed = f.Quality.Shadows && light_ && light_->Shadows;
        if (f.Shadowed)
            f.ShadowViewProjection = ShadowViewProjection(f.Camera, f.Light.Direction, f.Quality.ShadowMapSize);
        const Frustum view(f.Camera.ViewProjection);
        // Built even when there are no shadows, from whatever matrix the frame last held; the null
        // pointer below keeps Add from consulting it.
        const Frustum shadowVolume(f.ShadowViewProjection);
        const Frustum* shadow = f.Shadowed ? &shadowVolume : nullptr;
        AddDrawers(view, shadow);
        AddQueued(graphics, view, shadow);
        AddCanvases(view, shadow);
        // Nearest first lets depth testing skip hidden surfaces' shading;
        // blended surfaces need the farthest first to composite right.
        std::sort(f.Opaque.begin(), f.Opaque.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.Distance < b.Distance; });
        std::sort(f.Blended.begin(), f.Blended.end(),
                  [](const DrawItem& a, const DrawItem& b) { return a.Distance > b.Distance; });
    } else {
        // With no camera nothing is placed, so the kept placements are dropped and rebuilt once a
        // camera returns. CanvasUi is not among the lists cleared above, so a writer with no nodes
        // is run over it instead.
        kept_.clear();
        UiListWriter(f.CanvasUi).Finish();
    }

    // Runs with or without a camera, so the screen's UI still shows over an empty scene.
    UiListWriter screen(f.Ui);
    VisitUi(world, f.Size, [&screen](const UiNode& node) { screen.Add(node); });
    screen.Finish();
    return f;
}

} // namespace engine
