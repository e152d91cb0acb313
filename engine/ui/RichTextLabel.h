#pragma once
// A text label whose text may carry style tags (bold, colour, size; see
// RichText.h), beside the plain TextLabel, which shows its text exactly as
// written (a player's name with a '<' in it stays as typed). Colour, size,
// alignment and taps work as on a plain label; the tags restyle parts of it.
// Drawing reads Runs(), parsed again only when the text or base style changes.

#include "engine/core/Component.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLabel.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace engine {

class RichTextLabel : public Component {
public:
    static constexpr const char* TypeName = "RichTextLabel";

    std::string Value;
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    float FontSize = 24.0f;
    TextAlign Align = TextAlign::Center;
    bool CatchesTaps = true;

    const std::vector<StyledRun>& Runs() const {
        if (!parsed_ || parsedText_ != Value || parsedColor_ != Color || parsedSize_ != FontSize) {
            runs_ = ParseRichText(Value, Color, FontSize);
            parsedText_ = Value;
            parsedColor_ = Color;
            parsedSize_ = FontSize;
            parsed_ = true;
        }
        return runs_;
    }

    template <class V> void Fields(V& v) {
        v("Text", Value);
        v("Color", Color);
        v("FontSize", FontSize);
        v("Align", Align);
        v("CatchesTaps", CatchesTaps);
    }

private:
    mutable std::vector<StyledRun> runs_;
    mutable std::string parsedText_;
    mutable glm::vec4 parsedColor_{0.0f};
    mutable float parsedSize_ = 0.0f;
    mutable bool parsed_ = false;
};

} // namespace engine
