#include <quellbrin/Filter.h>

#include "support/FilterTest.h"

namespace {

using namespace std::literals;

/// Every test runs on a file from schema.sql, and again on one with further columns and no indexes.
class VerdictTest : public FilterTest, public testing::WithParamInterface<bool> {
protected:
    VerdictTest() {
        if (GetParam()) MakeForeign();
        filter.FinalConstruct();
    }

    std::string Check(const std::string& url, const char* usid = "nobody") {
        _CHECK_PARAMS verdict{};
        EXPECT_EQ(filter.CheckURL(usid, url, &verdict), S_OK);
        return Describe(verdict);
    }

    /// What the lists alone say about the URL.
    int ListedAs(const char* url) {
        _CHECK_PARAMS verdict{};
        EXPECT_EQ(filter.CheckLocalList("nobody", url, &verdict), S_OK);
        return verdict.TypeURL;
    }

    CFilter filter;
};

INSTANTIATE_TEST_SUITE_P(, VerdictTest, testing::Bool(),
                         [](const auto& test) { return test.param ? "Foreign" : "Own"; });

TEST_P(VerdictTest, EachRuleDecidesByThePolicyOfTheUser) {
    for (const int policy : {1, 2}) {
        AddListEntry("black.example", TypeUrlAllowNo, policy);
        AddListEntry("white.example", TypeUrlAllowYes, policy);
    }
    AddListEntry("anns.example", TypeUrlAllowYes, 2);
    AddCachedHost("bad.example", TypeUrlAllowNo);
    AddCachedHost("good.example", TypeUrlAllowYes);
    AddCachedHost("trusted.example", TypeUrlConfidence);
    AddCachedHost("doubted.example", TypeUrlConfidence, {30});
    AddCachedHost("news.example", TypeUrlCategorized, {20, 10});
    AddCachedHost("mixed.example", TypeUrlCategorized, {10, 30});
    AddCachedHost("plain.example", TypeUrlNotFound);
    AddCachedHost("www.plain.example", TypeUrlNotFound);

    const struct {
        const char *url, *byDefault, *forAnn;
    } cases[] = {
        {"black.example", "block journal known type=-1 [-1]", "block known type=-1 [-1]"},
        {"white.example", "allow journal known type=0 [0]", "allow known type=0 [0]"},
        {"anns.example", "allow journal type=5 []", "allow known type=0 [0]"},
        {"bad.example", "block journal known type=-1 [-1]", "block known type=-1 [-1]"},
        {"good.example", "allow journal known type=0 [0]", "allow known type=0 [0]"},
        {"trusted.example", "allow journal known type=-5 []", "allow known type=-5 []"},
        {"doubted.example", "block journal known type=-5 [30]", "allow known type=-5 [30]"},
        {"news.example", "allow journal known type=6 [10 20]", "block known type=6 [10 20]"},
        {"mixed.example", "block journal known type=6 [10 30]", "block known type=6 [10 30]"},
        {"plain.example", "block known type=5 []", "allow journal known type=5 []"},
        {"new.example", "allow journal type=5 []", "block type=5 []"},
    };
    for (const auto& [url, byDefault, forAnn] : cases) {
        EXPECT_EQ(Check(url), byDefault) << url;
        EXPECT_EQ(Check(std::string("www.") + url + "/x", "ann"), forAnn) << url;
    }
}

TEST_P(VerdictTest, BlackBeatsAWhiteEntryWhichBeatsTheCache) {
    AddCachedHost("a.b.c", TypeUrlCategorized, {30});
    AddListEntry("c", TypeUrlAllowYes);
    EXPECT_EQ(Check("a.b.c/x"), "allow journal known type=0 [30 0]");

    AddListEntry("a.b.c", TypeUrlAllowYes);
    AddListEntry("b.c", TypeUrlAllowNo);
    for (const char* url : {"a.b.c", "a.b.c/x", "a.b.c?", "a.b.c?&#x"}) {
        EXPECT_EQ(Check(url), "block journal known type=-1 [30 -1]") << url;
    }

    AddCachedHost("d.c", TypeUrlAllowNo);
    AddListEntry("a.d.c", TypeUrlAllowYes);
    EXPECT_EQ(Check("a.d.c"), "block journal known type=-1 [-1]");
}

TEST_P(VerdictTest, AmongCacheRowsTheLongestHostWinsAndThenTheOldestRow) {
    AddCachedHost("b.c", TypeUrlCategorized, {30});
    AddCachedHost("white.b.c", TypeUrlAllowYes);
    AddCachedHost("white.b.c", TypeUrlNotFound);
    AddCachedHost("news.white.b.c", TypeUrlCategorized, {10, 30});
    AddCachedHost("trusted.b.c", TypeUrlConfidence);
    AddCachedHost("plain.b.c", TypeUrlNotFound);
    EXPECT_EQ(Check("white.b.c"), "allow journal known type=0 [30 0]");
    EXPECT_EQ(Check("news.white.b.c"), "block journal known type=6 [10 30]");
    EXPECT_EQ(Check("trusted.b.c"), "allow journal known type=-5 [30]");
    EXPECT_EQ(Check("plain.b.c"), "block journal known type=5 [30]") << "by its parent's category";
}

TEST_P(VerdictTest, AHostWithoutCategoriesSpeaksOnlyForItself) {
    for (const char* host : {"org", "ARPA", "plain.b.c"}) AddCachedHost(host, TypeUrlNotFound);
    AddCachedHost("b.c", TypeUrlAllowYes);
    EXPECT_EQ(Check("org"), "block known type=5 []");
    EXPECT_EQ(Check("www.plain.b.c"), "allow journal known type=0 [0]");
    for (const std::string& url : {"casino.org"s, "10.0.0.1"s, std::string(3000, 'a') + ".org"}) {
        EXPECT_EQ(Check(url), "allow journal type=5 []") << url.substr(0, 40);
    }
}

TEST_P(VerdictTest, TheHostIsCutFromTheUrlAndMeetsAnEntryInAnyCase) {
    for (const char* host : {"b.C", "10.0.0.1.IN-ADDR.ARPA", "255.255.255.255.IN-ADDR.ARPA"}) {
        AddListEntry(host, TypeUrlAllowNo);
    }
    for (const char* url :
         {"a.B.c", "b.c?x", "b.c%x", "b.c&x", "b.c\\x", "10.0.0.1/x", "10.1", "", "1..2"}) {
        EXPECT_EQ(Check(url), "block journal known type=-1 [-1]") << url;
    }
    for (const char* url : {"b.c.", "b.c:80/", "ab.c", "http://b.c/", "x/b.c", "10.0.0.11"}) {
        EXPECT_EQ(Check(url), "allow journal type=5 []") << url;
    }
}

TEST_P(VerdictTest, AnEntryForTheWholeUrlOverridesOnlyTheTypeAndTheAllowFlag) {
    AddCachedHost("bad.example", TypeUrlAllowNo);
    AddListEntry("bad.example/help", TypeUrlAllowYes);
    AddListEntry("bad.example/docs/*", TypeUrlAllowYes);
    AddListEntry("new.example/x", TypeUrlAllowNo);
    AddListEntry("new.example/odd", 7);
    AddListEntry("*new*", TypeUrlAllowNo);
    EXPECT_EQ(Check("bad.example/help"), "allow journal known type=13 [-1]");
    EXPECT_EQ(Check("bad.example/docs/1"), "allow journal known type=19 [-1]");
    EXPECT_EQ(Check("bad.example/help", "ann"), "block known type=-1 [-1]");
    EXPECT_EQ(Check("new.example/x"), "block journal type=12 []");
    EXPECT_EQ(Check("new.example/"), "block journal type=18 []");
    EXPECT_EQ(Check("new.example/odd"), "allow journal type=5 []") << "an entry of neither list";
    EXPECT_EQ(Check("new.example"), "allow journal type=5 []") << "a bare host meets no mask";
}

TEST_P(VerdictTest, WhichUrlsAnEntryMatches) {
    const struct {
        const char* entry;
        int type;
        std::vector<const char*> matching, others;
    } cases[] = {
        {"b.c/Page",
         12,
         {"b.c/page", "B.C/PAGE"},
         {"b.c/pa_e", "b.c/%", "b.c/page/", "a.b.c/page"}},
        {"*ads*", 18, {"ads", "b.c/ads/x"}, {"b.c/ADS"}},
        {"*.c/x", 18, {"a.b.c/x", "x.c/x.c/x"}, {"a/x", "b.c/xy"}},
        {"b.c/*", 18, {"b.c/", "b.c/anything"}, {"a.b.c/anything"}},
        {"*", 18, {"", "x"}, {}},
        {"**", 18, {"", "x"}, {}},
        {"b*c", 12, {"b*c"}, {"bxc"}},
        {"10.0.0.1.IN-ADDR.ARPA/x", 12, {"10.0.0.1/x", "10.1/x?", "10.0.0.1/x#f"}, {"10.0.0.2/x"}},
        {"b.c/x?a=1&b=2", 12, {"b.c/x?a=1&b=2", "b.c/x?b=2&a=1"}, {"b.c/x?a=1", "b.c/x"}},
        {"10.0.0.1/x?b=2&a=1", 12, {"10.0.0.1/x?b=2&a=1"}, {"10.0.0.1/x?a=1&b=2"}},
        {"10.0.0.1.IN-ADDR.ARPA/x?b=2&a=*", 18, {"10.0.0.1/x?b=2&a=1"}, {"10.0.0.1/x?b=3&a=1"}},
    };
    for (const auto& [entry, type, matching, others] : cases) {
        Exec("DELETE FROM USysTable17");
        AddListEntry(entry, TypeUrlAllowNo);
        for (const char* url : matching) EXPECT_EQ(ListedAs(url), type) << entry << " " << url;
        for (const char* url : others) EXPECT_EQ(ListedAs(url), 5) << entry << " " << url;
    }
}

TEST_P(VerdictTest, AnExactEntryBeatsEveryMaskAndOtherwiseBlackBeatsWhiteOfAnyAge) {
    AddListEntry("b.c/z*", TypeUrlAllowYes);
    AddListEntry("*.exe", TypeUrlAllowNo);
    AddListEntry("b.c/*", TypeUrlAllowYes);
    AddListEntry("b.c/good.exe", TypeUrlAllowYes);
    AddListEntry("b.c/x?b&a", TypeUrlAllowYes);
    AddListEntry("b.c/x?a&b", TypeUrlAllowNo);
    EXPECT_EQ(ListedAs("b.c/z"), TypeUrlMaskAllow);
    EXPECT_EQ(ListedAs("b.c/z.exe"), TypeUrlMaskDeny);
    EXPECT_EQ(ListedAs("b.c/good.exe"), TypeUrlListAllow);
    EXPECT_EQ(ListedAs("b.c/x?b&a"), TypeUrlListDeny);
}

TEST_P(VerdictTest, TheListCheckReportsAPseudoCategoryOnlyForAMatch) {
    AddListEntry("b.c/*", TypeUrlAllowNo, 2);
    _CHECK_PARAMS verdict{.Allow = 0,
                          .Journal = 0,
                          .Known = 0,
                          .TypeURL = 0,
                          .CountCategories = 2,
                          .Categories = {7, 8}};
    EXPECT_EQ(filter.CheckLocalList("nobody", "b.c/x", &verdict), S_OK);
    EXPECT_EQ(Describe(verdict), "allow journal known type=5 [7 8]");
    EXPECT_EQ(filter.CheckLocalList("ann", "b.c/x", &verdict), S_OK);
    EXPECT_EQ(Describe(verdict), "block journal known type=18 [-1]");
    EXPECT_THROW(filter.CheckLocalList(nullptr, "b.c", &verdict), std::logic_error);
}

TEST_P(VerdictTest, WithoutADefaultPolicyOnlyTheMarksOfTheServiceDecide) {
    AddListEntry("white.example", TypeUrlAllowYes, 2);
    AddCachedHost("good.example", TypeUrlAllowYes);
    AddCachedHost("games.example", TypeUrlCategorized, {30});
    Exec("DELETE FROM USysTable9");
    EXPECT_EQ(Check("good.example", "ann"), "allow known type=0 [0]");
    EXPECT_EQ(Check("white.example", "ann"), "block journal known type=5 []");
    EXPECT_EQ(Check("games.example", "ann"), "block journal known type=6 [30]");

    _CHECK_PARAMS verdict{};
    EXPECT_EQ(filter.CheckURL("nobody", "good.example", &verdict), ResultRowNotFound);
    EXPECT_EQ(Describe(verdict), "allow journal known type=5 []");
}

TEST_P(VerdictTest, AMissingActionBlocksAndJournals) {
    AddCachedHost("news.example", TypeUrlCategorized, {10});
    AddCachedHost("good.example", TypeUrlAllowYes);
    Exec("UPDATE USysTable4 SET Field2=9, Field9=9");
    EXPECT_EQ(Check("news.example"), "block journal known type=6 [10]");
    EXPECT_EQ(Check("new.example"), "block journal known type=5 []");
    EXPECT_EQ(Check("good.example"), "allow known type=0 [0]");
}

TEST_P(VerdictTest, NoMoreCategoriesAreWrittenThanTheRecordHolds) {
    AddCachedHost("b.c", TypeUrlAllowNo);
    Exec(
        "WITH n(i) AS (SELECT 100 UNION SELECT i+1 FROM n WHERE i<400) "
        "INSERT INTO USysTable7 (Field2) SELECT Long(i) FROM n;"
        "INSERT INTO USysTable16 (Field1,Field2) SELECT 1,Field1 FROM USysTable7");
    _CHECK_PARAMS verdicts[2] = {};
    ASSERT_EQ(filter.CheckURL("ann", "b.c", verdicts), S_OK);
    EXPECT_EQ(verdicts[0].CountCategories, 256);
    EXPECT_EQ(verdicts[0].Categories[255], 352);
    EXPECT_EQ(Describe(verdicts[1]), "block type=0 []");
}

/// Counts the steps of SQLite's virtual machine on every connection that is opened meanwhile.
class CheckCostTest : public FilterTest {
protected:
    CheckCostTest() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(CountSteps)); }
    ~CheckCostTest() override { sqlite3_reset_auto_extension(); }

    static int CountSteps(sqlite3* connection, char**, const sqlite3_api_routines*) {
        const auto onEnd = [](unsigned, void*, void* statement, void*) {
            steps += sqlite3_stmt_status(static_cast<sqlite3_stmt*>(statement),
                                         SQLITE_STMTSTATUS_VM_STEP, /*reset=*/1);
            return 0;
        };
        return sqlite3_trace_v2(connection, SQLITE_TRACE_PROFILE, onEnd, nullptr);
    }

    static inline long steps = 0;
};

TEST_F(CheckCostTest, DoesNotGrowWithAnyTable) {
    AddCachedHost("b.c", TypeUrlCategorized, {10});
    AddCachedHost("trusted.b.c", TypeUrlConfidence);
    AddListEntry("*ads*", TypeUrlAllowNo, 2);
    CFilter filter;
    filter.FinalConstruct();
    const auto costOfChecks = [&] {
        _CHECK_PARAMS verdict{};
        for (const char* url : {"a.b.c/x?b&a", "trusted.b.c", "new.example/"}) {
            filter.CheckURL("ann", url, &verdict);
            filter.CheckLocalList("ann", url, &verdict);
        }
        _CHECK_TRAFFIC traffic{};
        filter.CheckTrafficLimit("ann", &traffic);
        return std::exchange(steps, 0);
    };
    const long small = costOfChecks();
    ASSERT_GT(small, 0);

    Exec(R"(CREATE TEMP TABLE n AS WITH n(i) AS (SELECT 100 UNION SELECT i+1 FROM n WHERE i<3000)
                SELECT i FROM n;
            INSERT INTO USysTable17 (Field2,Field3,Field6) SELECT i||'.example',Long(0),2 FROM n;
            INSERT INTO USysTable15 SELECT i,i||'.example',NULL,Long(6) FROM n;
            INSERT INTO USysTable16 SELECT i,1 FROM n;
            INSERT INTO USysTable7 SELECT i,Long(i),0 FROM n;
            INSERT INTO USysTable6 SELECT 2,i FROM n;
            INSERT INTO USysTable27 SELECT i,'ann',i,1,1 FROM n;
            INSERT INTO USysTable3 SELECT i,i,'' FROM n;
            INSERT INTO USysTable4 (Field1) SELECT i FROM n;
            INSERT INTO USysTable10 SELECT i,'user'||i,i FROM n)");
    EXPECT_LT(costOfChecks(), small + 200);
}

}  // namespace
