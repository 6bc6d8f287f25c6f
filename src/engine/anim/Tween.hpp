#pragma once
// A tween on one object: plays its TweenSettings on the object's own transform (or sprite
// alpha, or a callback) when restarted, and lands exactly on its end value when it finishes or is
// completed. Several tweens may sit on one object; the TweenPlayer finds them by id.
//
// Life of a tween: idle -> (Restart) delay -> playing -> completed; Pause holds it anywhere and
// Play resumes it (or starts it if it never ran). Restart always begins again at the start value,
// so a restarted punch never drifts away from where the object stands. The start value is taken
// when the tween first plays, unless the settings give one.
//
// Time: the world's scaled frame time (so a hit-stop slows it and a time scale of 0 freezes it)
// times the tween's own time scale; real time for tweens set to unscaled time. A tween advances
// only while its component is enabled and its object active.

#include <functional>
#include <vector>

#include "engine/anim/TweenSettings.hpp"
#include "engine/scene/Component.hpp"

namespace eng {

class Tween : public Component {
public:
    Tween() = default;
    explicit Tween(TweenSettings t_Settings);

    const TweenSettings& Settings() const { return m_Settings; }
    // Takes effect at the next Restart (a running tween keeps its start value).
    void SetSettings(TweenSettings t_Settings);
    const std::string& Id() const { return m_Settings.id; }

    void Restart();
    // Jumps to the end value and raises the completion callbacks; nothing when already complete.
    // A tween that loops forever completes at the end of a forward play.
    void Complete();
    void Pause() { m_Paused = true; }
    // Resumes a paused tween, or starts one that never ran; a completed tween needs Restart.
    void Play();
    // Back to the start value, not playing.
    void Rewind();

    float TimeScale() const { return m_TimeScale; }
    void SetTimeScale(float t_Scale);

    bool IsPlaying() const { return m_Running && !m_Paused && !m_Complete; }
    bool IsPaused() const { return m_Paused; }
    bool IsComplete() const { return m_Complete; }
    // Seconds played since the last restart, delay excluded.
    float Elapsed() const { return m_Elapsed; }

    // Called once each time the tween completes, in the order added.
    void AddOnComplete(std::function<void()> t_Callback);
    void ClearOnComplete() { m_OnComplete.clear(); }
    // Called with the current number on every step of a Float tween (and with each value it lands on).
    void SetOnUpdate(std::function<void(float)> t_Callback) { m_OnUpdate = std::move(t_Callback); }

    // One step; the TweenPlayer calls it every frame with the world's scaled and real deltas.
    void Advance(float t_ScaledDelta, float t_RealDelta);

    void OnEnable() override;
    void OnDisable() override;

private:
    void CaptureStart();
    void Apply(float t_Progress);  // progress of one play, 0 ... 1, before easing
    void ApplyFinal();
    void Finish();
    void SetOffset(Vector3 t_Offset);
    Vector3 CurrentValue() const;
    void Write(Vector3 t_Value);
    float ShakeAt(float t_Progress, int t_Axis) const;

    TweenSettings m_Settings;
    std::vector<std::function<void()>> m_OnComplete;
    std::function<void(float)> m_OnUpdate;

    bool m_Captured = false;
    Vector3 m_Start;
    Vector3 m_End;
    // Punch and shake move the object by an offset from its base; when something else moves the
    // object meanwhile, the base follows, so the offset is all the tween ever adds.
    Vector3 m_Base;
    Vector3 m_Offset;
    std::vector<Vector3> m_ShakePoints;

    float m_Elapsed = 0.0f;
    float m_DelayLeft = 0.0f;
    float m_TimeScale = 1.0f;
    bool m_Running = false;
    bool m_Paused = false;
    bool m_Complete = false;
    bool m_EverEnabled = false;
    bool m_ReportedNoRenderer = false;
};

}  // namespace eng
