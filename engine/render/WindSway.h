#pragma once
// How a mesh drawer's surface answers the wind described by the shared wind
// values (see Graphics.h). The renderer bends the mesh in its vertex shader,
// more the higher a vertex stands within the mesh, so the base stays put.
//
//   None     stands still
//   Foliage  tree crowns: a slow lean with the wind and its gusts, a light flutter
//   Grass    blades: the full lean and flutter, and faded out towards the
//            grass render distance (not drawn beyond it)

#include "engine/assets/EnumNames.h"

namespace engine {

enum class WindSway { None, Foliage, Grass };

} // namespace engine

ENGINE_ENUM_NAMES(engine::WindSway, ENGINE_ENUM_VALUE(None), ENGINE_ENUM_VALUE(Foliage),
                  ENGINE_ENUM_VALUE(Grass))
