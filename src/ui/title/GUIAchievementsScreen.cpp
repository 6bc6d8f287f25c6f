/*
 * Shows which achievements the profile holds and describes the one in focus. Opening the screen
 * runs Refresh, which reads the earned list once; Earned and Describe then answer from that copy
 * until the next Refresh. Update follows the focus and redraws the description only when it moves.
 */
#include "ui/title/GUIAchievementsScreen.hpp"

#include <algorithm>

#include "engine/scene/GameObject.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UIImage.hpp"
#include "engine/ui/UIText.hpp"
#include "services/ProfileSummary.hpp"
#include "ui/title/ProfileTexts.hpp"

namespace qm {

void GUIAchievementsScreen::OnEnable() { Refresh(); }

void GUIAchievementsScreen::Refresh() {
    m_Earned = ReadProfileSummary(GetWorld().GetService<eng::Storage>().Save()).m_Achievements;
    const auto all = AllAchievements();
    // One index serves the entries, both medal arrays and AllAchievements, so all four must keep
    // the same order.
    for (std::size_t i = 0; i < all.size(); ++i) {
        const bool earned = Earned(all[i]);
        Entry& entry = m_Entries[i];
        if (entry.m_Medal) entry.m_Medal->SetSprite(earned ? m_EarnedMedals[i] : m_LockedMedals[i]);
        if (entry.m_Name) entry.m_Name->SetText(AchievementTitle(all[i]));
        if (entry.m_Veil) entry.m_Veil->SetActive(!earned);
    }
    if (m_CountText)
        m_CountText->SetText(std::to_string(m_Earned.size()) + " / " + std::to_string(kAchievementCount) + " earned");
    m_Described = nullptr;
    // Called directly because the focus may be unchanged while the earned list is new, and Update
    // would then see nothing to do.
    Describe(GetWorld().GetService<eng::EventSystem>().Selected());
}

bool GUIAchievementsScreen::Earned(AchievmentType t_Achievement) const {
    return std::find(m_Earned.begin(), m_Earned.end(), t_Achievement) != m_Earned.end();
}

void GUIAchievementsScreen::Update() {
    const eng::Selectable* focus = GetWorld().GetService<eng::EventSystem>().Selected();
    if (focus != m_Described) Describe(focus);
}

void GUIAchievementsScreen::Describe(const eng::Selectable* t_Focus) {
    // Recorded even without a description text, or Update would call this again every frame.
    m_Described = t_Focus;
    if (!m_DescriptionText) return;
    const auto all = AllAchievements();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The null test keeps an absent focus from matching an entry whose control is not wired.
        if (m_Entries[i].m_Control != t_Focus || t_Focus == nullptr) continue;
        const std::string how = AchievementDescription(all[i]);
        m_DescriptionText->SetText(Earned(all[i]) ? how : how + " (not yet)");
        return;
    }
    m_DescriptionText->SetText("");
}

}  // namespace qm
