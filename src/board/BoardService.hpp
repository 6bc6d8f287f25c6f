#pragma once
// What the leaderboard service answers, apart from HTTP: a submission is read, checked, replayed
// through the replay door and stored through the storage door only when the replay agrees with
// the claim; a board query is checked and read from the store. BoardServer hands each request
// here and writes the reply back; tests call it with a store and a replayer of their own.

#include <map>
#include <string>

#include "board/IRunReplayer.hpp"
#include "board/IRunStore.hpp"
#include "board/RateLimiter.hpp"

namespace qm::board {

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

struct ServiceSettings {
    bool allowAutoplay = false;  // take runs of the built-in player (tests, demonstrations)
    std::string version;         // the game version whose recordings this service replays
    std::string webPath;         // where the web build is served, for the page's watch links
};

class BoardService {
public:
    BoardService(IRunStore& t_Store, IRunReplayer& t_Replayer, const ServiceSettings& t_Settings)
        : m_Store(t_Store), m_Replayer(t_Replayer), m_Settings(t_Settings) {}

    Reply Submit(const std::string& t_Body);
    Reply Boards(const std::map<std::string, std::string>& t_Parameters);
    Reply Recording(const std::string& t_Id);
    Reply Page();

private:
    IRunStore& m_Store;
    IRunReplayer& m_Replayer;
    ServiceSettings m_Settings;
};

// A JSON reply {"error": t_Message} with the status.
Reply ErrorReply(int t_Status, const std::string& t_Message);

}  // namespace qm::board
