#pragma once
// A button's way to the game's web page. The address is a scene setting; only plain http and
// https pages are opened, by the system's browser through the platform (never a shell), so a
// setting or a save that names "file:", "javascript:" or a command opens nothing.

#include <string>

#include "engine/scene/Component.hpp"

namespace qm {

// Sits on the button's object; its click calls RequestOpenWebsite. A refused address is one
// warning and nothing else.
class WebsiteOpen : public eng::Component {
public:
    std::string m_TargetWebsite;

    // True when the browser was asked to open the page.
    bool RequestOpenWebsite();
};

}  // namespace qm
