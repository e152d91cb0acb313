/*
 * Defines the shared enumerations, two small records and the conversion between enumerators and
 * their names. ToString and TryParse forward to the engine's name lookup, and the
 * ENGINE_ENUM_NAMES lists at the end of the file supply the names for each enumeration. Those
 * lists repeat the enumerators by hand, so adding or renaming one means editing both places. They
 * stand outside the namespaces and therefore spell each type in full.
 */
#pragma once
// The enumerations every part of the game shares, with their fixed values
// (settings records, server replies and analytics carry them as numbers or
// names, so neither may change).

#include "engine/assets/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Tamberworks {
namespace Shared {

enum class Orientation : int32_t { Landscape = 0, Portrait = 1 };
// EmberpeakGames, the zero value, is also the brand a default ProjectInfo carries.
enum class Brands : int32_t { EmberpeakGames = 0, FrostvaleStudio = 1, Cobaltmoss = 2, SilverreedGames = 3 };
// ProjectServer posts these by name in its "Platform" field, so renaming an enumerator changes
// what the server receives.
enum class Platforms : int32_t { Google = 0, Apple = 1, Amazon = 2, UDP = 3 };
// The order is alphabetical but the numbers are fixed, so a new category takes 17 at the end
// rather than its alphabetical place.
enum class ProjectCategory : int32_t {
    Action = 0,
    Adventure = 1,
    Arcade = 2,
    Board = 3,
    Card = 4,
    Casino = 5,
    Casual = 6,
    Education = 7,
    Music = 8,
    Puzzle = 9,
    Racing = 10,
    RolePlaying = 11,
    Simulation = 12,
    Sports = 13,
    Strategy = 14,
    Trivia = 15,
    Word = 16
};
// These are plain values, not bit flags: Network | CrossPromo would be 0 | 1 = 1, which is
// CrossPromo, not Both. Test for Both explicitly.
enum class PlacementTypes : int32_t { Network = 0, CrossPromo = 1, Both = 2 };
// Several names recur in Scenes and SoundType with other numbers: MainMenu is 0 here and 2 in
// Scenes, LevelComplete is 5 here and 3 in SoundType. Never cast between them.
// ProjectServer::ReadPlacements accepts these by name only.
enum class PlacementNames : int32_t {
    MainMenu = 0,
    LevelSelection = 1,
    PlayerSelection = 2,
    LoadingScreen = 3,
    PauseScreen = 4,
    LevelComplete = 5,
    LevelFailed = 6
};
// Numbering starts at 1, so a zero-initialised AdTypes matches no enumerator.
enum class AdTypes : int32_t {
    ICON = 1,
    INTERSTITIAL = 2,
    NATIVE = 3,
    VIDEO = 4,
    BANNER = 5,
    REWARDED = 6,
    INTERSTITIALVIDEO = 7,
    NATIVEVIDEO = 8
};

// A plain record that no operation fills or reads; kept for the wire vocabulary.
struct MediationData {
    std::string MediationKey;
    std::string Platform;
    template <class V> void Fields(V& v) {
        v("MediationKey", MediationKey);
        v("Platform", Platform);
    }
};

// Editor-side project metadata; only its presence matters here.
struct ProjectMeta {
    // Visits nothing, so a visitor can still be applied to the type but finds no members.
    template <class V> void Fields(V&) {}
};

} // namespace Shared

namespace Playframe::Generic {

// Since scenes load by these names, an enumerator and its scene must be renamed together.
enum class Scenes : int32_t {
    SplashScreen = 0,
    LoadingScreen = 1,
    MainMenu = 2,
    LevelSelection = 3,
    PlayerSelection = 4,
    GamePlay = 5
};
enum class GameMode : int32_t { LevelMode = 0, SurvivalMode = 1 };
// PFK_SFXController takes these values to choose a clip, but its clip fields are not all spelled
// alike: ButtonPressed here, ButtonPress there. The names cannot serve as field names.
enum class SoundType : int32_t {
    GameSplash = 0,
    MenusMusic = 1,
    GamePlayMusic = 2,
    LevelComplete = 3,
    LevelFailed = 4,
    ButtonPressed = 5,
    CountDown = 6,
    VirtualItemPurchased = 7
};
// The spelling GameLoose is also the text ToString is given to produce, so correcting it would
// change the name that leaves the game.
enum class GameState : int32_t { None = 0, GamePaused = 1, GameResumed = 2, GameWin = 3, GameLoose = 4 };
enum class ItemPurchaseTypes : int32_t { None = 0, LevelBased = 1, VirtualItem = 2 };
// Zero is Coins, with no None as in ItemPurchaseTypes, so a zero-initialised value already names a
// real currency.
enum class CurrencyTypes : int32_t { Coins = 0, Other = 1 };

} // namespace Playframe::Generic

// Enumerations travel to the server and to analytics by name, and scenes load
// by the name of a Scenes value.
template <class E> std::string ToString(E value) {
    // Callers inside Playframe reach this by unqualified lookup in the enclosing namespace;
    // another ToString declared in Playframe would hide it from them.
    return engine::EnumName(value);
}
// The enumeration cannot be deduced from the text, so callers name it, as in
// TryParse<PlacementNames>(text). An empty result means the name is unknown, and ReadEntry turns
// that into a refusal of the entry.
template <class E> std::optional<E> TryParse(std::string_view name) {
    return engine::EnumFromName<E>(name);
}

} // namespace Tamberworks

// clang-format off
ENGINE_ENUM_NAMES(Tamberworks::Shared::Orientation, ENGINE_ENUM_VALUE(Landscape), ENGINE_ENUM_VALUE(Portrait))
ENGINE_ENUM_NAMES(Tamberworks::Shared::Brands, ENGINE_ENUM_VALUE(EmberpeakGames), ENGINE_ENUM_VALUE(FrostvaleStudio), ENGINE_ENUM_VALUE(Cobaltmoss),
                       ENGINE_ENUM_VALUE(SilverreedGames))
ENGINE_ENUM_NAMES(Tamberworks::Shared::Platforms, ENGINE_ENUM_VALUE(Google), ENGINE_ENUM_VALUE(Apple), ENGINE_ENUM_VALUE(Amazon), ENGINE_ENUM_VALUE(UDP))
ENGINE_ENUM_NAMES(Tamberworks::Shared::ProjectCategory, ENGINE_ENUM_VALUE(Action), ENGINE_ENUM_VALUE(Adventure), ENGINE_ENUM_VALUE(Arcade),
                       ENGINE_ENUM_VALUE(Board), ENGINE_ENUM_VALUE(Card), ENGINE_ENUM_VALUE(Casino), ENGINE_ENUM_VALUE(Casual), ENGINE_ENUM_VALUE(Education),
                       ENGINE_ENUM_VALUE(Music), ENGINE_ENUM_VALUE(Puzzle), ENGINE_ENUM_VALUE(Racing), ENGINE_ENUM_VALUE(RolePlaying),
                       ENGINE_ENUM_VALUE(Simulation), ENGINE_ENUM_VALUE(Sports), ENGINE_ENUM_VALUE(Strategy), ENGINE_ENUM_VALUE(Trivia),
                       ENGINE_ENUM_VALUE(Word))
ENGINE_ENUM_NAMES(Tamberworks::Shared::PlacementTypes, ENGINE_ENUM_VALUE(Network), ENGINE_ENUM_VALUE(CrossPromo), ENGINE_ENUM_VALUE(Both))
ENGINE_ENUM_NAMES(Tamberworks::Shared::PlacementNames, ENGINE_ENUM_VALUE(MainMenu), ENGINE_ENUM_VALUE(LevelSelection),
                       ENGINE_ENUM_VALUE(PlayerSelection), ENGINE_ENUM_VALUE(LoadingScreen), ENGINE_ENUM_VALUE(PauseScreen),
                       ENGINE_ENUM_VALUE(LevelComplete), ENGINE_ENUM_VALUE(LevelFailed))
ENGINE_ENUM_NAMES(Tamberworks::Shared::AdTypes, ENGINE_ENUM_VALUE(ICON), ENGINE_ENUM_VALUE(INTERSTITIAL), ENGINE_ENUM_VALUE(NATIVE), ENGINE_ENUM_VALUE(VIDEO),
                       ENGINE_ENUM_VALUE(BANNER), ENGINE_ENUM_VALUE(REWARDED), ENGINE_ENUM_VALUE(INTERSTITIALVIDEO), ENGINE_ENUM_VALUE(NATIVEVIDEO))
ENGINE_ENUM_NAMES(Tamberworks::Playframe::Generic::Scenes, ENGINE_ENUM_VALUE(SplashScreen), ENGINE_ENUM_VALUE(LoadingScreen),
                       ENGINE_ENUM_VALUE(MainMenu), ENGINE_ENUM_VALUE(LevelSelection), ENGINE_ENUM_VALUE(PlayerSelection),
                       ENGINE_ENUM_VALUE(GamePlay))
ENGINE_ENUM_NAMES(Tamberworks::Playframe::Generic::GameMode, ENGINE_ENUM_VALUE(LevelMode), ENGINE_ENUM_VALUE(SurvivalMode))
ENGINE_ENUM_NAMES(Tamberworks::Playframe::Generic::SoundType, ENGINE_ENUM_VALUE(GameSplash), ENGINE_ENUM_VALUE(MenusMusic),
                       ENGINE_ENUM_VALUE(GamePlayMusic), ENGINE_ENUM_VALUE(LevelComplete), ENGINE_ENUM_VALUE(LevelFailed),
                       ENGINE_ENUM_VALUE(ButtonPressed), ENGINE_ENUM_VALUE(CountDown), ENGINE_ENUM_VALUE(VirtualItemPurchased))
ENGINE_ENUM_NAMES(Tamberworks::Playframe::Generic::GameState, ENGINE_ENUM_VALUE(None), ENGINE_ENUM_VALUE(GamePaused),
                       ENGINE_ENUM_VALUE(GameResumed), ENGINE_ENUM_VALUE(GameWin), ENGINE_ENUM_VALUE(GameLoose))
ENGINE_ENUM_NAMES(Tamberworks::Playframe::Generic::ItemPurchaseTypes, ENGINE_ENUM_VALUE(None), ENGINE_ENUM_VALUE(LevelBased),
                       ENGINE_ENUM_VALUE(VirtualItem))
ENGINE_ENUM_NAMES(Tamberworks::Playframe::Generic::CurrencyTypes, ENGINE_ENUM_VALUE(Coins), ENGINE_ENUM_VALUE(Other))
// clang-format on
