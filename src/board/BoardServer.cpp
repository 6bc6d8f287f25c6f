/*
 * Turns HTTP requests into calls on the BoardService and writes each Reply back as status, body
 * and content type. ServeBoards sets the limits, registers the handlers, binds the address, prints
 * it and then blocks in the listen loop, in that order. The handlers run on pool threads and share
 * the service and the rate limiter by reference, which holds because ServeBoards does not return
 * while the server is listening.
 */
#include "board/BoardServer.hpp"

#include <httplib.h>

#include <iostream>

namespace qm::board {

namespace {

void Write(httplib::Response& t_Response, const Reply& t_Reply) {
    t_Response.status = t_Reply.status;
    t_Response.set_content(t_Reply.body, t_Reply.contentType.c_str());
}

}  // namespace

int ServeBoards(BoardService& t_Service, RateLimiter& t_Rate, const ServerSettings& t_Settings) {
    httplib::Server server;
    const int threads = t_Settings.threads;
    // The library calls this factory when listening starts and takes ownership of the pool it
    // returns.
    server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    server.set_payload_max_length(t_Settings.maxBody);
    server.set_read_timeout(10, 0);
    server.set_write_timeout(10, 0);

    // A form body would be parsed (and capped at 8 KB) by the HTTP library before any handler
    // runs; a submission is JSON, so a form is refused here with its reason.
    server.set_pre_routing_handler([](const httplib::Request& t_Request, httplib::Response& t_Response) {
        const bool form = t_Request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded");
        if (t_Request.method != "POST" || !form) return httplib::Server::HandlerResponse::Unhandled;
        Write(t_Response, ErrorReply(400, "send the body as application/json"));
        return httplib::Server::HandlerResponse::Handled;
    });
    server.Post("/api/runs", [&](const httplib::Request& t_Request, httplib::Response& t_Response) {
        if (!t_Rate.Allow(t_Request.remote_addr, RateLimiter::Clock::now())) {
            t_Response.set_header("Retry-After", "60");
            Write(t_Response, ErrorReply(429, "too many runs from this address; try again in a minute"));
            return;
        }
        Write(t_Response, t_Service.Submit(t_Request.body));
    });
    server.Get("/api/boards", [&](const httplib::Request& t_Request, httplib::Response& t_Response) {
        std::map<std::string, std::string> parameters;
        // The library's params can hold a key more than once; emplace keeps the first, so
        // ?board=KNIFE_KILLS&board=DAILY asks for KNIFE_KILLS.
        for (const auto& [key, value] : t_Request.params) parameters.emplace(key, value);
        Write(t_Response, t_Service.Boards(parameters));
    });
    // The group captures one non-empty path segment of whatever characters; Recording decides
    // whether it is a number.
    server.Get(R"(/api/runs/([^/]+)/recording)", [&](const httplib::Request& t_Request, httplib::Response& t_Response) {
        Write(t_Response, t_Service.Recording(t_Request.matches[1]));
    });
    server.Get("/",
               [&](const httplib::Request&, httplib::Response& t_Response) { Write(t_Response, t_Service.Page()); });
    // The body limit answers 413 before a handler runs; everything else unknown is a plain 404.
    server.set_error_handler([](const httplib::Request&, httplib::Response& t_Response) {
        // The library also comes here for error replies the handlers wrote themselves; those
        // already carry a JSON body with the precise reason, which must not be replaced.
        if (!t_Response.body.empty()) return;
        const char* why = t_Response.status == 413   ? "the body is larger than 512 KB"
                          : t_Response.status == 404 ? "no such address"
                                                     : "the request cannot be read";
        Write(t_Response, ErrorReply(t_Response.status, why));
    });
    // An empty folder skips the mount and the service runs without /play; a named folder that
    // cannot be mounted ends the start before a port is bound.
    if (!t_Settings.webFolder.empty() && !server.set_mount_point("/play", t_Settings.webFolder)) {
        std::cerr << "quellmoor-board: the web build folder \"" << t_Settings.webFolder << "\" does not exist\n";
        return 1;
    }
    // Port 0: any free port, named in the line below (the CI check starts the service so).
    const int port = t_Settings.port == 0
                         ? server.bind_to_any_port(t_Settings.host)
                         : (server.bind_to_port(t_Settings.host, t_Settings.port) ? t_Settings.port : -1);
    // Both ways of binding give -1 on failure, so one test covers them.
    if (port <= 0) {
        std::cerr << "quellmoor-board: cannot listen on " << t_Settings.host << ":" << t_Settings.port << "\n";
        return 1;
    }
    // Flushed because the next call blocks: a program reading this through a pipe would otherwise
    // wait for a port number still sitting in the buffer.
    std::cout << "quellmoor-board: serving on http://" << t_Settings.host << ":" << port << "/\n" << std::flush;
    return server.listen_after_bind() ? 0 : 1;
}

}  // namespace qm::board
