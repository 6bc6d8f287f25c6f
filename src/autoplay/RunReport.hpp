#pragma once
// The end of a watched run, as the program prints it: how it ended, the numbers of the run's
// statistics, and the frames and game time it took. A world service, so it outlives the game
// scene (whose run controller is gone once the results scene opens). ToJson gives the line the
// program prints, its fields always in the same order.
//
// It also keeps the words the results screen would show for the run: the shareable text and the
// name of whoever ended it. They are taken from the statistics at the end of the frame in which
// the run was reported ended (the statistics outlive the game scene, but not the program), with
// the same functions the screen uses.

#include <cstdint>
#include <string>

#include "doors/GameTypes.hpp"
#include "doors/RunStatistics.hpp"
#include "engine/scene/World.hpp"

namespace qm {

class RunReport : public eng::Service {
public:
    enum class End { None, Win, Dead, Stall, Quit };

    End m_End = End::None;
    std::uint64_t m_Seed = 0;
    PlayerClass m_Class = PlayerClass::SURVIVOR;
    int m_Days = 0;
    GameRank m_Rank = GameRank::NONE;
    int m_Kills = 0;
    int m_Shots = 0;
    int m_Continues = 0;
    // Frames of play (while the run's clock ran) and the run's clock itself.
    long m_Frames = 0;
    double m_GameSeconds = 0.0;
    // The day the run stood on when it ended (for a stall: where it stuck).
    int m_Day = 0;
    // How many times the run was resumed from its saves.
    int m_Resumes = 0;
    // The results screen's shareable text, and who ended a lost run as the screen names it
    // (empty for a won run, or when no statistics were kept).
    std::string m_Share;
    std::string m_KilledBy;
    // The run's statistics as they stood at its end (the leaderboards' counts come from here).
    RunStatistics m_Statistics;
    // A daily run's date and whether it was practice; the line names them only for a daily run.
    std::string m_DailyDate;
    bool m_DailyPractice = false;
    bool m_Described = false;

    bool Ended() const { return m_End != End::None; }
    // Forgets the last run's end, for the next run of the same program.
    void Clear();
    // "win", "dead", "stall", "quit" (and "none" before the end).
    static const char* EndName(End t_End);
    // One JSON object on one line, without the line break.
    std::string ToJson(double t_CpuSeconds) const;

    // After the frame's late updates (where the run is reported ended): takes the results text.
    void Render() override;
};

}  // namespace qm
