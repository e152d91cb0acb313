#pragma once
// Makes the ground when its object is created: the terrain mesh of Shape
// goes onto the MeshDrawer of the same object, painted with a noise texture
// of Surface. Other behaviours (the scatters) ask it for the ground height
// under a point of the world.

#include "survival/world/NoiseTexture.h"
#include "survival/world/TerrainShape.h"

#include "engine/core/Behaviour.h"

namespace Tamberworks::World {

class ProceduralTerrain : public engine::Behaviour {
public:
    static constexpr const char* TypeName = "ProceduralTerrain";

    TerrainShape Shape;
    SurfaceKind Surface = SurfaceKind::Grass;
    int TextureSize = 128;

    template <class V> void Fields(V& v) {
        v("Shape", Shape);
        v("Surface", Surface);
        v("TextureSize", TextureSize);
    }

    void OnCreate() override;
    // The ground's world height under world point (x, z) (the object is not
    // rotated or scaled: terrain is placed by position only).
    float GroundHeight(float worldX, float worldZ) const;
};

} // namespace Tamberworks::World
