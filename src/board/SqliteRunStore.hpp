#pragma once
// The leaderboard store in one SQLite file. Opened once by the service's main; every query is a
// statement prepared with bound parameters, so no text of a request ever becomes SQL. One
// connection behind a mutex: SQLite serialises writes anyway, and a board query takes
// microseconds next to a replay's seconds.

#include <memory>
#include <mutex>
#include <string>

#include "board/IRunStore.hpp"

struct sqlite3;

namespace qm::board {

class SqliteRunStore final : public IRunStore {
public:
    // Opens (and creates or upgrades) the database at t_Path, ":memory:" for one in memory;
    // null with t_Error set when it cannot.
    static std::unique_ptr<SqliteRunStore> Open(const std::string& t_Path, std::string& t_Error);
    ~SqliteRunStore() override;
    SqliteRunStore(const SqliteRunStore&) = delete;
    SqliteRunStore& operator=(const SqliteRunStore&) = delete;

    std::optional<std::int64_t> Add(const StoredRun& t_Run) override;
    std::vector<BoardEntry> Board(const BoardQuery& t_Query) override;
    std::optional<std::string> Recording(std::int64_t t_Id) override;

private:
    explicit SqliteRunStore(sqlite3* t_Db) : m_Db(t_Db) {}
    bool Execute(const char* t_Sql);

    std::mutex m_Mutex;
    sqlite3* m_Db = nullptr;
};

}  // namespace qm::board
