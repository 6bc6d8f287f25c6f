/*
 * Prints a player's profile as text or JSON without starting the game. The arguments become an
 * AchievementsRequest, which gives the data folder and the output form. The summary starts as a
 * fresh profile and is replaced just when the saves folder exists and the profile file can be
 * read. Text and JSON are both made from that one summary, so a missing or damaged profile takes
 * the same path to the output as a good one. Results go to t_Out and complaints to t_Err, which
 * keeps the JSON output free of messages.
 */
#include "app/AchievementsCommand.hpp"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>

#include "core/SaveFiles.hpp"
#include "engine/base/Log.hpp"
#include "engine/store/DataPaths.hpp"
#include "engine/store/SaveStore.hpp"
#include "services/AchievementNames.hpp"
#include "services/ProfileSummary.hpp"

namespace qm {

namespace {

constexpr const char* kUsage =
    "usage: quellmoor achievements [--data-dir DIR] [--json]\n"
    "  --data-dir DIR  read the profile kept in DIR (as the game's --data-dir)\n"
    "  --json          print one JSON object instead of text\n";

struct AchievementsRequest {
    // Stays unset without --data-dir, and DataPaths::Resolve gets it in that state to choose the
    // folder.
    std::optional<std::string> dataDir;
    bool json = false;
};

// The request, or none with t_Error set (empty for --help).
std::optional<AchievementsRequest> ParseRequest(const std::vector<std::string>& t_Args, std::string& t_Error,
                                                bool& t_Help) {
    AchievementsRequest request;
    std::size_t i = !t_Args.empty() && t_Args.front() == "achievements" ? 1 : 0;
    for (; i < t_Args.size(); ++i) {
        const std::string& arg = t_Args[i];
        // Arguments are taken from left to right, so help wins over what follows it, but an
        // unknown option before it is reported as an error first.
        if (arg == "--help" || arg == "-h") {
            t_Help = true;
            return std::nullopt;
        }
        if (arg == "--json") {
            request.json = true;
            continue;
        }
        if (arg != "--data-dir") {
            t_Error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
        if (i + 1 >= t_Args.size() || t_Args[i + 1].empty()) {
            t_Error = "option --data-dir needs a folder";
            return std::nullopt;
        }
        // Stepping i here keeps the folder from being read as an option in the next round. A
        // repeated --data-dir replaces the earlier one.
        request.dataDir = t_Args[++i];
    }
    return request;
}

// What a profile that holds nothing shows: only the first class can be chosen.
ProfileSummary FreshProfile() {
    ProfileSummary summary;
    // All three classes are listed, the locked ones too, so the output has a row for each. Rank
    // and time stay empty.
    for (const PlayerClass playerClass : {PlayerClass::SURVIVOR, PlayerClass::ASSAULT, PlayerClass::HUNTER})
        summary.m_Classes.push_back(ClassRecord{playerClass, playerClass == PlayerClass::SURVIVOR, {}, {}});
    return summary;
}

// "1:02:03.250" for a time board's milliseconds.
std::string Milliseconds(std::int64_t t_Value) {
    char text[48];
    // 3723250 gives 1 hour, 62 % 60 = 2 minutes, 3723 % 60 = 3 seconds and 250 milliseconds. Hours
    // are not wrapped, so they may take more than two digits.
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%03lld", static_cast<long long>(t_Value / 3600000),
                  static_cast<long long>(t_Value / 60000 % 60), static_cast<long long>(t_Value / 1000 % 60),
                  static_cast<long long>(t_Value % 1000));
    return text;
}

void PrintText(const ProfileSummary& t_Summary, std::ostream& t_Out) {
    t_Out << "Achievements (" << t_Summary.m_Achievements.size() << " of " << kAchievementCount << "):\n";
    // Walks the full list and not the unlocked ones, so locked achievements show as well and the
    // order does not depend on the profile.
    for (const AchievmentType achievement : AllAchievements()) {
        bool unlocked = false;
        for (const AchievmentType held : t_Summary.m_Achievements) unlocked = unlocked || held == achievement;
        t_Out << "  [" << (unlocked ? 'x' : ' ') << "] " << ToString(achievement) << "\n";
    }
    t_Out << "Leaderboards:\n";
    if (t_Summary.m_Leaderboards.empty()) t_Out << "  (no records yet)\n";
    for (const LeaderboardRecord& record : t_Summary.m_Leaderboards) {
        // LowerIsBetter doubles as the test for a time board: a board it accepts is printed as
        // milliseconds, others as a plain number.
        const std::string value =
            LowerIsBetter(record.m_Leaderboard) ? Milliseconds(record.m_Best) : std::to_string(record.m_Best);
        t_Out << "  " << ToString(record.m_Leaderboard) << ": " << value << " (" << record.m_Date.ToString() << ")\n";
    }
    t_Out << "Classes:\n";
    for (const ClassRecord& record : t_Summary.m_Classes) {
        t_Out << "  " << ToString(record.m_PlayerClass) << ": " << (record.m_Unlocked ? "unlocked" : "locked")
              << ", rank " << (record.m_BestRank ? std::string(ToString(*record.m_BestRank)) : "--") << ", time "
              << record.m_BestTime.value_or("--:--:--") << "\n";
    }
}

}  // namespace

int RunAchievementsCommand(const std::vector<std::string>& t_Args) {
    return RunAchievementsCommand(t_Args, std::cout, std::cerr);
}

int RunAchievementsCommand(const std::vector<std::string>& t_Args, std::ostream& t_Out, std::ostream& t_Err) {
    std::string error;
    bool help = false;
    const std::optional<AchievementsRequest> request = ParseRequest(t_Args, error, help);
    // Has to come before the test of request, which is empty for --help as well as for an error.
    if (help) {
        t_Out << kUsage;
        return 0;
    }
    if (!request) {
        t_Err << "quellmoor achievements: " << error << "\n" << kUsage;
        return 2;
    }
    const eng::DataPaths paths = eng::DataPaths::Resolve(request->dataDir);
    ProfileSummary summary = FreshProfile();
    int status = 0;
    // With an error code, a failed folder check counts as "no folder" and does not throw.
    std::error_code ec;
    // Only an existing folder is opened: reading a profile must not make one.
    if (std::filesystem::is_directory(paths.saves, ec)) {
        const eng::SaveStore store(paths.saves);
        // The key lookup below is made just to have the profile file read; its answer is dropped,
        // and a SaveError is what marks the damage.
        bool damaged = false;
        try {
            (void)store.KeyExists("", SaveFiles::kProfile);
        } catch (const eng::SaveError& damage) {
            damaged = true;
            t_Err << "quellmoor achievements: the profile " << store.PathOf(SaveFiles::kProfile).string()
                  << " cannot be read (" << damage.what()
                  << "); it shows as a fresh one. The game sets it aside when it next starts.\n";
            status = 1;
        }
        if (!damaged) summary = ReadProfileSummary(store);
    }
    if (request->json)
        t_Out << ProfileSummaryToJson(summary) << "\n";
    else
        PrintText(summary, t_Out);
    // 0 for a normal or missing profile, 1 when it was damaged. The summary has been printed
    // either way.
    return status;
}

}  // namespace qm
