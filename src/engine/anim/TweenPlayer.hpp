#pragma once
// The tween service of a world: advances every enabled Tween once per frame (in the service
// pass, on scaled time) and finds tweens by id on an object, which is how the game asks for its
// short motions ("Punch_Left" on a character, "Enable" on a health cell).
//
// The by-id calls return how many tweens they reached. An id that an object does not carry is
// not an error: requests that have nothing to act on are silent in this game, so nothing is
// logged and nothing changes.

#include <string_view>

#include "engine/anim/LiveList.hpp"
#include "engine/scene/World.hpp"

namespace eng {

class GameObject;
class Tween;

class TweenPlayer : public Service {
public:
    // Every tween with the id on the object (and, when asked, on all its children, active or not).
    int RestartById(GameObject& t_Object, std::string_view t_Id, bool t_IncludeChildren = false);
    int CompleteById(GameObject& t_Object, std::string_view t_Id, bool t_IncludeChildren = false);
    int PauseById(GameObject& t_Object, std::string_view t_Id, bool t_IncludeChildren = false);
    int PlayById(GameObject& t_Object, std::string_view t_Id, bool t_IncludeChildren = false);
    // The first tween with the id on the object or below it; null when there is none.
    Tween* FindById(GameObject& t_Object, std::string_view t_Id, bool t_IncludeChildren = false);

    static void Restart(Tween& t_Tween);
    static void Complete(Tween& t_Tween);
    static void Pause(Tween& t_Tween);
    static void SetTimeScale(Tween& t_Tween, float t_Speed);

    // How many tweens and sequences may run at once. Tweens here are components, so there is no
    // pool to size; the numbers are only kept for whoever asks.
    void SetCapacity(int t_Tweens, int t_Sequences) {
        m_TweenCapacity = t_Tweens;
        m_SequenceCapacity = t_Sequences;
    }
    int TweenCapacity() const { return m_TweenCapacity; }
    int SequenceCapacity() const { return m_SequenceCapacity; }

    void Register(Tween& t_Tween) { m_Tweens.Add(t_Tween); }
    void Unregister(Tween& t_Tween) { m_Tweens.Remove(t_Tween); }
    std::size_t Count() const { return m_Tweens.size(); }

    void Update() override;

private:
    template <class F>
    int ForEachWithId(GameObject& t_Object, std::string_view t_Id, bool t_IncludeChildren, F&& t_Call);

    LiveList<Tween> m_Tweens;
    int m_TweenCapacity = 200;
    int m_SequenceCapacity = 50;
};

}  // namespace eng
