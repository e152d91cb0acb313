/*
 * Rewrites a UiDrawList in place from laid-out elements. The constructor empties everything but
 * the rich text runs, Add turns an element's components into items, and Push files each item under
 * the current batch or a new one. Text is kept in shared buffers that items refer to by offset and
 * length. Finish has to come after the last Add, because until then Runs may still end with an
 * earlier frame's entries.
 */
#include "engine/render/private/UiDrawItems.h"

#include "engine/core/SceneObject.h"
#include "engine/touch/TouchControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextureImage.h"

namespace engine {

UiListWriter::UiListWriter(UiDrawList& list) : list_(list) {
    list_.Items.clear();
    list_.Batches.clear();
    list_.Characters.clear();
}

void UiListWriter::Finish() {
    // Shrinking only destroys the runs beyond this frame's; the rest keep their storage.
    list_.Runs.resize(runs_);
}

void UiListWriter::Push(const UiItem& item) {
    const Texture* picture = item.Kind == UiItemKind::Quad ? item.Picture : nullptr;
    // The break is used up by an item, not by the call, so several breaks in a row leave no empty
    // batch.
    if (broken_ || list_.Batches.empty() || list_.Batches.back().Picture != picture) {
        broken_ = false;
        // The batch starts at the index the item is about to take, so this must run before the
        // item is appended.
        list_.Batches.push_back({picture, list_.Items.size(), 0});
    }
    ++list_.Batches.back().Count;
    list_.Items.push_back(item);
}

void UiListWriter::Add(const UiNode& laidOut) {
    const float alpha = laidOut.Alpha * ControlOpacity(*laidOut.Object);
    if (alpha <= 0.0f) return;
    const SceneObject& object = *laidOut.Object;
    const ScreenRect& rect = laidOut.Rect;
    if (const auto* image = object.Get<Image>()) {
        UiItem item;
        item.Color = image->Color;
        item.Color.a *= alpha;
        const float fill = image->FillAmount();
        if (item.Color.a > 0.0f && fill > 0.0f) {
            // Rectangle and texture are cut alike, so the picture is cropped, not squeezed: 200
            // wide from x = 100 with a fill of 0.25 ends at x = 150 and shows the left quarter.
            item.Rect = {rect.Min, {rect.Min.x + rect.Size().x * fill, rect.Max.y}};
            item.UvMax = {fill, 1.0f};
            item.Picture = image->Sprite.get();
            item.Source = object.ObjectId();
            Push(item);
        }
    }
    if (const auto* raw = object.Get<TextureImage>()) {
        UiItem item;
        item.Color = raw->Color;
        item.Color.a *= alpha;
        if (item.Color.a > 0.0f) {
            item.Rect = rect;
            item.Picture = raw->Texture.get();
            item.Source = object.ObjectId();
            Push(item);
        }
    }
    if (const auto* text = object.Get<TextLabel>()) {
        UiItem item;
        item.Kind = UiItemKind::Text;
        item.Pixels = text->FontSize * laidOut.Scale;
        item.Color = text->Color;
        item.Color.a *= alpha;
        if (!text->Value.empty() && item.Pixels > 0.0f && item.Color.a > 0.0f) {
            item.Rect = rect;
            item.Align = text->Align;
            // Read before the text is appended, so it is the offset of its first character.
            item.TextFirst = list_.Characters.size();
            item.TextLength = text->Value.size();
            item.Source = object.ObjectId();
            list_.Characters += text->Value;
            Push(item);
        }
    }
    if (const auto* rich = object.Get<RichTextLabel>()) {
        const std::vector<StyledRun>& runs = rich->Runs();
        if (!runs.empty()) {
            UiItem item;
            item.Kind = UiItemKind::RichText;
            item.Rect = rect;
            item.Color = {1.0f, 1.0f, 1.0f, alpha};
            item.Scale = laidOut.Scale;
            item.Align = rich->Align;
            // Counted by runs_, not Runs.size(): with 5 runs kept from before and 2 written so
            // far, this label starts at 2.
            item.TextFirst = runs_;
            item.TextLength = runs.size();
            item.Source = object.ObjectId();
            for (const StyledRun& run : runs) {
                // Assigned into kept runs where there are some, so their strings keep their storage.
                if (runs_ < list_.Runs.size())
                    list_.Runs[runs_] = run;
                else
                    list_.Runs.push_back(run);
                ++runs_;
            }
            Push(item);
        }
    }
}

} // namespace engine
