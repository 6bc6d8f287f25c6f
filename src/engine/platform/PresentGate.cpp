#include "engine/platform/PresentGate.hpp"

#include <cstring>

namespace eng {

bool PresentGate::ShouldPresent(const Image& t_Picture) {
    // One memcmp over the picture (a few hundred kilobytes) is far cheaper than a present.
    const bool same = !m_Redraw && t_Picture.width == m_Width && t_Picture.height == m_Height &&
                      t_Picture.rgba.size() == m_Shown.size() &&
                      (m_Shown.empty() || std::memcmp(t_Picture.rgba.data(), m_Shown.data(), m_Shown.size()) == 0);
    if (same) return false;
    m_Width = t_Picture.width;
    m_Height = t_Picture.height;
    m_Shown = t_Picture.rgba;
    m_Redraw = false;
    return true;
}

}  // namespace eng
