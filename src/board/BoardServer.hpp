#pragma once
// The HTTP side of the leaderboard service: binds the address, routes the four paths to the
// BoardService, keeps the body limit (413) and the per-address rate (429) before any replay
// starts, and serves the web build (when given a folder) under /play/ so the page's watch links
// stay on one origin. Request threads outnumber the replay workers plus their queue, so a board
// query finds a free thread while replays run.

#include <string>

#include "board/BoardService.hpp"
#include "board/RateLimiter.hpp"

namespace qm::board {

struct ServerSettings {
    std::string host = "127.0.0.1";
    int port = 8080;
    std::size_t maxBody = 512 * 1024;
    int threads = 16;
    std::string webFolder;  // the web build's folder, served under /play/; empty: none
};

// Serves until the process is stopped; returns 1 (after a message on stderr) when it cannot
// listen.
int ServeBoards(BoardService& t_Service, RateLimiter& t_Rate, const ServerSettings& t_Settings);

}  // namespace qm::board
