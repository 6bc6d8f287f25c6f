/*
 * Runs one typing as a coroutine: RequestWriteString stores the text, stops any running routine
 * and starts TypeText, which shows one more letter and a cursor, then waits. While it runs the
 * widget's own wrap is off and WrappedPrefix breaks the lines; EndTyping restores the wrap, called
 * from TypeText at the end or from OnDisable. m_Typing marks that the wrap is borrowed and
 * survives a restart, which lets the next typing keep the saved setting.
 */
#include "ui/QuillTypeWriter.hpp"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioLibrary.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/BitmapFont.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIText.hpp"

namespace qm {

void QuillTypeWriter::UseGameClips() {
    const auto* clips = GetWorld().FindService<eng::AudioLibrary>();
    if (clips == nullptr) return;
    m_TypeClip = clips->Find(kTypeClipName);
    m_SpaceBarClip = clips->Find(kSpaceClipName);
    m_EndLineClip = clips->Find(kEndLineClipName);
}

float QuillTypeWriter::LetterDelay(std::size_t t_Length, float t_FixedStep) const {
    if (t_Length == 0) return 1.0f;
    const float delay = m_TimeToPrint / static_cast<float>(t_Length);
    // Ten letters in one second give 0.1; a hundred give 0.01, which a fixed step of 0.02 raises
    // to 0.02, so that text takes longer. The inner min keeps the lower bound from passing the
    // upper one, which std::clamp requires.
    return std::clamp(delay, std::min(t_FixedStep, 1.0f), 1.0f);
}

void QuillTypeWriter::RequestWriteString(const std::string& t_Text) {
    if (t_Text.empty()) return;
    m_TypeText = t_Text;
    m_OnTyperStart.Invoke();
    StopRoutine(m_TextTyperRoutine);
    m_TextTyperRoutine = StartRoutine(TypeText());
}

bool QuillTypeWriter::IsTyping() const {
    return m_TextTyperRoutine && GetWorld().GetScheduler().IsRunning(m_TextTyperRoutine);
}

void QuillTypeWriter::Show(const std::string& t_Text) const {
    if (m_TargetTextMesh) m_TargetTextMesh->SetText(t_Text);
}

std::string QuillTypeWriter::WrappedPrefix(const eng::BitmapFont& t_Font, std::string_view t_Text, std::size_t t_Count,
                                           int t_Width, int t_Scale) {
    const std::size_t count = std::min(t_Count, t_Text.size());
    const std::vector<std::string> lines = t_Font.Wrap(t_Text, t_Width, t_Scale);
    // Where each wrapped line starts in the text, and which blanks the wrap swallowed.
    std::vector<bool> lineStart(t_Text.size() + 1, false);
    // One entry past the end, since the position can reach the text's size once trailing blanks
    // are skipped.
    std::vector<bool> swallowed(t_Text.size() + 1, false);
    std::size_t at = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        if (l > 0) {
            const std::size_t blanks = at;
            while (at < t_Text.size() && (t_Text[at] == ' ' || t_Text[at] == '\t')) ++at;
            if (at < t_Text.size() && t_Text[at] == '\n') {
                ++at;  // the text's own break: its blanks stay as typed
            } else {
                // For "one two" wrapped after "one", the blank at 3 is swallowed and index 4
                // starts a line, so five characters come out as "one", a break and "t", while four
                // give just "one".
                for (std::size_t b = blanks; b < at; ++b) swallowed[b] = true;
                lineStart[at] = true;
            }
        }
        // A line that is not the text's own letters (a glyph laid out otherwise): no breaks at all.
        if (t_Text.substr(at, lines[l].size()) != lines[l]) return std::string(t_Text.substr(0, count));
        at += lines[l].size();
    }
    std::string shown;
    shown.reserve(count + lines.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (lineStart[i]) shown += '\n';
        if (!swallowed[i]) shown += t_Text[i];
    }
    return shown;
}

void QuillTypeWriter::EndTyping() {
    if (!m_Typing) return;
    m_Typing = false;
    if (m_TargetTextMesh) m_TargetTextMesh->SetWrap(m_Wraps);
}

void QuillTypeWriter::ShowTyping(std::string_view t_Text, std::size_t t_Count) const {
    if (!m_TargetTextMesh) return;
    const auto* rect = m_TargetTextMesh->GetGameObject().GetComponent<eng::RectTransform>();
    std::string shown(t_Text.substr(0, t_Count));
    if (m_Wraps && rect)
        shown = WrappedPrefix(m_TargetTextMesh->ResolvedFont(), t_Text, t_Count, rect->GetPixelRect().width,
                              m_TargetTextMesh->FontScale());
    m_TargetTextMesh->SetText(shown + kCursor);
}

void QuillTypeWriter::PlayKey(char t_Character) {
    if (m_Silent) return;
    const bool blank = t_Character == ' ' || t_Character == '\n';
    m_TypeSound->PlaySound(blank ? m_SpaceBarClip : m_TypeClip, SoundPlay{.m_PitchShift = m_OneShotSounds});
}

eng::Routine QuillTypeWriter::TypeText() {
    // A copy: a new request replaces m_TypeText while this sequence is being torn down.
    const std::string text = m_TypeText;
    // The lines are broken here while typing; the widget's own wrap would count the cursor.
    if (m_TargetTextMesh && !m_Typing) m_Wraps = m_TargetTextMesh->Wrap();
    // Still true from before when a request cut the last typing short; the check above then skips
    // reading Wrap, which is already off, so m_Wraps keeps the widget's own setting.
    m_Typing = true;
    if (m_TargetTextMesh) m_TargetTextMesh->SetWrap(false);
    Show("");
    m_LettersPerSecond = LetterDelay(text.size(), GetWorld().GetTime().FixedDeltaTime());
    // A local copy, so the pace holds even if m_LettersPerSecond is changed during the typing.
    const float letterDelay = m_LettersPerSecond;

    co_await eng::WaitForSeconds{m_PrintDelay};
    Show(kCursor);

    for (std::size_t typed = 1; typed <= text.size(); ++typed) {
        const char c = text[typed - 1];
        PlayKey(c);
        if (c == '\n') {
            // The break shows with the next letter.
            co_await eng::WaitForSeconds{m_NewlineDelay};
            continue;
        }
        ShowTyping(text, typed);
        co_await eng::WaitForSeconds{letterDelay};
    }

    // The widget gets its own wrap setting back before the full text is set, so it lays out the
    // final text itself, without the cursor.
    EndTyping();
    Show(text);
    if (!m_Silent) m_TypeSound->PlaySound(m_EndLineClip, SoundPlay{.m_Delayed = true});
    m_OnTyperFinished.Invoke();
}

}  // namespace qm
