/*
 * Keeps runs and their board scores in SQLite and answers ranked queries from them. Open prepares
 * the connection and the schema before it hands out a store; Add, Board and Recording then share
 * that connection and each hold the mutex for the whole call. Add writes a run and its scores in
 * one transaction, so either both are stored or neither is. Board ranks the daily board straight
 * from the runs, and the other boards from the scores joined to their runs.
 */
#include "board/SqliteRunStore.hpp"

#include <sqlite3.h>

#include "board/Boards.hpp"

namespace qm::board {

namespace {

// The schema's version in the file's user_version; an older file is brought up step by step.
constexpr int kSchemaVersion = 1;

// IF NOT EXISTS lets this run at each opening, but leaves an existing table as it is, so a column
// changed here does not reach a file that already has the table.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS runs (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    class TEXT NOT NULL,
    result TEXT NOT NULL,
    days INTEGER NOT NULL,
    rank TEXT NOT NULL,
    game_seconds REAL NOT NULL,
    date TEXT NOT NULL,
    result_line TEXT NOT NULL,
    recording TEXT NOT NULL,
    created INTEGER NOT NULL DEFAULT (strftime('%s', 'now'))
);
CREATE INDEX IF NOT EXISTS runs_by_date ON runs (date);
CREATE TABLE IF NOT EXISTS scores (
    run_id INTEGER NOT NULL REFERENCES runs (id),
    board TEXT NOT NULL,
    value INTEGER NOT NULL,
    PRIMARY KEY (board, run_id)
);
CREATE INDEX IF NOT EXISTS scores_by_value ON scores (board, value);
)sql";

// Columns 0 to 6 as ReadEntry reads them by number; each board query appends its value as column 7
// and must name the runs table r.
constexpr const char* kEntryColumns = "r.id, r.name, r.class, r.result, r.days, r.rank, r.game_seconds";

// A prepared statement, finalised with its scope.
class Statement {
public:
    Statement(sqlite3* t_Db, const std::string& t_Sql) {
        sqlite3_prepare_v2(t_Db, t_Sql.c_str(), -1, &m_Stmt, nullptr);
    }
    ~Statement() { sqlite3_finalize(m_Stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Ok() const { return m_Stmt != nullptr; }
    void Bind(int t_Index, const std::string& t_Text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, since callers pass temporaries, such as a
        // board name, that are gone before Step.
        sqlite3_bind_text(m_Stmt, t_Index, t_Text.data(), static_cast<int>(t_Text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int t_Index, std::int64_t t_Value) { sqlite3_bind_int64(m_Stmt, t_Index, t_Value); }
    void Bind(int t_Index, double t_Value) { sqlite3_bind_double(m_Stmt, t_Index, t_Value); }
    int Step() { return sqlite3_step(m_Stmt); }
    std::int64_t Integer(int t_Column) const { return sqlite3_column_int64(m_Stmt, t_Column); }
    double Real(int t_Column) const { return sqlite3_column_double(m_Stmt, t_Column); }
    std::string Text(int t_Column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_Stmt, t_Column));
        // The length is asked after the text, because fetching the text may convert the column; a
        // NULL column gives an empty string.
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_Stmt, t_Column))) : "";
    }

private:
    sqlite3_stmt* m_Stmt = nullptr;
};

BoardEntry ReadEntry(const Statement& t_Row, int t_Pos) {
    BoardEntry entry;
    entry.pos = t_Pos;
    entry.id = t_Row.Integer(0);
    entry.name = t_Row.Text(1);
    entry.playerClass = t_Row.Text(2);
    entry.result = t_Row.Text(3);
    entry.days = static_cast<int>(t_Row.Integer(4));
    entry.rank = t_Row.Text(5);
    entry.gameSeconds = t_Row.Real(6);
    entry.value = t_Row.Integer(7);
    return entry;
}

}  // namespace

std::unique_ptr<SqliteRunStore> SqliteRunStore::Open(const std::string& t_Path, std::string& t_Error) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(t_Path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        t_Error = "cannot open the database \"" + t_Path + "\": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return nullptr;
    }
    // From here the store owns the handle, so each early return below closes it.
    std::unique_ptr<SqliteRunStore> store(new SqliteRunStore(db));
    sqlite3_busy_timeout(db, 5000);
    int version = 0;
    {
        // A new file reports 0, which passes the test below. The block finalises the statement
        // before the set-up runs and before the store can close.
        Statement read(db, "PRAGMA user_version");
        if (read.Ok() && read.Step() == SQLITE_ROW) version = static_cast<int>(read.Integer(0));
    }
    if (version > kSchemaVersion) {
        t_Error = "the database \"" + t_Path + "\" was made by a newer service (schema " + std::to_string(version) +
                  ", this one knows " + std::to_string(kSchemaVersion) + ")";
        return nullptr;
    }
    // Foreign keys are switched on for a connection, not stored in the file, so this is needed at
    // each opening. The version is written last, once the schema has succeeded.
    if (!store->Execute("PRAGMA journal_mode = WAL") || !store->Execute("PRAGMA foreign_keys = ON") ||
        !store->Execute(kSchema) ||
        !store->Execute(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str())) {
        t_Error = "cannot set up the database \"" + t_Path + "\": " + sqlite3_errmsg(db);
        return nullptr;
    }
    return store;
}

SqliteRunStore::~SqliteRunStore() { sqlite3_close(m_Db); }

// Takes no lock: Add calls it with m_Mutex held, and locking a std::mutex twice on one thread is
// not allowed.
bool SqliteRunStore::Execute(const char* t_Sql) {
    return sqlite3_exec(m_Db, t_Sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::optional<std::int64_t> SqliteRunStore::Add(const StoredRun& t_Run) {
    const std::lock_guard lock(m_Mutex);
    if (!Execute("BEGIN IMMEDIATE")) return std::nullopt;
    Statement insert(m_Db,
                     "INSERT INTO runs (name, class, result, days, rank, game_seconds, date, result_line, recording) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
    if (!insert.Ok()) {
        Execute("ROLLBACK");
        return std::nullopt;
    }
    insert.Bind(1, t_Run.name);
    insert.Bind(2, t_Run.playerClass);
    insert.Bind(3, t_Run.result);
    insert.Bind(4, static_cast<std::int64_t>(t_Run.days));
    insert.Bind(5, t_Run.rank);
    insert.Bind(6, t_Run.gameSeconds);
    insert.Bind(7, t_Run.date);
    insert.Bind(8, t_Run.resultLine);
    insert.Bind(9, t_Run.recording);
    if (insert.Step() != SQLITE_DONE) {
        Execute("ROLLBACK");
        return std::nullopt;
    }
    // Read before the score inserts, which change the last row id too.
    const std::int64_t id = sqlite3_last_insert_rowid(m_Db);
    for (int board = 0; board < kScoreBoards; ++board) {
        const auto& value = t_Run.values[static_cast<std::size_t>(board)];
        if (!value) continue;
        Statement score(m_Db, "INSERT INTO scores (run_id, board, value) VALUES (?1, ?2, ?3)");
        if (!score.Ok()) {
            Execute("ROLLBACK");
            return std::nullopt;
        }
        score.Bind(1, id);
        score.Bind(2, std::string(BoardName(static_cast<BoardKind>(board))));
        score.Bind(3, *value);
        if (score.Step() != SQLITE_DONE) {
            Execute("ROLLBACK");
            return std::nullopt;
        }
    }
    // A failed commit can leave the transaction open, and the next BEGIN would then fail, hence
    // the rollback.
    if (!Execute("COMMIT")) {
        Execute("ROLLBACK");
        return std::nullopt;
    }
    return id;
}

std::vector<BoardEntry> SqliteRunStore::Board(const BoardQuery& t_Query) {
    const std::lock_guard lock(m_Mutex);
    std::string sql;
    const bool daily = t_Query.board == BoardKind::DAILY;
    if (daily) {
        // Wins come first, then the shorter time, more days and the lower id: a win in 300 s
        // stands above a loss in 120 s. The value is whole milliseconds, so 83.5 s gives 83500.
        sql = std::string("SELECT ") + kEntryColumns +
              ", CAST(r.game_seconds * 1000 AS INTEGER) FROM runs r WHERE r.date = ?1 AND (?2 = '' OR r.class = ?2) "
              "ORDER BY (r.result = 'win') DESC, r.game_seconds ASC, r.days DESC, r.id ASC LIMIT ?3";
    } else {
        // The sort direction cannot be a bound parameter, so it is added as one of two fixed
        // words; equal values go to the lower id first.
        sql = std::string("SELECT ") + kEntryColumns +
              ", s.value FROM scores s JOIN runs r ON r.id = s.run_id WHERE s.board = ?1 AND (?2 = '' OR r.class = "
              "?2) ORDER BY s.value " +
              (LowerIsBetter(t_Query.board) ? "ASC" : "DESC") + ", r.id ASC LIMIT ?3";
    }
    Statement query(m_Db, sql);
    std::vector<BoardEntry> entries;
    if (!query.Ok()) return entries;
    query.Bind(1, daily ? t_Query.date : std::string(BoardName(t_Query.board)));
    query.Bind(2, t_Query.playerClass);
    query.Bind(3, static_cast<std::int64_t>(t_Query.limit));
    while (query.Step() == SQLITE_ROW) entries.push_back(ReadEntry(query, static_cast<int>(entries.size()) + 1));
    return entries;
}

// An unknown id and a failed query both give nullopt, so the caller cannot tell them apart.
std::optional<std::string> SqliteRunStore::Recording(std::int64_t t_Id) {
    const std::lock_guard lock(m_Mutex);
    Statement query(m_Db, "SELECT recording FROM runs WHERE id = ?1");
    if (!query.Ok()) return std::nullopt;
    query.Bind(1, t_Id);
    if (query.Step() != SQLITE_ROW) return std::nullopt;
    return query.Text(0);
}

}  // namespace qm::board
