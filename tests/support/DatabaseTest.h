#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

/// Gives each test a working directory of its own, with an empty qbpdb.qb made from schema.sql.
///
/// Exec and Query use a connection of their own, as another program would. In their SQL, Short(n),
/// Int(n), Long(n) and Double(n) encode a number, and Num(text) and Real(text) decode one.
class DatabaseTest : public testing::Test {
protected:
    DatabaseTest();
    ~DatabaseTest() override;

    void Exec(const std::string& sql);

    /// The rows of a query, as in "1|a; 2|b".
    std::string Query(const std::string& sql);

    /// Every row of every table.
    std::string Dump();

    /// From now on, every such event (as in "INSERT ON USysTable6") fails for which `when` holds.
    void FailOn(const std::string& event, const std::string& when = "1");
    void StopFailing();

    /// Makes the file look as if another program had created it: further columns and no indexes.
    void MakeForeign();

    static std::string ReadFile(const std::filesystem::path& path);
    static void WriteFile(const std::filesystem::path& path, const std::string& content);

private:
    std::filesystem::path previousDirectory_ = std::filesystem::current_path();
    std::filesystem::path directory_;
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> connection_{nullptr, sqlite3_close};
};
