/*
 * Wraps one SQLite connection so that a benchmark can run SQL without looking at result codes.
 * Each call passes its result through one check, which turns an error into an exception carrying
 * the connection's own message. Prepared statements finalise themselves.
 */
#pragma once

#include <sqlite3.h>

#include <QString>

#include <memory>
#include <stdexcept>

namespace qm::bench {

/// The reference for the table engine. Every failure throws.
class Sqlite {
public:
    using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

    explicit Sqlite(const QString& path) {
        sqlite3* opened = nullptr;
        // SQLite usually hands out a connection even when opening fails. It is stored before the
        // check, so that the message can be read from it and it is closed.
        const int result = sqlite3_open(qPrintable(path), &opened);
        database_.reset(opened);
        check(result);
    }

    void run(const QString& sql) { check(sqlite3_exec(database_.get(), qPrintable(sql), nullptr, nullptr, nullptr)); }

    Statement prepare(const QString& sql) {
        sqlite3_stmt* statement = nullptr;
        check(sqlite3_prepare_v2(database_.get(), qPrintable(sql), -1, &statement, nullptr));
        return {statement, sqlite3_finalize};
    }

    /// Whether it gave a row.
    bool step(const Statement& statement) { return check(sqlite3_step(statement.get())) == SQLITE_ROW; }

private:
    int check(int result) {
        if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(database_.get()));
        return result;
    }

    // Statements have to be gone before this is destroyed, as `sqlite3_close` refuses to close
    // while one is open.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database_{nullptr, sqlite3_close};
};

}  // namespace qm::bench
