/*
 * Reads a submitted body and a recording's header, and compares a claim with a replayed result.
 * ReadSubmission checks the depth first, then that the body is an object, then its three fields.
 * NameProblem and ReadRecordingFacts look at the content of the name and of the recording, and
 * ClaimMatches compares two result lines. The two readers report bad input through t_Error and an
 * empty result.
 */
#include "board/Submission.hpp"

#include <algorithm>

#include "app/RunRecording.hpp"
#include "board/Boards.hpp"

namespace qm::board {

namespace {

constexpr std::size_t kMaxName = 20;
constexpr std::string_view kIgnored = "cpu_seconds";

// The daily date a header names, from a "# daily YYYY-MM-DD" line of its comment block.
std::string DailyDate(std::string_view t_Recording) {
    std::size_t pos = 0;
    while (pos < t_Recording.size()) {
        // Without a last newline find gives npos, so min takes the end of the text and pos then
        // passes it, which ends the loop.
        const std::size_t end = std::min(t_Recording.find('\n', pos), t_Recording.size());
        std::string_view line = t_Recording.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        // The first line that is neither blank nor a comment ends the search, so a daily line
        // further down does not count.
        if (line.front() != '#') break;
        constexpr std::string_view kDaily = "# daily ";
        if (line.starts_with(kDaily)) return std::string(line.substr(kDaily.size()));
    }
    return {};
}

// How deep the arrays and objects of a JSON text nest, strings skipped. Copying or comparing a
// parsed value recurses once a level, so a body nested thousands deep would exhaust a thread's
// stack; a submission needs three levels.
int NestingDepth(std::string_view t_Text) {
    // The text {"a":[1]} gives 2, and {"a":"[["} gives 1, as brackets in a string do not count.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : t_Text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            // Skips the quote that closes a string too; the test below would otherwise take it as
            // opening a new one.
            continue;
        }
        if (c == '"') inString = true;
        if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

constexpr int kMaxDepth = 16;

}  // namespace

std::optional<std::string> NameProblem(std::string_view t_Name) {
    if (t_Name.empty()) return "the name is empty";
    if (t_Name.size() > kMaxName) return "the name is longer than " + std::to_string(kMaxName) + " characters";
    // Bytes from 0x80 up are refused whether char is signed (they are negative) or unsigned (they
    // exceed 0x7e).
    for (const char c : t_Name)
        if (c < 0x20 || c > 0x7e) return std::string("the name holds a character that is not printable ASCII");
    if (t_Name.front() == ' ' || t_Name.back() == ' ') return std::string("the name begins or ends with a space");
    return std::nullopt;
}

std::optional<Submission> ReadSubmission(std::string_view t_Body, std::string& t_Error) {
    if (NestingDepth(t_Body) > kMaxDepth) {
        t_Error = "the body nests deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    const nlohmann::json body = nlohmann::json::parse(t_Body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        t_Error = "the body is not a JSON object";
        return std::nullopt;
    }
    const auto name = body.find("name");
    const auto recording = body.find("recording");
    const auto claim = body.find("claim");
    if (name == body.end() || !name->is_string()) {
        t_Error = "the body has no \"name\" text";
        return std::nullopt;
    }
    if (recording == body.end() || !recording->is_string()) {
        t_Error = "the body has no \"recording\" text";
        return std::nullopt;
    }
    if (claim == body.end() || !claim->is_object()) {
        t_Error = "the body has no \"claim\" object (the run's result line)";
        return std::nullopt;
    }
    return Submission{name->get<std::string>(), recording->get<std::string>(), *claim};
}

std::optional<RecordingFacts> ReadRecordingFacts(std::string_view t_Recording, std::string& t_Error) {
    std::string why;
    const auto header = RecordingHeader::Read(t_Recording, why);
    if (!header) {
        t_Error = "the recording is not one: " + why;
        return std::nullopt;
    }
    RecordingFacts facts{header->version, header->autoplay, DailyDate(t_Recording)};
    if (!facts.date.empty() && !IsDate(facts.date)) {
        t_Error = "the recording names a daily date that is none: \"" + facts.date + "\"";
        return std::nullopt;
    }
    return facts;
}

bool ClaimMatches(const nlohmann::json& t_Claim, const nlohmann::json& t_Replayed) {
    // Erasing by key throws on a value that is no object, so this test has to come first.
    if (!t_Claim.is_object() || !t_Replayed.is_object()) return false;
    nlohmann::json claim = t_Claim, replayed = t_Replayed;
    // Erasing a missing key does nothing, so a claim without the field can still match; any other
    // field that only one side has makes them differ.
    claim.erase(std::string(kIgnored));
    replayed.erase(std::string(kIgnored));
    return claim == replayed;
}

}  // namespace qm::board
