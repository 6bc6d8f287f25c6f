/*
 * Walks a script's sorted events with one index, m_Next, and hands each to the Input, to the list
 * of app events or, for a frame step, to m_FrameStep. SetScript has to come first for there to be
 * anything to play; after that Play is called with the current frame, and since m_Next only moves
 * forward between scripts, each event is applied at most once.
 */
#include "engine/platform/headless/ScriptPlayer.hpp"

#include "engine/input/Input.hpp"

namespace eng {

void ScriptPlayer::SetScript(InputScript t_Script, long t_FrameNow) {
    m_Script = std::move(t_Script);
    m_Next = 0;
    // Events of frames already run would otherwise all land at once on the next frame.
    const auto& events = m_Script.Events();
    while (m_Next < events.size() && events[m_Next].frame <= t_FrameNow) ++m_Next;
}

long ScriptPlayer::LastFrame() const { return m_Script.Events().empty() ? 0 : m_Script.Events().back().frame; }

void ScriptPlayer::Play(long t_Frame, Input& t_Input, std::vector<AppEvent>& t_Events, Vector2Int t_Picture) {
    const auto& events = m_Script.Events();
    // Uses <= and not ==, so events of a frame that was passed over still play, late but in order.
    while (m_Next < events.size() && events[m_Next].frame <= t_Frame)
        Apply(events[m_Next++], t_Input, t_Events, t_Picture);
}

void ScriptPlayer::Apply(const ScriptEvent& e, Input& t_Input, std::vector<AppEvent>& t_Events, Vector2Int t_Picture) {
    using Kind = ScriptEvent::Kind;
    switch (e.kind) {
        case Kind::Key: t_Input.SetKey(e.key, e.value); break;
        case Kind::Pad: t_Input.SetPad(e.button, e.value); break;
        case Kind::PadStick: t_Input.SetPadStick(e.position); break;
        case Kind::Pointer:
        case Kind::PointerMove: {
            // An event without a position acts where the pointer is now, and a move keeps the
            // button as it was.
            const Vector2 at = e.hasPosition ? e.position : t_Input.PointerPosition();
            const bool held = e.kind == Kind::PointerMove ? t_Input.PointerHeld() : e.value;
            t_Input.SetPointer(at, held);
            // A width of 0 means no picture yet, which counts as inside. For a picture 100 wide, x
            // = 99.5 is inside and x = 100 is not.
            const bool inside =
                t_Picture.x <= 0 || (at.x >= 0.0f && at.y >= 0.0f && at.x < static_cast<float>(t_Picture.x) &&
                                     at.y < static_cast<float>(t_Picture.y));
            t_Input.SetPointerInside(inside);
            break;
        }
        case Kind::Quit: t_Events.push_back({AppEventKind::Quit, false}); break;
        case Kind::Focus: t_Events.push_back({AppEventKind::Focus, e.value}); break;
        case Kind::Pause: t_Events.push_back({AppEventKind::Pause, e.value}); break;
        case Kind::Delta: m_FrameStep = e.seconds; break;
        case Kind::Text: t_Input.AddTypedText(e.text); break;
    }
}

}  // namespace eng
