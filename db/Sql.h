#pragma once

#include <SQLiteCpp/Statement.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "db/Field.h"

namespace ZEB::OLEDB {

/// A piece of SQL that is known when the program is compiled, so that it can hold no outside value.
class SqlText {
public:
    consteval SqlText(const char* text) : text_(text) {}

    constexpr std::string_view View() const { return text_; }

private:
    std::string_view text_;
};

/// A statement and its values. The values are bound as parameters and never enter the text.
///
/// A positional placeholder, `?` or `{}`, takes the next value given to the constructor. A named
/// one, `?` and capital letters, takes the value given to With; a name has one value throughout a
/// statement, however that is put together. Quotes around a placeholder tell the reader that its
/// value is a text, and vanish with it.
///
///     Sql("SELECT Field1 FROM USysTable15 WHERE Field4='{}' AND Field2 IN (?URL)", type)
///         .With("?URL", hosts)
class Sql {
public:
    template <class... Values>
    explicit Sql(SqlText text, const Values&... values)
        : text_(text.View()), positional_{ToValue(values)...} {}

    /// For a text that the program has put together from its own constants.
    static Sql FromConstants(std::string text);

    template <class T>
    Sql With(SqlText name, const T& value) && {
        named_.push_back({name.View(), {ToValue(value)}});
        return std::move(*this);
    }

    /// A list becomes one parameter for each element, for use within `IN (...)`.
    Sql With(SqlText name, const std::vector<std::string>& list) &&;

    Sql& operator+=(const Sql& tail);
    friend Sql operator+(Sql head, const Sql& tail) { return std::move(head += tail); }
    friend Sql operator+(Sql head, SqlText tail) { return std::move(head += Sql(tail)); }

    /// Compiles the statement and binds its values; positional placeholders beyond them stay NULL.
    /// Throws SQLite::Exception for a named placeholder without a value, as for any faulty SQL.
    std::shared_ptr<SQLite::Statement> Prepare(SQLite::Database& connection) const;

private:
    using Value = std::variant<long, std::string>;

    struct Named {
        std::string_view name;
        std::vector<Value> values;
    };

    /// The text as SQLite takes it, with a plain `?` for each of the parameters.
    struct Expansion {
        std::string text;
        std::vector<const Value*> parameters;
    };

    static Value ToValue(long number) { return number; }
    static Value ToValue(std::string_view text) { return std::string(text); }
    template <class T, std::size_t N>
    static Value ToValue(const Field<T, N>& field) {
        return ToValue(field.value);
    }

    Expansion Expand() const;
    const std::vector<Value>& ValuesOf(std::string_view name) const;

    std::string text_;
    std::vector<Value> positional_;
    std::vector<Named> named_;
};

}  // namespace ZEB::OLEDB

using ZEB::OLEDB::Sql;
using ZEB::OLEDB::SqlText;
