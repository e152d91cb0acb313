#pragma once
// Draws one built-in mesh at its object's world placement, in a colour and
// optionally textured (the texture repeats Tiling times across the mesh's
// texture coordinates). A colour with alpha below 1 is drawn blended, after
// the opaque objects (farthest first). Sway makes it bend in the wind
// (WindSway.h). Disabled, or on an inactive object, it draws nothing.

#include "engine/assets/Texture.h"
#include "engine/core/Behaviour.h"
#include "engine/render/Primitives.h"
#include "engine/render/WindSway.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>

namespace engine {

class MeshDrawer : public Behaviour {
public:
    static constexpr const char* TypeName = "MeshDrawer";

    MeshShape Shape = MeshShape::Box;
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<const engine::Texture> Texture; // none: the plain colour
    glm::vec2 Tiling{1.0f, 1.0f};
    bool CastShadows = true;
    WindSway Sway = WindSway::None;
    // A mesh made by code (ShareGeneratedMesh) drawn instead of Shape; set by
    // behaviours at load time, never read from scene files.
    std::shared_ptr<const Mesh> Generated;
    const Mesh& DrawnMesh() const { return Generated ? *Generated : GetMesh(Shape); }

    template <class V> void Fields(V& v) {
        v("Shape", Shape);
        v("Color", Color);
        v("Texture", Texture);
        v("Tiling", Tiling);
        v("CastShadows", CastShadows);
        v("Sway", Sway);
    }
};

} // namespace engine
