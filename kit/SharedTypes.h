#pragma once
// The enumerations every part of the game shares, with their fixed values
// (settings records, server replies and analytics carry them as numbers or
// names, so neither may change).

#include "kit/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Tamberworks {
namespace Shared {

enum class Orientation : int32_t { Landscape = 0, Portrait = 1 };
enum class Brands : int32_t { EmberpeakGames = 0, FrostvaleStudio = 1, Cobaltmoss = 2, SilverreedGames = 3 };
enum class Platforms : int32_t { Google = 0, Apple = 1, Amazon = 2, UDP = 3 };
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
enum class PlacementTypes : int32_t { Network = 0, CrossPromo = 1, Both = 2 };
enum class PlacementNames : int32_t {
    MainMenu = 0,
    LevelSelection = 1,
    PlayerSelection = 2,
    LoadingScreen = 3,
    PauseScreen = 4,
    LevelComplete = 5,
    LevelFailed = 6
};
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
    template <class V> void Fields(V&) {}
};

} // namespace Shared

namespace Playframe::Generic {

enum class Scenes : int32_t {
    SplashScreen = 0,
    LoadingScreen = 1,
    MainMenu = 2,
    LevelSelection = 3,
    PlayerSelection = 4,
    GamePlay = 5
};
enum class GameMode : int32_t { LevelMode = 0, SurvivalMode = 1 };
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
enum class GameState : int32_t { None = 0, GamePaused = 1, GameResumed = 2, GameWin = 3, GameLoose = 4 };
enum class ItemPurchaseTypes : int32_t { None = 0, LevelBased = 1, VirtualItem = 2 };
enum class CurrencyTypes : int32_t { Coins = 0, Other = 1 };

} // namespace Playframe::Generic

#define TAMBERWORKS_ENUM_NAMES(Type, ...)                                                                    \
    template <> struct EnumNames<Type> {                                                                     \
        using E = Type;                                                                                      \
        static constexpr std::pair<Type, std::string_view> Values[] = {__VA_ARGS__};                         \
    };
#define TW_NAME(Value)                                                                                       \
    std::pair<E, std::string_view> {                                                                         \
        E::Value, #Value                                                                                     \
    }

TAMBERWORKS_ENUM_NAMES(Shared::Orientation, TW_NAME(Landscape), TW_NAME(Portrait))
TAMBERWORKS_ENUM_NAMES(Shared::Brands, TW_NAME(EmberpeakGames), TW_NAME(FrostvaleStudio), TW_NAME(Cobaltmoss),
                       TW_NAME(SilverreedGames))
TAMBERWORKS_ENUM_NAMES(Shared::Platforms, TW_NAME(Google), TW_NAME(Apple), TW_NAME(Amazon), TW_NAME(UDP))
TAMBERWORKS_ENUM_NAMES(Shared::ProjectCategory, TW_NAME(Action), TW_NAME(Adventure), TW_NAME(Arcade),
                       TW_NAME(Board), TW_NAME(Card), TW_NAME(Casino), TW_NAME(Casual), TW_NAME(Education),
                       TW_NAME(Music), TW_NAME(Puzzle), TW_NAME(Racing), TW_NAME(RolePlaying),
                       TW_NAME(Simulation), TW_NAME(Sports), TW_NAME(Strategy), TW_NAME(Trivia),
                       TW_NAME(Word))
TAMBERWORKS_ENUM_NAMES(Shared::PlacementTypes, TW_NAME(Network), TW_NAME(CrossPromo), TW_NAME(Both))
TAMBERWORKS_ENUM_NAMES(Shared::PlacementNames, TW_NAME(MainMenu), TW_NAME(LevelSelection),
                       TW_NAME(PlayerSelection), TW_NAME(LoadingScreen), TW_NAME(PauseScreen),
                       TW_NAME(LevelComplete), TW_NAME(LevelFailed))
TAMBERWORKS_ENUM_NAMES(Shared::AdTypes, TW_NAME(ICON), TW_NAME(INTERSTITIAL), TW_NAME(NATIVE), TW_NAME(VIDEO),
                       TW_NAME(BANNER), TW_NAME(REWARDED), TW_NAME(INTERSTITIALVIDEO), TW_NAME(NATIVEVIDEO))
TAMBERWORKS_ENUM_NAMES(Playframe::Generic::Scenes, TW_NAME(SplashScreen), TW_NAME(LoadingScreen),
                       TW_NAME(MainMenu), TW_NAME(LevelSelection), TW_NAME(PlayerSelection),
                       TW_NAME(GamePlay))
TAMBERWORKS_ENUM_NAMES(Playframe::Generic::GameMode, TW_NAME(LevelMode), TW_NAME(SurvivalMode))
TAMBERWORKS_ENUM_NAMES(Playframe::Generic::SoundType, TW_NAME(GameSplash), TW_NAME(MenusMusic),
                       TW_NAME(GamePlayMusic), TW_NAME(LevelComplete), TW_NAME(LevelFailed),
                       TW_NAME(ButtonPressed), TW_NAME(CountDown), TW_NAME(VirtualItemPurchased))
TAMBERWORKS_ENUM_NAMES(Playframe::Generic::GameState, TW_NAME(None), TW_NAME(GamePaused),
                       TW_NAME(GameResumed), TW_NAME(GameWin), TW_NAME(GameLoose))
TAMBERWORKS_ENUM_NAMES(Playframe::Generic::ItemPurchaseTypes, TW_NAME(None), TW_NAME(LevelBased),
                       TW_NAME(VirtualItem))
TAMBERWORKS_ENUM_NAMES(Playframe::Generic::CurrencyTypes, TW_NAME(Coins), TW_NAME(Other))

#undef TW_NAME
#undef TAMBERWORKS_ENUM_NAMES

// Lets records written by hand name enumeration values ("Platform": "Google")
// as well as number them; the engine's record reader finds these by ADL.
template <class E> bool ReadEnumName(E& value, std::string_view name) {
    if (auto parsed = TryParse<E>(name)) {
        value = *parsed;
        return true;
    }
    return false;
}
namespace Shared {
using Tamberworks::ReadEnumName;
}
namespace Playframe::Generic {
using Tamberworks::ReadEnumName;
}

} // namespace Tamberworks
