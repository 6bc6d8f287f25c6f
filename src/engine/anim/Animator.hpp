#pragma once
// Plays a state machine (AnimatorController) on one object: shows the current state's frames on
// the object's SpriteRenderer (or on whatever a frame sink draws, such as an interface image),
// raises the clip's events by name, moves tracked children, and follows "next" transitions.
//
// Play(name) switches at once, without blending, to the state's start; "Base Layer.X" and "X"
// name the same state; an unknown name is warned about once per state machine and changes
// nothing. Playback advances once per frame in the engine's animation pass by the scaled frame
// time x the "TimeScale" parameter x the animator's speed x the state's speed. Events are raised
// in order, all of them, even when one long frame passes several animation frames; a handler may
// play another state, which ends the pass for the old one.
//
// Without a frame sink, the SpriteRenderer is looked up on the object when a frame changes, so it
// may be added after the animator; one that never appears is warned about once.
//
// Like any animator of a state machine, enabling the object enters the default state from its
// start (so switching an object off and on replays its entry animation), unless a state was
// asked for while it was switched off.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/scene/Component.hpp"

namespace eng {

class SpriteRenderer;
struct Sprite;

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> t_Controller);

    // Where frames are shown: by default the SpriteRenderer on this object (looked up when a frame
    // changes). An explicit renderer must outlive the animator; a sink replaces both.
    void SetSpriteRenderer(SpriteRenderer* t_Renderer) { m_Renderer = t_Renderer; }
    void SetFrameSink(std::function<void(const Sprite*)> t_Sink) { m_Sink = std::move(t_Sink); }

    // Swaps the state machine: the state of the same name keeps playing where it was, otherwise
    // the new default state starts. Parameters present in both keep their values. Null clears it.
    void SetController(std::shared_ptr<const AnimatorController> t_Controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return m_Controller; }

    // False (and nothing changes) for an unknown state or without a state machine.
    bool Play(std::string_view t_State);
    bool IsCurrentState(std::string_view t_State) const;
    // The current state's name as the state machine writes it; empty when there is none.
    const std::string& CurrentStateName() const;

    // Unknown parameters are warned about once each and ignored (GetFloat gives 0). A value that
    // is not finite is refused with a warning.
    void SetFloat(std::string_view t_Name, float t_Value);
    float GetFloat(std::string_view t_Name) const;
    bool HasParameter(std::string_view t_Name) const { return m_Parameters.find(t_Name) != m_Parameters.end(); }

    float Speed() const { return m_Speed; }
    void SetSpeed(float t_Speed) { m_Speed = t_Speed > 0.0f ? t_Speed : 0.0f; }
    // Real time instead of scaled time (animations that must run through a hit-stop).
    bool UnscaledTime() const { return m_UnscaledTime; }
    void SetUnscaledTime(bool t_Unscaled) { m_UnscaledTime = t_Unscaled; }

    // Handlers of an event run in the order they were added. An event nobody handles is warned
    // about once per name, since it usually means that wiring is missing.
    void AddEventHandler(std::string t_Event, std::function<void()> t_Handler);
    void RemoveEventHandlers(std::string_view t_Event);

    int CurrentFrame() const { return m_FrameIndex; }
    int FrameCount() const { return static_cast<int>(m_Frames.size()); }
    float StateTime() const { return m_Time; }
    // True once a non-looping clip has reached its end (until the next state starts).
    bool StateFinished() const { return m_Finished; }

    // One step of playback; the animation service calls it every frame with the frame's delta.
    void Advance(float t_DeltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Frame {
        const Sprite* sprite = nullptr;
        float start = 0.0f;
        float duration = 0.0f;
    };

    void EnterState(const AnimatorState& t_State, float t_Time);
    void ResolveFrames(const AnimationClip& t_Clip);
    void ShowFrame(int t_Index);
    bool RaiseFrameEvents(int t_Index);  // false when a handler changed the state
    bool Raise(const std::string& t_Event);
    void ApplyTracks();
    // Clears m_FrameShown when there is nowhere to show it yet (the renderer may come later).
    void ShowSprite(const Sprite* t_Sprite);
    void ResetParameters(const AnimatorController* t_Previous);

    std::shared_ptr<const AnimatorController> m_Controller;
    const AnimatorState* m_State = nullptr;
    std::vector<Frame> m_Frames;
    float m_Length = 0.0f;
    int m_FrameIndex = 0;
    float m_Time = 0.0f;
    bool m_EntryEventsPending = false;
    bool m_Finished = false;
    bool m_PlayedWhileInactive = false;
    bool m_Live = false;        // between OnEnable and OnDisable (a tree being built is not yet live)
    unsigned m_Generation = 0;  // changes whenever the state (re)starts or the animator switches off

    std::map<std::string, float, std::less<>> m_Parameters;
    std::map<std::string, std::vector<std::function<void()>>, std::less<>> m_Handlers;
    std::set<std::string, std::less<>> m_Reported;  // parameter and event names already warned about
    bool m_ReportedNoController = false;
    bool m_FrameShown = true;  // the current frame reached a renderer or sink

    SpriteRenderer* m_Renderer = nullptr;
    std::function<void(const Sprite*)> m_Sink;
    float m_Speed = 1.0f;
    bool m_UnscaledTime = false;
};

}  // namespace eng
