#pragma once
// A volume of cloud drawn from flat slices: every frame it stacks
// volumeSamples copies of its slice mesh along world up around its own
// position, each turned like the object and sized by its local scale, and
// asks for them to be drawn with its cloud material, which it first tells
// where the volume is (_cloudsPosition, its height) and how tall
// (_cloudsHeight, volumeSize), so the layered-cloud shader can shape the
// stack into clouds.
//
// The slices drawn are the graphics level's share of volumeSamples
// (QualityProfile::CloudSliceShare: all of them on High, never none of a
// positive count), volumeSize / slices / 2 apart (volumeOffset), the top one a
// quarter of volumeSize above the object, so the stack spans half of
// volumeSize less one spacing at every level; a lower level draws it coarser.
// Each slice is asked for twice: on its own and again in one instanced draw
// of them all (matrices), as the volume has always been drawn; slices + 1
// draws a frame, the count is the cost knob. With no slices only the material
// values are set and the instanced draw is empty; a negative count is
// reported once and treated as none.

#include "engine/core/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <vector>

namespace Tamberworks::Survival {

class CloudsVolume : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "CloudsVolume";

    CloudsVolume() { cloudsMaterial.Shader = engine::MaterialShader::LayeredClouds; }

    int32_t volumeSamples = 50;
    float volumeSize = 500.0f;
    float volumeOffset = 0.0f; // recomputed every frame
    engine::MeshShape quadMesh = engine::MeshShape::Plane;
    engine::Material cloudsMaterial;
    // Placements of the last slice asked for and of every slice, this frame.
    glm::mat4 matrix{1.0f};
    std::vector<glm::mat4> matrices;

    template <class V> void Fields(V& v) {
        v("volumeSamples", volumeSamples);
        v("volumeSize", volumeSize);
        v("volumeOffset", volumeOffset);
        v("quadMesh", quadMesh);
        v("cloudsMaterial", cloudsMaterial);
    }

    void OnFrame(double dt) override;

private:
    bool reportedNegative_ = false;
};

} // namespace Tamberworks::Survival
