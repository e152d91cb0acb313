#pragma once
// The rule every persistent service behaviour follows: the first copy becomes
// the Instance and keeps its object alive across scene loads; a later copy
// destroys its own object at once.

#include "engine/core/Behaviour.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/World.h"

namespace Tamberworks::Playframe {

template <class T> class PersistentService : public engine::Behaviour {
public:
    static T* Instance() {
        T* live = instance_.Get();
        return live && !live->IsDestroying() && !live->Owner().IsDestroying() ? live : nullptr;
    }

    void OnCreate() override {
        if (T* live = Instance(); live && live != this) {
            GetWorld().Destroy(&Owner());
            return;
        }
        instance_ = static_cast<T*>(this);
        GetWorld().Scenes().KeepAcrossScenes(Owner());
        OnServiceCreate();
    }

protected:
    // The first copy's own creation work.
    virtual void OnServiceCreate() {}

private:
    static inline engine::Ref<T> instance_;
};

} // namespace Tamberworks::Playframe
