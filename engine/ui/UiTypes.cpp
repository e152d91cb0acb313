/*
 * Holds the type definitions of the UI components and the function that registers them with the
 * engine's type registry. The two lists are kept by hand, so a new component has to be added to
 * each one it belongs in.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/ButtonStateLook.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlGroup.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/FrameRateCounter.h"
#include "engine/ui/Image.h"
#include "engine/ui/OrientationLayout.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextureImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTopLayer.h"

// These stand outside the namespace and therefore name each type in full.
ENGINE_DEFINE_TYPE(engine::Canvas)
ENGINE_DEFINE_TYPE(engine::UiRect)
ENGINE_DEFINE_TYPE(engine::Image)
ENGINE_DEFINE_TYPE(engine::TextureImage)
ENGINE_DEFINE_TYPE(engine::TextLabel)
ENGINE_DEFINE_TYPE(engine::RichTextLabel)
ENGINE_DEFINE_TYPE(engine::Button)
ENGINE_DEFINE_TYPE(engine::ControlGroup)
ENGINE_DEFINE_TYPE(engine::Slider)
ENGINE_DEFINE_TYPE(engine::DropDown)
ENGINE_DEFINE_TYPE(engine::DropDownPart)
ENGINE_DEFINE_TYPE(engine::UiTopLayer)
ENGINE_DEFINE_TYPE(engine::FrameRateCounter)
ENGINE_DEFINE_TYPE(engine::OrientationLayout)
ENGINE_DEFINE_TYPE(engine::ButtonStateLook)

namespace engine {

// Nothing here runs by itself: a caller has to invoke this before it relies on the registered
// types. DropDownPart is defined above but is not among the types registered here.
void RegisterUiTypes() {
    RegisterType<Canvas>();
    RegisterType<UiRect>();
    RegisterType<Image>();
    RegisterType<TextureImage>();
    RegisterType<TextLabel>();
    RegisterType<RichTextLabel>();
    RegisterType<Button>();
    RegisterType<ControlGroup>();
    RegisterType<Slider>();
    RegisterType<DropDown>();
    RegisterType<UiTopLayer>();
    RegisterType<FrameRateCounter>();
    RegisterType<OrientationLayout>();
    RegisterType<ButtonStateLook>();
}

} // namespace engine
