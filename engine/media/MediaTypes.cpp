/*
 * Ties both media components to the type registry: a macro line and a registration call for each.
 */
#include "engine/media/MediaTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/media/AudioSource.h"
#include "engine/media/VideoPlayer.h"

ENGINE_DEFINE_TYPE(engine::AudioSource)
ENGINE_DEFINE_TYPE(engine::VideoPlayer)

namespace engine {

void RegisterMediaTypes() {
    RegisterType<AudioSource>();
    RegisterType<VideoPlayer>();
}

} // namespace engine
