/*
 * Turns a text with placeholders and its separately held values into a bound SQLite statement.
 * Prepare calls Expand, which walks the text from one placeholder to the next, writes a plain `?`
 * for each value and collects pointers into this Sql in the same order. Prepare then compiles the
 * text and binds by position.
 */
#include "db/Sql.h"

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <optional>

namespace ZEB::OLEDB {
namespace {

struct Placeholder {
    std::size_t begin;  ///< With its quotes, if it has any.
    std::size_t end;
    std::string_view name;  ///< Empty for a positional one.
};

// Scans for the first `?` or `{`. In `a='?URL'` the name runs from 3 to 7, and the quotes widen
// the range to 2 and 8.
std::optional<Placeholder> FindPlaceholder(std::string_view text) {
    const auto mark = std::ranges::find_if(text, [](char c) { return c == '?' || c == '{'; });
    if (mark == text.end()) return std::nullopt;

    const std::size_t begin = mark - text.begin();
    Placeholder found{.begin = begin, .end = begin + 1, .name = {}};
    if (text.substr(begin).starts_with("{}")) {
        ++found.end;
    } else {
        const auto isCapital = [](char c) { return c >= 'A' && c <= 'Z'; };
        found.end = std::find_if_not(mark + 1, text.end(), isCapital) - text.begin();
        if (found.end > begin + 1) found.name = text.substr(begin, found.end - begin);
    }
    // SQLite would read a quoted `?` as a literal text, not as a parameter, so both quotes must
    // go.
    if (text.substr(0, begin).ends_with('\'') && text.substr(found.end).starts_with('\'')) {
        --found.begin;
        ++found.end;
    }
    return found;
}

}  // namespace

Sql Sql::FromConstants(std::string text) {
    Sql sql("");
    sql.text_ = std::move(text);
    return sql;
}

Sql Sql::With(SqlText name, const std::vector<std::string>& list) && {
    named_.push_back({name.View(), {list.begin(), list.end()}});
    return std::move(*this);
}

// Positional values must keep the order of the text, so the tail's go behind the head's.
Sql& Sql::operator+=(const Sql& tail) {
    text_ += tail.text_;
    positional_.insert(positional_.end(), tail.positional_.begin(), tail.positional_.end());
    named_.insert(named_.end(), tail.named_.begin(), tail.named_.end());
    return *this;
}

std::shared_ptr<SQLite::Statement> Sql::Prepare(SQLite::Database& connection) const {
    const auto [text, parameters] = Expand();
    auto statement = std::make_shared<SQLite::Statement>(connection, text);
    // SQLite counts parameters from 1. A null pointer matches neither type, so its parameter stays
    // NULL.
    for (int index = 1; const Value* value : parameters) {
        if (const auto* number = std::get_if<long>(value)) statement->bind(index, *number);
        if (const auto* string = std::get_if<std::string>(value)) statement->bind(index, *string);
        ++index;
    }
    return statement;
}

Sql::Expansion Sql::Expand() const {
    Expansion result;
    result.text.reserve(text_.size());
    auto nextPositional = positional_.begin();
    std::string_view rest = text_;
    while (const auto placeholder = FindPlaceholder(rest)) {
        result.text += rest.substr(0, placeholder->begin);
        rest.remove_prefix(placeholder->end);
        if (placeholder->name.empty()) {
            result.text += '?';
            const bool given = nextPositional != positional_.end();
            result.parameters.push_back(given ? &*nextPositional++ : nullptr);
            continue;
        }
        for (const char* parameter = "?"; const Value& value : ValuesOf(placeholder->name)) {
            // Three values give `?,?,?`. An empty list adds nothing and leaves `IN ()`, which
            // SQLite takes as an empty set.
            result.text += std::exchange(parameter, ",?");
            result.parameters.push_back(&value);
        }
    }
    if (nextPositional != positional_.end()) throw SQLite::Exception("A value has no placeholder");
    result.text += rest;
    return result;
}

// The first entry with the name wins, so after `+=` the head's value also serves the tail.
const std::vector<Sql::Value>& Sql::ValuesOf(std::string_view name) const {
    const auto found = std::ranges::find(named_, name, &Named::name);
    if (found == named_.end()) throw SQLite::Exception("No value for " + std::string(name));
    return found->values;
}

}  // namespace ZEB::OLEDB
