/*
 * Tests the client side of the leaderboards against a real HTTP service on this machine.
 * LocalService runs a BoardService over an in-memory store behind httplib, on a thread of its own.
 * The tests submit a run through BoardServiceProvider, wait until it is idle, and then look at
 * both ends: the runs in the store and the files left in the outbox. The later tests fetch
 * standings back and check how answers and addresses are parsed.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "../support/TempFolder.hpp"
#include "board/BoardService.hpp"
#include "board/SqliteRunStore.hpp"
#include "engine/net/HttpClient.hpp"
#include "services/BoardServiceProvider.hpp"
#include "services/BoardStandings.hpp"

using namespace qm::board;

namespace {

// Serves as both the claim the tests submit and the result the replayer below reports, so the two
// cannot differ.
const std::string kLine =
    R"({"seed":7,"class":"SURVIVOR","result":"win","days":29,"rank":"S","kills":8,"shots":8,"continues":0,)"
    R"("frames":2188,"game_seconds":35.413,"cpu_seconds":0.118,"share":"x","killed_by":null})";
// Needs only a plausible header and an end, because FixedReplayer ignores the text and no game is
// played.
const std::string kRecording = "# quellmoor recording\n# version 0.1.0\n# seed 7\n# start-day 28\n90 quit\n";

class FixedReplayer final : public IRunReplayer {
public:
    // The line's win, on the survivors' time board only.
    ReplayVerdict Replay(const std::string&) override {
        // The time is the line's game_seconds in thousandths: 35.413 s becomes 35413.
        return {ReplayVerdict::Kind::Ended, kLine, {std::int64_t{35413}}, ""};
    }
};

// The service on a free port of this machine, for as long as the object lives.
class LocalService {
public:
    // The service works on the store and the replayer, so both are declared before it: members are
    // built in order of declaration and destroyed in reverse.
    LocalService() : m_Store(Open()), m_Service(*m_Store, m_Replayer, Settings()) {
        m_Server.Post("/api/runs", [this](const httplib::Request& t_Request, httplib::Response& t_Response) {
            const Reply reply = m_Service.Submit(t_Request.body);
            t_Response.status = reply.status;
            t_Response.set_content(reply.body, reply.contentType.c_str());
        });
        m_Server.Get("/api/boards", [this](const httplib::Request& t_Request, httplib::Response& t_Response) {
            std::map<std::string, std::string> parameters;
            // A query may repeat a key; emplace leaves an existing entry alone, so the first value
            // counts.
            for (const auto& [key, value] : t_Request.params) parameters.emplace(key, value);
            const Reply reply = m_Service.Boards(parameters);
            t_Response.status = reply.status;
            t_Response.set_content(reply.body, reply.contentType.c_str());
        });
        // Binding happens before the thread starts, so the port is known by the time Address is
        // called.
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        // Bound, the port already takes connections; stop() needs the loop to have begun.
        while (!m_Server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The loop must be stopped before the join, which would otherwise wait for ever; the join then
    // keeps the members alive until the thread has finished with them.
    ~LocalService() {
        m_Server.stop();
        m_Thread.join();
    }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(m_Port); }
    // Asks the store directly, not over HTTP. Call it once the provider is idle, because
    // submissions arrive on the server's side at their own time.
    std::size_t Runs() {
        BoardQuery query;
        query.board = BoardKind::DAILY;
        query.date = "";
        return m_Store->Board(query).size();
    }

private:
    static std::unique_ptr<SqliteRunStore> Open() {
        std::string error;
        // An in-memory SQLite database starts empty and vanishes with its connection, so no test
        // sees the runs of another.
        return SqliteRunStore::Open(":memory:", error);
    }
    static ServiceSettings Settings() {
        ServiceSettings settings;
        // The same version as in the header of kRecording.
        settings.version = "0.1.0";
        return settings;
    }
    std::unique_ptr<SqliteRunStore> m_Store;
    FixedReplayer m_Replayer;
    BoardService m_Service;
    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
};

// A port nothing listens on: one the system just handed out, bound and let go without listening.
std::string ClosedAddress() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which asks the system to choose a free one;
    // getsockname then reads back which one it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

}  // namespace

TEST(BoardClient, AFinishedRunReachesTheServiceAndLeavesTheOutbox) {
    const qmtest::TempFolder folder;
    LocalService service;
    {
        // The inner block destroys the provider before the outbox is opened again below, so the
        // check sees what was left on disk.
        qm::BoardServiceProvider provider({service.Address(), "Tess"}, folder / "board-outbox");
        provider.SubmitRun(kRecording, kLine);
        // Sending goes on in the background; without this wait the counts below could be read
        // before the run arrived.
        provider.WaitUntilIdle();
    }
    EXPECT_EQ(service.Runs(), 1u);
    EXPECT_TRUE(qm::BoardOutbox(folder / "board-outbox").Pending().empty());
}

TEST(BoardClient, ARunTheServiceNeverGotIsSentAtTheNextStart) {
    const qmtest::TempFolder folder;
    {
        // Nothing answers at this address, so the sending fails and the run has to stay in the
        // outbox.
        qm::BoardServiceProvider provider({ClosedAddress(), "Tess"}, folder / "board-outbox");
        provider.SubmitRun(kRecording, kLine);
        provider.WaitUntilIdle();
    }
    EXPECT_EQ(qm::BoardOutbox(folder / "board-outbox").Pending().size(), 1u);

    LocalService service;
    {
        // SubmitRun is not called this time: the one run the service counts can have come only
        // from the folder the first provider left behind.
        qm::BoardServiceProvider provider({service.Address(), "Tess"}, folder / "board-outbox");
        provider.WaitUntilIdle();
    }
    EXPECT_EQ(service.Runs(), 1u);
    EXPECT_TRUE(qm::BoardOutbox(folder / "board-outbox").Pending().empty());
}

TEST(BoardClient, WithoutAnAddressNothingLeavesTheMachine) {
    const qmtest::TempFolder folder;
    qm::BoardServiceProvider provider({"", "Tess"}, folder / "board-outbox");
    provider.SubmitRun(kRecording, kLine);
    provider.WaitUntilIdle();
    // Not even the folder is made, so no run lies waiting to be sent by a later start that has an
    // address.
    EXPECT_FALSE(std::filesystem::exists(folder / "board-outbox"));
}

TEST(BoardClient, ARefusalForGoodLeavesTheOutboxToo) {
    const qmtest::TempFolder folder;
    LocalService service;
    // Only the name differs from the first test, so it is the cause of the refusal. Unlike a
    // service out of reach, one that has refused would do so again, and the run must not be kept
    // for another try.
    qm::BoardServiceProvider provider({service.Address(), "  bad name"}, folder / "board-outbox");
    provider.SubmitRun(kRecording, kLine);
    provider.WaitUntilIdle();
    EXPECT_EQ(service.Runs(), 0u);
    EXPECT_TRUE(qm::BoardOutbox(folder / "board-outbox").Pending().empty());
}

// The standings come in the background; the test waits for their end, however long it takes.
qm::BoardStandings::State Settled(const qm::BoardStandings& t_Standings) {
    while (t_Standings.GetState() == qm::BoardStandings::State::Fetching)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return t_Standings.GetState();
}

TEST(BoardStandings, TheBestOfEachBoardComesFromTheServiceOrSaysItCannotBeReached) {
    const qmtest::TempFolder folder;
    LocalService service;
    {
        qm::BoardServiceProvider provider({service.Address(), "Tess"}, folder / "board-outbox");
        provider.SubmitRun(kRecording, kLine);
        provider.WaitUntilIdle();
    }
    // Construction alone starts the fetching; the test then only waits for the state to change.
    const qm::BoardStandings standings(service.Address());
    ASSERT_EQ(Settled(standings), qm::BoardStandings::State::Ready) << standings.Problem();
    const auto tops = standings.Tops();
    // An assertion that stops the test, because the next lines read through the entry.
    ASSERT_TRUE(tops[static_cast<int>(qm::LeaderboardType::SURVIVOR_TIME)]);
    EXPECT_EQ(tops[static_cast<int>(qm::LeaderboardType::SURVIVOR_TIME)]->name, "Tess");
    // The time comes back in thousandths of a second, just as the replayer gave it.
    EXPECT_EQ(tops[static_cast<int>(qm::LeaderboardType::SURVIVOR_TIME)]->value, 35413);
    EXPECT_FALSE(tops[static_cast<int>(qm::LeaderboardType::HUNTER_TIME)]) << "a board without runs has no best";

    // A failed fetch must end in a state of its own with a problem to show, not stay at Fetching.
    const qm::BoardStandings closed(ClosedAddress());
    EXPECT_EQ(Settled(closed), qm::BoardStandings::State::Unreachable);
    EXPECT_FALSE(closed.Problem().empty());
}

// An empty board is a valid answer: no best and no error. A wrong type, an absent value or
// something other than a board's JSON gives no best either, so only the error text tells the two
// apart.
TEST(BoardStandings, OnlyABoardsAnswerIsRead) {
    const struct {
        const char* body;
        bool best;
        bool error;
    } cases[] = {
        {R"({"board":"SHOTS_FIRED","entries":[{"pos":1,"name":"Ann","value":40},{"name":"Bo","value":9}]})", true,
         false},
        {R"({"board":"SHOTS_FIRED","entries":[]})", false, false},
        {R"({"entries":[{"name":"Ann"}]})", false, true},
        {R"({"entries":[{"name":7,"value":1}]})", false, true},
        {"<html>not json</html>", false, true},
        {R"({"error":"unknown board"})", false, true},
    };
    for (const auto& c : cases) {
        // A new string for each case, so an earlier error cannot count for a later answer.
        std::string error;
        const auto top = qm::ReadStandings(c.body, error);
        EXPECT_EQ(top.has_value(), c.best) << c.body;
        EXPECT_EQ(!error.empty(), c.error) << c.body;
        if (top) {
            EXPECT_EQ(top->name, "Ann");
        }
    }
}

// A slash at the end of the path is dropped, an absent port becomes 80 and an absent path "/".
// Refused are other schemes or none, an empty host, a space, and ports that are not whole numbers
// from 1 to 65535, such as 0, 99999 and 8a.
TEST(HttpAddress, OnlyAPlainHttpAddressWithAHostIsTaken) {
    std::string error;
    const auto full = eng::HttpAddress::Parse("http://boards.example:9000/quellmoor/", error);
    ASSERT_TRUE(full) << error;
    EXPECT_EQ(full->host, "boards.example");
    EXPECT_EQ(full->port, 9000);
    EXPECT_EQ(full->path, "/quellmoor");
    const auto bare = eng::HttpAddress::Parse("http://127.0.0.1", error);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->port, 80);
    EXPECT_EQ(bare->path, "/");
    for (const char* bad : {"", "boards.example", "https://boards.example", "http://", "http://:80", "http://host:0",
                            "http://host:99999", "http://host:8a", "http://us er@host"})
        EXPECT_FALSE(eng::HttpAddress::Parse(bad, error)) << bad;
}
