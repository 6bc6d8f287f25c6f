#include "engine/physics/Rigidbody2D.hpp"

#include <cmath>
#include <sstream>

#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"

namespace eng {

Vector2 Rigidbody2D::Position() const { return GetTransform().Position().Xy(); }

void Rigidbody2D::MovePosition(Vector2 t_Position) {
    if (!std::isfinite(t_Position.x) || !std::isfinite(t_Position.y)) {
        // A NaN position would make the body vanish from every query; keep it where it is.
        std::ostringstream text;
        text << "[Rigidbody2D:MovePosition] Refused non-finite position " << t_Position << " for \"" << Name() << "\".";
        Log::Warning(text.str());
        return;
    }
    const Vector3 now = GetTransform().Position();
    GetTransform().SetPosition({t_Position.x, t_Position.y, now.z});
}

}  // namespace eng
