#pragma once
// Base of scene behaviours that exist once per scene: Instance finds the first
// live object of the type in the loaded scenes and caches it. It never creates
// one and never keeps one alive; after a scene change the cached handle reads
// as absent and the new scene's object is found on the next use.

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"

namespace Tamberworks::Shared {

template <class T> class Singleton : public engine::Behaviour {
public:
    static T* Instance() {
        if (!instance_ || instance_->IsDestroying()) {
            engine::World* world = engine::World::Current();
            instance_ = world ? world->FindFirst<T>() : nullptr;
        }
        return instance_.Get();
    }

private:
    static inline engine::Ref<T> instance_;
};

} // namespace Tamberworks::Shared
