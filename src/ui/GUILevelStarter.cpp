/*
 * Plays the level banner as one routine: open the plate, start both typers, wait, hide the lines,
 * fold the plate, switch the panel off. RequestLevelStartEffects first stops what is left of an
 * earlier banner and sets the colours, then starts the routine. Since a finished run leaves the
 * lines and the panel off, the routine switches both on again before anything plays.
 */
#include "ui/GUILevelStarter.hpp"

#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenPlayer.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"
#include "ui/HealthWidgets.hpp"
#include "ui/QuillTypeWriter.hpp"

namespace qm {

std::string GUILevelStarter::DayLabel(int t_DayNumber, int t_WeekNumber) {
    // Days 1, 8 and 15 give a remainder of 1 and show the week; day 9 gives "DAY  09" and day 10
    // "DAY  10".
    if (t_DayNumber % 7 == 1) return "WEEK " + std::to_string(t_WeekNumber);
    return (t_DayNumber < 10 ? "DAY  0" : "DAY  ") + std::to_string(t_DayNumber);
}

void GUILevelStarter::RequestLevelStartEffects(int t_DayNumber, const std::string& t_LevelName,
                                               eng::Color t_LevelColor) {
    GetGameObject().SetActive(true);
    StopRoutine(m_LevelStartRoutine);
    // A fold still under way would fight the new opening.
    if (m_HideAnimation) eng::TweenPlayer::Pause(*m_HideAnimation);
    // A dark level colour becomes white here, so line and name stay legible.
    const eng::Color tint = ReadableTint(t_LevelColor);
    if (m_HorizontalLine) m_HorizontalLine->SetColor(tint);
    if (m_LevelText) m_LevelText->SetColor(tint);
    m_LevelStartRoutine = StartRoutine(LevelStartSequence(t_DayNumber, t_LevelName));
}

bool GUILevelStarter::IsPlaying() const {
    // The handle is not cleared when the sequence ends, so the scheduler has to be asked as well.
    // The fold still counts as playing.
    return m_LevelStartRoutine && GetWorld().GetScheduler().IsRunning(m_LevelStartRoutine);
}

void GUILevelStarter::ShowLines(bool t_Show) const {
    for (QuillTypeWriter* typer : {m_DayTyperGUI, m_LevelTyperGUI})
        if (typer && typer->m_TargetTextMesh) typer->m_TargetTextMesh->SetEnabled(t_Show);
    if (m_HorizontalLine) m_HorizontalLine->SetEnabled(t_Show);
}

// The name is taken by value: a routine keeps its own copy of it, while a reference could outlive
// the caller's string.
eng::Routine GUILevelStarter::LevelStartSequence(int t_DayNumber, std::string t_LevelName) {
    if (m_TypingGUI) m_TypingGUI->SetActive(true);
    ShowLines(true);
    if (m_ShowAnimation) eng::TweenPlayer::Restart(*m_ShowAnimation);
    if (m_LineAnimation) eng::TweenPlayer::Restart(*m_LineAnimation);

    if (m_DayTyperGUI) m_DayTyperGUI->RequestWriteString(DayLabel(t_DayNumber, m_GameMaster->GetWeek()));
    if (m_LevelTyperGUI) m_LevelTyperGUI->RequestWriteString(t_LevelName);
    // The wait is a fixed time from here and does not ask the typers whether they have finished.
    co_await eng::WaitForSeconds{m_LevelStartWaitTime};

    if (m_HideAnimation) {
        // Text keeps its size while the plate folds, so the lines go first.
        ShowLines(false);
        eng::TweenPlayer::Restart(*m_HideAnimation);
        // The folded plate leaves nothing behind: its texts would still draw at no height.
        co_await eng::WaitUntil{[hide = m_HideAnimation] { return hide->IsComplete(); }};
    }
    if (m_TypingGUI) m_TypingGUI->SetActive(false);
}

}  // namespace qm
