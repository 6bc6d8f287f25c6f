#pragma once
// A plain HTTP/1.1 client for the few requests the game makes to a service the player named (the
// leaderboard service): one request per connection, http:// only, with a time limit on the
// whole exchange. Blocking: callers run it on a thread of their own so play never waits. The
// browser build sends its requests with fetch instead.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct HttpAddress {
    std::string host;
    int port = 80;
    std::string path;  // "/" when the address names none; never ends in '/' beyond the root

    // "http://host[:port][/path]"; nullopt with t_Error set (a whole sentence) otherwise.
    static std::optional<HttpAddress> Parse(std::string_view t_Text, std::string& t_Error);
};

struct HttpAnswer {
    int status = 0;  // 0: no answer (t_Error says why)
    std::string body;
    std::string error;
};

// t_Method "GET" or "POST"; t_Path is appended to the address's own path.
HttpAnswer HttpRequest(const HttpAddress& t_Address, std::string_view t_Method, std::string_view t_Path,
                       std::string_view t_Body, int t_TimeoutMilliseconds);

// "http://host:port" and the address's own path, then t_Path.
std::string HttpUrl(const HttpAddress& t_Address, std::string_view t_Path);

// The browser's way (a page cannot wait for the network): starts the request with fetch and
// returns at once; t_Done gets the answer on the game's thread, between frames. Only the browser
// build has it; the desktop sends from a thread of its own with HttpRequest.
#if defined(__EMSCRIPTEN__)
void HttpRequestAsync(const HttpAddress& t_Address, std::string_view t_Method, std::string_view t_Path,
                      std::string_view t_Body, int t_TimeoutMilliseconds, std::function<void(HttpAnswer)> t_Done);
#endif

}  // namespace eng
