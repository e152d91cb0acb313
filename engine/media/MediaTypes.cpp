#include "engine/media/MediaTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/media/AudioSource.h"

namespace engine {

void RegisterMediaTypes() {
    RegisterType<AudioSource>();
}

} // namespace engine
