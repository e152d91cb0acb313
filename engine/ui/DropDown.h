#pragma once
// A drop-down of the UI model: a list of option texts, the selected index and
// a caption label that shows the selected option. A tap opens the list: a row
// per option (the selected one highlighted) right below the drop-down, or
// above it when the screen has no room below, lifted to the top layer so it is
// drawn over everything and hit testing reaches it first; behind it, a
// transparent catcher covers the screen. Tapping an option selects it and
// closes the list; tapping anywhere else closes it and reaches nothing behind.
// UiControlPointer carries out the taps.
//
// The change events run only when the selection changes: the wired calls
// first, then Changed with the new index. An index out of range, from code or
// scene data, is clamped with a warning; with no options the index is -1.
//
// The open list's objects are children of the drop-down, named "Catcher" and
// "List" with rows "Option 0", "Option 1"..., and are destroyed when it closes.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/WiredEvent.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace engine {

class TextLabel;

class DropDown : public Behaviour {
public:
    static constexpr const char* TypeName = "DropDown";

    bool Interactable = true;
    Ref<TextLabel> Caption;
    // The open list's look, in the canvas's reference units.
    float RowHeight = 40.0f;
    float FontSize = 24.0f;
    glm::vec4 ListColor{0.12f, 0.12f, 0.14f, 1.0f};
    glm::vec4 RowColor{0.22f, 0.22f, 0.25f, 1.0f};
    glm::vec4 SelectedRowColor{0.25f, 0.4f, 0.7f, 1.0f};
    glm::vec4 TextColor{1.0f, 1.0f, 1.0f, 1.0f};
    WiredEvent OnChanged;
    Event<int> Changed;

    const std::vector<std::string>& Options() const { return options_; }
    // Closes the list; the selection is clamped to the new options (without an event).
    void SetOptions(std::vector<std::string> options);
    int Selected() const { return selected_; }
    // Clamps an index out of range (with a warning); raises the change events if it moved.
    void SetSelected(int index);

    bool IsOpen() const { return static_cast<bool>(list_); }
    void Open();
    void Close();
    // The open list's row of an option; none while closed or out of range.
    SceneObject* Row(int index) const;

    void OnCreate() override { ShowCaption(); }
    void OnDeactivated() override { Close(); }

    template <class V> void Fields(V& v) {
        v("Options", options_);
        v("Selected", selected_);
        v("Interactable", Interactable);
        v("Caption", Caption);
        v("RowHeight", RowHeight);
        v("FontSize", FontSize);
        v("ListColor", ListColor);
        v("RowColor", RowColor);
        v("SelectedRowColor", SelectedRowColor);
        v("TextColor", TextColor);
        v("OnChanged", OnChanged);
        selected_ = ClampIndex(selected_, "in its scene data");
    }

private:
    int ClampIndex(int index, const char* where) const;
    void ShowCaption();
    void BuildList();

    std::vector<std::string> options_;
    int selected_ = 0;
    Ref<SceneObject> catcher_;
    Ref<SceneObject> list_;
};

// Marks the parts of an open list for the pointer: which drop-down they
// belong to and which option a row stands for (Catcher: the screen-wide
// catcher, Background: the list behind its rows).
class DropDownPart : public Component {
public:
    static constexpr int Catcher = -1;
    static constexpr int Background = -2;

    Ref<DropDown> Control;
    int Option = Background;
};

} // namespace engine
