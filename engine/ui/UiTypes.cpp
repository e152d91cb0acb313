#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

void RegisterUiTypes() {
    RegisterType<Canvas>();
    RegisterType<RectTransform>();
    RegisterType<Image>();
    RegisterType<RawImage>();
    RegisterType<Text>();
    RegisterType<Button>();
    RegisterType<ControlGroup>();
}

} // namespace engine
