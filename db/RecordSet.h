// Record sets put an accessor to work on a session, which must outlive them. They catch nothing: a
// statement that fails throws SQLite::Exception.
#pragma once

#include <SQLiteCpp/Statement.h>

#include <iterator>
#include <memory>
#include <tuple>

#include "db/Accessor.h"
#include "db/Session.h"

namespace ZEB::OLEDB {

template <class T>
class IOLEDBRecordSet : public T {
public:
    explicit IOLEDBRecordSet(COLEDBSession& session) : connection_(&session.Connection()) {}

    /// Replaces the current statement by `sql`, or by the accessor's own.
    void Open(const Sql& sql) { statement_ = sql.Prepare(*connection_); }
    void Open() { Open(this->view_.sql); }

    void Close() { statement_.reset(); }

    /// Opens the accessor's SELECT_COMMAND for `id` and moves to its first row.
    bool Select(long id) {
        Open(Sql(T::SELECT_COMMAND, id));
        return MoveFirst();
    }

    /// Each copies a row into the fields, or returns false and leaves them as they are. Once a move
    /// has returned false, only MoveFirst may follow.
    bool MoveFirst() {
        if (statement_) statement_->reset();
        return MoveNext();
    }

    bool MoveNext() {
        if (!statement_ || !statement_->executeStep()) return false;
        this->getColumns(*statement_);
        return true;
    }

    /// MoveFirst, as a plain accessor calls it on itself.
    bool MoveFirstInner() { return MoveFirst(); }

    /// Drops the current statement and runs one that yields no rows. Returns the rows changed.
    int Execute(const Sql& sql) override {
        Close();
        return Run(sql);
    }

    /// Walks the rows from the first, for a range-based for loop. Each row overwrites the last.
    struct Cursor {
        T& operator*() const { return *rows; }
        void operator++() { onRow = rows->MoveNext(); }
        bool operator==(std::default_sentinel_t) const { return !onRow; }

        IOLEDBRecordSet* rows;
        bool onRow;
    };

    Cursor begin() { return {this, MoveFirst()}; }
    std::default_sentinel_t end() const { return {}; }

protected:
    int Run(const Sql& sql) { return sql.Prepare(*connection_)->exec(); }

private:
    SQLite::Database* connection_;
    std::shared_ptr<SQLite::Statement> statement_;
};

/// A cursor, prepared at once and not yet on a row.
template <class T>
class OLEDBRecordSet : public IOLEDBRecordSet<T> {
public:
    explicit OLEDBRecordSet(COLEDBSession& session) : IOLEDBRecordSet<T>(session) { this->Open(); }

    OLEDBRecordSet(COLEDBSession& session, Sql sql) : IOLEDBRecordSet<T>(session) {
        this->view_.sql = std::move(sql);
        this->Open();
    }
};

/// A cursor over a query for one value, such as a count.
template <class T>
class OLEDBDynamicRecordSet : public IOLEDBRecordSet<T> {
public:
    OLEDBDynamicRecordSet(COLEDBSession& session, const Sql& sql) : IOLEDBRecordSet<T>(session) {
        this->Open(sql);
    }
};

/// A table to write to. It prepares nothing until it is asked to.
template <class T>
class OLEDBRecordTable : public IOLEDBRecordSet<T> {
public:
    using IOLEDBRecordSet<T>::IOLEDBRecordSet;

    /// Runs INSERT_COMMAND with all fields. The current statement stays as it is.
    void Insert() {
        const auto insert = [](const auto&... fields) { return Sql(T::INSERT_COMMAND, fields...); };
        this->Run(std::apply(insert, this->Columns()));
    }

    /// Runs UPDATE_COMMAND with the first field and `key`. The current statement stays as it is.
    void SetData(long key) { this->Run(Sql(T::UPDATE_COMMAND, std::get<0>(this->Columns()), key)); }
};

}  // namespace ZEB::OLEDB

using ZEB::OLEDB::OLEDBDynamicRecordSet;
using ZEB::OLEDB::OLEDBRecordSet;
using ZEB::OLEDB::OLEDBRecordTable;

/// OLEDBRecordSet for an accessor with encoded columns.
template <class T>
class OLEDBCryptoRecordSet : public OLEDBRecordSet<T> {
public:
    OLEDBCryptoRecordSet(COLEDBSession& session, DBCryptoProvider& crypto, Sql sql = Sql(T::kView))
        : OLEDBRecordSet<T>(session, std::move(sql)) {
        this->crypto_ = &crypto;
    }
};

/// OLEDBRecordTable for an accessor with encoded columns.
template <class T>
class OLEDBCryptoRecordTable : public OLEDBRecordTable<T> {
public:
    OLEDBCryptoRecordTable(COLEDBSession& session, DBCryptoProvider& crypto)
        : OLEDBRecordTable<T>(session) {
        this->crypto_ = &crypto;
    }
};

namespace common {

template <class X>
using StrategyDelete = std::default_delete<X>;

/// The single owner of a record set on the heap.
template <class X, template <class> class Strategy = StrategyDelete>
using SmartPtr = std::unique_ptr<X, Strategy<X>>;

}  // namespace common
