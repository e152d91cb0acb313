#pragma once
// Whether one playable character may be played: one entry per character in
// the save record, in character order.

namespace Tamberworks::Playframe {

class PlayerData {
public:
    bool isUnlocked = false;

    PlayerData() = default; // the reader needs a blank element to fill
    explicit PlayerData(bool isUnlockedValue) : isUnlocked(isUnlockedValue) {}

    template <class V> void Fields(V& v) { v("isUnlocked", isUnlocked); }
};

} // namespace Tamberworks::Playframe
