/*
 * Decides the answer to each kind of request and returns it as a Reply, without touching HTTP. A
 * submission passes through parsing, the name and recording checks, the replay, the comparison
 * with the claim and the store, and the first step that fails sets the status. Board queries and
 * the page read entries from the same store and differ in form, JSON for the one and HTML for the
 * other. The methods keep no state between calls beyond the store, the replayer and the settings.
 */
#include "board/BoardService.hpp"

#include <charconv>
#include <ctime>

#include <nlohmann/json.hpp>

#include "board/BoardPage.hpp"
#include "board/Boards.hpp"
#include "board/Submission.hpp"

namespace qm::board {

namespace {

template <class Json>
std::string Dump(const Json& t_Json) {
    // Writes compact JSON. The replace handler puts U+FFFD in place of bytes that are not valid
    // UTF-8; with the default handler dump would throw on such text, which can arrive in a
    // submitted name.
    return t_Json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The ordered type keeps the keys in the order written here; plain nlohmann::json would sort them
// by name.
nlohmann::ordered_json EntryJson(const BoardEntry& t_Entry) {
    return {{"pos", t_Entry.pos},       {"id", t_Entry.id},
            {"name", t_Entry.name},     {"class", t_Entry.playerClass},
            {"result", t_Entry.result}, {"days", t_Entry.days},
            {"rank", t_Entry.rank},     {"time", ClockText(t_Entry.gameSeconds)},
            {"value", t_Entry.value}};
}

// Reads one key of the result line and falls back to the default when the key is absent or its
// type does not fit: "days": "3" read as int gives 0 in Submit, not an exception. Numbers convert
// among themselves, so 3.7 read as int gives 3.
template <class T>
T Field(const nlohmann::json& t_Line, const char* t_Key, T t_Default) {
    const auto found = t_Line.find(t_Key);
    if (found == t_Line.end()) return t_Default;
    try {
        return found->get<T>();
    } catch (const nlohmann::json::exception&) {
        return t_Default;
    }
}

std::string TodayUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // gmtime_r fills the caller's struct; gmtime would share one static buffer among the request
    // threads.
    gmtime_r(&now, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

}  // namespace

Reply ErrorReply(int t_Status, const std::string& t_Message) {
    return {t_Status, Dump(nlohmann::json{{"error", t_Message}})};
}

// The checks run from cheap to dear: nothing reaches the replayer until the body, the name, the
// version and the autoplay rule have passed, since a replay takes up a worker. Statuses tell whose
// turn it is: 400 and 422 refuse the submission, 409 reports a claim that does not match, 503
// invites another try and 500 is the service's own failure.
Reply BoardService::Submit(const std::string& t_Body) {
    std::string error;
    const auto submission = ReadSubmission(t_Body, error);
    if (!submission) return ErrorReply(400, error);
    if (const auto problem = NameProblem(submission->name)) return ErrorReply(400, *problem);
    const auto facts = ReadRecordingFacts(submission->recording, error);
    if (!facts) return ErrorReply(400, error);
    if (facts->version != m_Settings.version)
        return ErrorReply(400, "the recording was made by version " + facts->version +
                                   " of the game; this service replays version " + m_Settings.version);
    if (facts->autoplay && !m_Settings.allowAutoplay)
        return ErrorReply(422, "the recording is of the built-in player, not of a person");

    const ReplayVerdict verdict = m_Replayer.Replay(submission->recording);
    // Only Ended goes on; every other kind returns here, so the code below can rely on resultLine
    // and values coming from a run that ended.
    switch (verdict.kind) {
        case ReplayVerdict::Kind::Ended: break;
        case ReplayVerdict::Kind::Unplayable: return ErrorReply(422, "the recording does not play: " + verdict.error);
        case ReplayVerdict::Kind::TimedOut: return ErrorReply(422, verdict.error);
        case ReplayVerdict::Kind::Busy: return ErrorReply(503, verdict.error);
        case ReplayVerdict::Kind::Failed: return ErrorReply(500, verdict.error);
    }
    // With exceptions turned off, a line that is not JSON parses to a discarded value, which is
    // not an object either, so one test catches both cases.
    const nlohmann::json result = nlohmann::json::parse(verdict.resultLine, nullptr, false);
    if (!result.is_object()) return ErrorReply(500, "the replay's result line cannot be read");
    // Answered in the order the game prints the line.
    const auto printed = nlohmann::ordered_json::parse(verdict.resultLine, nullptr, false);
    // Adds the replay's result as the last key of a reply. The 409, the 422 for an unfinished run
    // and the 201 all go through it, so the client sees what the recording really played to.
    const auto answer = [&printed](nlohmann::ordered_json t_Body) {
        t_Body["result"] = printed;
        return Dump(t_Body);
    };
    if (!ClaimMatches(submission->claim, result))
        return {409, answer({{"error", "the claim differs from what the recording plays to"}})};
    // A missing or non-text result becomes an empty outcome and is refused. A death is stored as
    // well as a win; which boards a run enters is settled by verdict.values, not here.
    const std::string outcome = Field<std::string>(result, "result", "");
    if (outcome != "win" && outcome != "dead")
        return {422, answer({{"error", "the run did not finish (it ended: " + outcome + ")"}})};

    // What ranks the run comes from the replay, never from the claim: the submission gives the
    // name and the recording, the recording's facts give the date, and the rest is the replay's.
    StoredRun run;
    run.name = submission->name;
    run.playerClass = Field<std::string>(result, "class", "");
    run.result = outcome;
    run.days = Field<int>(result, "days", 0);
    run.rank = Field<std::string>(result, "rank", "NONE");
    run.gameSeconds = Field<double>(result, "game_seconds", 0.0);
    run.date = facts->date;
    run.values = verdict.values;
    run.resultLine = verdict.resultLine;
    run.recording = submission->recording;
    const auto id = m_Store.Add(run);
    if (!id) return ErrorReply(500, "the run could not be stored");
    return {201, answer({{"id", *id}})};
}

// An absent parameter reads as an empty string, so "date=" and no date at all mean the same.
Reply BoardService::Boards(const std::map<std::string, std::string>& t_Parameters) {
    const auto parameter = [&t_Parameters](const std::string& t_Key) {
        const auto found = t_Parameters.find(t_Key);
        return found == t_Parameters.end() ? std::string() : found->second;
    };
    const auto board = ParseBoard(parameter("board"));
    if (!board)
        return ErrorReply(400,
                          "board must be one of SURVIVOR_TIME, ASSAULT_TIME, HUNTER_TIME, "
                          "ENEMIES_DEFEATED, KNIFE_KILLS, ROAD_KILLS, HEALTH_USED, SHOTS_FIRED, DAILY");
    BoardQuery query;
    query.board = *board;
    query.date = parameter("date");
    query.playerClass = parameter("class");
    // Tested before the general date check so that a daily query without a date is told what it
    // lacks; on the other boards an empty date is allowed and passed to the store as it is.
    if (*board == BoardKind::DAILY && !IsDate(query.date))
        return ErrorReply(400, "the daily board needs date=YYYY-MM-DD");
    if (!query.date.empty() && !IsDate(query.date)) return ErrorReply(400, "date must be YYYY-MM-DD");
    if (!query.playerClass.empty() && !IsPlayerClassName(query.playerClass))
        return ErrorReply(400, "class must be SURVIVOR, ASSAULT or HUNTER");
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const BoardEntry& entry : m_Store.Board(query)) entries.push_back(EntryJson(entry));
    nlohmann::ordered_json body{{"board", BoardName(*board)}};
    if (*board == BoardKind::DAILY) body["date"] = query.date;
    body["entries"] = entries;
    return {200, Dump(body)};
}

Reply BoardService::Recording(const std::string& t_Id) {
    std::int64_t id = 0;
    const auto [end, ec] = std::from_chars(t_Id.data(), t_Id.data() + t_Id.size(), id);
    // The whole text must be the number: "12x" parses to 12 but stops at the x, "+12" and " 12" do
    // not parse, and a value too large for 64 bits sets ec. Zero and negative ids are refused
    // without asking the store.
    if (ec != std::errc() || end != t_Id.data() + t_Id.size() || id <= 0) return ErrorReply(400, "no such run id");
    const auto recording = m_Store.Recording(id);
    if (!recording) return ErrorReply(404, "no run has the id " + t_Id);
    return {200, *recording, "text/plain; charset=utf-8"};
}

Reply BoardService::Page() {
    std::vector<BoardSection> sections;
    // The cast relies on the score boards holding the BoardKind values from 0 to kScoreBoards - 1,
    // with DAILY after them.
    for (int board = 0; board < kScoreBoards; ++board) {
        BoardQuery query;
        query.board = static_cast<BoardKind>(board);
        query.limit = 10;
        sections.push_back({std::string(BoardName(query.board)), m_Store.Board(query)});
    }
    BoardQuery daily;
    // The day is read once and used for both the query and the heading, so the two agree even when
    // midnight passes in between.
    daily.date = TodayUtc();
    daily.limit = 10;
    sections.push_back({"DAILY " + daily.date, m_Store.Board(daily)});
    return {200, BoardPageHtml(sections, m_Settings.webPath), "text/html; charset=utf-8"};
}

}  // namespace qm::board
