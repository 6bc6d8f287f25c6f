#include "ui/QuillTypeWriter.hpp"

#include <algorithm>

#include "engine/audio/AudioLibrary.hpp"
#include "engine/scene/World.hpp"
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

void QuillTypeWriter::PlayKey(char t_Character) {
    if (m_Silent) return;
    const bool blank = t_Character == ' ' || t_Character == '\n';
    m_TypeSound->PlaySound(blank ? m_SpaceBarClip : m_TypeClip, SoundPlay{.m_PitchShift = m_OneShotSounds});
}

eng::Routine QuillTypeWriter::TypeText() {
    // A copy: a new request replaces m_TypeText while this sequence is being torn down.
    const std::string text = m_TypeText;
    Show("");
    m_LettersPerSecond = LetterDelay(text.size(), GetWorld().GetTime().FixedDeltaTime());
    const float letterDelay = m_LettersPerSecond;

    co_await eng::WaitForSeconds{m_PrintDelay};
    Show(kCursor);

    std::string typed;
    typed.reserve(text.size());
    for (const char c : text) {
        PlayKey(c);
        typed += c;
        if (c == '\n') {
            // The break shows with the next letter.
            co_await eng::WaitForSeconds{m_NewlineDelay};
            continue;
        }
        Show(typed + kCursor);
        co_await eng::WaitForSeconds{letterDelay};
    }

    Show(typed);
    if (!m_Silent) m_TypeSound->PlaySound(m_EndLineClip, SoundPlay{.m_Delayed = true});
    m_OnTyperFinished.Invoke();
}

}  // namespace qm
