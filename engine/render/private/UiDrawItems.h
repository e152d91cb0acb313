#pragma once
// The UI's drawing as items of a UiDrawList: images (tinted pictures or
// plain rectangles, a horizontal fill showing their left part), texture images
// and text labels, in the order the layout walk visits them. Consecutive
// items drawn from one texture form one batch (plain rectangles and text
// share the font's); a break keeps one canvas's batches from the next's.
// Opacity is the element's colour alpha times its control groups' (and a
// disabled touch control's dimming); what is wholly transparent is left out.
// Positions are in the units of the walk that laid the elements out: screen
// pixels for the screen's canvases, reference units for a canvas in the world.

#include "engine/render/RenderFrame.h"

namespace engine {

struct UiNode;

class UiListWriter {
public:
    // Starts the list again, keeping its storage.
    explicit UiListWriter(UiDrawList& list);
    // The items of one laid-out element, after the ones before it.
    void Add(const UiNode& laidOut);
    // The next item starts a batch of its own.
    void Break() { broken_ = true; }
    // Drops what a longer earlier frame left in the list.
    void Finish();

private:
    void Push(const UiItem& item);

    UiDrawList& list_;
    size_t runs_ = 0;
    bool broken_ = false;
};

} // namespace engine
