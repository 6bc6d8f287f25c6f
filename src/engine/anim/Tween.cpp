/*
 * Turns settings and a running clock into values written to one object. Restart sets the clock,
 * Advance adds frame time and works out the progress of the current play, and Apply eases that
 * progress and passes it on. From there Move, Scale, Rotate, Fade and Float reach Write as a blend
 * of m_Start and m_End, while Punch and Shake reach SetOffset as an offset on m_Base. Restart,
 * Complete and Rewind each call CaptureStart before Apply, because both routes need those vectors
 * filled.
 */
#include "engine/anim/Tween.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/TweenPlayer.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace eng {

namespace {

// The ends are returned exactly: start + (end - start) * 1 is not always end in floating point.
float Mix(float a, float b, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    return a + (b - a) * t;
}
Vector3 Mix(Vector3 a, Vector3 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)}; }

// Out and back: a sine swing that dies away to exactly nothing at the end. The swings past the
// start are scaled by the elasticity, so 0 gives a single nudge that never overshoots.
float PunchCurve(float t_Progress, int t_Swings, float t_Elasticity) {
    // Eased progress may lie outside 0 to 1, where the fade factor below would exceed 1 or turn
    // negative, so it counts as an end.
    if (t_Progress <= 0.0f || t_Progress >= 1.0f) return 0.0f;
    float s = std::sin(std::numbers::pi_v<float> * static_cast<float>(t_Swings) * t_Progress);
    // With 2 swings and elasticity 0.5, progress 0.75 gives a sine of -1, which is halved here and
    // then faded by 0.25 to -0.125.
    if (s < 0.0f) s *= t_Elasticity;
    return s * (1.0f - t_Progress);
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Settings from code are checked as content is: a value that cannot play is replaced by one that
// can, with a warning naming the tween, rather than producing NaN positions.
TweenSettings Checked(TweenSettings s) {
    auto warn = [&](const char* t_What) {
        Log::Warning(std::string("[Tween] \"") + s.id + "\": " + t_What + "; a safe value is used.");
    };
    if (!std::isfinite(s.duration) || s.duration < 0.0f) {
        warn("the duration must be 0 or more");
        s.duration = 0.0f;
    }
    if (!std::isfinite(s.delay) || s.delay < 0.0f) {
        warn("the delay must be 0 or more");
        s.delay = 0.0f;
    }
    if (s.loops == 0 || s.loops < -1) {
        warn("loops must be -1 (forever) or 1 or more");
        s.loops = 1;
    }
    if (!std::isfinite(s.timeScale) || s.timeScale < 0.0f) {
        warn("the time scale must be 0 or more");
        s.timeScale = 1.0f;
    }
    if (!std::isfinite(s.elasticity)) {
        warn("the elasticity must be a number");
        s.elasticity = 1.0f;
    }
    if (!Finite(s.value)) {
        warn("the value must be finite");
        s.value = Vector3{};
    }
    if (s.from && !Finite(*s.from)) {
        warn("the start value must be finite");
        // Without a start value CaptureStart falls back on what the object has at that moment.
        s.from.reset();
    }
    // The finite check has to come first, because std::clamp lets NaN through unchanged.
    s.elasticity = std::clamp(s.elasticity, 0.0f, 1.0f);
    // Restart divides by this number and draws one more point than it, so it must be at least 1.
    s.vibrato = std::clamp(s.vibrato, 1, 1000);
    return s;
}

}  // namespace

// m_TimeScale reads the checked settings, which works because m_Settings is declared before it in
// the class.
Tween::Tween(TweenSettings t_Settings)
    : m_Settings(Checked(std::move(t_Settings))), m_TimeScale(m_Settings.timeScale) {}

void Tween::SetSettings(TweenSettings t_Settings) {
    // Undo a running punch or shake first, so that its offset does not become the new base.
    if (m_Captured && (m_Settings.kind == TweenKind::Punch || m_Settings.kind == TweenKind::Shake))
        SetOffset(Vector3{});
    m_Settings = Checked(std::move(t_Settings));
    m_TimeScale = m_Settings.timeScale;
    m_Captured = false;
}

// Changes the live speed only; m_Settings.timeScale stays as it was, and SetSettings overwrites
// the live speed again. A speed of 0 holds the tween in place, since Advance then has no time to
// add.
void Tween::SetTimeScale(float t_Scale) {
    if (!std::isfinite(t_Scale) || t_Scale < 0.0f) {
        Log::Warning("[Tween:SetTimeScale] \"" + m_Settings.id + "\": the speed must be 0 or more; it is kept.");
        return;
    }
    m_TimeScale = t_Scale;
}

void Tween::AddOnComplete(std::function<void()> t_Callback) {
    // Empty functions are dropped here because Finish calls each entry without testing it, and
    // calling an empty std::function throws.
    if (t_Callback) m_OnComplete.push_back(std::move(t_Callback));
}

// Packs the animated property into a Vector3 so that all blended kinds share one Mix. Rotation
// sits in z, where Write reads it back; alpha is scaled from 0-255 to 0-1 and repeated in all
// three parts, of which Write uses x.
Vector3 Tween::CurrentValue() const {
    const Transform& t = GetGameObject().GetTransform();
    switch (m_Settings.kind) {
        case TweenKind::Move:
        case TweenKind::Punch:
        case TweenKind::Shake: return t.LocalPosition();
        case TweenKind::Scale: return t.LocalScale();
        case TweenKind::Rotate: return {0.0f, 0.0f, t.LocalRotation()};
        case TweenKind::Fade:
            if (const auto* r = GetComponent<SpriteRenderer>()) {
                const float a = static_cast<float>(r->GetColor().a) / 255.0f;
                return {a, a, a};
            }
            return {1.0f, 1.0f, 1.0f};
        case TweenKind::Float: return {};
    }
    return {};
}

void Tween::CaptureStart() {
    // The start is kept across restarts until SetSettings clears the flag. A relative Move by 2
    // from x = 1 runs from 1 to 3 each time; capturing again at 3 would send the next play on to
    // 5.
    if (m_Captured) return;
    m_Captured = true;
    const Vector3 current = CurrentValue();
    if (m_Settings.kind == TweenKind::Punch || m_Settings.kind == TweenKind::Shake) {
        m_Base = current;
        m_Offset = Vector3{};
        return;
    }
    m_Start = m_Settings.from.value_or(current);
    m_End = m_Settings.relative ? m_Start + m_Settings.value : m_Settings.value;
}

// Replaces the previous offset instead of adding to it. With base 5 and offset 0.5 the object
// should stand at 5.5; if it is found at 6.5, the base becomes 6, and a new offset of 0.25 puts it
// at 6.25.
void Tween::SetOffset(Vector3 t_Offset) {
    Transform& t = GetGameObject().GetTransform();
    const Vector3 now = t.LocalPosition();
    const Vector3 expected = m_Base + m_Offset;
    // Compared exactly on purpose: any move by someone else shifts the base.
    if (now.x != expected.x || now.y != expected.y || now.z != expected.z) m_Base = now - m_Offset;
    m_Offset = t_Offset;
    t.SetLocalPosition(m_Base + m_Offset);
}

void Tween::Write(Vector3 t_Value) {
    Transform& t = GetGameObject().GetTransform();
    switch (m_Settings.kind) {
        case TweenKind::Move: t.SetLocalPosition(t_Value); return;
        case TweenKind::Scale: t.SetLocalScale(t_Value); return;
        case TweenKind::Rotate: t.SetLocalRotation(t_Value.z); return;
        case TweenKind::Fade: {
            auto* r = GetComponent<SpriteRenderer>();
            if (!r) {
                // Write runs every frame, so the flag limits this to one warning per tween.
                if (!m_ReportedNoRenderer)
                    Log::Warning("[Tween] \"" + m_Settings.id + "\" fades, but \"" + Name() +
                                 "\" has no SpriteRenderer.");
                m_ReportedNoRenderer = true;
                return;
            }
            Color c = r->GetColor();
            // Clamped before the cast, since an eased value beyond 0 to 1 would not fit in 8 bits.
            // Half alpha gives 127.5, which rounds to 128.
            c.a = static_cast<std::uint8_t>(std::lround(std::clamp(t_Value.x, 0.0f, 1.0f) * 255.0f));
            r->SetColor(c);
            return;
        }
        case TweenKind::Float:
            if (m_OnUpdate) m_OnUpdate(t_Value.x);
            return;
        case TweenKind::Punch:
        case TweenKind::Shake: return;  // offsets go through SetOffset
    }
}

// Blends between evenly spaced points. With 9 points, progress 0.3 lands at 2.4, so the result is
// 40 percent of the way from point 2 to point 3. Progress must not be negative, as it is cast to
// an unsigned index; Apply sees to that.
float Tween::ShakeAt(float t_Progress, int t_Axis) const {
    if (m_ShakePoints.size() < 2) return 0.0f;
    const float at = t_Progress * static_cast<float>(m_ShakePoints.size() - 1);
    // Capped at the last segment so that k + 1 stays a valid index even when progress reaches 1.
    const std::size_t k = std::min(static_cast<std::size_t>(at), m_ShakePoints.size() - 2);
    const float u = at - static_cast<float>(k);
    auto axis = [t_Axis](Vector3 v) { return t_Axis == 0 ? v.x : t_Axis == 1 ? v.y : v.z; };
    return Mix(axis(m_ShakePoints[k]), axis(m_ShakePoints[k + 1]), u);
}

void Tween::Apply(float t_Progress) {
    const float e = Easing::Evaluate(m_Settings.ease, t_Progress);
    switch (m_Settings.kind) {
        case TweenKind::Punch:
            SetOffset(m_Settings.value * PunchCurve(e, m_Settings.vibrato, m_Settings.elasticity));
            return;
        case TweenKind::Shake:
            if (e <= 0.0f || e >= 1.0f) return SetOffset(Vector3{});
            SetOffset({ShakeAt(e, 0), ShakeAt(e, 1), ShakeAt(e, 2)});
            return;
        // The eased value is not clamped, so an ease that returns more than 1 carries the value
        // past m_End.
        default: Write(Mix(m_Start, m_End, e));
    }
}

void Tween::ApplyFinal() {
    // Two yoyo plays go out and back and end at the start; three end at the end value. Endless
    // tweens have loops of -1 and take the end value.
    const bool endsAtStart = m_Settings.loopType == LoopType::Yoyo && m_Settings.loops > 0 && m_Settings.loops % 2 == 0;
    Apply(endsAtStart ? 0.0f : 1.0f);
}

void Tween::Finish() {
    // The flags are set before the callbacks run; set afterwards, they would undo a Restart made
    // by a callback.
    m_Complete = true;
    m_Running = false;
    m_Paused = false;
    // A copy: a callback may restart this tween or add callbacks to it.
    const std::vector<std::function<void()>> callbacks = m_OnComplete;
    for (const auto& c : callbacks) c();
}

void Tween::Restart() {
    if (m_Captured && (m_Settings.kind == TweenKind::Punch || m_Settings.kind == TweenKind::Shake))
        SetOffset(Vector3{});  // a punch restarted mid-swing starts again from where the object stands
    CaptureStart();
    m_Elapsed = 0.0f;
    m_DelayLeft = m_Settings.delay;
    m_Running = true;
    m_Paused = false;
    m_Complete = false;
    if (m_Settings.kind == TweenKind::Shake) {
        // Drawn once per restart from the cosmetic stream: the same seed gives the same shake,
        // whatever the frame rate, and shaking never disturbs the rules' stream.
        const int n = m_Settings.vibrato;
        // The first and last points stay zero, so the shake leaves from the base and comes back to
        // it.
        m_ShakePoints.assign(static_cast<std::size_t>(n) + 1, Vector3{});
        RandomStream& random = Random::Cosmetic();
        for (int k = 1; k < n; ++k) {
            // With a vibrato of 8, point 2 keeps 0.75 of the strength, so a strength of 0.25
            // allows jolts up to 0.1875 either way.
            const float decay = m_Settings.fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(n) : 1.0f;
            const Vector3 s = m_Settings.value * decay;
            // Braces evaluate from left to right, so x, y and z are drawn in a fixed order; a
            // function call would not promise that for its arguments.
            m_ShakePoints[static_cast<std::size_t>(k)] = {
                random.Range(-1.0f, 1.0f) * s.x, random.Range(-1.0f, 1.0f) * s.y, random.Range(-1.0f, 1.0f) * s.z};
        }
    }
    // Shows the start value at once, so it also holds during the delay.
    Apply(0.0f);
}

void Tween::Complete() {
    if (m_Complete) return;
    // A tween completed before its first play has no start or end value yet.
    CaptureStart();
    ApplyFinal();
    Finish();
}

void Tween::Play() {
    if (m_Complete) return;
    // Rewind also leaves the tween not running, so Play after it begins with the full delay again.
    if (!m_Running) return Restart();
    m_Paused = false;
}

void Tween::Rewind() {
    CaptureStart();
    m_Running = false;
    m_Paused = false;
    m_Complete = false;
    m_Elapsed = 0.0f;
    Apply(0.0f);
}

void Tween::Advance(float t_ScaledDelta, float t_RealDelta) {
    if (!m_Running || m_Paused || m_Complete) return;
    float dt = (m_Settings.unscaledTime ? t_RealDelta : t_ScaledDelta) * m_TimeScale;
    // Written as a negation so that NaN is turned away together with zero and negative time.
    if (!(dt > 0.0f)) return;
    if (m_DelayLeft > 0.0f) {
        m_DelayLeft -= dt;
        if (m_DelayLeft > 0.0f) return;
        // Time beyond the delay goes to the play: with 0.1 left and a step of 0.25, the motion
        // begins 0.15 in.
        dt = -m_DelayLeft;
        m_DelayLeft = 0.0f;
    }
    m_Elapsed += dt;
    const float d = m_Settings.duration;
    const int loops = m_Settings.loops;
    // The zero-duration test comes first and covers endless tweens too, which keeps the divisions
    // by d below valid.
    if (d <= 0.0f || (loops > 0 && m_Elapsed >= d * static_cast<float>(loops))) {
        ApplyFinal();
        Finish();
        return;
    }
    // Endless tweens keep their clock short so that it never loses precision; two plays keep the
    // direction of a yoyo.
    if (loops < 0 && m_Elapsed >= 2.0f * d) m_Elapsed = std::fmod(m_Elapsed, 2.0f * d);
    const float plays = std::floor(m_Elapsed / d);
    float u = (m_Elapsed - plays * d) / d;
    // At 0.7 seconds with a duration of 0.5, one play is done and u is 0.4; a yoyo is on its way
    // back then and uses 0.6.
    if (m_Settings.loopType == LoopType::Yoyo && std::fmod(plays, 2.0f) == 1.0f) u = 1.0f - u;
    Apply(std::clamp(u, 0.0f, 1.0f));
}

void Tween::OnEnable() {
    GetWorld().GetService<TweenPlayer>().Register(*this);
    // The first enable is used up even without autoPlay, so switching autoPlay on later does not
    // start the tween at the next enable.
    const bool first = !m_EverEnabled;
    m_EverEnabled = true;
    if (m_Settings.restartOnEnable || (first && m_Settings.autoPlay)) Restart();
}

// The clock and flags are left alone, so a tween enabled again without restartOnEnable goes on
// from where it stopped.
void Tween::OnDisable() { GetWorld().GetService<TweenPlayer>().Unregister(*this); }

}  // namespace eng
