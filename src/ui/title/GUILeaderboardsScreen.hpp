#pragma once
// The leaderboards screen of the title: the player's own best on each of the eight boards and
// the day it was reached, read from the profile every time the screen opens ("--" for a board
// without a record yet). Time boards show the shortest completed run, the others the largest
// count of one run.

#include <array>

#include "engine/scene/Component.hpp"
#include "services/AchievementNames.hpp"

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

    void OnEnable() override;
    void Refresh();
};

}  // namespace qm
