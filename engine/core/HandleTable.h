#pragma once
// The process-wide table behind Ref<T>: one generation number per slot. Every
// engine object holds a slot for its life; a handle keeps the object's
// address with the slot and the generation it was taken at, and reads the
// address only while the slot's generation still matches. Releasing a slot
// moves its generation on, so every handle taken before reads as absent and
// none ever reaches the next object in the slot. Handles keep slot numbers,
// never entry addresses, so the table is one array that may move as it grows,
// and it needs no reset between engines. Engine objects are created and
// destroyed on the engine's one thread.

#include <cstdint>

namespace engine {

class Object;

// Which slot, and which of its occupants. No occupant ever has generation 0,
// so the zero id is the empty handle's (and a released object's).
struct HandleId {
    uint32_t Slot = 0;
    uint32_t Generation = 0;
};

class HandleTable {
public:
    static HandleId Acquire();
    static void Release(HandleId id);

    // Whether the occupant the id was taken for still holds the slot. Never
    // true for the zero id: slot 0 is never handed out, and its generation
    // stays 1.
    static bool Holds(HandleId id) { return generations_[id.Slot] == id.Generation; }

private:
    static constexpr uint32_t kNoSlot = ~0u;

    static void Grow();

    // Both start as slot 0 alone, so the zero id resolves without a check.
    static uint32_t slotZeroGeneration_;
    static uint32_t slotZeroLink_;
    static uint32_t* generations_; // read by every handle
    static uint32_t* nextFree_;    // the free list, touched only when slots change hands
    static uint32_t capacity_;
    static uint32_t used_;
    static uint32_t freeHead_;
};

} // namespace engine
