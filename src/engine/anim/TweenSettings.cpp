/*
 * Converts between tween kinds and their names; both directions search one table, so they cannot
 * drift apart.
 */
#include "engine/anim/TweenSettings.hpp"

#include <array>
#include <utility>

namespace eng {

namespace {
// An enumerator added without a row here cannot be parsed, and Name reports it as "Move". Names
// match exactly, so "move" fails.
constexpr std::array<std::pair<TweenKind, std::string_view>, 7> kKinds{{
    {TweenKind::Move, "Move"},
    {TweenKind::Punch, "Punch"},
    {TweenKind::Shake, "Shake"},
    {TweenKind::Scale, "Scale"},
    {TweenKind::Rotate, "Rotate"},
    {TweenKind::Fade, "Fade"},
    {TweenKind::Float, "Float"},
}};
}  // namespace

std::optional<TweenKind> TweenKinds::Parse(std::string_view t_Name) {
    for (const auto& [kind, name] : kKinds)
        if (name == t_Name) return kind;
    return std::nullopt;
}

std::string_view TweenKinds::Name(TweenKind t_Kind) {
    for (const auto& [kind, name] : kKinds)
        if (kind == t_Kind) return name;
    return "Move";
}

}  // namespace eng
