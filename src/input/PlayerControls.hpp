#pragma once
// The input's part of a player object, for the player templates: the CharacterController2D
// façade on the player itself, and a child "Skip Indicator" just above the player's head that
// shows the hold-to-skip progress and owns the player's SkipTurnController. Built as part of
// the player, the indicator lives and dies with it, so its animation event can never call into
// a player that is gone.

namespace eng {
class GameObject;
}

namespace qm {

class CharacterController2D;

// Sprite sheet of the indicator: one frame per step of the hold, filling up.
constexpr const char* kSkipIndicatorSheet = "ui/touch/skip_indicator";

// Adds the façade (if the object has none yet) and the skip indicator to a player object.
// The player component is found on the object when it wakes, so this may run before or after
// the player is added.
CharacterController2D& AttachPlayerControls(eng::GameObject& t_Player);

}  // namespace qm
