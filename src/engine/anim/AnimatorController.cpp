/*
 * Answers lookups in a state machine's data and checks that data as a whole. References by name,
 * both the default state and each "next", go through FindState, so a name that Validate accepts
 * also resolves later. The pointers handed out point into the states vector, so they hold only
 * until that vector is changed.
 */
#include "engine/anim/AnimatorController.hpp"

#include <cmath>

namespace eng {

AnimatorController::AnimatorController() { parameters[std::string(kTimeScale)] = 1.0f; }

std::string_view AnimatorController::ShortName(std::string_view t_Name) {
    if (t_Name.substr(0, kLayerPrefix.size()) == kLayerPrefix) return t_Name.substr(kLayerPrefix.size());
    return t_Name;
}

const AnimatorState* AnimatorController::FindState(std::string_view t_Name) const {
    for (const AnimatorState& s : states)
        if (s.name == t_Name) return &s;
    const std::string_view shortName = ShortName(t_Name);
    // Equal lengths mean there was no prefix to strip, so a second search would only repeat the
    // first.
    if (shortName.size() == t_Name.size()) return nullptr;
    for (const AnimatorState& s : states)
        if (s.name == shortName) return &s;
    return nullptr;
}

const AnimatorState* AnimatorController::DefaultState() const {
    if (states.empty()) return nullptr;
    if (defaultState.empty()) return &states.front();
    return FindState(defaultState);
}

std::string AnimatorController::Validate() const {
    // The views refer to the states' own names, which stay unchanged while this method runs.
    std::set<std::string_view> seen;
    for (const AnimatorState& s : states) {
        const std::string where = "states." + s.name;
        if (s.name.empty()) return "states: a state has no name";
        if (!seen.insert(s.name).second) return where + ": the name is used twice";
        if (!s.clip) return where + ".clip: no clip";
        if (!std::isfinite(s.speed) || s.speed < 0.0f) return where + ".speed: must be 0 or more";
        for (const AnimationFrame& f : s.clip->frames)
            if (!std::isfinite(f.duration) || f.duration <= 0.0f) return where + ": a frame lasts no time";
        // Negated so that a NaN duration is refused along with zero and negative ones.
        if (!s.clip->sheet.empty() && !(s.clip->sheetFrameDuration > 0.0f))
            return where + ": the sheet's frames last no time";
        if (!s.next.empty()) {
            if (s.clip->loop) return where + ".next: a looping clip never ends, so it cannot move on";
            if (!FindState(s.next)) return where + ".next: no state \"" + s.next + "\"";
        }
    }
    if (!defaultState.empty() && !FindState(defaultState)) return "defaultState: no state \"" + defaultState + "\"";
    for (const auto& [key, value] : parameters)
        if (!std::isfinite(value)) return "parameters." + key + ": must be a finite number";
    return {};
}

bool AnimatorController::FirstUnknown(std::string_view t_Name) const {
    // emplace reports whether it inserted the name. The set is mutable because animators hold the
    // controller as const.
    return m_ReportedUnknown.emplace(t_Name).second;
}

}  // namespace eng
