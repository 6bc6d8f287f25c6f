/*
 * Drives the board service with an in-memory SQLite store and a scripted replayer, so no game is
 * run. The fixture makes a new store and replayer for each test, and its helpers build a new
 * BoardService for each request; what lasts from one request to the next is therefore held in
 * m_Store and m_Replayer. A submission travels as JSON text with a name, a recording and a claim,
 * and the tests judge the reply by its status and body and then by what the board shows. The two
 * tests at the end leave the service out and check the HTML page and the rate limiter alone.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "board/BoardPage.hpp"
#include "board/BoardService.hpp"
#include "board/RateLimiter.hpp"
#include "board/SqliteRunStore.hpp"

using namespace qm::board;

namespace {

// The result line used on both sides: the replayer returns it and most submissions claim it, so by
// default the two agree. Its key order matters, because one test searches the raw reply for "seed"
// followed by "class".
const std::string kLine =
    R"({"seed":7,"class":"SURVIVOR","result":"win","days":29,"rank":"S","kills":8,"shots":8,"continues":0,)"
    R"("frames":2188,"game_seconds":35.413,"cpu_seconds":0.118,"share":"x","killed_by":null})";

// A header of "# " lines followed by two input events. The default version equals the one Submit
// gives the service, so a test leaves the accepted path only by passing autoplay or another
// version.
std::string Recording(bool t_Autoplay, const std::string& t_Version = "0.1.0") {
    return "# quellmoor recording\n# version " + t_Version + "\n# seed 7\n# start-day 28\n# autoplay " +
           (t_Autoplay ? "true" : "false") + "\n1 key down Up\n90 quit\n";
}

// Plays every recording to the same verdict, and counts the replays.
class FixedReplayer final : public IRunReplayer {
public:
    // Tests overwrite this between submissions to script the next outcome.
    ReplayVerdict verdict{ReplayVerdict::Kind::Ended, kLine, {}, ""};
    // Lets a test prove that a refusal came before the replay and not after it.
    int replays = 0;
    ReplayVerdict Replay(const std::string&) override {
        ++replays;
        return verdict;
    }
};

class BoardServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // SQLite gives each ":memory:" connection its own empty database, so ids start at 1 in
        // each test and nothing is left on disk.
        m_Store = SqliteRunStore::Open(":memory:", error);
        ASSERT_TRUE(m_Store) << error;
        // The 35.413 seconds of kLine in milliseconds. The board test expects this number back as
        // "value", and as "00:00:35" in "time".
        m_Replayer.verdict.values[static_cast<std::size_t>(BoardKind::SURVIVOR_TIME)] = 35413;
    }
    // dump() escapes the line breaks of the recording, so its text reaches the service as one JSON
    // string and is restored when the service parses it.
    Reply Submit(const nlohmann::json& t_Claim, const std::string& t_Recording, bool t_AllowAutoplay = false,
                 const std::string& t_Name = "Tess") {
        ServiceSettings settings;
        settings.version = "0.1.0";
        settings.allowAutoplay = t_AllowAutoplay;
        BoardService service(*m_Store, m_Replayer, settings);
        return service.Submit(nlohmann::json{{"name", t_Name}, {"recording", t_Recording}, {"claim", t_Claim}}.dump());
    }
    Reply Board(const std::map<std::string, std::string>& t_Parameters) {
        BoardService service(*m_Store, m_Replayer, ServiceSettings{});
        return service.Boards(t_Parameters);
    }
    // Counts through a real board query, so it sees what a player would see and not the rows of
    // the database.
    std::size_t Entries() { return nlohmann::json::parse(Board({{"board", "SURVIVOR_TIME"}}).body)["entries"].size(); }

    std::unique_ptr<SqliteRunStore> m_Store;
    FixedReplayer m_Replayer;
};

}  // namespace

TEST_F(BoardServiceTest, AClaimTheReplayConfirmsIsStoredWithTheReplayedLine) {
    const Reply reply = Submit(nlohmann::json::parse(kLine), Recording(false));
    ASSERT_EQ(reply.status, 201) << reply.body;
    const auto body = nlohmann::json::parse(reply.body);
    EXPECT_EQ(body["id"], 1);
    EXPECT_EQ(body["result"], nlohmann::json::parse(kLine));
    // The parsed comparison above cannot show the order: nlohmann::json sorts its keys, and sorted
    // text would put "class" before "seed". Only the raw body tells whether the line was passed on
    // as it was written.
    EXPECT_EQ(reply.body.find(R"("result":{"seed":7,"class")") != std::string::npos, true)
        << "the line keeps the game's order: " << reply.body;

    const auto board = nlohmann::json::parse(Board({{"board", "SURVIVOR_TIME"}}).body);
    EXPECT_EQ(board["board"], "SURVIVOR_TIME");
    ASSERT_EQ(board["entries"].size(), 1u);
    // Whole objects are compared, so an extra or a missing key fails the test just as a wrong
    // value does.
    EXPECT_EQ(board["entries"][0], (nlohmann::json{{"pos", 1},
                                                   {"id", 1},
                                                   {"name", "Tess"},
                                                   {"class", "SURVIVOR"},
                                                   {"result", "win"},
                                                   {"days", 29},
                                                   {"rank", "S"},
                                                   {"time", "00:00:35"},
                                                   {"value", 35413}}));
}

TEST_F(BoardServiceTest, ARefusedRunIsNeverStored) {
    nlohmann::json inflated = nlohmann::json::parse(kLine);
    inflated["kills"] = 80;
    // Claims 80 kills where the replay gives 8. The submission is well formed, so it is replayed
    // first and refused only by the comparison.
    const Reply lie = Submit(inflated, Recording(false));
    EXPECT_EQ(lie.status, 409);
    EXPECT_EQ(nlohmann::json::parse(lie.body)["result"]["kills"], 8) << "the answer says what the replay gave";

    // These four fail on what can be read without playing: the autoplay header, version 0.0.9
    // against 0.1.0, a text without the header, and the name. The replay count therefore stays at
    // the 1 left by the inflated claim.
    EXPECT_EQ(Submit(nlohmann::json::parse(kLine), Recording(true)).status, 422) << "the built-in player";
    EXPECT_EQ(Submit(nlohmann::json::parse(kLine), Recording(false, "0.0.9")).status, 400);
    EXPECT_EQ(Submit(nlohmann::json::parse(kLine), "not a recording").status, 400);
    EXPECT_EQ(Submit(nlohmann::json::parse(kLine), Recording(false), false, "").status, 400);
    EXPECT_EQ(m_Replayer.replays, 1) << "only a readable submission is replayed";

    // The outcomes that give no result line. A run that cannot be played through is answered with
    // 422, a full pool with 503 and a failed replay with 500.
    const struct {
        ReplayVerdict::Kind kind;
        int status;
    } verdicts[] = {
        {ReplayVerdict::Kind::Unplayable, 422},
        {ReplayVerdict::Kind::TimedOut, 422},
        {ReplayVerdict::Kind::Busy, 503},
        {ReplayVerdict::Kind::Failed, 500},
    };
    for (const auto& v : verdicts) {
        m_Replayer.verdict = {v.kind, "", {}, "why"};
        EXPECT_EQ(Submit(nlohmann::json::parse(kLine), Recording(false)).status, v.status);
    }
    // A run stopped part-way replays to its own line, but enters no board.
    std::string quit = kLine;
    // The 5 is the length of "win" with its quotes. The claim below is the same changed line, so
    // it agrees with the replay and a mismatch cannot be the reason for the 422.
    quit.replace(quit.find("\"win\""), 5, "\"quit\"");
    m_Replayer.verdict = {ReplayVerdict::Kind::Ended, quit, {}, ""};
    EXPECT_EQ(Submit(nlohmann::json::parse(quit), Recording(false)).status, 422);
    EXPECT_EQ(Entries(), 0u);
}

TEST_F(BoardServiceTest, ABoardQueryNamesAKnownBoardDateAndClass) {
    // The store is empty here, yet a valid query gets 200: a board without runs is still an
    // answer. DAILY differs from the other boards in that it needs a date, and the date must read
    // as one.
    EXPECT_EQ(Board({{"board", "SHOTS_FIRED"}}).status, 200);
    EXPECT_EQ(Board({{"board", "SHOTS_FIRED"}, {"class", "HUNTER"}}).status, 200);
    EXPECT_EQ(Board({{"board", "DAILY"}, {"date", "2027-01-04"}}).status, 200);
    EXPECT_EQ(Board({}).status, 400);
    EXPECT_EQ(Board({{"board", "GOLD"}}).status, 400);
    EXPECT_EQ(Board({{"board", "DAILY"}}).status, 400);
    EXPECT_EQ(Board({{"board", "DAILY"}, {"date", "today"}}).status, 400);
    EXPECT_EQ(Board({{"board", "SHOTS_FIRED"}, {"class", "NONE"}}).status, 400);
}

TEST_F(BoardServiceTest, ARecordingIsServedByItsIdAndOnlyByIt) {
    ASSERT_EQ(Submit(nlohmann::json::parse(kLine), Recording(false)).status, 201);
    BoardService service(*m_Store, m_Replayer, ServiceSettings{});
    const Reply found = service.Recording("1");
    EXPECT_EQ(found.status, 200);
    EXPECT_EQ(found.body, Recording(false));
    EXPECT_EQ(service.Recording("2").status, 404);
    // A well-formed id that is not stored gives 404 above, while these are no ids at all and give
    // 400. The last one has twenty digits and exceeds the largest 64-bit integer, so digits alone
    // are not enough.
    for (const char* bad : {"", "0", "-1", "1a", "../1", "99999999999999999999"})
        EXPECT_EQ(service.Recording(bad).status, 400) << bad;
}

TEST(BoardPage, PlayersNamesAreEscapedAndEachEntryLinksToItsReplay) {
    BoardEntry entry;
    entry.pos = 1;
    entry.id = 42;
    entry.name = "<script>alert('x')</script>";
    const std::string page = BoardPageHtml({{"SURVIVOR_TIME", {entry}}, {"HUNTER_TIME", {}}}, "/play/");
    // Searches the whole page, so the page's own markup may not hold a bare script tag either.
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_NE(page.find("&lt;script&gt;alert(&#39;x&#39;)"), std::string::npos);
    // The link is the play address, then index.html, with the path of the recording built from the
    // entry's id.
    EXPECT_NE(page.find("href=\"/play/index.html?replay=/api/runs/42/recording\""), std::string::npos);
    EXPECT_NE(page.find("No runs yet."), std::string::npos);
    EXPECT_EQ(BoardPageHtml({{"SURVIVOR_TIME", {entry}}}, "").find("/play/"), std::string::npos);
}

TEST(BoardRate, AnAddressGetsItsAllowanceInEachWindowAndOthersTheirOwn) {
    RateLimiter rate(2, std::chrono::seconds(60));
    // Times are passed in, so the test steps through a minute without waiting.
    const auto start = RateLimiter::Clock::time_point{} + std::chrono::hours(1);
    EXPECT_TRUE(rate.Allow("10.0.0.1", start));
    EXPECT_TRUE(rate.Allow("10.0.0.1", start + std::chrono::seconds(1)));
    EXPECT_FALSE(rate.Allow("10.0.0.1", start + std::chrono::seconds(2)));
    EXPECT_TRUE(rate.Allow("10.0.0.2", start + std::chrono::seconds(2)));
    // The window slides. At +60 the call from +0 has left it but the one from +1 has not, so one
    // place is free and the second call at +60 is refused. The refused call at +2 must not have
    // taken a place, or this call would fail too.
    EXPECT_TRUE(rate.Allow("10.0.0.1", start + std::chrono::seconds(60)));
    EXPECT_FALSE(rate.Allow("10.0.0.1", start + std::chrono::seconds(60)));
}
