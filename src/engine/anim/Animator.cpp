/*
 * Plays clips by turning the current state's frames into a timeline of start times and moving
 * m_Time along it. EnterState builds the timeline and shows the opening frame; Advance then
 * crosses frame boundaries one by one, showing each frame, placing the tracked objects and raising
 * events. Handlers may restart, swap or switch off the animator from inside a pass, so
 * m_Generation is compared after each handler and the pass stops when it has changed. m_State
 * points into the controller, which the shared pointer keeps alive.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatorSystem.hpp"
#include "engine/base/Log.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"

namespace eng {

namespace {
// A frame so long, or a speed so high, that a single pass would wrap a clip thousands of times is
// a content mistake; the pass gives up rather than stalling the game.
constexpr int kMaxStepsPerAdvance = 4096;

// Walks one name per round: "Body/Wheel" looks up "Body", then "Wheel" below it. The end of the
// last name is capped at the path's size, and begin then passes the size and ends the loop. A
// missing child gives null; an empty path gives the root.
Transform* FindByPath(GameObject& t_Root, const std::string& t_Path) {
    GameObject* at = &t_Root;
    std::size_t begin = 0;
    while (at && begin < t_Path.size()) {
        const std::size_t end = std::min(t_Path.find('/', begin), t_Path.size());
        at = at->FindChild(t_Path.substr(begin, end - begin));
        begin = end + 1;
    }
    return at ? &at->GetTransform() : nullptr;
}

// Needs at least one key, which ApplyTracks checks. Keys at 0 s with x = 0 and at 2 s with x = 4
// give u = 0.25 and x = 1 at 0.5 s.
Vector2 Sample(const std::vector<PositionKey>& t_Keys, float t_Time) {
    if (t_Time <= t_Keys.front().time) return t_Keys.front().position;
    if (t_Time >= t_Keys.back().time) return t_Keys.back().position;
    // Finds the first key later than t_Time. The two early returns guarantee that one exists and
    // that another key precedes it, so hi - 1 is valid.
    const auto hi = std::upper_bound(t_Keys.begin(), t_Keys.end(), t_Time,
                                     [](float v, const PositionKey& k) { return v < k.time; });
    const PositionKey& b = *hi;
    const PositionKey& a = *(hi - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.position;
    const float u = (t_Time - a.time) / span;
    return a.position + (b.position - a.position) * u;
}
}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> t_Controller) : m_Controller(std::move(t_Controller)) {
    ResetParameters(nullptr);
}

// Starts from the controller's defaults and adds a time scale of 1 if it defines none. Only then
// are present values copied over, and only for names in the new set; a null t_Previous means plain
// defaults. The old map must stay untouched until this copying is done.
void Animator::ResetParameters(const AnimatorController* t_Previous) {
    std::map<std::string, float, std::less<>> next;
    if (m_Controller)
        for (const auto& [key, value] : m_Controller->parameters) next[key] = value;
    next.try_emplace(std::string(AnimatorController::kTimeScale), 1.0f);
    if (t_Previous)
        for (auto& [key, value] : next)
            if (const auto it = m_Parameters.find(key); it != m_Parameters.end()) value = it->second;
    m_Parameters = std::move(next);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> t_Controller) {
    // Name and time are copied before the swap because m_State points into the old controller,
    // which this local pointer also keeps alive until the method returns.
    const std::shared_ptr<const AnimatorController> previous = m_Controller;
    const std::string current = m_State ? m_State->name : std::string();
    const float time = m_Time;
    m_Controller = std::move(t_Controller);
    ResetParameters(previous.get());
    m_State = nullptr;
    m_Frames.clear();
    // Raised even when no new state is entered, so a pass that is calling a handler stops instead
    // of using the cleared state.
    ++m_Generation;
    if (!m_Controller) return;
    if (const AnimatorState* same = current.empty() ? nullptr : m_Controller->FindState(current))
        EnterState(*same, time);
    else if (const AnimatorState* first = m_Controller->DefaultState())
        EnterState(*first, 0.0f);
    // Marks the state as chosen while switched off, so that OnEnable does not replace it with the
    // default one.
    if (!m_Live) m_PlayedWhileInactive = m_State != nullptr;
}

bool Animator::Play(std::string_view t_State) {
    if (!m_Controller) {
        if (!m_ReportedNoController) {
            m_ReportedNoController = true;
            Log::Warning("[Animator:Play] \"" + Name() + "\" has no state machine; \"" + std::string(t_State) +
                         "\" is not played.");
        }
        return false;
    }
    const AnimatorState* state = m_Controller->FindState(t_State);
    if (!state) {
        // The controller remembers reported names, so animators sharing it do not repeat the
        // warning.
        if (m_Controller->FirstUnknown(t_State))
            Log::Warning("[Animator:Play] The state machine \"" + m_Controller->name + "\" has no state \"" +
                         std::string(t_State) + "\" (asked by \"" + Name() + "\").");
        return false;
    }
    EnterState(*state, 0.0f);
    if (!m_Live) m_PlayedWhileInactive = true;
    return true;
}

bool Animator::IsCurrentState(std::string_view t_State) const {
    if (!m_State) return false;
    return AnimatorController::ShortName(m_State->name) == AnimatorController::ShortName(t_State);
}

const std::string& Animator::CurrentStateName() const {
    // A static string lets the method return a reference that stays valid when there is no state.
    static const std::string none;
    return m_State ? m_State->name : none;
}

void Animator::SetFloat(std::string_view t_Name, float t_Value) {
    const auto it = m_Parameters.find(t_Name);
    if (it == m_Parameters.end()) {
        // The prefix keeps this warning apart from the one for non-finite values, so each can
        // appear once for the same name.
        if (m_Reported.emplace("parameter:" + std::string(t_Name)).second)
            Log::Warning("[Animator:SetFloat] \"" + Name() + "\" has no parameter \"" + std::string(t_Name) + "\".");
        return;
    }
    if (!std::isfinite(t_Value)) {
        if (m_Reported.emplace("finite:" + std::string(t_Name)).second)
            Log::Warning("[Animator:SetFloat] \"" + Name() + "\": \"" + std::string(t_Name) +
                         "\" must be a finite number; the value is kept.");
        return;
    }
    it->second = t_Value;
}

float Animator::GetFloat(std::string_view t_Name) const {
    const auto it = m_Parameters.find(t_Name);
    return it == m_Parameters.end() ? 0.0f : it->second;
}

void Animator::AddEventHandler(std::string t_Event, std::function<void()> t_Handler) {
    // An empty function is dropped because calling it during an event would throw.
    if (!t_Handler) return;
    m_Handlers[std::move(t_Event)].push_back(std::move(t_Handler));
}

void Animator::RemoveEventHandlers(std::string_view t_Event) {
    if (const auto it = m_Handlers.find(t_Event); it != m_Handlers.end()) m_Handlers.erase(it);
}

void Animator::OnEnable() {
    m_Live = true;
    GetWorld().GetService<AnimatorSystem>().Register(*this);
    ++m_Generation;
    // A state asked for while the object was off was already entered by Play or SetController and
    // is kept as it stands.
    if (!m_PlayedWhileInactive && m_Controller)
        if (const AnimatorState* first = m_Controller->DefaultState()) EnterState(*first, 0.0f);
    m_PlayedWhileInactive = false;
}

void Animator::OnDisable() {
    m_Live = false;
    GetWorld().GetService<AnimatorSystem>().Unregister(*this);
    // Ends a running pass when a handler switches this object off.
    ++m_Generation;
    m_PlayedWhileInactive = false;
}

// Start times are running sums: durations of 0.1 and 0.2 start at 0 and 0.1 and end at 0.3. Needs
// m_Controller, which also remembers the warnings already given.
void Animator::ResolveFrames(const AnimationClip& t_Clip) {
    m_Frames.clear();
    float start = 0.0f;
    if (!t_Clip.sheet.empty()) {
        const std::vector<const Sprite*> sheet = GetWorld().GetService<SpriteLibrary>().Frames(t_Clip.sheet);
        if (sheet.empty() && m_Controller->FirstUnknown("sheet:" + t_Clip.sheet))
            Log::Warning("[Animator:Play] No sprite sheet \"" + t_Clip.sheet + "\" for the clip \"" + t_Clip.name +
                         "\"; it shows nothing.");
        for (const Sprite* s : sheet) {
            m_Frames.push_back({s, start, t_Clip.sheetFrameDuration});
            start += t_Clip.sheetFrameDuration;
        }
        for (const AnimationEventMark& e : t_Clip.events)
            if (e.frame >= static_cast<int>(m_Frames.size()) &&
                m_Controller->FirstUnknown("event:" + t_Clip.name + ":" + e.name))
                Log::Warning("[Animator:Play] The clip \"" + t_Clip.name + "\" raises \"" + e.name + "\" at frame " +
                             std::to_string(e.frame) + ", past its last frame; it is raised at the end instead.");
    } else {
        SpriteLibrary* library = nullptr;
        for (const AnimationFrame& f : t_Clip.frames) {
            const Sprite* s = nullptr;
            if (!f.sprite.empty()) {
                // Fetched on the first named sprite, so a clip of blank frames does not need the
                // library.
                if (!library) library = &GetWorld().GetService<SpriteLibrary>();
                s = library->Get(f.sprite);
            }
            m_Frames.push_back({s, start, f.duration});
            start += f.duration;
        }
    }
    // If a track outlasts the frames, the last frame is held until the track's final key.
    m_Length = std::max(start, t_Clip.TrackLength());
}

// Events of the first frame are only marked as pending here; the first Advance that moves time
// raises them, which leaves the caller time to add handlers after Play.
void Animator::EnterState(const AnimatorState& t_State, float t_Time) {
    ++m_Generation;
    m_State = &t_State;
    ResolveFrames(*t_State.clip);
    m_Finished = false;
    m_Time = 0.0f;
    m_FrameIndex = 0;
    if (t_Time > 0.0f && m_Length > 0.0f) {
        // Carried over from a swapped state machine: continue at the same moment of the clip.
        m_Time = t_State.clip->loop ? std::fmod(t_Time, m_Length) : std::min(t_Time, m_Length);
        while (m_FrameIndex + 1 < static_cast<int>(m_Frames.size()) && m_Frames[m_FrameIndex + 1].start <= m_Time)
            ++m_FrameIndex;
        // That frame had already begun before the swap, so its events are not raised again.
        m_EntryEventsPending = false;
    } else {
        m_EntryEventsPending = true;
    }
    ShowFrame(m_FrameIndex);
    ApplyTracks();
}

void Animator::ShowFrame(int t_Index) {
    if (t_Index < 0 || t_Index >= static_cast<int>(m_Frames.size())) {
        ShowSprite(nullptr);
        return;
    }
    ShowSprite(m_Frames[static_cast<std::size_t>(t_Index)].sprite);
}

// The sink comes first, then the explicit renderer, then one found on the object. The lookup is
// not stored, so a renderer added later is found on a later try.
void Animator::ShowSprite(const Sprite* t_Sprite) {
    m_FrameShown = true;
    if (m_Sink) return m_Sink(t_Sprite);
    if (SpriteRenderer* renderer = m_Renderer ? m_Renderer : GetComponent<SpriteRenderer>())
        return renderer->SetSprite(t_Sprite);
    m_FrameShown = false;
}

// Returns false once a handler has changed the generation; the remaining handlers are then not
// called. An event without handlers returns true and playback goes on.
bool Animator::Raise(const std::string& t_Event) {
    const unsigned generation = m_Generation;
    const auto it = m_Handlers.find(t_Event);
    if (it == m_Handlers.end() || it->second.empty()) {
        if (m_Reported.emplace("event:" + t_Event).second)
            Log::Warning("[Animator] \"" + Name() + "\" raised \"" + t_Event + "\", which nothing handles.");
        return true;
    }
    // A copy, so that a handler may add or remove handlers while the event is being raised.
    const std::vector<std::function<void()>> handlers = it->second;
    for (const auto& h : handlers) {
        h();
        if (generation != m_Generation) return false;
    }
    return true;
}

bool Animator::RaiseFrameEvents(int t_Index) {
    const AnimationClip& clip = *m_State->clip;
    const int last = static_cast<int>(m_Frames.size()) - 1;
    // With 4 frames, an event marked at frame 6 is raised at frame 3; with no frames at all, it is
    // raised at frame 0. After a false result the clip must not be touched, since a handler may
    // have released its controller.
    for (const AnimationEventMark& e : clip.events) {
        // Events past a sheet's last frame are raised with the last frame (see ResolveFrames).
        const int at = std::min(e.frame, std::max(last, 0));
        if (at == t_Index && !Raise(e.name)) return false;
    }
    return true;
}

void Animator::ApplyTracks() {
    if (!m_State || m_State->clip->tracks.empty()) return;
    for (const PositionTrack& track : m_State->clip->tracks) {
        if (track.keys.empty()) continue;
        Transform* target = FindByPath(GetGameObject(), track.path);
        if (!target) {
            if (m_Reported.emplace("track:" + track.path).second)
                Log::Warning("[Animator] \"" + Name() + "\" has no child \"" + track.path + "\" to move.");
            continue;
        }
        const Vector2 p = Sample(track.keys, m_Time);
        const Vector3 old = target->LocalPosition();
        // Tracks are flat, so the object's own depth is kept.
        target->SetLocalPosition({p.x, p.y, old.z});
    }
}

void Animator::Advance(float t_DeltaTime) {
    if (!m_State) return;
    // Tried again before the finished and paused checks, so a held frame still appears once a
    // renderer is added.
    if (!m_FrameShown) {
        ShowFrame(m_FrameIndex);
        if (!m_FrameShown && m_Reported.emplace("#renderer").second)
            Log::Warning("[Animator] \"" + Name() + "\" has no SpriteRenderer; its frames are not shown.");
    }
    if (m_Finished) return;
    const float timeScale = std::max(0.0f, GetFloat(AnimatorController::kTimeScale));
    const float step = t_DeltaTime * timeScale * m_Speed * m_State->speed;
    if (!(step > 0.0f)) return;  // paused (and never NaN)

    const unsigned generation = m_Generation;
    if (m_EntryEventsPending) {
        m_EntryEventsPending = false;
        if (!RaiseFrameEvents(0)) return;
    }
    const bool loop = m_State->clip->loop;
    const int count = static_cast<int>(m_Frames.size());
    // With three 0.1 s frames, a time of 0.25 and a step of 0.2, the target is 0.45. The loop's
    // end at 0.3 takes it to 0.15 at frame 0, the boundary at 0.1 moves on to frame 1, and the
    // pass stops there at 0.15.
    float target = m_Time + step;
    for (int guard = 0; guard < kMaxStepsPerAdvance; ++guard) {
        const bool lastFrame = m_FrameIndex + 1 >= count;
        const float boundary = lastFrame ? m_Length : m_Frames[static_cast<std::size_t>(m_FrameIndex) + 1].start;
        if (target < boundary) {
            m_Time = target;
            break;
        }
        if (!lastFrame) {
            // Time is set to the boundary before the events, so handlers and tracks see the moment
            // the frame begins, not the end of the step.
            m_Time = boundary;
            ++m_FrameIndex;
            ShowFrame(m_FrameIndex);
            ApplyTracks();
            if (!RaiseFrameEvents(m_FrameIndex)) return;
            continue;
        }
        if (loop && m_Length > 0.0f) {
            target -= m_Length;
            m_Time = 0.0f;
            m_FrameIndex = 0;
            ShowFrame(0);
            ApplyTracks();
            if (!RaiseFrameEvents(0)) return;
            continue;
        }
        if (loop) {  // a looping clip that lasts no time simply holds
            m_Time = 0.0f;
            break;
        }
        // The end of a one-shot clip: hold its last frame, raise the end event, move on.
        m_Time = m_Length;
        // Set before the end event, so a handler sees the state as finished. Time left over from
        // the step is dropped, and the next state starts from zero.
        m_Finished = true;
        ApplyTracks();
        if (!m_State->clip->endEvent.empty() && !Raise(m_State->clip->endEvent)) return;
        if (generation == m_Generation && !m_State->next.empty()) Play(m_State->next);
        return;
    }
    // Places the tracked objects at the final time; passes that ended early have returned before
    // this.
    ApplyTracks();
}

}  // namespace eng
