#pragma once
// The gameplay scene's level scripts. When the scene starts: the rainy sky in
// level 3; in level 4 collectables on every free spawn point but the last, and
// the clear sky. On request (scene events): a random collectable or consumable
// on a random free spawn point, the level-2 fish shown, the cut-scene fades.
// Used objects are taken back here (their spawn point freed, the object
// removed), and the hunger boost that a watched rewarded video pays refills
// the hunger of the character being played.
//
// Spawn points: each is either free (Positions) or occupied (UsedPositions)
// by the one object placed on it, which names it in its PositionTf until it
// is picked. A point is never given to two objects.

#include "survival/SkyLook.h"
#include "survival/ThePlayer.h"

#include "kit/Singleton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/ControlGroup.h"

#include <memory>
#include <vector>

namespace Tamberworks::Survival {

class TheGameManager : public Shared::Singleton<TheGameManager> {
public:
    static constexpr const char* TypeName = "TheGameManager";

    std::vector<std::shared_ptr<const engine::Template>> Collectables;
    std::vector<std::shared_ptr<const engine::Template>> Consumables;
    std::vector<engine::Ref<engine::SceneObject>> Positions;
    std::vector<engine::Ref<engine::SceneObject>> UsedPositions;
    engine::Ref<engine::SceneObject> Level2Fish;
    engine::Ref<engine::SceneObject> Cinematic;
    engine::Ref<engine::ControlGroup> FadePanel;
    engine::Ref<engine::SceneObject> MainCam;
    engine::Ref<ThePlayer> MyPlayer;
    SkyLook RainySkybox;
    SkyLook ClearSkybox;

    template <class V> void Fields(V& v) {
        v("Collectables", Collectables);
        v("Consumables", Consumables);
        v("Positions", Positions);
        v("UsedPositions", UsedPositions);
        v("Level2Fish", Level2Fish);
        v("Cinematic", Cinematic);
        v("FadePanel", FadePanel);
        v("MainCam", MainCam);
        v("MyPlayer", MyPlayer);
        v("RainySkybox", RainySkybox);
        v("ClearSkybox", ClearSkybox);
    }
    static void Methods(engine::MethodTable& m);

    void OnActivated() override;
    void OnDeactivated() override;
    void OnStart() override;

    // Level 4: a collectable on each free point but the last, the templates in turn.
    void SpawnAllCollectables();
    // A random template on a random free point; neither draw picks the last
    // entry of its list unless it is the only one.
    void RandomCollectablesSpawning();
    void RandomConsumablesSpawning();
    // Frees the used object's spawn point (to the end of the free list) and destroys it.
    void ObjectPicked(engine::SceneObject& PickedObj);
    void PlaceFish();
    // Level 3: the cinematic goes at once while the panel darkens (0.3 s) and clears (2 s).
    void TurnOnCinematic();
    void FadeIn();
    void FadeOut();
    // The rewarded video's hunger boost: the played character's hunger to full.
    // Paid while live, when the session reports the boost earned.
    void EnergyBoostAd();
    // Points MyPlayer and MainCam at the character the level controller
    // spawned (the scene wires the first of them, whoever plays the level).
    // Without a controller, or when its character has no vitals, the wired
    // ones stay.
    void FollowPlayedCharacter();

    // ObjectPicked on the scene's level scripts. A scene without them still
    // loses the object, so a used object can never be used a second time.
    static void TakeBack(engine::SceneObject& used);

private:
    void SpawnRandomly(const std::vector<std::shared_ptr<const engine::Template>>& templates,
                       const char* listName);
    // Takes the point off the free list onto the used one, for this object.
    void Occupy(size_t freeIndex, engine::SceneObject& placed);
    void MissingEntry(const char* listName, size_t index) const;
    void SetSky(const SkyLook& sky);
    void Fade(float opacity, double seconds);
};

} // namespace Tamberworks::Survival
