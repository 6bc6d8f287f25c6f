/*
 * Sends HTTP requests and hands back a status with a body, or an error text. The browser build
 * passes each request to the page under a number and runs the stored callback when the page
 * answers with that number. The other build does it all in one blocking call over a socket: look
 * up the host, connect, send, read until the server closes, then parse. One deadline is shared by
 * its waits on the socket.
 */
#include "engine/net/HttpClient.hpp"

#include <charconv>
#include <chrono>
#include <cstring>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

#include <map>
#else
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace eng {

// Splits the text after the scheme at the first slash, then the authority at its last colon.
// "host:8080/api/" gives host "host", port 8080 and path "/api"; without a slash the path is "/".
// On failure t_Error says why and nothing is returned.
std::optional<HttpAddress> HttpAddress::Parse(std::string_view t_Text, std::string& t_Error) {
    constexpr std::string_view kScheme = "http://";
    if (!t_Text.starts_with(kScheme)) {
        t_Error = "the address must begin with http://";
        return std::nullopt;
    }
    t_Text.remove_prefix(kScheme.size());
    const std::size_t slash = t_Text.find('/');
    const std::string_view authority = t_Text.substr(0, slash);
    HttpAddress address;
    address.path = slash == std::string_view::npos ? "/" : std::string(t_Text.substr(slash));
    while (address.path.size() > 1 && address.path.back() == '/') address.path.pop_back();
    const std::size_t colon = authority.rfind(':');
    address.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), address.port);
        // Checking the end pointer refuses trailing characters such as "80x", which from_chars
        // alone would accept as 80. An empty port after the colon fails too.
        if (ec != std::errc() || end != port.data() + port.size() || address.port < 1 || address.port > 65535) {
            t_Error = "the address has a bad port \"" + std::string(port) + "\"";
            return std::nullopt;
        }
    }
    // The host is later copied into the Host header, so spaces and line breaks are refused, as is
    // a user part ending in "@".
    const bool hostOk = !address.host.empty() && address.host.find_first_of(" @\t\r\n") == std::string::npos;
    if (!hostOk) {
        t_Error = "the address names no host";
        return std::nullopt;
    }
    return address;
}

// A bare "/" is dropped, so that joining it with a t_Path of "/scores" gives one slash, not two.
std::string HttpUrl(const HttpAddress& t_Address, std::string_view t_Path) {
    return "http://" + t_Address.host + ":" + std::to_string(t_Address.port) +
           (t_Address.path == "/" ? "" : t_Address.path) + std::string(t_Path);
}

#if defined(__EMSCRIPTEN__)

HttpAnswer HttpRequest(const HttpAddress&, std::string_view, std::string_view, std::string_view, int) {
    return {0, {}, "the browser build sends its requests with fetch"};
}

namespace {

// The requests under way, by the number the page hands back with the answer: the one bridge from
// the page's callbacks to the game's, so it is the page's own state, not the game's.
std::map<int, std::function<void(HttpAnswer)>>& Waiting() {
    static std::map<int, std::function<void(HttpAnswer)>> waiting;
    return waiting;
}

}  // namespace

}  // namespace eng

// The page's side, in WebLibrary.js: fetch, then qm_web_http_done with the same number.
extern "C" {
void qm_web_http_request(int t_Id, const char* t_Method, const char* t_Url, const char* t_Body, int t_Timeout);

// The answer of request t_Id: its status (0: none, t_Text says why) and its body.
EMSCRIPTEN_KEEPALIVE void qm_web_http_done(int t_Id, int t_Status, const char* t_Text) {
    auto& waiting = eng::Waiting();
    const auto it = waiting.find(t_Id);
    if (it == waiting.end()) return;
    // The callback is taken out and its entry erased before it runs, so it may start another
    // request, and a second answer with the same number finds nothing.
    std::function<void(eng::HttpAnswer)> done = std::move(it->second);
    waiting.erase(it);
    eng::HttpAnswer answer;
    // Status 0 sends the text to error, any other status to body; a null text becomes an empty
    // string.
    answer.status = t_Status;
    (t_Status == 0 ? answer.error : answer.body) = t_Text ? t_Text : "";
    if (done) done(std::move(answer));
}
}

namespace eng {

void HttpRequestAsync(const HttpAddress& t_Address, std::string_view t_Method, std::string_view t_Path,
                      std::string_view t_Body, int t_TimeoutMilliseconds, std::function<void(HttpAnswer)> t_Done) {
    static int s_Next = 0;
    const int id = ++s_Next;
    // Stored before the page is called, so the callback is in place however soon the answer comes.
    Waiting()[id] = std::move(t_Done);
    // These strings are temporaries that die when the call returns, so the page has to read them
    // during the call.
    qm_web_http_request(id, std::string(t_Method).c_str(), HttpUrl(t_Address, t_Path).c_str(),
                        std::string(t_Body).c_str(), t_TimeoutMilliseconds);
}

#else

namespace {

// A socket closed with its scope.
struct Socket {
    // Negative means no socket is owned. Only a connected descriptor is stored here; failed
    // attempts close their own.
    int fd = -1;
    ~Socket() {
        if (fd >= 0) close(fd);
    }
};

// Clamped at 0 because poll takes a negative timeout as waiting forever. With a limit of 5000 and
// 1200 already spent, the next wait gets 3800.
int MillisecondsLeft(std::chrono::steady_clock::time_point t_Deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(t_Deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

HttpAnswer HttpRequest(const HttpAddress& t_Address, std::string_view t_Method, std::string_view t_Path,
                       std::string_view t_Body, int t_TimeoutMilliseconds) {
    HttpAnswer answer;
    // Set before the host lookup, so time spent there shortens the waits that follow.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(t_TimeoutMilliseconds);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(t_Address.host.c_str(), std::to_string(t_Address.port).c_str(), &hints, &found) != 0 || !found) {
        answer.error = "cannot find the host \"" + t_Address.host + "\"";
        return answer;
    }
    Socket socket;
    // Tries the addresses in the order returned, IPv4 or IPv6, and stops at the first that
    // connects.
    for (addrinfo* at = found; at && socket.fd < 0; at = at->ai_next) {
        const int fd = ::socket(at->ai_family, at->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, at->ai_protocol);
        if (fd < 0) continue;
        // On a non-blocking socket EINPROGRESS only means that the connection is still being made;
        // the poll below waits for the outcome.
        if (connect(fd, at->ai_addr, at->ai_addrlen) != 0 && errno != EINPROGRESS) {
            close(fd);
            continue;
        }
        pollfd wait{fd, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof error;
        // A failed connection also becomes writable, so SO_ERROR has to be read to tell success
        // from failure.
        if (poll(&wait, 1, MillisecondsLeft(deadline)) != 1 ||
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            close(fd);
            continue;
        }
        socket.fd = fd;
    }
    freeaddrinfo(found);
    if (socket.fd < 0) {
        answer.error = "cannot reach " + t_Address.host + ":" + std::to_string(t_Address.port);
        return answer;
    }
    const std::string path = (t_Address.path == "/" ? "" : t_Address.path) + std::string(t_Path);
    std::string request = std::string(t_Method) + " " + path + " HTTP/1.1\r\nHost: " + t_Address.host + ":" +
                          std::to_string(t_Address.port) + "\r\nConnection: close\r\n";
    if (t_Method == "POST")
        request += "Content-Type: application/json\r\nContent-Length: " + std::to_string(t_Body.size()) + "\r\n";
    request += "\r\n";
    request += t_Body;
    std::size_t sent = 0;
    // send may take only part of the request, so the loop advances by what was accepted and waits
    // for room again.
    while (sent < request.size()) {
        pollfd wait{socket.fd, POLLOUT, 0};
        if (poll(&wait, 1, MillisecondsLeft(deadline)) != 1) {
            answer.error = "the request timed out while sending";
            return answer;
        }
        // MSG_NOSIGNAL makes a closed connection return an error instead of raising SIGPIPE, which
        // by default ends the process.
        const ssize_t n = send(socket.fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno != EAGAIN) {
            answer.error = "the connection broke while sending";
            return answer;
        }
        if (n > 0) sent += static_cast<std::size_t>(n);
    }
    std::string reply;
    while (true) {
        pollfd wait{socket.fd, POLLIN, 0};
        if (poll(&wait, 1, MillisecondsLeft(deadline)) != 1) {
            answer.error = "the answer timed out";
            return answer;
        }
        char buffer[8192];
        const ssize_t n = recv(socket.fd, buffer, sizeof buffer, 0);
        // Readiness can be reported with nothing to read; that is no end of the answer, so wait
        // again.
        if (n < 0 && errno == EAGAIN) continue;
        if (n <= 0) break;
        reply.append(buffer, static_cast<std::size_t>(n));
        // Bounds the memory a long answer can take; the limit is passed by at most one buffer.
        if (reply.size() > 4 * 1024 * 1024) break;
    }
    // "HTTP/1.1 201 Created\r\n...\r\n\r\nbody"; the answers read here are small and unchunked,
    // since the request asked the server to close the connection.
    if (!reply.starts_with("HTTP/1.") || reply.size() < 12) {
        answer.error = "the answer is not HTTP";
        return answer;
    }
    // In "HTTP/1.1 201" the status fills positions 9 to 11, which the length check above
    // guarantees exist.
    const auto [end, ec] = std::from_chars(reply.data() + 9, reply.data() + 12, answer.status);
    if (ec != std::errc() || end != reply.data() + 12) {
        // A partial parse such as "20x" has already stored 20, so the status is put back to 0.
        answer.status = 0;
        answer.error = "the answer has no status";
        return answer;
    }
    // The body starts after the four characters of the blank line; without one it stays empty. A
    // status such as 404 is returned like any other, so callers must check it.
    const std::size_t headerEnd = reply.find("\r\n\r\n");
    if (headerEnd != std::string::npos) answer.body = reply.substr(headerEnd + 4);
    return answer;
}

#endif

}  // namespace eng
