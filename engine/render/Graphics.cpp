/*
 * Holds the state that game code sets between draws: a quality index, named floats and vectors, a
 * set of keywords and the frame's draw queue. Setters only store; the values take effect when
 * someone reads them back through the getters, Profile or QueuedDraws. The shared value setters
 * also advance a revision counter that readers can compare with the one they last saw.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {
const std::vector<std::string>& Graphics::QualityNames() {
    static const std::vector<std::string> names{"Low", "Medium", "High"};
    return names;
}

const std::string& Graphics::QualityName() const {
    // Indexed without a check: both SetQuality overloads keep qualityLevel_ within the list.
    return QualityNames()[static_cast<size_t>(qualityLevel_)];
}

void Graphics::SetQuality(int level) {
    qualityLevel_ = std::clamp(level, 0, static_cast<int>(QualityNames().size()) - 1);
}

// The match is exact, case included: "high" is refused and the current level stays.
bool Graphics::SetQuality(std::string_view name) {
    const auto& names = QualityNames();
    auto it = std::find(names.begin(), names.end(), name);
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
         .RenderScale = 1.0f,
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
    // Adding a level means changing the names, this table and the number here together, since one
    // index serves both lists.
    static_assert(std::size(levels) == 3, "one profile per quality name");
    return levels[qualityLevel_];
}

// Rounds to nearest, halves upward: 10 at 0.25 is 2.5 and keeps 3. A count of 3 at 0.1 rounds to 0
// and is lifted to 1, as is a share of 0.
int SharedCount(int count, float share) {
    // Must come first: the last clamp needs an upper bound of at least 1.
    if (count <= 0) return 0;
    const float kept = std::round(static_cast<float>(count) * std::clamp(share, 0.0f, 1.0f));
    return std::clamp(static_cast<int>(kept), 1, count);
}

// The map compares string_views directly, so a std::string is built only for a name not seen
// before.
void Graphics::SetSharedFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end())
        floats_.emplace(std::string(name), value);
    else
        it->second = value;
    // Advances even when the same value is stored again.
    ++revision_;
}

void Graphics::SetSharedVector(std::string_view name, const glm::vec4& value) {
    auto it = vectors_.find(name);
    if (it == vectors_.end())
        vectors_.emplace(std::string(name), value);
    else
        it->second = value;
    ++revision_;
}

float Graphics::SharedFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

glm::vec4 Graphics::SharedVector(std::string_view name, const glm::vec4& fallback) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? fallback : it->second;
}

bool Graphics::HasSharedFloat(std::string_view name) const {
    return floats_.find(name) != floats_.end();
}

bool Graphics::HasSharedVector(std::string_view name) const {
    return vectors_.find(name) != vectors_.end();
}

// Flags are not counted: however many times one is turned on, a single TurnOffFlag clears it.
void Graphics::TurnOnFlag(std::string_view keyword) {
    if (keywords_.find(keyword) == keywords_.end()) keywords_.emplace(keyword);
}

void Graphics::TurnOffFlag(std::string_view keyword) {
    if (auto it = keywords_.find(keyword); it != keywords_.end()) keywords_.erase(it);
}

bool Graphics::IsFlagOn(std::string_view keyword) const {
    return keywords_.find(keyword) != keywords_.end();
}

void Graphics::DrawMesh(MeshShape mesh, std::shared_ptr<const Material> look, const glm::mat4& placement) {
    queued_.Add(mesh, std::move(look), placement);
}

void Graphics::DrawMeshInstanced(MeshShape mesh, std::shared_ptr<const Material> look,
                                 std::span<const glm::mat4> placements) {
    queued_.AddInstanced(mesh, std::move(look), placements);
}

} // namespace engine
