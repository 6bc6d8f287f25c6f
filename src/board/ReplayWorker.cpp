/*
 * Turns one recording into one line of JSON, and such a line back into a verdict. RunReplayWorker
 * reads its whole input, replays it under the frame limit with the game's own launch hooks, and
 * writes either an error or the result with its board values. ReadWorkerLine is the other end and
 * checks the line's shape before it takes a value. The two must agree on the field names and on
 * kScoreBoards values per line.
 */
#include "board/ReplayWorker.hpp"

#include <istream>
#include <iterator>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/GameLauncher.hpp"
#include "board/Boards.hpp"
#include "board/IRunReplayer.hpp"
#include "core/SceneNames.hpp"
#include "engine/app/Application.hpp"
#include "input/PlayerSettings.hpp"
#include "scenes/GameScenes.hpp"

namespace qm::board {

namespace {

// The game program's own scenes and start, as its main hands them to the launcher.
LaunchHooks GameHooks() {
    LaunchHooks hooks;
    hooks.registerScenes = RegisterGameScenes;
    hooks.firstScene = kTitleScreenScene;
    hooks.runScene = kMainScenePC;
    hooks.applyOptions = [](const Options&, eng::Application& t_App) { ApplyPlayerSettings(t_App.GetWorld()); };
    return hooks;
}

}  // namespace

int RunReplayWorker(long t_FrameLimit, std::istream& t_In, std::ostream& t_Out) {
    const std::string text{std::istreambuf_iterator<char>(t_In), std::istreambuf_iterator<char>()};
    const ReplayOutcome replay = ReplayRecording(text, ReplayLimits{.maxFrames = t_FrameLimit}, GameHooks());
    // Ordered, so the result line keeps the order of its fields as the game prints them.
    nlohmann::ordered_json line;
    if (replay.end != ReplayOutcome::End::Played) {
        line["error"] = replay.error;
    } else {
        // Parsed without exceptions; text that is not JSON becomes a discarded value, which does
        // not dump as valid JSON, so ReadWorkerLine then reports that there was no answer.
        line["result"] = nlohmann::ordered_json::parse(replay.line, nullptr, false);
        const bool won = replay.report.m_End == RunReport::End::Win;
        nlohmann::ordered_json values = nlohmann::ordered_json::array();
        // An unset value is written as null, so each value keeps its board's index.
        for (const auto& value : ScoreValues(replay.report.m_Statistics, won))
            values.push_back(value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json());
        line["values"] = values;
    }
    // The replace handler writes a substitute character for invalid UTF-8, where the default
    // handler would throw.
    t_Out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n" << std::flush;
    return 0;
}

ReplayVerdict ReadWorkerLine(const std::string& t_Line) {
    ReplayVerdict verdict;
    const nlohmann::ordered_json line = nlohmann::ordered_json::parse(t_Line, nullptr, false);
    if (line.is_discarded() || !line.is_object()) {
        verdict.error = "the replay gave no answer";
        return verdict;
    }
    if (const auto error = line.find("error"); error != line.end() && error->is_string()) {
        verdict.kind = ReplayVerdict::Kind::Unplayable;
        verdict.error = error->get<std::string>();
        return verdict;
    }
    const auto result = line.find("result");
    const auto values = line.find("values");
    // A wrong count is refused here, so the loop below can index every board up to kScoreBoards.
    if (result == line.end() || !result->is_object() || values == line.end() || !values->is_array() ||
        values->size() != kScoreBoards) {
        verdict.error = "the replay's answer is incomplete";
        return verdict;
    }
    verdict.kind = ReplayVerdict::Kind::Ended;
    verdict.resultLine = result->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    for (std::size_t i = 0; i < kScoreBoards; ++i)
        if ((*values)[i].is_number_integer()) verdict.values[i] = (*values)[i].get<std::int64_t>();
    return verdict;
}

}  // namespace qm::board
