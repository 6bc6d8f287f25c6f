#pragma once
// The data of a state machine, shared by every Animator that uses it: named states, each playing
// a clip at a speed and optionally moving on to another state when its (non-looping) clip ends;
// the state entered first; and the float parameters with their defaults. "TimeScale" always
// exists (default 1) and multiplies the playback speed, which is how the game pauses and slows
// character animation without touching the global time scale.
//
// State names are looked up as written and also without the layer prefix "Base Layer.", so that
// "Base Layer.Walk_Left" and "Walk_Left" name the same state. There is one layer.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"

namespace eng {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // never null in a controller that passed Validate
    float speed = 1.0f;
    std::string next;  // entered when the clip ends; empty: stay on the last frame
};

class AnimatorController {
public:
    static constexpr std::string_view kLayerPrefix = "Base Layer.";
    static constexpr std::string_view kTimeScale = "TimeScale";

    AnimatorController();

    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState;                 // empty: the first state
    std::map<std::string, float> parameters;  // name -> default value

    bool empty() const { return states.empty(); }
    // Exact name first, then without the layer prefix. Null when there is no such state.
    const AnimatorState* FindState(std::string_view t_Name) const;
    const AnimatorState* DefaultState() const;
    static std::string_view ShortName(std::string_view t_Name);

    // Checks what a loader or code could get wrong (a state without clip, a "next" that names no
    // state, frames that last no time, duplicate names). Returns the first problem, or empty.
    std::string Validate() const;

    // True the first time a name is reported as unknown, so that a state machine shared by many
    // objects warns once per name rather than once per object and frame.
    bool FirstUnknown(std::string_view t_Name) const;

private:
    mutable std::set<std::string, std::less<>> m_ReportedUnknown;
};

}  // namespace eng
