/*
 * Turns the end of a run into one JSON line. The end and its numbers are written into the public
 * fields from outside; Render waits for that end, then adds the texts and the daily fields from
 * StatTracker, once per run. ToJson only reads the fields, so a line made before that Render has
 * an empty share text and a null killer. Clear puts the fields back to their starting values, so
 * that the next run can go through the same steps.
 */
#include "autoplay/RunReport.hpp"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "stats/StatTracker.hpp"
#include "ui/results/ResultsText.hpp"

namespace qm {

namespace {

const char* RankName(GameRank t_Rank) {
    switch (t_Rank) {
        case GameRank::S: return "S";
        case GameRank::A: return "A";
        case GameRank::B: return "B";
        case GameRank::C: return "C";
        case GameRank::NONE: break;
    }
    return "NONE";
}

}  // namespace

const char* RunReport::EndName(End t_End) {
    switch (t_End) {
        case End::Win: return "win";
        case End::Dead: return "dead";
        case End::Stall: return "stall";
        case End::Quit: return "quit";
        case End::None: break;
    }
    return "none";
}

std::string RunReport::ToJson(double t_CpuSeconds) const {
    char line[512];
    std::snprintf(line, sizeof line,
                  "{\"seed\":%llu,\"class\":\"%s\",\"result\":\"%s\",\"days\":%d,\"rank\":\"%s\",\"kills\":%d,"
                  "\"shots\":%d,\"continues\":%d,\"stalled\":%s,\"resumes\":%d,\"frames\":%ld,\"game_seconds\":%.3f,"
                  "\"cpu_seconds\":%.3f}",
                  static_cast<unsigned long long>(m_Seed), std::string(ToString(m_Class)).c_str(), EndName(m_End),
                  m_Days, RankName(m_Rank), m_Kills, m_Shots, m_Continues, m_End == End::Stall ? "true" : "false",
                  m_Resumes, m_Frames, m_GameSeconds, t_CpuSeconds);
    // A name read from a damaged save may not be UTF-8; it is replaced, never thrown on.
    const auto quoted = [](const std::string& t_Text) {
        // dump adds the quotes and escapes itself, and the indent of -1 keeps the text on one
        // line.
        return nlohmann::json(t_Text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    };
    std::string json = line;
    // Drops the closing brace so that more fields can follow; the return puts it back.
    json.pop_back();
    json += ",\"share\":" + quoted(m_Share);
    json += ",\"killed_by\":" + (m_KilledBy.empty() ? std::string("null") : quoted(m_KilledBy));
    if (!m_DailyDate.empty())
        json += ",\"daily\":" + quoted(m_DailyDate) + ",\"practice\":" + (m_DailyPractice ? "true" : "false");
    return json + "}";
}

void RunReport::Clear() {
    m_End = End::None;
    m_Seed = 0;
    m_Class = PlayerClass::SURVIVOR;
    m_Days = 0;
    m_Rank = GameRank::NONE;
    m_Kills = 0;
    m_Shots = 0;
    m_Continues = 0;
    m_Frames = 0;
    m_GameSeconds = 0.0;
    m_Day = 0;
    m_Resumes = 0;
    m_Share.clear();
    m_KilledBy.clear();
    m_Statistics = RunStatistics{};
    m_DailyDate.clear();
    m_DailyPractice = false;
    // Left set, this would make Render skip the next run, whose texts would then stay empty.
    m_Described = false;
}

void RunReport::Render() {
    // Without a tracker the flag stays unset, so a later frame tries again.
    if (!Ended() || m_Described || StatTracker::m_Instance == nullptr) return;
    m_Described = true;
    const RunStatistics stats = StatTracker::m_Instance->GetStatistics();
    m_Statistics = stats;
    const GameRank rank = StatTracker::m_Instance->GetRank();
    m_Share = GenerateShareableStats(stats, rank);
    // A run that earned a rank names no killer; ToJson writes the empty text as a bare null.
    m_KilledBy = rank == GameRank::NONE ? KilledByText(stats) : "";
    m_DailyDate = stats.m_DailyDate;
    m_DailyPractice = stats.m_DailyPractice;
}

}  // namespace qm
