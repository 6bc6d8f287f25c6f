/*
 * Runs the offer as one countdown routine and two button requests, all of which end in Close.
 * ShowPrompt opens the panel and starts the routine, which asks for game over unless a request
 * closes the prompt first. m_CanContinue is the shared gate: Close clears it, so a second press
 * does nothing and a second showing goes straight to game over.
 */
#include "ui/GUIContinuePrompt.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UIButton.hpp"
#include "engine/ui/UIText.hpp"

namespace qm {

void GUIContinuePrompt::Awake() { m_CanContinue = true; }

void GUIContinuePrompt::ShowPrompt() {
    if (!m_CanContinue) {
        m_Doors.m_GameMaster->RequestGameOver();
        return;
    }
    if (m_PromptPanel) m_PromptPanel->SetActive(true);
    if (m_ContinueButton) GetWorld().GetService<eng::EventSystem>().SetSelected(m_ContinueButton);
    // Showing the prompt again while it is open starts the count afresh instead of leaving two
    // countdowns running.
    StopRoutine(m_CountdownRoutine);
    m_CountdownRoutine = StartRoutine(ContinueGameCountdown());
}

eng::Routine GUIContinuePrompt::ContinueGameCountdown() {
    m_CanContinue = true;
    float timeLeft = m_TimeToGameOver;
    if (m_CountdownText) {
        m_CountdownText->SetText("");
        m_CountdownText->GetGameObject().SetActive(true);
    }
    co_await eng::WaitForSeconds{kQuietSeconds};
    if (m_CountdownLabel) m_CountdownLabel->GetGameObject().SetActive(true);

    // Counting on to -1 keeps "0" on the screen for about a second: from 5 the loop lasts about
    // six seconds.
    while (timeLeft >= -1.0f) {
        SetTimerText(timeLeft);
        timeLeft -= GetWorld().GetTime().DeltaTime();
        co_await eng::NextFrame{};
    }

    // The handle is emptied first because Close stops the routine it names, which here would be
    // the one now running, before its game over request.
    m_CountdownRoutine = {};
    Close();
    eng::Log::Info("[GUIContinueCanvas:ContinueGameCountdown] Player decided not to Continue Game");
    m_Doors.m_GameMaster->RequestGameOver();
}

void GUIContinuePrompt::RequestContinue() {
    if (!m_CanContinue) return;
    Close();
    m_Doors.m_GameMaster->Retry();
}

void GUIContinuePrompt::RequestGiveUp() {
    if (!m_CanContinue) return;
    Close();
    eng::Log::Info("[GUIContinuePrompt:RequestGiveUp] The player gave up the continue.");
    m_Doors.m_GameMaster->RequestGameOver();
}

void GUIContinuePrompt::Close() {
    StopRoutine(m_CountdownRoutine);
    m_CanContinue = false;
    if (m_CountdownText) {
        m_CountdownText->SetText("");
        m_CountdownText->GetGameObject().SetActive(false);
    }
    if (m_CountdownLabel) m_CountdownLabel->GetGameObject().SetActive(false);
    eng::EventSystem& events = GetWorld().GetService<eng::EventSystem>();
    const eng::Selectable* focus = events.Selected();
    // Only a focus on the prompt's own buttons is released; a selection elsewhere stays.
    if (focus && (focus == m_ContinueButton || focus == m_GiveUpButton)) events.SetSelected(nullptr);
    if (m_PromptPanel) m_PromptPanel->SetActive(false);
}

bool GUIContinuePrompt::Visible() const { return m_PromptPanel && m_PromptPanel->ActiveInHierarchy(); }

std::string GUIContinuePrompt::TimerText(float t_Value, float t_Longest) {
    // The inner max keeps the upper bound from falling below zero, which std::clamp does not
    // allow. 0.3 left shows "1", -0.5 shows "0".
    const float shown = std::clamp(std::ceil(t_Value), 0.0f, std::max(0.0f, t_Longest));
    return std::to_string(static_cast<int>(shown));
}

void GUIContinuePrompt::SetTimerText(float t_Value) {
    if (m_CountdownText) m_CountdownText->SetText(TimerText(t_Value, m_TimeToGameOver));
}

}  // namespace qm
