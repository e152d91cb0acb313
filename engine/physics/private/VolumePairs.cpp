#include "engine/physics/private/VolumePairs.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <tuple>

namespace engine {
namespace {

// Tells the live behaviours of `listener`'s object that `other` came or went.
// The list is taken first: a hook may add or destroy components.
void Tell(Collider& listener, Collider& other, bool entered) {
    std::vector<Ref<Behaviour>> hearers;
    for (const auto& component : listener.Owner().Components()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) hearers.emplace_back(behaviour);
    }
    const char* hook = entered ? "OnVolumeEnter" : "OnVolumeExit";
    for (auto& ref : hearers) {
        Behaviour* behaviour = ref.Get();
        if (!behaviour || !behaviour->IsLive()) continue;
        try {
            if (entered) {
                behaviour->OnVolumeEnter(other);
            } else {
                behaviour->OnVolumeExit(other);
            }
        } catch (const std::exception& e) {
            Log::Error(fmt::format("{} of '{}' ({}) failed: {}", hook, behaviour->Owner().Name(),
                                   behaviour->Type().Name, e.what()));
        } catch (...) {
            Log::Error(fmt::format("{} of '{}' ({}) failed", hook, behaviour->Owner().Name(),
                                   behaviour->Type().Name));
        }
    }
}

// Both sides hear of the pair; a side that no longer exists is skipped.
void Report(const Ref<Collider>& low, const Ref<Collider>& high, bool entered) {
    if (Collider* a = low.Get(); a && high) Tell(*a, *high, entered);
    if (Collider* b = high.Get(); b && low) Tell(*b, *low, entered);
}

bool Less(uint64_t aLow, uint64_t aHigh, uint64_t bLow, uint64_t bHigh) {
    return std::tie(aLow, aHigh) < std::tie(bLow, bHigh);
}

} // namespace

VolumePairs::Pair* VolumePairs::Find(uint64_t lowId, uint64_t highId) {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::make_pair(lowId, highId),
                               [](const Pair& p, const std::pair<uint64_t, uint64_t>& key) {
                                   return Less(p.LowId, p.HighId, key.first, key.second);
                               });
    return it != pairs_.end() && it->LowId == lowId && it->HighId == highId ? &*it : nullptr;
}

bool VolumePairs::Contains(const Collider& a, const Collider& b) const {
    const uint64_t low = std::min(a.ObjectId(), b.ObjectId());
    const uint64_t high = std::max(a.ObjectId(), b.ObjectId());
    return std::any_of(pairs_.begin(), pairs_.end(),
                       [&](const Pair& p) { return p.LowId == low && p.HighId == high; });
}

void VolumePairs::Update(std::vector<std::pair<Collider*, Collider*>>& touching) {
    for (auto& [a, b] : touching) {
        if (a->ObjectId() > b->ObjectId()) std::swap(a, b);
    }
    std::sort(touching.begin(), touching.end(), [](const auto& x, const auto& y) {
        return Less(x.first->ObjectId(), x.second->ObjectId(), y.first->ObjectId(), y.second->ObjectId());
    });
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());

    if (touching.empty() && pairs_.empty()) return;
    // Merge the sorted lists: what stays keeps its state, what is new waits for its enter.
    std::vector<Pair>& next = next_;
    std::vector<Pair>& ended = ended_;
    next.clear();
    ended.clear();
    size_t old = 0;
    for (const auto& [a, b] : touching) {
        const uint64_t low = a->ObjectId();
        const uint64_t high = b->ObjectId();
        while (old < pairs_.size() && Less(pairs_[old].LowId, pairs_[old].HighId, low, high))
            ended.push_back(std::move(pairs_[old++]));
        if (old < pairs_.size() && pairs_[old].LowId == low && pairs_[old].HighId == high) {
            next.push_back(std::move(pairs_[old++]));
        } else {
            next.push_back(Pair{low, high, Ref<Collider>(a), Ref<Collider>(b), false});
        }
    }
    while (old < pairs_.size())
        ended.push_back(std::move(pairs_[old++]));
    pairs_.swap(next);

    // Moved out first: a hook may start another update's worth of changes.
    std::vector<Pair> exits = std::move(ended);
    ended.clear();
    for (const Pair& pair : exits) {
        if (pair.Announced) Report(pair.Low, pair.High, false);
    }
    // Keys, not pointers: a hook may end pairs (and so reshape the list) as we go.
    std::vector<std::pair<uint64_t, uint64_t>> fresh = std::move(fresh_);
    fresh.clear();
    for (const Pair& pair : pairs_) {
        if (!pair.Announced) fresh.emplace_back(pair.LowId, pair.HighId);
    }
    for (const auto& [low, high] : fresh) {
        Pair* pair = Find(low, high);
        if (!pair || pair->Announced) continue;
        pair->Announced = true;
        const Ref<Collider> a = pair->Low;
        const Ref<Collider> b = pair->High;
        Report(a, b, true);
    }
    fresh_ = std::move(fresh);
}

void VolumePairs::End(Collider& collider) {
    const uint64_t id = collider.ObjectId();
    std::vector<Pair> ended;
    std::erase_if(pairs_, [&](Pair& pair) {
        if (pair.LowId != id && pair.HighId != id) return false;
        if (pair.Announced) ended.push_back(pair);
        return true;
    });
    // The leaving side's own behaviours hear of it only when its object stays
    // active (the collider alone was disabled or removed); an object going
    // inactive or away gets no more hooks.
    SceneObject& owner = collider.Owner();
    const bool ownSideHears = owner.IsActive() && !owner.IsDestroying();
    for (const Pair& pair : ended) {
        Collider* other = pair.LowId == id ? pair.High.Get() : pair.Low.Get();
        if (!other) continue;
        Tell(*other, collider, false);
        if (ownSideHears) Tell(collider, *other, false);
    }
}

} // namespace engine
