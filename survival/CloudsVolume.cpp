#include "survival/CloudsVolume.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Graphics.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace Tamberworks::Survival {

void CloudsVolume::OnFrame(double) {
    const engine::Transform& transform = GetTransform();
    const glm::vec3 position = transform.Position();
    cloudsMaterial.SetFloat("_cloudsPosition", position.y);
    cloudsMaterial.SetFloat("_cloudsHeight", volumeSize);

    if (volumeSamples < 0 && !reportedNegative_) {
        engine::Log::Warning(fmt::format("CloudsVolume on '{}': volumeSamples is {}; no slices are drawn",
                                         Owner().Path(), volumeSamples));
        reportedNegative_ = true;
    }
    engine::Graphics& graphics = GetWorld().GetGraphics();
    const int samples = engine::SharedCount(volumeSamples, graphics.Profile().CloudSliceShare);
    // With no slices there is no spacing: 0 rather than a division by zero.
    volumeOffset = samples > 0 ? volumeSize / static_cast<float>(samples) * 0.5f : 0.0f;

    // The slices stack along world up whatever the object's rotation; each is turned like the object.
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const glm::mat4 turnAndSize =
        glm::mat4_cast(transform.Rotation()) * glm::scale(glm::mat4(1.0f), transform.LocalScale());
    matrices.assign(static_cast<size_t>(samples), glm::mat4(1.0f));
    // One snapshot of the material serves every slice of the frame.
    const auto look = std::make_shared<const engine::Material>(cloudsMaterial);
    if (samples > 0) {
        const glm::vec3 top = position + up * (volumeOffset * static_cast<float>(samples) * 0.5f);
        for (int i = 0; i < samples; ++i) {
            const glm::vec3 slice = top - up * (volumeOffset * static_cast<float>(i));
            const glm::mat4 placement = glm::translate(glm::mat4(1.0f), slice) * turnAndSize;
            matrix = placement;
            matrices[static_cast<size_t>(i)] = placement;
            graphics.DrawMesh(quadMesh, look, placement);
        }
    }
    graphics.DrawMeshInstanced(quadMesh, look, matrices);
}

} // namespace Tamberworks::Survival
