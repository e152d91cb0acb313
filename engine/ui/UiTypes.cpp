#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlGroup.h"
#include "engine/ui/DropDown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTopLayer.h"

namespace engine {

void RegisterUiTypes() {
    RegisterType<Canvas>();
    RegisterType<UiRect>();
    RegisterType<Image>();
    RegisterType<RawImage>();
    RegisterType<TextLabel>();
    RegisterType<Button>();
    RegisterType<ControlGroup>();
    RegisterType<Slider>();
    RegisterType<DropDown>();
    RegisterType<UiTopLayer>();
}

} // namespace engine
