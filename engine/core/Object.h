#pragma once
// The root of everything the world owns (scene objects and their components),
// and the weak handle that refers to one.
//
// Each object owns a small shared cell holding its own address. A Ref<T> keeps
// the cell, not the object; destroying the object clears the cell, so every
// handle to it reads as absent from then on, with no dangling pointer and no
// registry lookup. Destruction is requested with World::Destroy and carried out
// at the end of the frame: until then handles still read the object.

#include <cstdint>
#include <memory>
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

    const std::shared_ptr<Object*>& LifeCell() const { return cell_; }

private:
    friend struct ObjectInternals;
    bool destroying_ = false;
    std::shared_ptr<Object*> cell_;
    uint64_t instanceId_;
};

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : cell_(target ? static_cast<const Object*>(target)->LifeCell() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : cell_(other.Cell()) {}

    // The target, or nullptr once it has been destroyed (or was never set).
    T* Get() const { return cell_ && *cell_ ? static_cast<T*>(*cell_) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() { cell_.reset(); }
    const std::shared_ptr<Object*>& Cell() const { return cell_; }

private:
    std::shared_ptr<Object*> cell_;
};

} // namespace engine
