/*
 * Steps the registered tweens each frame and applies commands to tweens picked by id. Tweens enter
 * and leave the list through their own OnEnable and OnDisable, but the by-id calls search the
 * object's components instead, so they also reach tweens that are not registered at the time.
 */
#include "engine/anim/TweenPlayer.hpp"

#include <vector>

#include "engine/anim/Tween.hpp"
#include "engine/scene/GameObject.hpp"

namespace eng {

namespace {
// Goes depth first, with an object's own tweens ahead of those below it. A destroyed object is
// skipped together with its whole subtree.
void Collect(GameObject& t_Object, std::string_view t_Id, bool t_IncludeChildren, std::vector<Tween*>& t_Out) {
    if (t_Object.Destroyed()) return;
    for (Tween* t : t_Object.GetComponents<Tween>())
        if (t->Id() == t_Id) t_Out.push_back(t);
    if (!t_IncludeChildren) return;
    for (GameObject* child : t_Object.Children()) Collect(*child, t_Id, true, t_Out);
}
}  // namespace

template <class F>
int TweenPlayer::ForEachWithId(GameObject& t_Object, std::string_view t_Id, bool t_IncludeChildren, F&& t_Call) {
    // Gathered first: restarting one tween may run callbacks that add or remove others.
    std::vector<Tween*> found;
    Collect(t_Object, t_Id, t_IncludeChildren, found);
    for (Tween* t : found) t_Call(*t);
    // Counts matches, not effects: a completed tween is included even though Complete or Play
    // leaves it unchanged.
    return static_cast<int>(found.size());
}

int TweenPlayer::RestartById(GameObject& t_Object, std::string_view t_Id, bool t_IncludeChildren) {
    return ForEachWithId(t_Object, t_Id, t_IncludeChildren, [](Tween& t) { t.Restart(); });
}

int TweenPlayer::CompleteById(GameObject& t_Object, std::string_view t_Id, bool t_IncludeChildren) {
    return ForEachWithId(t_Object, t_Id, t_IncludeChildren, [](Tween& t) { t.Complete(); });
}

int TweenPlayer::PauseById(GameObject& t_Object, std::string_view t_Id, bool t_IncludeChildren) {
    return ForEachWithId(t_Object, t_Id, t_IncludeChildren, [](Tween& t) { t.Pause(); });
}

int TweenPlayer::PlayById(GameObject& t_Object, std::string_view t_Id, bool t_IncludeChildren) {
    return ForEachWithId(t_Object, t_Id, t_IncludeChildren, [](Tween& t) { t.Play(); });
}

Tween* TweenPlayer::FindById(GameObject& t_Object, std::string_view t_Id, bool t_IncludeChildren) {
    std::vector<Tween*> found;
    Collect(t_Object, t_Id, t_IncludeChildren, found);
    // Collect puts the object's own tweens first, so a child's tween is returned only when the
    // object has no match.
    return found.empty() ? nullptr : found.front();
}

void TweenPlayer::Restart(Tween& t_Tween) { t_Tween.Restart(); }
void TweenPlayer::Complete(Tween& t_Tween) { t_Tween.Complete(); }
void TweenPlayer::Pause(Tween& t_Tween) { t_Tween.Pause(); }
void TweenPlayer::SetTimeScale(Tween& t_Tween, float t_Speed) { t_Tween.SetTimeScale(t_Speed); }

void TweenPlayer::Update() {
    // Both deltas are read once and given to each tween, which picks one in Advance according to
    // its unscaledTime setting.
    const float scaled = GetWorld().GetTime().DeltaTime();
    const float real = GetWorld().GetTime().UnscaledDeltaTime();
    m_Tweens.ForEach([&](Tween& t) { t.Advance(scaled, real); });
}

}  // namespace eng
