#include "autoplay/RunWatcher.hpp"

#include "autoplay/AutoplayOptions.hpp"
#include "autoplay/RunReport.hpp"
#include "characters/Character.hpp"
#include "engine/base/Log.hpp"
#include "engine/base/Random.hpp"
#include "engine/scene/World.hpp"
#include "engine/store/Storage.hpp"
#include "items/Item.hpp"
#include "run/GameMaster.hpp"
#include "stats/StatTracker.hpp"
#include "upgrades/GUIUpgradeMenuV2.hpp"

namespace qm {

namespace {

// The state a stuck run stands in, for its log line.
std::string Describe(const GameMaster& t_Run) {
    std::string text = std::string("Round in progress: ") + (t_Run.IsRoundInProgress() ? "yes" : "no") +
                       ", loading: " + (t_Run.IsLoading() ? "yes" : "no") +
                       ", turns left this round: " + std::to_string(t_Run.m_TurnOrder.size());
    if (const Character* player = t_Run.GetPlayer()) {
        const Vector2Int at = player->GetTilePosition();
        text += ", player at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ") with " +
                std::to_string(player->m_CurrentActionPoints) + " action points" + (player->IsDead() ? ", dead" : "") +
                (player->IsMoving() ? ", moving" : "");
    }
    return text + ".";
}

}  // namespace

void RunWatcher::Restore(const GameMaster& t_Run) {
    m_Restored = true;
    m_SeenSavePoint = t_Run.m_SavePoint;
    if (!t_Run.m_LoadedLevel) return;
    try {
        m_Frames = GetWorld().GetService<eng::Storage>().Save().Read<int>(kPlayedFramesKey, 0, StatTracker::kRunFile);
    } catch (const eng::SaveError& error) {
        eng::Log::Warning(std::string("[RunWatcher] The frames of the resumed run cannot be read (") + error.what() +
                          "); counting from 0.");
    }
}

void RunWatcher::LateUpdate() {
    GameMaster* run = GameMaster::m_Instance;
    RunReport& report = GetWorld().GetService<RunReport>();
    if (report.Ended() && m_AwaitingResults && ++m_FramesAfterEnd > kResultsFrames) {
        // The results scene never opened (a build without it): the program ends all the same.
        m_AwaitingResults = false;
        eng::Log::Warning("[RunWatcher] The results screen did not open; the program ends without it.");
        GetWorld().RequestQuit();
    }
    if (run == nullptr || report.Ended()) return;
    const AutoplayOptions& options = GetWorld().GetService<AutoplayOptions>();

    if (run->IsGameOver()) {
        const bool alive = run->GetPlayer() != nullptr && !run->GetPlayer()->IsDead();
        Report(*run, alive ? RunReport::End::Win : RunReport::End::Dead);
        return;
    }
    if (!m_Restored && (run->IsRoundInProgress() || run->m_LoadedLevel)) Restore(*run);

    const StatTracker* tracker = StatTracker::m_Instance;
    if (tracker && tracker->IsClockActive()) {
        ++m_Frames;
        GetWorld().GetService<eng::Storage>().Save().Write(kPlayedFramesKey, static_cast<int>(m_Frames),
                                                           StatTracker::kRunFile, eng::Location::Cache);
    }

    // A save point of a new level start on the asked day has just been made: stop there.
    if (options.m_QuitAfterDay > 0 && run->GetDay() >= options.m_QuitAfterDay && run->IsRoundInProgress() &&
        !run->IsLoading() && !run->m_LoadedLevel) {
        eng::Log::Info("[RunWatcher] Stopping at the save point of day " + std::to_string(run->GetDay()) + ".");
        Report(*run, RunReport::End::Quit);
        return;
    }

    if (options.m_QuitAt != SaveMoment::None && m_Restored && ReachedSavePoint(*run, options.m_QuitAt)) {
        eng::Log::Info("[RunWatcher] Stopping at the asked save point of day " + std::to_string(run->GetDay()) + ".");
        Report(*run, RunReport::End::Quit);
        return;
    }

    // Looked up once: the menu lives as long as the game scene, and so does the watcher.
    if (m_UpgradeMenu == nullptr) m_UpgradeMenu = GetWorld().FindObjectOfType<GUIUpgradeMenuV2>(true);
    if (m_UpgradeMenu && m_UpgradeMenu->MenuActive()) {
        m_QuietFrames = 0;
        return;
    }
    if (run->m_RoundsTaken != m_LastRound) {
        m_LastRound = run->m_RoundsTaken;
        if (MadeProgress(*run)) {
            m_QuietRounds = 0;
            m_QuietFrames = 0;
        } else {
            ++m_QuietRounds;
        }
    }
    ++m_QuietFrames;
    if (!options.m_Autoplay || (m_QuietRounds <= options.m_StallRounds && m_QuietFrames <= options.m_StallFrames))
        return;
    const Vector2Int at = run->GetPlayer() ? run->GetPlayer()->GetTilePosition() : Vector2Int{0, 0};
    eng::Log::Error("[RunWatcher] No progress (no new tile, kill, pick-up or day) for " +
                    std::to_string(m_QuietRounds) + " rounds and " + std::to_string(m_QuietFrames) + " frames on day " +
                    std::to_string(run->GetDay()) + ", the player at (" + std::to_string(at.x) + ", " +
                    std::to_string(at.y) + "); the run is stuck. " + Describe(*run));
    Report(*run, RunReport::End::Stall);
}

bool RunWatcher::ReachedSavePoint(const GameMaster& t_Run, SaveMoment t_Moment) {
    if (t_Run.m_SavePoint == m_SeenSavePoint) return false;
    m_SeenSavePoint = t_Run.m_SavePoint;
    // Told apart by what the run controller stands in as it makes them: the menu's close marks
    // itself, the first death leaves the player dead, and the save before the menu is made
    // between rounds (a level start's is followed at once by its first round).
    SaveMoment moment = SaveMoment::None;
    if (t_Run.m_UpgradeMenuClosed)
        moment = SaveMoment::UpgradeChoice;
    else if (t_Run.GetPlayer() && t_Run.GetPlayer()->IsDead())
        moment = SaveMoment::FirstDeath;
    else if (!t_Run.IsRoundInProgress())
        moment = SaveMoment::UpgradeMenu;
    return moment == t_Moment;
}

bool RunWatcher::MadeProgress(const GameMaster& t_Run) {
    bool progress = false;
    if (t_Run.GetDay() != m_ProgressDay) {
        m_ProgressDay = t_Run.GetDay();
        m_TilesToday.clear();
        progress = true;
    }
    if (const Character* player = t_Run.GetPlayer()) {
        const Vector2Int at = player->GetTilePosition();
        progress = m_TilesToday.insert({at.x, at.y}).second || progress;
    }
    const int kills = StatTracker::m_Instance ? StatTracker::m_Instance->GetStatistics().m_EnemiesDefeated : 0;
    if (kills != m_ProgressKills) {
        m_ProgressKills = kills;
        progress = true;
    }
    // A pick-up (or an opened box, or the car taken) spends one of the uses lying about.
    int usesLeft = 0;
    for (const Item* item : GetWorld().FindObjectsOfType<Item>())
        if (item->m_Spawned && item->m_CurrentUses > 0) usesLeft += item->m_CurrentUses;
    if (usesLeft < m_ProgressUses) progress = true;
    m_ProgressUses = usesLeft;
    return progress;
}

void RunWatcher::OnApplicationQuit() {
    // A watched run that the program leaves half way (a closed window, a frame limit, the end of
    // a recording) reports where it stood.
    GameMaster* run = GameMaster::m_Instance;
    if (run == nullptr || GetWorld().GetService<RunReport>().Ended() ||
        !GetWorld().GetService<AutoplayOptions>().m_WatchRun)
        return;
    Report(*run, RunReport::End::Quit);
}

void RunWatcher::Report(GameMaster& t_Run, RunReport::End t_End) {
    RunReport& report = GetWorld().GetService<RunReport>();
    report.m_End = t_End;
    report.m_Seed = eng::Random::CurrentSeed();
    report.m_Day = t_Run.GetDay();
    report.m_Resumes = t_Run.m_Resumes;
    report.m_Frames = m_Frames;
    if (StatTracker* tracker = StatTracker::m_Instance) {
        const RunStatistics stats = tracker->GetStatistics();
        report.m_Class = stats.m_PlayerClass;
        report.m_Days = stats.m_DaysSurvived;
        report.m_Kills = stats.m_EnemiesDefeated;
        report.m_Shots = stats.m_ShotsFired;
        report.m_Continues = stats.m_Continues;
        report.m_GameSeconds =
            stats.m_PlaytimeHours * 3600.0 + stats.m_PlaytimeMinutes * 60.0 + stats.m_PlaytimeSeconds;
        report.m_Rank = tracker->GetRank();
    }
    // The built-in player's run that ended as a run ends goes on through its results screen,
    // which ends the program (QuitAfterResults in the results scene).
    const AutoplayOptions& options = GetWorld().GetService<AutoplayOptions>();
    const bool toResults =
        options.m_Autoplay && (report.m_End == RunReport::End::Win || report.m_End == RunReport::End::Dead);
    m_AwaitingResults = options.m_QuitAtEnd && toResults;
    if ((options.m_QuitAtEnd && !toResults) || report.m_End == RunReport::End::Quit ||
        report.m_End == RunReport::End::Stall)
        GetWorld().RequestQuit();
}

}  // namespace qm
