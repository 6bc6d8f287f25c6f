#include "device/PictureSizer.hpp"

#include "device/AnyShapeLayout.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/base/Log.hpp"
#include "engine/platform/Device.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/World.hpp"

namespace qm {

Vector2Int PictureSizer::PictureSizeFor(Vector2Int t_Screen) {
    if (t_Screen.x <= 0 || t_Screen.y <= 0) return {kLongSide, kShortSide};
    const bool wide = t_Screen.x >= t_Screen.y;
    const double shortSide = wide ? t_Screen.y : t_Screen.x;
    const double longSide = wide ? t_Screen.x : t_Screen.y;
    const int length =
        std::clamp(static_cast<int>(std::lround(kShortSide * longSide / shortSide)), kShortSide, kLongSide);
    return wide ? Vector2Int{length, kShortSide} : Vector2Int{kShortSide, length};
}

Vector2Int PictureSizer::PictureSizeFor(Vector2Int t_Screen, bool t_AnyShape) {
    return t_AnyShape ? PictureSizeFor(t_Screen) : Vector2Int{kLongSide, kShortSide};
}

void PictureSizer::FitPicture() {
    const eng::Device& device = world().service<eng::Device>();
    // A minimised window has no shape; the picture stays as it was.
    if (device.screenWidth() <= 0 || device.screenHeight() <= 0) return;
    const bool anyShape = world().service<AnyShapeLayouts>().m_Count > 0;
    const Vector2Int size = PictureSizeFor({device.screenWidth(), device.screenHeight()}, anyShape);
    eng::Renderer& renderer = world().service<eng::Renderer>();
    if (renderer.width() == size.x && renderer.height() == size.y) return;
    eng::Log::Info("[PictureSizer] The picture is now " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                   " for a screen of " + std::to_string(device.screenWidth()) + "x" +
                   std::to_string(device.screenHeight()) + ".");
    renderer.setResolution(size.x, size.y);
}

}  // namespace qm
