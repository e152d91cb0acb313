#pragma once
// The gameplay scene's level scripts, as far as the player and the level
// controller reach them: used objects are taken back here (their spawn point
// freed, the object removed), and the hunger boost that a watched rewarded
// video pays refills the player's hunger. The sky, the spawners, the fish
// and the fades of the level scripts are not built yet.

#include "survival/ThePlayer.h"

#include "kit/Singleton.h"

#include "engine/core/SceneObject.h"

#include <vector>

namespace Tamberworks::Survival {

class TheGameManager : public Shared::Singleton<TheGameManager> {
public:
    static constexpr const char* TypeName = "TheGameManager";

    // Spawn points: each is either free or occupied by the object placed on it.
    std::vector<engine::Ref<engine::SceneObject>> Positions;
    std::vector<engine::Ref<engine::SceneObject>> UsedPositions;
    engine::Ref<ThePlayer> MyPlayer;

    template <class V> void Fields(V& v) {
        v("Positions", Positions);
        v("UsedPositions", UsedPositions);
        v("MyPlayer", MyPlayer);
    }
    static void Methods(engine::MethodTable& m);

    // Frees the used object's spawn point (to the end of the free list) and destroys it.
    void ObjectPicked(engine::SceneObject& PickedObj);
    // The rewarded video's hunger boost: the player's hunger to full.
    void EnergyBoostAd();

    // ObjectPicked on the scene's level scripts. A scene without them still
    // loses the object, so a used object can never be used a second time.
    static void TakeBack(engine::SceneObject& used);
};

} // namespace Tamberworks::Survival
