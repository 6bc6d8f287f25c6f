#pragma once
// The two scenes a run ends in: "Game Over" after a lost run and "Game Win" after day 28. Each
// is one plain screen: a title, the run's numbers from the statistics (which outlive the game
// scene), the rank for a won run, and a line saying how to go on. A key, a click or a gamepad
// button then opens a new run in the game scene; the screen waits a moment first, so that a key
// still being pressed when the run ended does not skip the numbers.
//
// On opening, the screen logs one line naming the outcome and the numbers ("[ResultScreen] The
// run ended: ..."), which is what a scripted or automatic play reads to learn how a run went.

#include <string>
#include <vector>

#include "core/GameTypes.hpp"
#include "engine/scene/Component.hpp"
#include "stats/RunStatistics.hpp"

namespace eng {
class UIText;
class World;
}  // namespace eng

namespace qm {

class IStatTracker;

struct ResultLine {
    std::string label;
    std::string value;
    bool operator==(const ResultLine&) const = default;
};

// The lines of the screen, top to bottom. A lost run starts with who killed the player; a won run
// ends with its rank. Days survived count the days completed (the day the run ended on not
// included).
std::vector<ResultLine> ResultLines(const RunStatistics& t_Stats, GameRank t_Rank, bool t_Won);
// The play time as hours, minutes and seconds, two digits each ("00:05:07"), fractions dropped.
std::string PlayTimeText(const RunStatistics& t_Stats);
// The line under the title: the class and how far the run went ("Survivor, fell on day 20").
std::string ResultSubtitle(const RunStatistics& t_Stats, bool t_Won);
// The log line of a finished run.
std::string RunEndedLine(const RunStatistics& t_Stats, GameRank t_Rank, bool t_Won);

// Fills the screen from the statistics and leads on to a new run.
class ResultScreen : public eng::Component {
public:
    // Real seconds before a press counts.
    static constexpr float kInputDelay = 1.5f;

    bool m_Won = false;
    eng::UIText* m_Subtitle = nullptr;
    eng::UIText* m_Labels = nullptr;
    eng::UIText* m_Values = nullptr;
    eng::UIText* m_Hint = nullptr;

    void Start() override;
    void Update() override;

    // Opens the game scene for a new run; a second call while it loads does nothing.
    void ReturnToNewRun();
    bool Returning() const { return m_Returning; }

private:
    void Show(const RunStatistics& t_Stats, GameRank t_Rank);

    float m_ShownFor = 0.0f;
    bool m_Returning = false;
};

void RegisterResultScenes(eng::World& t_World);

}  // namespace qm
