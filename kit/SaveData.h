#pragma once
// The one record of persistent progress, and the per-character entry it lists.
// The record in use lives in SaveData::Instance; PFK_SaveSystem stores it in
// "SavedGame.json" with a digest over the part that matters for progress.

#include "kit/PlayerData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tamberworks::Playframe {

class SaveData {
public:
    // The record in use; none until the game manager first loads the file.
    static inline std::shared_ptr<SaveData> Instance;

    // Declaration order is the file's member order, and the digest text's.
    float MusicVolume = 1.0f;
    float SFXVolume = 1.0f;
    int32_t GraphicsQuality = 2;
    // How fast dragging turns the view (times the character's own rate) and
    // whether dragging up looks down; settings, like the volumes.
    float LookSensitivity = 1.0f;
    bool InvertLook = false;
    int32_t Level = 1;
    int32_t DayCount = 1;
    int32_t Coins = 0;
    std::vector<PlayerData> PlayersData;
    int32_t TamberAdsCounter = 0;
    int32_t TamberAdsConditionalCounter = 0;
    std::string hashOfSaveData;

    SaveData() = default;
    // C++ has no shared list object to hand over, so the list is taken by value
    // and moved in: the record owns its list, the caller's copy (if any) does not alias it.
    SaveData(int32_t level, int32_t coins, std::vector<PlayerData> playersData, int32_t tamberAdsCounter,
             int32_t tamberAdsConditionalCounter);

    // The digest copy: the protected fields of Instance over defaults for the
    // rest. Taking them from Instance whichever record it is called on means
    // every check hashes the record in use; the defaults keep volumes, quality,
    // day count and the digest itself out of the digest, so settings can change
    // without invalidating it.
    SaveData SaveObjectCreator() const;

    template <class V> void Fields(V& v) {
        v("MusicVolume", MusicVolume);
        v("SFXVolume", SFXVolume);
        v("GraphicsQuality", GraphicsQuality);
        // Left out of the digest text altogether: saves made before these
        // settings existed hashed a text without them and must still match.
        if (!digestCopy_) {
            v("LookSensitivity", LookSensitivity);
            v("InvertLook", InvertLook);
        }
        v("Level", Level);
        v("DayCount", DayCount);
        v("Coins", Coins);
        v("PlayersData", PlayersData);
        v("TamberAdsCounter", TamberAdsCounter);
        v("TamberAdsConditionalCounter", TamberAdsConditionalCounter);
        v("hashOfSaveData", hashOfSaveData);
    }

private:
    bool digestCopy_ = false;
};

} // namespace Tamberworks::Playframe
