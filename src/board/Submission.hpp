#pragma once
// The checks a submitted run passes before and after its replay, kept free of the HTTP and the
// replay so each can be tested alone: the body's shape, the player's name, the recording's
// header (version, the built-in player, a daily date), and the claim against the replayed line.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace qm::board {

// 1 to 20 printable ASCII characters, not beginning or ending with a space. Nullopt when the
// name is fine, else the reason.
std::optional<std::string> NameProblem(std::string_view t_Name);

struct Submission {
    std::string name;
    std::string recording;
    nlohmann::json claim;  // an object
};
// Reads the body of POST /api/runs; nullopt with t_Error set for a body it cannot read.
std::optional<Submission> ReadSubmission(std::string_view t_Body, std::string& t_Error);

// What the service takes from a recording's header before replaying it.
struct RecordingFacts {
    std::string version;
    bool autoplay = false;
    std::string date;  // "# daily YYYY-MM-DD": a daily run of that date
};
std::optional<RecordingFacts> ReadRecordingFacts(std::string_view t_Recording, std::string& t_Error);

// True when the replayed result line and the claim agree on everything but cpu_seconds, which
// differs from machine to machine.
bool ClaimMatches(const nlohmann::json& t_Claim, const nlohmann::json& t_Replayed);

}  // namespace qm::board
