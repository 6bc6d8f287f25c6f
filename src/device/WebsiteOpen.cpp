#include "device/WebsiteOpen.hpp"

#include "engine/base/Log.hpp"
#include "engine/platform/Device.hpp"
#include "engine/scene/World.hpp"

namespace qm {

bool WebsiteOpen::RequestOpenWebsite() {
    if (m_TargetWebsite.empty()) {
        eng::Log::Warning("[WebsiteOpen:RequestOpenWebsite] \"" + Name() + "\" names no web page to open.");
        return false;
    }
    // The Device refuses (and logs) anything but an http or https page.
    return GetWorld().GetService<eng::Device>().OpenURL(m_TargetWebsite);
}

}  // namespace qm
