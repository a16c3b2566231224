#pragma once

#include <SQLiteCpp/Column.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/String.h"

namespace ZEB::OLEDB {

/// The buffer of one integer column, `Field<long, 0>` or `Field<int, 0>`. Set is the program's
/// assignment and marks the field modified; Load takes a fetched column and does not.
template <class T, std::size_t N>
struct Field {
    static_assert(std::is_integral_v<T> && N == 0);

    T Get() const { return value; }

    void Set(T number) {
        value = number;
        length = sizeof(T);
        modified = true;
    }

    void Load(const SQLite::Column& column) { value = static_cast<T>(column.getInt64()); }

    T value = 0;
    std::size_t length = 0;
    bool modified = false;
};

/// The buffer of one text column. Whatever enters it is cut to N - 1 bytes of whole characters;
/// NULL reads as empty.
template <std::size_t N>
struct Field<char, N> {
    static constexpr std::size_t kMaxBytes = N - 1;

    Field() { value[0] = '\0'; }

    std::string Get() const { return value; }

    void Set(std::string_view text) {
        const std::size_t stored = Store(text);
        length = stored == 0 ? 0 : stored + 1;
        modified = true;
    }

    void Load(const SQLite::Column& column) { Store(column.getText()); }

    char value[N];
    std::size_t length = 0;  ///< The bytes that Set stored, with their NUL; 0 for the empty text.
    bool modified = false;

private:
    std::size_t Store(std::string_view text) {
        const std::size_t stored = CutToFit(text, kMaxBytes).copy(value, kMaxBytes);
        value[stored] = '\0';
        return stored;
    }
};

}  // namespace ZEB::OLEDB

using ZEB::OLEDB::Field;
