#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Canvas::ScaleFactor(const Screen& screen) const {
    if (DesignSize.x <= 0.0f || DesignSize.y <= 0.0f || screen.Width <= 0 || screen.Height <= 0) return 1.0f;
    // Blending in log space keeps a screen twice as wide and half as tall at scale 1 for WidthHeightBlend
    // 0.5.
    const float widthRatio = std::log2(static_cast<float>(screen.Width) / DesignSize.x);
    const float heightRatio = std::log2(static_cast<float>(screen.Height) / DesignSize.y);
    const float match = std::clamp(WidthHeightBlend, 0.0f, 1.0f);
    return std::exp2(widthRatio + (heightRatio - widthRatio) * match);
}

} // namespace engine
