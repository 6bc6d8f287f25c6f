/*
 * Runs one recording in a child process and turns its output into a verdict. Replay first takes a
 * worker slot or refuses, then RunWorker starts the program with pipes on its standard input and
 * output, feeds it the recording while collecting the answer, and reaps it. The slot counts are
 * shared between threads under one mutex, which is released during the run itself so that several
 * replays can go on together.
 */
#include "board/ProcessReplayer.hpp"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "board/ReplayWorker.hpp"

extern char** environ;

namespace qm::board {

namespace {

// A write into the worker's pipe that does not end the service when the worker has gone: the
// broken pipe's signal is held back for this thread during the write and taken off again, so
// the write fails with EPIPE, which the caller handles. Other threads keep their own signals.
ssize_t WriteToWorker(int t_Pipe, const char* t_Data, std::size_t t_Size) {
    sigset_t brokenPipe, previous;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, &previous);
    const ssize_t written = write(t_Pipe, t_Data, t_Size);
    // Saved at once because the signal calls below may change errno, and the caller tells a full
    // pipe from a broken one by it.
    const int error = errno;
    if (written < 0 && error == EPIPE) {
        const timespec now{0, 0};
        // The zero timeout takes a pending SIGPIPE without waiting. It must be taken before the
        // old mask returns, or the signal would be delivered then and by default end the process.
        while (sigtimedwait(&brokenPipe, nullptr, &now) == SIGPIPE) {}
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
    return written;
}

// A pipe's two ends, closed with the object.
struct Pipe {
    // -1 marks an end that is closed or was never opened, which makes Close harmless to repeat and
    // lets the destructor run on every return path.
    int ends[2] = {-1, -1};
    Pipe() {
        // O_CLOEXEC keeps these ends out of other programs started meanwhile; a stray copy of a
        // write end would hide the end of the stream from its reader. The copies made by dup2 do
        // not carry the flag, so the worker keeps its two.
        if (pipe2(ends, O_CLOEXEC) != 0) ends[0] = ends[1] = -1;
    }
    ~Pipe() {
        Close(0);
        Close(1);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool Ok() const { return ends[0] >= 0 && ends[1] >= 0; }
    void Close(int t_End) {
        if (ends[t_End] >= 0) close(ends[t_End]);
        ends[t_End] = -1;
    }
};

ReplayVerdict Failure(ReplayVerdict::Kind t_Kind, std::string t_Error) {
    ReplayVerdict verdict;
    verdict.kind = t_Kind;
    verdict.error = std::move(t_Error);
    return verdict;
}

}  // namespace

ProcessReplayer::ProcessReplayer(std::string t_Program, const ReplayLimits& t_Limits)
    : m_Program(std::move(t_Program)), m_Limits(t_Limits) {}

ReplayVerdict ProcessReplayer::Replay(const std::string& t_Recording) {
    {
        std::unique_lock lock(m_Mutex);
        // With 2 workers and a queue of 8, two callers run, eight wait and the eleventh is
        // refused. A newcomer may take a freed slot before a woken waiter does; the wait then
        // tests its condition again and goes on sleeping.
        if (m_Running >= m_Limits.workers) {
            if (m_Waiting >= m_Limits.queue)
                return Failure(ReplayVerdict::Kind::Busy, "every replay worker is busy; try again in a minute");
            ++m_Waiting;
            m_Free.wait(lock, [this] { return m_Running < m_Limits.workers; });
            --m_Waiting;
        }
        ++m_Running;
    }
    ReplayVerdict verdict = RunWorker(t_Recording);
    {
        const std::lock_guard lock(m_Mutex);
        --m_Running;
    }
    // One slot came free, so one waiter is enough to wake.
    m_Free.notify_one();
    return verdict;
}

ReplayVerdict ProcessReplayer::RunWorker(const std::string& t_Recording) const {
    Pipe in, out;
    if (!in.Ok() || !out.Ok()) return Failure(ReplayVerdict::Kind::Failed, "no pipe for the replay worker");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in the order added: the pipe ends must become descriptors 0 and
    // 1 before everything from 3 upwards is closed.
    posix_spawn_file_actions_adddup2(&actions, in.ends[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out.ends[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Nothing else of the service (its listening socket, the database) goes into the worker.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    const std::string frames = std::to_string(m_Limits.frames);
    std::vector<std::string> args{m_Program, "--replay-worker", "--frames", frames};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must stay unchanged until the spawn has
    // returned.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, m_Program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return Failure(ReplayVerdict::Kind::Failed, "the replay worker could not be started");
    // The worker's ends are closed on this side. If the write end of out stayed open here, the
    // read below would never see the end of the answer.
    in.Close(0);
    out.Close(1);
    // A blocking write to a worker that has stopped reading would hold this thread past the
    // deadline, and could lock up both sides if the worker were waiting for its own output to be
    // read.
    fcntl(in.ends[1], F_SETFL, O_NONBLOCK);

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(m_Limits.seconds);
    std::size_t written = 0;
    std::string answer;
    bool timedOut = false;
    // With nothing to send, the closed pipe tells the worker straight away that its input has
    // ended.
    if (t_Recording.empty()) in.Close(1);
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        pollfd fds[2] = {{out.ends[0], POLLIN, 0}, {in.ends[1], POLLOUT, 0}};
        const nfds_t count = in.ends[1] >= 0 ? 2 : 1;
        // A failed poll, for instance one interrupted by a signal, starts the round again; the
        // deadline is tested first each time, so the loop still ends.
        if (poll(fds, count, static_cast<int>(std::min<long long>(left, 1000))) < 0) continue;
        if (count == 2 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
            const ssize_t n = WriteToWorker(in.ends[1], t_Recording.data() + written, t_Recording.size() - written);
            if (n > 0) written += static_cast<std::size_t>(n);
            // EAGAIN means the pipe is full and the rest goes later. On other errors the sending
            // stops but the reading goes on, since the worker may still have an answer to give.
            if (n < 0 && errno != EAGAIN) in.Close(1);
            // Closing after the last byte gives the worker the end of its input, and takes this
            // descriptor out of the next poll.
            if (written == t_Recording.size()) in.Close(1);
        }
        if ((fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
            char buffer[4096];
            const ssize_t n = read(out.ends[0], buffer, sizeof buffer);
            // Zero means the worker has closed its output, the normal way out of the loop.
            if (n <= 0) break;
            answer.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // The kill must precede waitpid, which blocks until the worker has ended and collects it so
    // that no zombie remains.
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Tested before the exit status: a killed worker did not exit normally either, and would
    // otherwise be reported as Failed.
    if (timedOut)
        return Failure(ReplayVerdict::Kind::TimedOut, "the replay took longer than " +
                                                          std::to_string(static_cast<long>(m_Limits.seconds)) +
                                                          " seconds and was stopped");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return Failure(ReplayVerdict::Kind::Failed, "the replay worker stopped without finishing");
    // Only the first line counts; without a newline find gives npos and substr takes the whole
    // answer.
    return ReadWorkerLine(answer.substr(0, answer.find('\n')));
}

}  // namespace qm::board
