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
    if (wide) {
        const int length =
            std::clamp(static_cast<int>(std::lround(kShortSide * longSide / shortSide)), kShortSide, kLongSide);
        return {length, kShortSide};
    }
    // Upright, the width sets the whole scale and the picture runs down the whole screen at it,
    // so the space under the maze holds the on-screen controls.
    const int scale = std::max(1, static_cast<int>(shortSide) / kShortSide);
    const int length = std::clamp(static_cast<int>(longSide) / scale, kShortSide, kUprightLongSide);
    return {kShortSide, length};
}

Vector2Int PictureSizer::PictureSizeFor(Vector2Int t_Screen, bool t_AnyShape) {
    return t_AnyShape ? PictureSizeFor(t_Screen) : Vector2Int{kLongSide, kShortSide};
}

void PictureSizer::FitPicture() {
    const eng::Device& device = GetWorld().GetService<eng::Device>();
    // A minimised window has no shape; the picture stays as it was.
    if (device.ScreenWidth() <= 0 || device.ScreenHeight() <= 0) return;
    const bool anyShape = GetWorld().GetService<AnyShapeLayouts>().m_Count > 0;
    const Vector2Int size = PictureSizeFor({device.ScreenWidth(), device.ScreenHeight()}, anyShape);
    eng::Renderer& renderer = GetWorld().GetService<eng::Renderer>();
    if (renderer.Width() == size.x && renderer.Height() == size.y) return;
    eng::Log::Info("[PictureSizer] The picture is now " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                   " for a screen of " + std::to_string(device.ScreenWidth()) + "x" +
                   std::to_string(device.ScreenHeight()) + ".");
    renderer.SetResolution(size.x, size.y);
}

}  // namespace qm
