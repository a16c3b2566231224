#include "support/DatabaseTest.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

constexpr std::string_view kDigits =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Both directions go bit by bit, which has nothing in common with the library's way.

void ResultEncoded(sqlite3_context* context, std::uint64_t value, int bytes) {
    std::string text;
    for (int first = 0; first < bytes * 8; first += 6) {
        int digit = 0;
        for (int bit = first; bit < first + 6; ++bit) {
            digit = digit * 2 + (bit < bytes * 8 && (value >> (bit ^ 7) & 1));
        }
        text += kDigits[digit];
    }
    text.resize((text.size() + 3) / 4 * 4, '=');
    sqlite3_result_text(context, text.c_str(), -1, SQLITE_TRANSIENT);
}

/// Sign-extended from the width of the text.
std::int64_t Decoded(sqlite3_value* argument) {
    const auto* stored = reinterpret_cast<const char*>(sqlite3_value_text(argument));
    std::string_view text = stored ? stored : "";
    text = text.substr(0, text.find('='));
    const int bits = static_cast<int>(text.size()) * 6 / 8 * 8;
    std::uint64_t value = 0;
    for (int bit = 0; bit < bits; ++bit) {
        value |= (kDigits.find(text[bit / 6]) >> (5 - bit % 6) & 1) << (bit ^ 7);
    }
    return bits == 0 ? 0 : static_cast<std::int64_t>(value << (64 - bits)) >> (64 - bits);
}

template <int kBytes>
void EncodeInteger(sqlite3_context* context, int, sqlite3_value** arguments) {
    ResultEncoded(context, sqlite3_value_int64(*arguments), kBytes);
}

void AddFunctions(sqlite3* connection) {
    const auto add = [&](const char* name, void (*body)(sqlite3_context*, int, sqlite3_value**)) {
        sqlite3_create_function(connection, name, 1, SQLITE_UTF8, nullptr, body, nullptr, nullptr);
    };
    add("Short", EncodeInteger<2>);
    add("Int", EncodeInteger<4>);
    add("Long", EncodeInteger<8>);
    add("Double", [](sqlite3_context* context, int, sqlite3_value** arguments) {
        ResultEncoded(context, std::bit_cast<std::uint64_t>(sqlite3_value_double(*arguments)), 8);
    });
    add("Num", [](sqlite3_context* context, int, sqlite3_value** arguments) {
        sqlite3_result_int64(context, Decoded(*arguments));
    });
    add("Real", [](sqlite3_context* context, int, sqlite3_value** arguments) {
        sqlite3_result_double(context, std::bit_cast<double>(Decoded(*arguments)));
    });
}

int AppendRow(void* rows, int count, char** values, char** /*names*/) {
    std::string& text = *static_cast<std::string*>(rows);
    for (int i = 0; i < count; ++i) {
        text += i == 0 ? "; " : "|";
        text += values[i] ? values[i] : "NULL";
    }
    return 0;
}

}  // namespace

DatabaseTest::DatabaseTest() {
    std::string pattern = std::filesystem::temp_directory_path() / "quellbrin-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("No temporary directory");
    directory_ = pattern;
    std::filesystem::current_path(directory_);

    sqlite3* connection = nullptr;
    sqlite3_open("qbpdb.qb", &connection);
    connection_.reset(connection);
    AddFunctions(connection);
    Exec("PRAGMA synchronous=OFF");
    Exec(ReadFile(DATA_DIR "/schema.sql"));
}

DatabaseTest::~DatabaseTest() {
    connection_.reset();
    std::filesystem::current_path(previousDirectory_);
    std::filesystem::remove_all(directory_);
}

void DatabaseTest::Exec(const std::string& sql) {
    Query(sql);
}

std::string DatabaseTest::Query(const std::string& sql) {
    std::string rows;
    if (sqlite3_exec(connection_.get(), sql.c_str(), AppendRow, &rows, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sqlite3_errmsg(connection_.get()) + (" in: " + sql));
    }
    return rows.erase(0, 2);
}

std::string DatabaseTest::Dump() {
    return Query(
        Query("SELECT 'SELECT ''' || name || ''', * FROM ' || name FROM sqlite_master "
              "WHERE type='table'"));
}

void DatabaseTest::FailOn(const std::string& event, const std::string& when) {
    StopFailing();
    Exec("CREATE TRIGGER Fault BEFORE " + event + " WHEN " + when +
         " BEGIN SELECT RAISE(ABORT, 'fault'); END");
}

void DatabaseTest::StopFailing() {
    Exec("DROP TRIGGER IF EXISTS Fault");
}

void DatabaseTest::MakeForeign() {
    Exec(Query("SELECT 'DROP INDEX ' || name FROM sqlite_master WHERE type='index'"));
    Exec(
        Query("SELECT 'ALTER TABLE ' || name || ' ADD COLUMN Field99 DEFAULT 99' "
              "FROM sqlite_master WHERE name LIKE 'USysTable%'"));
}

std::string DatabaseTest::ReadFile(const std::filesystem::path& path) {
    std::ostringstream content;
    content << std::ifstream(path).rdbuf();
    return content.str();
}

void DatabaseTest::WriteFile(const std::filesystem::path& path, const std::string& content) {
    std::ofstream(path) << content;
}
