#include "engine/media/MediaTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/media/AudioSource.h"

ENGINE_DEFINE_TYPE(engine::AudioSource)

namespace engine {

void RegisterMediaTypes() {
    RegisterType<AudioSource>();
}

} // namespace engine
