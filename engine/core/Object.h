#pragma once
// The root of everything the world owns (scene objects and their components),
// and the weak handle that refers to one.
//
// Each object holds a slot in the process-wide HandleTable for its life. A
// Ref<T> keeps the object's address with the slot and the generation it was
// taken at, and gives the address out only while the generation still
// matches: destroying the object releases the slot and moves its generation
// on, so every handle to it reads as absent from then on, with no dangling
// pointer, and a later object in the same slot is never mistaken for it.
// Nothing is allocated per object and copying a handle counts nothing.
// Destruction is requested with World::Destroy and carried out at the end of
// the frame: until then handles still read the object.

#include "engine/base/Assert.h"
#include "engine/core/HandleTable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process; never reused.
    uint64_t ObjectId() const { return instanceId_; }

    // True once destruction has been requested (the object still exists this frame).
    bool IsDestroying() const { return destroying_; }

    // What a Ref<> to this object holds; the empty id once handles read it as absent.
    HandleId Handle() const { return handle_; }

private:
    friend struct ObjectInternals;
    bool destroying_ = false;
    // From here on every handle to the object reads as absent, though the
    // object itself lives until the world deletes it.
    void ReleaseHandle();
    bool IsHandleReleased() const { return handle_.Generation == 0; }
    HandleId handle_;
    uint64_t instanceId_;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target)
        : target_(target), id_(target ? static_cast<const Object*>(target)->Handle() : HandleId{}) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : target_(other.target_), id_(other.id_) {}

    // The target, or nullptr once it has been destroyed (or was never set).
    // The address is only read back once the table says it is still good.
    T* Get() const { return HandleTable::Holds(id_) ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    // Reading through a dead or empty handle is a programmer error: it stops
    // with a message rather than reading through null.
    T& operator*() const {
        T* target = Get();
        ENGINE_ASSERT(target != nullptr, "a handle was read whose object is gone (or was never set)");
        return *target;
    }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() { *this = Ref(); }

private:
    template <class U> friend class Ref;
    T* target_ = nullptr;
    HandleId id_;
};

} // namespace engine
