// quellmoor-board: the leaderboard service. Replays every submitted run with the game's own code
// and keeps only what the replay gives; see BoardServer and BoardService.

#include <unistd.h>

#include <charconv>
#include <csignal>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.hpp"
#include "app/RunRecording.hpp"
#include "board/BoardServer.hpp"
#include "board/BoardService.hpp"
#include "board/ProcessReplayer.hpp"
#include "board/ReplayWorker.hpp"
#include "board/SqliteRunStore.hpp"

namespace {

// Goes to stdout for --help and to stderr after a bad command line. Two accepted options are not
// listed: --replay-worker, which turns the process into a worker, and --frames, another spelling
// of --max-frames.
constexpr std::string_view kHelp =
    "usage: quellmoor-board [options]\n"
    "  --port N            listen on port N (default 8080; 0: any free port, printed)\n"
    "  --host ADDRESS      listen on ADDRESS (default 127.0.0.1: this machine only)\n"
    "  --db FILE           keep the runs in the SQLite file FILE (default quellmoor-board.db)\n"
    "  --web DIR           serve the web build in DIR under /play/, for the page's watch links\n"
    "  --workers N         replay at most N runs at once (default 2)\n"
    "  --queue N           let at most N more submissions wait for a worker (default 8)\n"
    "  --max-frames N      stop a replay after N frames (default 1000000)\n"
    "  --max-seconds S     stop a replay after S seconds (default 60)\n"
    "  --rate N            take at most N submissions a minute from one address (default 20)\n"
    "  --allow-autoplay    take runs of the built-in player (for tests and demonstrations)\n";

// What the command line asks for. The port, host, worker and limit defaults come from
// ServerSettings and ReplayLimits themselves, so the numbers quoted in kHelp have to be kept in
// step with those types by hand.
struct BoardOptions {
    qm::board::ServerSettings server;
    qm::board::ReplayLimits limits;
    std::string db = "quellmoor-board.db";
    int rate = 20;
    bool allowAutoplay = false;
    bool worker = false;
};

// Takes the text only if from_chars reads it to its last character and the value is within the
// bounds; otherwise t_Out keeps what it had. For the port, "80x" stops at the x and is refused,
// and "70000" is read whole but exceeds 65535. T is deduced from the target and both bounds
// together, so they must have the same type, hence 1L for the frames.
template <class T>
bool Number(std::string_view t_Text, T& t_Out, T t_Min, T t_Max) {
    T value{};
    const auto [end, ec] = std::from_chars(t_Text.data(), t_Text.data() + t_Text.size(), value);
    if (ec != std::errc() || end != t_Text.data() + t_Text.size() || value < t_Min || value > t_Max) return false;
    t_Out = value;
    return true;
}

// Nullopt after a message on stderr for a bad command line.
std::optional<BoardOptions> ParseOptions(const std::vector<std::string_view>& t_Args) {
    BoardOptions o;
    for (std::size_t i = 0; i < t_Args.size(); ++i) {
        const std::string_view arg = t_Args[i];
        // Moves i on to the value it returns, so the loop does not read that value as an option.
        // At the end of the list it returns nullopt and leaves i alone.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= t_Args.size()) return std::nullopt;
            return t_Args[++i];
        };
        bool ok = true;
        // Options that take no value are tested before value() is called; further down the chain
        // they would swallow the argument after them.
        if (arg == "--help") {
            std::cout << kHelp;
            std::exit(0);
        } else if (arg == "--allow-autoplay") {
            o.allowAutoplay = true;
        } else if (arg == "--replay-worker") {
            o.worker = true;
        } else if (const auto v = value(); !v) {
            ok = false;
        } else if (arg == "--port") {
            // v was declared in the condition of an earlier branch and stays in scope for the rest
            // of the chain, where it is known to hold a value.
            ok = Number(*v, o.server.port, 0, 65535);
        } else if (arg == "--host") {
            o.server.host = std::string(*v);
        } else if (arg == "--db") {
            o.db = std::string(*v);
        } else if (arg == "--web") {
            o.server.webFolder = std::string(*v);
        } else if (arg == "--workers") {
            ok = Number(*v, o.limits.workers, 1, 64);
        } else if (arg == "--queue") {
            ok = Number(*v, o.limits.queue, 0, 1000);
        } else if (arg == "--max-frames" || arg == "--frames") {
            ok = Number(*v, o.limits.frames, 1L, 100'000'000L);
        } else if (arg == "--max-seconds") {
            ok = Number(*v, o.limits.seconds, 0.1, 3600.0);
        } else if (arg == "--rate") {
            ok = Number(*v, o.rate, 1, 1'000'000);
        } else {
            std::cerr << "quellmoor-board: unknown option \"" << arg << "\"\n" << kHelp;
            return std::nullopt;
        }
        if (!ok) {
            std::cerr << "quellmoor-board: " << arg << " needs a value in range\n" << kHelp;
            return std::nullopt;
        }
    }
    return o;
}

// The path of the running executable, from Linux's /proc, or an empty string when it cannot be
// read. readlink writes no terminator and returns the length, or -1 on failure, so the buffer is
// cut to that length.
std::string OwnProgram() {
    std::string path(4096, '\0');
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    path.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return path;
}

}  // namespace

// Exits with 2 for a bad command line and 1 when the store or its own program file is not
// available; otherwise the result is that of the worker or of ServeBoards.
int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto options = ParseOptions(args);
    if (!options) return 2;
    // Branches off before the database is opened, so a worker process uses only its standard input
    // and output and the frame limit.
    if (options->worker) return qm::board::RunReplayWorker(options->limits.frames, std::cin, std::cout);

    // A worker that dies mid-write must not take the service with it.
    std::signal(SIGPIPE, SIG_IGN);
    std::string error;
    auto store = qm::board::SqliteRunStore::Open(options->db, error);
    if (!store) {
        std::cerr << "quellmoor-board: " << error << "\n";
        return 1;
    }
    const std::string program = OwnProgram();
    if (program.empty()) {
        std::cerr << "quellmoor-board: cannot find its own program file to start replay workers\n";
        return 1;
    }
    // The store, replayer, service and rate limiter are locals of main: they last until
    // ServeBoards returns and are destroyed in reverse order, the service before the replayer and
    // store it was given.
    qm::board::ProcessReplayer replayer(program, options->limits);
    qm::board::ServiceSettings settings;
    settings.allowAutoplay = options->allowAutoplay;
    settings.version = qm::RecordingHeader::CurrentVersion();
    // Without a web folder the path is not set here, as there is no web build for a watch link to
    // open.
    if (!options->server.webFolder.empty()) settings.webPath = "/play/";
    qm::board::BoardService service(*store, replayer, settings);
    qm::board::RateLimiter rate(options->rate, std::chrono::minutes(1));
    qm::board::ServerSettings server = options->server;
    // With 2 workers and a queue of 8 this gives 18 threads: even if 10 submissions each hold one
    // while they run or wait, eight are left for other requests.
    server.threads = options->limits.workers + options->limits.queue + 8;
    return qm::board::ServeBoards(service, rate, server);
}
