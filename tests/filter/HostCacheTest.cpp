#include <quellbrin/Filter.h>

#include <numeric>

#include "support/Clock.h"
#include "support/SessionTest.h"

namespace {

struct Filter : CFilter {
    using CFilter::CacheCategories;
};

using HostCacheTest = SessionTest;

TEST_F(HostCacheTest, ANewAnswerReplacesTheTypeTheTimeAndTheLinksOfItsRow) {
    const FrozenClock clock("1970-01-02 00:00:00");
    Exec(
        "INSERT INTO USysTable7 (Field2) VALUES (Long(12)), (Long(40));"
        "INSERT INTO USysTable15 VALUES (7, 'b.c', Double(1), Long(5))");
    const struct {
        std::vector<int> answer;
        const char *type, *links;
    } cases[] = {
        {{40, 12, 99, 12, -2}, "6", "7|1; 7|2"},
        {{12, 0, -1}, "-1", ""},
        {{12, -5, 0}, "0", ""},
        {{40}, "6", "7|2"},
        {{12, -5}, "-5", ""},
        {{}, "5", ""},
    };
    for (const auto& [answer, type, links] : cases) {
        EXPECT_EQ(Filter::CacheCategories("b.c", answer, session, crypto), S_OK);
        EXPECT_EQ(Query("SELECT Field1,Real(Field3),LENGTH(Field4),Num(Field4) FROM USysTable15"),
                  std::string("7|86400.0|12|") + type);
        EXPECT_EQ(Query("SELECT * FROM USysTable16"), links);
    }
}

TEST_F(HostCacheTest, AnAnswerMayHaveMoreNumbersThanAStatementHasParameters) {
    Exec("INSERT INTO USysTable7 (Field2) VALUES (Long(1)), (Long(255)), (Long(260000))");
    std::vector<int> answer(260'000);
    std::iota(answer.begin(), answer.end(), 1);
    EXPECT_EQ(Filter::CacheCategories("b.c", answer, session, crypto), S_OK);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM USysTable16"), "3");
}

TEST_F(HostCacheTest, AHostThatIsStoredCutKeepsOneRowAndAnEmptyOneGetsNone) {
    for (const std::size_t length : {0, 700, 700}) {
        EXPECT_EQ(Filter::CacheCategories(std::string(length, 'a'), {1}, session, crypto), S_OK);
    }
    EXPECT_EQ(Query("SELECT LENGTH(Field2) FROM USysTable15"), "698");
}

}  // namespace
