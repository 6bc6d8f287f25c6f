#pragma once
// The leaderboards screen of the title: the player's own best on each of the eight boards and
// the day it was reached, read from the profile every time the screen opens ("--" for a board
// without a record yet). Time boards show the shortest completed run, the others the largest
// count of one run.
//
// With a leaderboard service named on the options' Leaderboard page, the screen also asks it for
// the best run of each board (in the background: the local bests show at once). The date column
// then shows the service's best and the board's title names who holds it; the line under the
// boards says where they come from, or that the service cannot be reached.

#include <array>
#include <memory>

#include "engine/scene/Component.hpp"
#include "services/AchievementNames.hpp"
#include "services/BoardStandings.hpp"

namespace eng {
class UIText;
}

namespace qm {

class GUILeaderboardsScreen : public eng::Component {
public:
    struct Row {
        eng::UIText* m_Title = nullptr;
        eng::UIText* m_Value = nullptr;
        eng::UIText* m_Date = nullptr;
    };

    std::array<Row, kLeaderboardCount> m_Rows{};
    eng::UIText* m_DateHeading = nullptr;
    eng::UIText* m_Status = nullptr;

    void OnEnable() override;
    void OnDisable() override;
    // Shows the service's answers once they are in.
    void Update() override;
    void Refresh();

private:
    void ShowStandings();

    std::unique_ptr<BoardStandings> m_Standings;
    std::string m_Address;
    bool m_StandingsShown = false;
};

}  // namespace qm
