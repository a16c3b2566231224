// An accessor describes one table or query: a Field for each column, and the SQL about it. It is
// abstract; a record set (RecordSet.h) derives from it and adds the connection. It declares:
//   - `Columns()`, its fields in the order in which its statements select them;
//   - `kView`, the statement that a record set runs when it is given none;
//   - the `SELECT_COMMAND`, `INSERT_COMMAND` and `UPDATE_COMMAND` of Select, Insert and SetData.
//
// Wherever the order of rows matters, the statement gives it, so that an index changes no result.
#pragma once

#include <SQLiteCpp/Statement.h>

#include <string>
#include <tuple>
#include <utility>

#include "db/Encoding.h"
#include "db/Field.h"
#include "db/Sql.h"

namespace ZEB::OLEDB {

/// Holds the statement of an accessor.
class CommandIO {
public:
    explicit CommandIO(Sql sql) : sql(std::move(sql)) {}
    virtual ~CommandIO() = default;

    Sql sql;
};

template <class T>
class CViewAccessor {
public:
    static constexpr SqlText kView = "";

    virtual ~CViewAccessor() = default;

    /// Copies the statement's current row into the fields.
    void getColumns(SQLite::Statement& statement) {
        int column = 0;
        std::apply([&](auto&... field) { (field.Load(statement.getColumn(column++)), ...); },
                   static_cast<T&>(*this).Columns());
    }

protected:
    CommandIO view_{Sql(T::kView)};
};

}  // namespace ZEB::OLEDB

/// The base of accessors without encoded columns.
template <class T>
class CPlnViewAccessor : public ZEB::OLEDB::CViewAccessor<T> {
public:
    virtual int Execute(const Sql& sql) = 0;
    virtual bool MoveFirstInner() = 0;
};

template <class T>
class CCryptoAccessor : public FieldCodec {
public:
    virtual ~CCryptoAccessor() = default;
    virtual int Execute(const Sql& sql) = 0;

    /// Adds `column=?` to the SET list of an UPDATE, if the field is modified.
    template <class FieldType>
    static void AddFieldToSQL(Sql& sql, const FieldType& field, const Sql& column, bool& appended) {
        if (!field.modified) return;
        if (std::exchange(appended, true)) sql += Sql(",");
        sql += column + Sql("=?", field);
    }

protected:
    /// The SET list for the modified ones among `fields`, which are the consecutive columns from
    /// Field<firstColumn> on. At least one must be modified.
    template <class... FieldTypes>
    static Sql ModifiedFields(int firstColumn, const FieldTypes&... fields) {
        auto nextColumn = [number = firstColumn]() mutable {
            return Sql::FromConstants("Field" + std::to_string(number++));
        };
        Sql list("");
        bool appended = false;
        (AddFieldToSQL(list, fields, nextColumn(), appended), ...);
        return list;
    }

    DBCryptoProvider* crypto_ = nullptr;  ///< Set by the record set; not owned.
};

/// The base of accessors with encoded columns.
template <class T>
class CCryptoViewAccessor : public CCryptoAccessor<T>, public ZEB::OLEDB::CViewAccessor<T> {};
