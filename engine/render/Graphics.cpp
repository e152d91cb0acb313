/*
 * Holds what game code asks of rendering between frames: queued draws, shared shader values and
 * flags, and the quality level. DrawMesh and DrawMeshInstanced only add to the queue; OnRender has
 * the FrameBuilder read it along with the world and passes the finished frame to the backend.
 * OnInput empties the queue, so a draw must be queued again for each frame it should appear in.
 */
#include "engine/render/Graphics.h"

#include "engine/core/World.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/private/DrawQueue.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

Graphics::Graphics() : queued_(std::make_unique<DrawQueue>()) {}
// Defined here because destroying the unique_ptr members needs the complete types, which this file
// includes.
Graphics::~Graphics() = default;

const DrawQueue& Graphics::QueuedDraws() const {
    return *queued_;
}

// Clearing here rather than after drawing keeps the queue's materials in place while the built
// frame, which points at them, is in use.
void Graphics::OnInput(World&) {
    queued_->Clear();
}

void Graphics::OnRender(World& world) {
    // Without a backend no frame is built at all; the builder is created on the first render that
    // has one.
    if (!backend_) return;
    if (!builder_) builder_ = std::make_unique<FrameBuilder>();
    backend_->Draw(builder_->Build(world, world.GetScreen()));
}
const std::vector<std::string>& Graphics::QualityNames() {
    static const std::vector<std::string> names{"Low", "Medium", "High"};
    return names;
}

const std::string& Graphics::QualityName() const {
    // Indexes unchecked, relying on both SetQuality overloads to keep the level within the list.
    return QualityNames()[static_cast<size_t>(qualityLevel_)];
}

void Graphics::SetQuality(int level) {
    // Out-of-range levels go to the nearest end: -1 becomes 0 and 7 becomes 2.
    qualityLevel_ = std::clamp(level, 0, static_cast<int>(QualityNames().size()) - 1);
}

bool Graphics::SetQuality(std::string_view name) {
    const auto& names = QualityNames();
    auto it = std::find(names.begin(), names.end(), name);
    // The match is exact, including case; an unknown name leaves the level as it was.
    if (it == names.end()) return false;
    qualityLevel_ = static_cast<int>(it - names.begin());
    return true;
}

QualityProfile Graphics::Profile() const {
    // Each level turns down what costs most on a phone's GPU (and in the
    // software rasteriser): blended cloud slices and lit pixels first, then
    // the grass's many small triangles.
    static const QualityProfile levels[] = {
        {.Shadows = false,
         .ShadowMapSize = 1024,
         .RenderScale = 0.5f,
         .DetailShare = 0.4f,
         .DetailDistance = 0.6f,
         .CloudSliceShare = 0.25f},
        {.Shadows = false,
         .ShadowMapSize = 1024,
         .RenderScale = 0.75f,
         .DetailShare = 0.7f,
         .DetailDistance = 0.8f,
         .CloudSliceShare = 0.5f},
        {.Shadows = true,
         .ShadowMapSize = 1024,
         .RenderScale = 1.0f,
         .DetailShare = 1.0f,
         .DetailDistance = 1.0f,
         .CloudSliceShare = 1.0f},
    };
    // Checks the number of profiles only. A new quality name also needs a row above and a new
    // count here, because levels are clamped to the names and index this table directly.
    static_assert(std::size(levels) == 3, "one profile per quality name");
    return levels[qualityLevel_];
}

// Rounds to the nearest count but keeps at least one of a non-empty list: 10 at 0.4 gives 4, while
// 2 at 0.1 rounds to 0 and is raised to 1. The result cannot exceed count, so Refresh's resize
// only shortens.
int SharedCount(int count, float share) {
    if (count <= 0) return 0;
    const float kept = std::round(static_cast<float>(count) * std::clamp(share, 0.0f, 1.0f));
    return std::clamp(static_cast<int>(kept), 1, count);
}

void Graphics::SetSharedFloat(std::string_view name, float value) {
    shared_.SetFloat(name, value);
}

void Graphics::SetSharedVector(std::string_view name, const glm::vec4& value) {
    shared_.SetVector(name, value);
}

float Graphics::SharedFloat(std::string_view name, float fallback) const {
    return shared_.Float(name, fallback);
}

glm::vec4 Graphics::SharedVector(std::string_view name, const glm::vec4& fallback) const {
    return shared_.Vector(name, fallback);
}

bool Graphics::HasSharedFloat(std::string_view name) const {
    return shared_.HasFloat(name);
}

bool Graphics::HasSharedVector(std::string_view name) const {
    return shared_.HasVector(name);
}

void Graphics::TurnOnFlag(std::string_view keyword) {
    shared_.TurnOn(keyword);
}

void Graphics::TurnOffFlag(std::string_view keyword) {
    shared_.TurnOff(keyword);
}

bool Graphics::IsFlagOn(std::string_view keyword) const {
    return shared_.IsOn(keyword);
}

void Graphics::DrawMesh(MeshShape mesh, std::shared_ptr<const Material> look, const glm::mat4& placement) {
    queued_->Add(mesh, std::move(look), placement);
}

void Graphics::DrawMeshInstanced(MeshShape mesh, std::shared_ptr<const Material> look,
                                 std::span<const glm::mat4> placements) {
    queued_->AddInstanced(mesh, std::move(look), placements);
}

} // namespace engine
