#pragma once

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Transaction.h>

#include <memory>
#include <string>

namespace ZEB::OLEDB {

/// A failure about what the database holds, with a result code. Failures of SQLite itself are plain
/// SQLite::Exception.
class ExceptionDB : public SQLite::Exception {
public:
    ExceptionDB(const char* message, int code) : SQLite::Exception(message, code) {}

    std::string GetStringErrorCode() const { return getErrorStr(); }
};

/// A connection. It never creates the file and never waits for a lock: both throw at once.
class OLEDBMultiRecords : public SQLite::Database {
public:
    explicit OLEDBMultiRecords(const std::string& path)
        : SQLite::Database(path, SQLite::OPEN_READWRITE) {}
};

/// Lets nested operations share one transaction by counting their depth. What is not committed when
/// the session ends is rolled back. The connection must outlive the session.
class COLEDBSession {
public:
    explicit COLEDBSession(SQLite::Database& connection) : connection_(&connection) {}
    COLEDBSession(const COLEDBSession&) = delete;
    COLEDBSession& operator=(const COLEDBSession&) = delete;

    void StartTransaction();

    /// Only the outermost commit writes.
    void Commit();

    /// Rolls back to the outermost start. The outer levels then go on without a transaction, and
    /// their commits do nothing.
    void Abort();

    SQLite::Database& Connection() const { return *connection_; }

private:
    SQLite::Database* connection_;
    std::shared_ptr<SQLite::Transaction> transaction_;
    long depth_ = 0;
};

}  // namespace ZEB::OLEDB

using ZEB::OLEDB::COLEDBSession;
