#include "desktop/render/SceneGather.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/InstancedMeshDrawer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshDrawer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace desktop {
namespace {

float MaxScale(const glm::mat4& m) {
    return std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

} // namespace

SceneGather::~SceneGather() {
    for (auto& [id, buffer] : instances_)
        Release(buffer);
}

void SceneGather::Release(InstanceBuffer& buffer) {
    if (buffer.Array) glDeleteVertexArrays(1, &buffer.Array);
    if (buffer.Matrices) glDeleteBuffers(1, &buffer.Matrices);
    buffer.Array = buffer.Matrices = 0;
}

SceneGather::InstanceBuffer& SceneGather::Refresh(const engine::InstancedMeshDrawer& renderer) {
    InstanceBuffer& buffer = instances_[renderer.ObjectId()];
    buffer.SeenFrame = frame_;
    const glm::mat4 world = renderer.GetTransform().LocalToWorld();
    if (buffer.Array && buffer.Revision == renderer.Revision() && buffer.Shape == renderer.Shape &&
        buffer.World == world)
        return buffer;

    renderer.LocalMatrices(scratch_);
    for (glm::mat4& m : scratch_)
        m = world * m;
    if (!buffer.Matrices) glGenBuffers(1, &buffer.Matrices);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Matrices);
    if (scratch_.size() > buffer.Capacity || !buffer.Array) {
        buffer.Capacity = std::max<size_t>(scratch_.size(), 1);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buffer.Capacity * sizeof(glm::mat4)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    if (!scratch_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(scratch_.size() * sizeof(glm::mat4)),
                        scratch_.data());
    if (!buffer.Array || buffer.Shape != renderer.Shape) {
        if (buffer.Array) glDeleteVertexArrays(1, &buffer.Array);
        buffer.Array = meshes_.MakeInstancedArray(renderer.Shape, buffer.Matrices);
    }
    buffer.Shape = renderer.Shape;
    buffer.Revision = renderer.Revision();
    buffer.World = world;
    buffer.Count = static_cast<int>(scratch_.size());
    glm::vec3 localCentre;
    float localRadius = 0.0f;
    renderer.LocalBounds(localCentre, localRadius);
    buffer.Centre = glm::vec3(world * glm::vec4(localCentre, 1.0f));
    buffer.Radius = localRadius * MaxScale(world);
    return buffer;
}

void SceneGather::Add(const engine::Frustum& view, FrameScene& scene, Draw& draw) {
    if (draw.Color.a <= 0.0f) return;
    if (draw.CastShadows) scene.Casters.push_back(draw);
    if (!view.IntersectsSphere(draw.Centre, draw.Radius)) return;
    const float depth = glm::dot(draw.Centre - scene.Eye, scene.Forward);
    if (draw.Color.a < 1.0f) {
        draw.Distance = depth;
        scene.Transparent.push_back(draw);
    } else {
        // Opaque surfaces go by their far side, so a large ground under
        // everything is drawn after the things standing on it.
        draw.Distance = depth + draw.Radius;
        scene.Opaque.push_back(draw);
    }
}

void SceneGather::Gather(const engine::World& world, float aspect, FrameScene& scene) {
    ++frame_;
    scene.Opaque.clear();
    scene.Transparent.clear();
    scene.Casters.clear();
    scene.Environment = engine::ActiveEnvironment(world);

    const engine::Camera* camera = engine::FindRenderingCamera(world);
    scene.HasCamera = camera != nullptr;
    if (!camera) return;
    const engine::Transform& eye = camera->GetTransform();
    scene.View = camera->ViewMatrix();
    scene.Projection = camera->ProjectionMatrix(aspect);
    scene.ViewProjection = scene.Projection * scene.View;
    scene.Eye = eye.Position();
    scene.Forward = glm::normalize(eye.Forward());
    scene.CameraRotation = glm::mat3_cast(eye.Rotation());
    const float tanHalf = std::tan(0.5f * glm::radians(std::clamp(camera->FieldOfView, 1.0f, 179.0f)));
    scene.TanHalf = {tanHalf * (aspect > 0.0f ? aspect : 1.0f), tanHalf};
    scene.Far = camera->Far;

    const engine::Light* light = engine::FindRenderingLight(world);
    scene.HasLight = light != nullptr;
    scene.LightShadows = light && light->Shadows;
    scene.LightDirection = light ? light->Direction() : glm::vec3(0.0f, -1.0f, 0.0f);
    scene.LightColor = light ? glm::vec3(light->Color) * std::max(light->Intensity, 0.0f) : glm::vec3(0.0f);

    const engine::Frustum view(scene.ViewProjection);
    for (const engine::MeshDrawer* renderer : world.FindAll<engine::MeshDrawer>()) {
        if (!renderer->IsLive()) continue;
        Draw draw;
        draw.Mesh = &meshes_.Get(renderer->Shape);
        draw.Array = draw.Mesh->Array;
        draw.Model = renderer->GetTransform().LocalToWorld();
        draw.Color = renderer->Color;
        draw.Tiling = renderer->Tiling;
        draw.Texture = textures_.Get(renderer->Texture.get());
        draw.CastShadows = renderer->CastShadows;
        draw.Centre = glm::vec3(draw.Model[3]);
        draw.Radius = engine::GetMesh(renderer->Shape).Radius * MaxScale(draw.Model);
        Add(view, scene, draw);
    }
    for (const engine::InstancedMeshDrawer* renderer : world.FindAll<engine::InstancedMeshDrawer>()) {
        if (!renderer->IsLive() || renderer->Instances().empty()) continue;
        const InstanceBuffer& buffer = Refresh(*renderer);
        Draw draw;
        draw.Mesh = &meshes_.Get(renderer->Shape);
        draw.Array = buffer.Array;
        draw.Instances = buffer.Count;
        draw.Color = renderer->Color;
        draw.Tiling = renderer->Tiling;
        draw.Texture = textures_.Get(renderer->Texture.get());
        draw.CastShadows = renderer->CastShadows;
        draw.Centre = buffer.Centre;
        draw.Radius = buffer.Radius;
        Add(view, scene, draw);
    }
    // Buffers of renderers that are gone (or hidden) are freed.
    for (auto it = instances_.begin(); it != instances_.end();) {
        if (it->second.SeenFrame != frame_) {
            Release(it->second);
            it = instances_.erase(it);
        } else {
            ++it;
        }
    }

    // Nearest first lets depth testing skip hidden surfaces' shading; blended
    // surfaces need the farthest first to composite right.
    std::sort(scene.Opaque.begin(), scene.Opaque.end(),
              [](const Draw& a, const Draw& b) { return a.Distance < b.Distance; });
    std::sort(scene.Transparent.begin(), scene.Transparent.end(),
              [](const Draw& a, const Draw& b) { return a.Distance > b.Distance; });
}

} // namespace desktop
