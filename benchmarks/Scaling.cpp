// How the time of a check, and of storing a list, grows with the size of the data. The databases
// are made in the working directory, each in a folder that is named for its size.

#include <SQLiteCpp/Database.h>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <quellbrin/Manager.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Workload.h"

namespace {

namespace fs = std::filesystem;

constexpr long kShortList = 10'000;
constexpr long kLongList = 100'000;
constexpr char kPolicy[] = "{6B1F0C52-3A7E-4D19-8C44-0A5E7D210002}";

// The entries lie between the URLs that are checked, so a search reads other pages each time.
constexpr char kFill[] = R"(
    BEGIN;
    CREATE TEMP TABLE n AS WITH n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<{}) SELECT i FROM n;
    INSERT INTO USysTable3 (Field2) SELECT Field1 FROM USysTable9;
    INSERT INTO USysTable10 (Field2,Field3) VALUES ('user',1);
    DELETE FROM USysTable17;
    INSERT INTO USysTable17 (Field2,Field3,Field6)
        SELECT IIF(i<=20, '*/banner'||i||'/*', 'www.host'||i||'.example/shop'), '//////////8=', Field1
        FROM n, USysTable9;
    INSERT INTO USysTable15 (Field1,Field2,Field4) SELECT i,'host'||i||'.example','BgAAAAAAAAA=' FROM n;
    INSERT INTO USysTable16 (Field1,Field2) SELECT i,1+i%30 FROM n;
    COMMIT)";

const fs::path kStart = fs::current_path();

/// Makes a new provisioned database in that folder, which becomes the working directory.
SQLite::Database EnterNewDatabase(const std::string& folder) {
    fs::current_path(kStart);
    fs::remove_all(folder);
    fs::copy(DATA_DIR, folder);
    fs::current_path(folder);

    std::ostringstream schema;
    schema << std::ifstream("schema.sql").rdbuf();
    SQLite::Database database("qbpdb.qb", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    database.exec(schema.str());
    Require(InitializationFilterDB(), "provisioning");
    return database;
}

Checks EnterFilledDatabase(long size) {
    fs::current_path(kStart / std::to_string(size));
    return Checks(size);
}

std::string ListEntry(long index) {
    // Scattered, as a real list is, so that the indexes are not simply appended to.
    return fmt::format("http://site{}.example/page?b=2&a=1", index * 7919 % 1'000'003);
}

void OpenFilter(benchmark::State& state) {
    Checks checks = EnterFilledDatabase(state.range());
    CFilter filter;
    Require(filter.FinalConstruct() == S_OK, "opening the filter");
    for (auto _ : state) checks.OnOpenFilter(filter);
}

void ExportedCheck(benchmark::State& state) {
    Checks checks = EnterFilledDatabase(state.range());
    for (auto _ : state) checks.ThroughExport();
}

/// Times `replace`, which has run once before, so that it always has a full list to replace.
template <class Replace>
void TimeReplacing(benchmark::State& state, Replace replace) {
    EnterNewDatabase("lists");
    replace();
    for (auto _ : state) replace();

    int count = 0;
    CManager().GetCountListURLs(kPolicy, &count, TypeUrlAllowNo);
    Require(count == state.range(), "storing the list");
}

void PutList(benchmark::State& state) {
    std::vector<UrlRecord> entries(state.range());
    for (long i = 0; i < state.range(); ++i)
        ListEntry(i).copy(entries[i].url, kRecordTextBytes - 1);
    TimeReplacing(state, [&] {
        Require(PutListURLs(kPolicy, entries.size(), entries.data(), TypeUrlAllowNo),
                "PutListURLs");
    });
}

void Import(benchmark::State& state) {
    std::string urls;
    for (long i = 0; i < state.range(); ++i) urls += "<url><![CDATA[" + ListEntry(i) + "]]></url>";
    const std::string xml = fmt::format(
        "<policy id='{}' known='3' unknown='3' indefinites='3'>"
        "<lists><blackurls>{}</blackurls></lists></policy>",
        kPolicy, urls);
    TimeReplacing(state, [&] { Require(ImportPolicyFromString(xml.c_str()), "the import"); });
}

const struct Comparison {
    const char* name;
    void (*function)(benchmark::State&);
    long smaller, larger;
    double largestRatio;
    const char* description;
} kComparisons[] = {
    {"OpenFilter", OpenFilter, kSmall, kLarge, 1.5, "Check on an open CFilter"},
    {"ExportedCheck", ExportedCheck, kSmall, kLarge, 1.5, "Exported CheckURL"},
    {"PutList", PutList, kShortList, kLongList, 15, "PutListURLs"},
    {"Import", Import, kShortList, kLongList, 15, "Import of one policy"},
};

/// Prints as usual, and keeps the time of each benchmark: the median, if it was repeated.
class TimeKeeper : public benchmark::ConsoleReporter {
public:
    TimeKeeper() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
            times[{run.run_name.function_name, std::stol(run.run_name.args)}] =
                run.GetAdjustedRealTime();
            ConsoleReporter::ReportRuns({run});
        }
    }

    std::map<std::pair<std::string, long>, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    // SQLite allocates and frees about 1 MB in every check. Whether glibc hands that back to the
    // system each time depends on the layout of the heap, and would drown the effect of the sizes.
    mallopt(M_TRIM_THRESHOLD, 16 << 20);

    benchmark::Initialize(&argc, argv);
    for (const long size : {kSmall, kLarge}) {
        EnterNewDatabase(std::to_string(size)).exec(fmt::format(kFill, size));
    }
    for (const Comparison& comparison : kComparisons) {
        benchmark::RegisterBenchmark(comparison.name, comparison.function)
            ->Arg(comparison.smaller)
            ->Arg(comparison.larger)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    }
    TimeKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);

    fmt::print("\n");
    bool allMet = true;
    for (const auto& [name, function, smaller, larger, largestRatio, description] : kComparisons) {
        if (!keeper.times.contains({name, smaller}) || !keeper.times.contains({name, larger}))
            continue;
        allMet &= Report(fmt::format("{}, {} entries against {}", description, larger, smaller),
                         keeper.times[{name, larger}] / keeper.times[{name, smaller}], largestRatio,
                         "times");
    }
    return allMet ? 0 : 1;
}
