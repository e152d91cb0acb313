#include "engine/core/HandleTable.h"

#include "engine/base/Assert.h"

#include <algorithm>
#include <cstring>

namespace engine {

constinit uint32_t HandleTable::slotZeroGeneration_ = 1;
constinit uint32_t HandleTable::slotZeroLink_ = 0;
constinit uint32_t* HandleTable::generations_ = &slotZeroGeneration_;
constinit uint32_t* HandleTable::nextFree_ = &slotZeroLink_;
constinit uint32_t HandleTable::capacity_ = 1;
constinit uint32_t HandleTable::used_ = 1;
constinit uint32_t HandleTable::freeHead_ = kNoSlot;

namespace {

uint32_t* Regrown(uint32_t* old, uint32_t used, uint32_t capacity, const uint32_t* initial) {
    auto* grown = new uint32_t[capacity]{};
    std::memcpy(grown, old, sizeof(uint32_t) * used);
    if (old != initial) delete[] old;
    return grown;
}

} // namespace

void HandleTable::Grow() {
    ENGINE_ASSERT(capacity_ <= kNoSlot / 2, "more engine objects alive than handles can name");
    const uint32_t capacity = std::max(capacity_ * 2, 1024u);
    // The grown arrays are kept for the process: handles in statics may be
    // read after every engine has gone.
    generations_ = Regrown(generations_, used_, capacity, &slotZeroGeneration_);
    nextFree_ = Regrown(nextFree_, used_, capacity, &slotZeroLink_);
    capacity_ = capacity;
}

HandleId HandleTable::Acquire() {
    if (freeHead_ != kNoSlot) {
        const uint32_t slot = freeHead_;
        freeHead_ = nextFree_[slot];
        return {slot, generations_[slot]};
    }
    if (used_ == capacity_) Grow();
    const uint32_t slot = used_++;
    generations_[slot] = 1;
    return {slot, 1};
}

void HandleTable::Release(HandleId id) {
    ENGINE_ASSERT(id.Slot != 0 && id.Slot < used_ && Holds(id),
                  "a handle slot released twice, or never handed out");
    uint32_t& generation = generations_[id.Slot];
    // A slot whose generations are used up is retired (0 matches no handle to
    // it), so no handle can ever name two objects.
    if (generation == ~0u) {
        generation = 0;
        return;
    }
    ++generation;
    nextFree_[id.Slot] = freeHead_;
    freeHead_ = id.Slot;
}

} // namespace engine
