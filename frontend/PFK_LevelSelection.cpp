/*
 * Turns the active buttons under LevelsPanel into levels numbered by their place in the hierarchy
 * and keeps the chosen one in GameManager::CurrentLevel. OnCreate asks the game to initialize, and
 * the event that answers runs InitializeController, which builds the list and selects a starting
 * level. SelectLevel, called then and on each click, stores the choice, updates the info text and
 * has SwitchLevelState lock, open or highlight the buttons. Next and Back share one flag, so only
 * one scene change is started.
 */
#include "frontend/PFK_LevelSelection.h"

#include "frontend/private/MenuSteps.h"
#include "session/GameManager.h"

#include "ads/AdsManager.h"
#include "kit/PFKSettings.h"
#include "kit/SaveData.h"
#include "kit/SharedUtils.h"

#include "engine/core/World.h"
#include "engine/ui/UiRect.h"

#include <algorithm>

namespace Tamberworks::Playframe {
namespace {

using Relay::AdsManager;

// Every active button below `object`, depth first in hierarchy order.
void CollectButtons(engine::SceneObject& object, std::vector<engine::Button*>& out) {
    for (engine::Transform* child : object.GetTransform().Children()) {
        engine::SceneObject& o = child->Owner();
        // An inactive object is skipped with everything below it, and the numbering closes up: of
        // buttons A, B (off) and C, C becomes level 2.
        if (!o.IsActive()) continue;
        if (auto* button = o.Get<engine::Button>()) out.push_back(button);
        CollectButtons(o, out);
    }
}

// The button's label: the text of its first child.
engine::TextLabel* LabelOf(engine::Button& button) {
    engine::Transform* first = button.GetTransform().Child(0);
    return first ? first->Owner().Get<engine::TextLabel>() : nullptr;
}

// The highest unlocked level as the screen reads it: within 1 and the
// playable levels, so a save whose level is 0 or negative (a forged file with
// a matching digest) opens level 1 rather than locking every button and
// starting a level that does not exist. The save itself is left as it is.
int32_t SavedLevel() {
    const int32_t saved = SaveData::Instance ? SaveData::Instance->Level : 1;
    // With 10 playable levels, a saved 14 reads as 10 and a saved -2 as 1. The max is outermost,
    // so the result is 1 even when no level is playable.
    return std::max(1, std::min(saved, PFKSettings::GetPlayableLevels()));
}

} // namespace

void PFK_LevelSelection::Methods(engine::MethodTable& m) {
    m.Add("SelectLevel", &PFK_LevelSelection::SelectLevel);
    m.Add("NextButton", &PFK_LevelSelection::NextButton);
    m.Add("BackButton", &PFK_LevelSelection::BackButton);
}

void PFK_LevelSelection::OnCreate() {
    // Subscribed first, in case InitializeGame raises the event before it returns.
    GameManager::Instance().OnGameInitialized.Subscribe(this, &PFK_LevelSelection::InitializeController);
    GameManager::Instance().InitializeGame();
    AdsManager::ShowAds(Shared::PlacementNames::LevelSelection);
}

void PFK_LevelSelection::OnStart() {
    StartMenuMusic();
    AdsManager::SceneLoadEvent(ToString(CurrentScene));
}

void PFK_LevelSelection::InitializeController() {
    // One run only: a second would add another set of listeners to the same buttons, and each
    // click would then select and sound twice.
    GameManager::Instance().OnGameInitialized.Unsubscribe(this, &PFK_LevelSelection::InitializeController);
    if (auto* highlight = HighlightState.Get()) highlight->SetSwitchedOn(false);
    if (auto* info = InfoPanel.Get()) info->SetSwitchedOn(EnableLevelInfo);
    InitializeLevels();
}

void PFK_LevelSelection::InitializeLevels() {
    LevelButtons.clear();
    std::vector<engine::Button*> buttons;
    if (auto* panel = LevelsPanel.Get()) CollectButtons(*panel, buttons);
    for (size_t i = 0; i < buttons.size(); ++i) {
        engine::Button& button = *buttons[i];
        const auto level = static_cast<int32_t>(i + 1);
        button.Owner().SetName(std::to_string(level));
        LevelButtons.emplace_back(&button);
        if (engine::TextLabel* label = LabelOf(button)) {
            if (EnableDynamicLabels) label->Value = std::to_string(level);
            label->Owner().SetSwitchedOn(EnableDynamicLabels);
        }
        // The listener keeps a Ref and tests it at each click, in case the button outlives this
        // screen. The level is captured by value, so each button keeps its own number.
        engine::Ref<PFK_LevelSelection> self = this;
        button.OnClick.AddListener([self, level] {
            if (self) self->SelectLevel(level);
        });
        if (GameManager::Instance().IsSFXControllerAvailable()) button.OnClick.AddListener(PlayButtonSound);
    }
    // With locking on, the screen opens on the highest unlocked level; otherwise on level 1.
    const int32_t start = PFKSettings::GetLockLevels() ? SavedLevel() : 1;
    SelectLevel(start);
}

void PFK_LevelSelection::SelectLevel(int32_t Level) {
    GameManager::Instance().CurrentLevel = Level;
    if (EnableLevelInfo) {
        // A list shorter than the playable levels gives a warning at each selection and no new
        // text, even for levels that have one.
        if (static_cast<int32_t>(LevelInfo.size()) < PFKSettings::GetPlayableLevels()) {
            Shared::SharedUtils::ShowWarning_PFK(
                "LevelInfo text string must be equal to the number of levels defined.");
        } else if (auto* text = InfoText.Get(); text && Level >= 1) {
            text->Value = LevelInfo[static_cast<size_t>(Level - 1)];
        }
    }
    SwitchLevelState(Level);
}

void PFK_LevelSelection::SwitchLevelState(int32_t Level) {
    const bool lock = PFKSettings::GetLockLevels();
    const int32_t playable = PFKSettings::GetPlayableLevels();
    for (size_t i = 0; i < LevelButtons.size(); ++i) {
        engine::Button* button = LevelButtons[i].Get();
        if (!button) continue;
        const auto index = static_cast<int32_t>(i);
        // The index counts from 0 and SavedLevel() from 1: when it returns 3, indexes 0 to 2 stay
        // open and 3 onwards lock. Buttons past the playable levels are locked even with locking
        // off.
        if ((lock && index >= SavedLevel()) || index >= playable) {
            button->Interactable = false;
            if (engine::TextLabel* label = LabelOf(*button)) label->Owner().SetSwitchedOn(false);
        } else if (index == Level - 1) {
            SetSelectedLevel(index);
        } else {
            button->Interactable = true;
        }
    }
}

void PFK_LevelSelection::SetSelectedLevel(int32_t index) {
    engine::SceneObject* highlight = HighlightState.Get();
    if (!highlight || index < 0 || index >= static_cast<int32_t>(LevelButtons.size())) return;
    engine::Button* button = LevelButtons[static_cast<size_t>(index)].Get();
    if (!button) return;
    highlight->SetSwitchedOn(true);
    // There is one highlight, moved from button to button, so the previous choice needs no
    // clean-up. With HighlightOffset 5 its corner offsets become -5 and 5 on both axes.
    highlight->GetTransform().SetParent(&button->GetTransform(), false);
    if (auto* rect = highlight->Get<engine::UiRect>())
        rect->SetCornerOffsets({-HighlightOffset, -HighlightOffset}, {HighlightOffset, HighlightOffset});
}

void PFK_LevelSelection::NextButton() {
    if (StartLoadNextScene) return;
    StartLoadNextScene = true;
    // Recorded only on the way forward; BackButton leaves the earlier value in place.
    GameManager::Instance().SessionStartScene = CurrentScene;
    ButtonPressed();
    GoToScene(GetWorld(), NextScene, EnableLoadingScreen);
}

void PFK_LevelSelection::BackButton() {
    if (StartLoadNextScene) return;
    ButtonPressed();
    StartLoadNextScene = true;
    // Going back passes false, so it skips the loading screen whatever EnableLoadingScreen says.
    GoToScene(GetWorld(), PreviousScene, false);
}

void PFK_LevelSelection::ButtonPressed() {
    PlayButtonSound();
}

} // namespace Tamberworks::Playframe
