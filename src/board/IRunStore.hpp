#pragma once
// The door onto the leaderboard service's storage: accepted runs go in, boards and recordings
// come out. The service holds exactly one store, built in its main, and speaks to it only
// through this interface, so the database behind it can change without the HTTP side knowing.
//
// SQLite (SqliteRunStore) is the first store: one file, no server, enough for one machine. A
// PostgreSQL store, for a board that outgrows one machine, needs: the same two tables (runs with
// a BIGSERIAL id, and the values per board with an index on (board, value)); a connection pool
// (libpq, one connection per request thread, or a pool the size of the HTTP threads), since
// unlike the SQLite store it cannot serialise every call behind one mutex; server-side prepared
// statements (PQprepare) for the same four queries; the daily ordering written in SQL as here;
// the recordings perhaps in their own table or object storage once they grow; and schema
// migrations run at start-up as the SQLite store does with its user_version.
//
// Every call is safe from several threads at once. A failure (the disk full, the file locked)
// is reported, never thrown: the caller answers 500 and stays up.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardRun.hpp"

namespace qm::board {

class IRunStore {
public:
    virtual ~IRunStore() = default;
    static IRunStore& Null();

    // The new run's id, or nullopt when it could not be stored.
    virtual std::optional<std::int64_t> Add(const StoredRun& t_Run) = 0;
    // The board's entries, best first, at most t_Query.limit of them.
    virtual std::vector<BoardEntry> Board(const BoardQuery& t_Query) = 0;
    // The recording of an accepted run; nullopt for an id it does not hold.
    virtual std::optional<std::string> Recording(std::int64_t t_Id) = 0;
};

class NullRunStore final : public IRunStore {
public:
    std::optional<std::int64_t> Add(const StoredRun&) override { return std::nullopt; }
    std::vector<BoardEntry> Board(const BoardQuery&) override { return {}; }
    std::optional<std::string> Recording(std::int64_t) override { return std::nullopt; }
};

inline IRunStore& IRunStore::Null() {
    static NullRunStore s_Null;
    return s_Null;
}

}  // namespace qm::board
