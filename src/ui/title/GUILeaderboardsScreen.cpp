#include "ui/title/GUILeaderboardsScreen.hpp"

#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/UIText.hpp"
#include "services/ProfileSummary.hpp"
#include "ui/title/ProfileTexts.hpp"

namespace qm {

namespace {

constexpr const char* kNoRecord = "--";

}  // namespace

void GUILeaderboardsScreen::OnEnable() { Refresh(); }

void GUILeaderboardsScreen::Refresh() {
    const ProfileSummary summary = ReadProfileSummary(GetWorld().GetService<eng::Storage>().Save());
    const auto boards = AllLeaderboards();
    for (std::size_t i = 0; i < boards.size(); ++i) {
        Row& row = m_Rows[i];
        if (row.m_Title) row.m_Title->SetText(LeaderboardTitle(boards[i]));
        const LeaderboardRecord* record = nullptr;
        for (const LeaderboardRecord& kept : summary.m_Leaderboards)
            if (kept.m_Leaderboard == boards[i]) record = &kept;
        if (row.m_Value) row.m_Value->SetText(record ? LeaderboardValueText(boards[i], record->m_Best) : kNoRecord);
        if (row.m_Date) row.m_Date->SetText(record ? record->m_Date.ToString() : "");
    }
}

}  // namespace qm
