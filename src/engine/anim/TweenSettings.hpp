#pragma once
// What a tween does, as content writes it (assets/tweens) or code builds it: the kind of motion,
// how long, after what delay, with which ease, how often, and towards which value. One set of
// settings can drive any number of Tween components.
//
// Values by kind (all in the object's local space):
//   Move    local position to `value` (or by `value` when relative)
//   Punch   a nudge of the local position by `value` that swings back and ends exactly where it began
//   Shake   random jolts of the local position within +-`value`, ending exactly where it began
//   Scale   local scale to / by `value`
//   Rotate  local rotation to / by `value.z` degrees
//   Fade    the SpriteRenderer's alpha to / by `value.x` (0 ... 1; below one half the sprite hides)
//   Float   a number from `from.x` to `value.x`, handed to the tween's update callback

#include <optional>
#include <string>

#include "engine/anim/Easing.hpp"
#include "engine/base/Vector.hpp"

namespace eng {

enum class TweenKind { Move, Punch, Shake, Scale, Rotate, Fade, Float };
enum class LoopType { Restart, Yoyo };

struct TweenSettings {
    std::string id;  // what RestartById and CompleteById look for ("Punch_Left")
    TweenKind kind = TweenKind::Move;
    float duration = 0.5f;  // seconds of one play; 0 jumps to the end
    float delay = 0.0f;     // seconds before the first play, counted again on every restart
    Ease ease = Ease::OutQuad;
    int loops = 1;  // plays in all; -1 plays until stopped
    LoopType loopType = LoopType::Restart;
    bool relative = false;        // `value` is added to the start instead of being the end
    std::optional<Vector3> from;  // start value; absent: the value the object has when first played
    Vector3 value;
    int vibrato = 10;              // Punch: swings over the duration; Shake: jolts over the duration
    float elasticity = 1.0f;       // Punch: 0 never swings back past the start, 1 swings fully
    bool fadeOut = true;           // Shake: the jolts shrink towards the end
    bool autoPlay = false;         // play when the object is first enabled
    bool restartOnEnable = false;  // play from the start whenever the object is enabled
    bool unscaledTime = false;     // count real time rather than scaled time
    float timeScale = 1.0f;        // this tween's own playback speed
};

namespace TweenKinds {
std::optional<TweenKind> Parse(std::string_view t_Name);
std::string_view Name(TweenKind t_Kind);
}  // namespace TweenKinds

}  // namespace eng
