/*
 * Keeps a selection within a list of option texts and shows the options as a temporary tree of
 * scene objects. Open builds the catcher, the list and its rows, each tagged with a DropDownPart
 * that leads back to this control, and Close destroys them; list_ doubles as the open state.
 * Indices from code and scene data go through ClampIndex, and SetSelected then updates the caption
 * before it raises the events.
 */
#include "engine/ui/DropDown.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTopLayer.h"

#include <fmt/format.h>

#include <string>

namespace engine {

namespace {

// Text starts this far (reference units) from a row's left edge.
constexpr float TextInset = 10.0f;

// Stretches the object across its parent's width and hangs it from the top edge. Y grows upward,
// so the offset is negative: row 2 at height 40 gets -80 and covers 80 to 120 units below the top.
UiRect& PlaceTopEdge(SceneObject& object, float fromTop, float height) {
    auto& rect = object.Add<UiRect>();
    rect.AnchorLow = {0.0f, 1.0f};
    rect.AnchorHigh = {1.0f, 1.0f};
    rect.Pivot = {0.5f, 1.0f};
    rect.PivotOffset = {0.0f, -fromTop};
    rect.SizeOverAnchors = {0.0f, height};
    return rect;
}

} // namespace

void DropDown::SetOptions(std::vector<std::string> options) {
    // The rows show the old texts and indices, so an open list must go before the options change.
    Close();
    options_ = std::move(options);
    if (options_.empty())
        selected_ = -1;
    else
        selected_ = std::clamp(selected_, 0, static_cast<int>(options_.size()) - 1);
    ShowCaption();
}

// Returns an index that fits the current options. With three options 5 becomes 2 and -4 becomes 0,
// each with a warning.
int DropDown::ClampIndex(int index, const char* where) const {
    const int count = static_cast<int>(options_.size());
    if (count == 0) {
        // 0 is the default selection and -1 already means none, so neither deserves a warning
        // here.
        if (index != 0 && index != -1)
            Log::Warning(fmt::format("Drop-down on '{}' has no options; index {} {} is read as none",
                                     Owner().Path(), index, where));
        return -1;
    }
    if (index >= 0 && index < count) return index;
    const int clamped = std::clamp(index, 0, count - 1);
    Log::Warning(fmt::format("Drop-down on '{}' has options 0 to {}; index {} {} is set to {}",
                             Owner().Path(), count - 1, index, where, clamped));
    return clamped;
}

void DropDown::SetSelected(int index) {
    const int clamped = ClampIndex(index, "given to it");
    if (clamped == selected_) return;
    // Selection and caption are settled before the events, so listeners that read them see the new
    // state.
    selected_ = clamped;
    ShowCaption();
    OnChanged.Raise();
    Changed.Raise(selected_);
}

void DropDown::ShowCaption() {
    if (TextLabel* caption = Caption.Get())
        caption->Value = selected_ >= 0 ? options_[static_cast<size_t>(selected_)] : std::string();
}

void DropDown::Open() {
    if (IsOpen() || !Owner().IsActive()) return;
    BuildList();
}

void DropDown::Close() {
    World& world = GetWorld();
    if (SceneObject* list = list_.Get()) world.Destroy(list);
    if (SceneObject* catcher = catcher_.Get()) world.Destroy(catcher);
    // Clearing the references makes IsOpen false at once; calling Close on a closed drop-down is
    // harmless.
    list_.Reset();
    catcher_.Reset();
}

SceneObject* DropDown::Row(int index) const {
    SceneObject* list = list_.Get();
    if (!list || index < 0 || index >= static_cast<int>(options_.size())) return nullptr;
    // Rows are found by name, so this format must match the one in BuildList.
    Transform* row = list->GetTransform().FindChild(fmt::format("Option {}", index));
    return row ? &row->Owner() : nullptr;
}

void DropDown::BuildList() {
    World& world = GetWorld();
    Transform& self = Owner().GetTransform();

    // Created first, so it lies under the list in the top layer.
    SceneObject& catcher = world.CreateObject("Catcher", &self);
    catcher.Add<UiTopLayer>().CoversScreen = true;
    // Fully transparent, yet CatchesTaps keeps its default of true.
    catcher.Add<Image>().Color = glm::vec4(0.0f);
    auto& catcherPart = catcher.Add<DropDownPart>();
    catcherPart.Control = this;
    catcherPart.Option = DropDownPart::Catcher;
    catcher_ = &catcher;

    const float height = RowHeight * static_cast<float>(options_.size());
    SceneObject& list = world.CreateObject("List", &self);
    auto& rect = list.Add<UiRect>();
    rect.AnchorLow = {0.0f, 0.0f};
    rect.AnchorHigh = {1.0f, 0.0f};
    rect.Pivot = {0.5f, 1.0f};
    rect.PivotOffset = {0.0f, 0.0f};
    // Hangs from the drop-down's bottom edge: five options at height 40 make a list 200 units
    // tall.
    rect.SizeOverAnchors = {0.0f, height};
    // Above the drop-down instead when the list would run off the bottom of the screen and fits above.
    UiNode node;
    if (FindUiNode(world.GetScreen(), Owner(), node)) {
        // Node rectangles are in pixels, the list height in reference units. At scale 1.5, 200
        // units are 300 pixels: a drop-down from y 250 to 310 on a screen 720 high lacks room
        // below (250 - 300 < 0) but fits above (310 + 300 = 610), so the list flips. If neither
        // side fits, it stays below.
        const float pixels = height * node.Scale;
        if (node.Rect.Min.y - pixels < 0.0f &&
            node.Rect.Max.y + pixels <= static_cast<float>(world.GetScreen().Height)) {
            rect.AnchorLow = {0.0f, 1.0f};
            rect.AnchorHigh = {1.0f, 1.0f};
            rect.Pivot = {0.5f, 0.0f};
        }
    }
    list.Add<UiTopLayer>();
    list.Add<Image>().Color = ListColor;
    // Option keeps its default, Background, so the list's own surface is not mistaken for a row.
    auto& listPart = list.Add<DropDownPart>();
    listPart.Control = this;
    list_ = &list;

    for (size_t i = 0; i < options_.size(); ++i) {
        const int index = static_cast<int>(i);
        SceneObject& row = world.CreateObject(fmt::format("Option {}", index), &list.GetTransform());
        PlaceTopEdge(row, RowHeight * static_cast<float>(i), RowHeight);
        row.Add<Image>().Color = index == selected_ ? SelectedRowColor : RowColor;
        auto& part = row.Add<DropDownPart>();
        part.Control = this;
        part.Option = index;

        SceneObject& text = world.CreateObject("Text", &row.GetTransform());
        auto& textRect = text.Add<UiRect>();
        textRect.AnchorLow = {0.0f, 0.0f};
        textRect.AnchorHigh = {1.0f, 1.0f};
        // Narrows the text by 20 units against its row, one TextInset for each side.
        textRect.SizeOverAnchors = {-2.0f * TextInset, 0.0f};
        auto& label = text.Add<TextLabel>();
        label.Value = options_[i];
        label.Color = TextColor;
        label.FontSize = FontSize;
        label.Align = TextAlign::Left;
        // The DropDownPart sits on the row, so the label must leave taps to it.
        label.CatchesTaps = false;
    }
}

} // namespace engine
