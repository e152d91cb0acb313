#pragma once
// Private to engine/physics: the trigger-volume pairs that overlap now, and
// the reports when they begin and end. A pair is two colliders, at least one
// a volume, kept by handle so a collider destroyed in between reads as gone
// rather than dangling.
//
// Each step hands over every pair seen touching; pairs that were not there
// before report OnVolumeEnter, pairs that are gone report OnVolumeExit
// (exits first, then enters, each in the order of the colliders' ids). A
// collider that leaves the world ends its pairs at once (End), so an object
// deactivated or destroyed inside a volume is reported out exactly once.
// Hooks may enable, disable or destroy colliders while reports go out; a
// pair ended by such a change before its enter went out reports nothing.

#include "engine/core/Object.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Collider;

class VolumePairs {
public:
    // This step's touching pairs, in any order, duplicates allowed.
    void Update(std::vector<std::pair<Collider*, Collider*>>& touching);
    // Ends the pairs of a collider that is leaving the world.
    void End(Collider& collider);
    size_t Count() const { return pairs_.size(); }
    bool Contains(const Collider& a, const Collider& b) const;

private:
    struct Pair {
        uint64_t LowId = 0;
        uint64_t HighId = 0;
        Ref<Collider> Low;
        Ref<Collider> High;
        bool Announced = false; // its enter has gone out, so an exit is owed
    };
    Pair* Find(uint64_t lowId, uint64_t highId);

    std::vector<Pair> pairs_; // sorted by (LowId, HighId)
    // Scratch lists of one update, kept to save their allocations.
    std::vector<Pair> next_;
    std::vector<Pair> ended_;
    std::vector<std::pair<uint64_t, uint64_t>> fresh_;
};

} // namespace engine
