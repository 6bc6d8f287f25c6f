/*
 * Fills the leaderboard rows in two passes. Refresh writes the local titles and bests at once from
 * the saved profile; ShowStandings later overlays the service's answers, after Update has seen the
 * fetch end. Whether m_Standings exists decides who owns the date column, so OnEnable sets it
 * before calling Refresh. Rows are matched to boards by their index in AllLeaderboards.
 */
#include "ui/title/GUILeaderboardsScreen.hpp"

#include "core/PreferenceKeys.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "engine/ui/UIText.hpp"
#include "services/ProfileSummary.hpp"
#include "ui/title/ProfileTexts.hpp"

namespace qm {

namespace {

constexpr const char* kNoRecord = "--";
constexpr const char* kDateHeading = "Reached on";
constexpr const char* kServiceHeading = "Service";
// A holder's name beside a board's title is cut to this many characters.
constexpr std::size_t kShownName = 10;

void SetText(eng::UIText* t_Text, const std::string& t_Value) {
    if (t_Text) t_Text->SetText(t_Value);
}

}  // namespace

void GUILeaderboardsScreen::OnEnable() {
    m_Address = GetWorld().GetService<eng::Storage>().Preferences().GetString(PreferenceKeys::kBoardAddress);
    m_Standings = m_Address.empty() ? nullptr : std::make_unique<BoardStandings>(m_Address);
    // Cleared on each opening, because Update overlays the answers once and then leaves the rows
    // alone.
    m_StandingsShown = false;
    Refresh();
    SetText(m_DateHeading, m_Standings ? kServiceHeading : kDateHeading);
    SetText(m_Status, m_Standings ? "Asking the service..." : "");
}

void GUILeaderboardsScreen::OnDisable() { m_Standings.reset(); }

void GUILeaderboardsScreen::Update() {
    if (!m_Standings || m_StandingsShown || m_Standings->GetState() == BoardStandings::State::Fetching) return;
    m_StandingsShown = true;
    ShowStandings();
}

void GUILeaderboardsScreen::ShowStandings() {
    if (m_Standings->GetState() == BoardStandings::State::Unreachable) {
        SetText(m_Status, "The service cannot be reached");
        // The local titles and values from Refresh stay; the date column is emptied, as its
        // heading now reads Service.
        for (Row& row : m_Rows) SetText(row.m_Date, "");
        return;
    }
    SetText(m_Status, "From " + m_Address.substr(m_Address.find("//") + 2));
    const auto boards = AllLeaderboards();
    const auto tops = m_Standings->Tops();
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const std::optional<BoardTop>& top = tops[i];
        SetText(m_Rows[i].m_Date, top ? LeaderboardValueText(boards[i], top->value) : kNoRecord);
        // A board without an answer keeps the plain title that Refresh gave it, while its date
        // cell shows "--".
        if (top) SetText(m_Rows[i].m_Title, LeaderboardTitle(boards[i]) + " - " + top->name.substr(0, kShownName));
    }
}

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
        // With a service in use this column belongs to ShowStandings, so the local date is not
        // written into it.
        if (row.m_Date && !m_Standings) row.m_Date->SetText(record ? record->m_Date.ToString() : "");
    }
}

}  // namespace qm
