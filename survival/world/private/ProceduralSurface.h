#pragma once
// Paints the mesh drawer of its object (a MeshDrawer, else an
// InstancedMeshDrawer) with a seeded noise texture of Surface when created:
// bark on trunks, rock on boulders, water on the lake.

#include "survival/world/NoiseTexture.h"

#include "engine/core/Behaviour.h"

#include <cstdint>

namespace Tamberworks::World {

class ProceduralSurface : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "ProceduralSurface";

    SurfaceKind Surface = SurfaceKind::Rock;
    uint32_t Seed = 1;
    int TextureSize = 64;

    template <class V> void Fields(V& v) {
        v("Surface", Surface);
        v("Seed", Seed);
        v("TextureSize", TextureSize);
    }

    void OnCreate() override;
};

} // namespace Tamberworks::World
