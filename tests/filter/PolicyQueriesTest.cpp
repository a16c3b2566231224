#include <quellbrin/Filter.h>

#include "support/Clock.h"
#include "support/FilterTest.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using Texts = std::vector<std::string>;

class PolicyQueriesTest : public FilterTest {
protected:
    PolicyQueriesTest() { object.FinalConstruct(); }

    /// Banner, cookies, HTML, POST, processing, content, stealth and safe search, as digits.
    std::string Flags() {
        std::string digits;
        for (const auto getter : {&IFilter2::get_ViewBanner, &IFilter2::get_AllowCookies,
                                  &IFilter2::get_ViewHtmlInfo, &IFilter2::get_PostQuery,
                                  &IFilter2::get_ProcessingURL, &IFilter2::get_ContentFiltering,
                                  &IFilter2::get_StealthMode, &IFilter2::get_SafeSearchRedirect}) {
            digits += std::to_string(-Get(getter));
        }
        return digits;
    }

    template <class T>
    T Get(long (IFilter2::*getter)(T*)) {
        T value = 77;
        EXPECT_EQ((filter.*getter)(&value), S_OK);
        return value;
    }

    std::string Get(long (IFilter2::*getter)(std::string&)) {
        std::string text = "stale";
        EXPECT_EQ((filter.*getter)(text), S_OK);
        return text;
    }

    CFilter object;
    IFilter2& filter = object;
};

TEST_F(PolicyQueriesTest, EachGetterReadsItsOwnColumnOfTheBoundPolicy) {
    EXPECT_EQ(Flags(), "10000001");
    EXPECT_EQ(Get(&IFilter2::get_GUID), "{00000000-0000-0000-0000-000000000000}");

    const std::pair<std::string, const char*> cases[] = {
        {"Field6", "00000000"},  {"Field7", "11000000"},  {"Field10", "10100000"},
        {"Field11", "10010000"}, {"Field12", "10001000"}, {"Field14", "10000100"},
        {"Field17", "10000010"}, {"Field22", "10000001"},
    };
    for (const auto& [column, flags] : cases) {
        Exec("UPDATE USysTable4 SET " + column + "=Int(1) WHERE Field1=2");
        ASSERT_EQ(filter.get_PolicyInfo("ann", nullptr), S_OK);
        EXPECT_EQ(Flags(), flags) << column;
        Exec("UPDATE USysTable4 SET " + column + "=Int(-1)");  // Only 1 is true.
    }

    Exec("UPDATE USysTable4 SET Field13=Long(5000000000),Field15='No',Field16='to',Field19='{0}'");
    ASSERT_EQ(filter.get_PolicyInfo("nobody", nullptr), S_OK);
    EXPECT_EQ(Get(&IFilter2::get_GUID), "{1}");
    EXPECT_EQ(Get(&IFilter2::get_GUIDBase), "{0}");
    EXPECT_EQ(Get(&IFilter2::get_DynamicFiltration), 5000000000);
    EXPECT_EQ(Get(&IFilter2::get_TextOnBlockPage), "No");
    EXPECT_EQ(Get(&IFilter2::get_UrlRedirect), "to");
}

TEST_F(PolicyQueriesTest, AFailedBindingLeavesThePolicyThatWasBound) {
    ASSERT_EQ(filter.get_PolicyInfo("ann", nullptr), S_OK);
    Exec("UPDATE USysTable4 SET Field22='not base64'");
    EXPECT_THROW(filter.get_PolicyInfo("nobody", nullptr), std::runtime_error);
    Exec("DELETE FROM USysTable9");
    EXPECT_EQ(filter.get_PolicyInfo("ann", nullptr), ResultPolicyNotFound);
    EXPECT_EQ(Get(&IFilter2::get_GUID), "{2}");

    EXPECT_EQ(CFilter().get_PolicyInfo("ann", nullptr), E_FAIL) << "without FinalConstruct";
}

TEST_F(PolicyQueriesTest, ListsWhatTheBoundPolicyAsksTheHostToEnforce) {
    Exec(R"(INSERT INTO USysTable22 (Field2) VALUES (Int(110)), (Int(25)), (Int(143));
            INSERT INTO USysTable23 VALUES (2,2), (1,1), (2,NULL);
            INSERT INTO USysTable6 VALUES (2,NULL);
            INSERT INTO USysTable8 (Field2,Field3) VALUES ('news',1), ('game',3), ('shop',2);
            INSERT INTO USysTable20 (Field3) VALUES ('AVI'), ('EXE'), ('ZIP');
            INSERT INTO USysTable21 VALUES (2,3), (2,1), (1,2);
            INSERT INTO USysTable19 (Field3) VALUES (Int(4));
            INSERT INTO USysTable31 VALUES (2,1,Int(9)), (2,77,Int(1)), (1,1,Int(2)))");
    ASSERT_EQ(filter.get_PolicyInfo("ann", nullptr), S_OK);

    int count = Get(&IFilter2::get_CountPorts);
    int ports[99];
    ASSERT_EQ(count, 99);
    EXPECT_EQ(filter.GetPorts(&count, ports), S_OK);
    EXPECT_THAT(std::vector(ports, ports + count), ElementsAre(110, 143));

    Texts texts(count = Get(&IFilter2::GetCountTerms));
    EXPECT_EQ(filter.GetTerms(&count, texts), S_OK);
    EXPECT_THAT(texts, ElementsAre("news", "shop"));

    texts.resize(count = Get(&IFilter2::GetCountExtensions));
    EXPECT_EQ(filter.GetExtensions(&count, texts), S_OK);
    EXPECT_THAT(texts, ElementsAre("AVI", "ZIP"));

    _FILE_TYPE types[2];
    ASSERT_EQ(count = Get(&IFilter2::GetCountFileTypes), 2);
    EXPECT_EQ(filter.GetFileTypes(&count, types), S_OK);
    EXPECT_THAT(std::vector(types, types + count), ElementsAre(FieldsAre(4, 9)));
}

TEST_F(PolicyQueriesTest, AListStopsAtTheCapacityAndAVectorKeepsItsSize) {
    Exec("INSERT INTO USysTable8 (Field2,Field3) VALUES ('a',1), ('b',1)");
    const struct {
        int capacity, size, written;
        Texts expected;
    } cases[] = {
        {-1, 1, 0, {"-"}},
        {1, 2, 1, {"a", "-"}},
        {3, 3, 2, {"a", "b", "-"}},
        {3, 1, 1, {"a"}},
    };
    for (auto [count, size, written, expected] : cases) {
        Texts terms(size, "-");
        EXPECT_EQ(filter.GetTerms(&count, terms), S_OK);
        EXPECT_EQ(count, written);
        EXPECT_EQ(terms, expected);
    }
}

TEST_F(PolicyQueriesTest, ProcessAndDeviceRulesAreListedForEachUserOfTheirPolicy) {
    Exec(R"(INSERT INTO USysTable10 (Field2,Field3) VALUES ('cid',1), ('bob',NULL), ('ann',1);
            INSERT INTO USysTable34 (Field2,Field3,Field4)
                VALUES (2,'game',Short(1)), (2,'chat',Short(2)), (1,'sh',Short(1)), (9,'x',Short(1));
            INSERT INTO USysTable35 (Field2,Field3,Field4)
                VALUES (1,'usb',Short(2)), (1,'dvd',''), (9,'x',Short(1)))");
    int count = 0, userCount = 0;
    EXPECT_EQ(filter.GetCountAllProcesses(AccessAllBlock, &count, &userCount), S_OK);
    std::vector<PROCESS> processes(count);
    Texts texts(userCount);
    EXPECT_EQ(filter.GetAllProcesses(AccessAllBlock, &count, processes.data(), &userCount, texts),
              S_OK);
    EXPECT_THAT(processes, ElementsAre(FieldsAre("ann", "game"), FieldsAre("cid", "game"),
                                       FieldsAre("bob", "sh")));
    EXPECT_THAT(texts, ElementsAre("ann", "cid", "bob", "ann"));

    count = -1;
    EXPECT_EQ(filter.GetAllProcesses(AccessAllBlock, &count, nullptr, &userCount, texts), S_OK);
    EXPECT_EQ(count, -1);

    std::vector<DEVICE> devices(count = Get(&IFilter2::GetCountAllDevices));
    EXPECT_EQ(filter.GetAllDevices(&count, devices.data()), S_OK);
    EXPECT_THAT(devices, ElementsAre(FieldsAre("bob", "usb", 2), FieldsAre("bob", "dvd", 0)));
    EXPECT_EQ(filter.UpdateAllDevices(), S_OK);

    ASSERT_EQ(filter.get_PolicyInfo("ann", nullptr), S_OK);
    EXPECT_EQ(filter.GetCountProcesses(AccessNetworkBlock, &count), S_OK);
    texts.resize(count);
    EXPECT_EQ(filter.GetProcesses(AccessNetworkBlock, &count, texts), S_OK);
    EXPECT_THAT(texts, ElementsAre("chat"));
}

TEST_F(PolicyQueriesTest, WorkTimesExcludeTheirBoundsAndCountDaysFromMonday) {
    Exec(
        "INSERT INTO USysTable2 (Field2,Field3,Field4,Field5) VALUES "
        "(2,Long(0),Long(28800),Long(61200)), (2,Long(6),Long(0),Long(3600)), "
        "(1,Long(1),Long(0),Long(86400))");
    const std::pair<const char*, int> cases[] = {
        {"2026-01-05 08:00:00", 0}, {"2026-01-05 08:00:01", -1}, {"2026-01-05 17:00:00", 0},
        {"2026-01-06 12:00:00", 0}, {"2026-01-04 12:00:00", 0},  {"2026-01-04 00:30:00", -1},
    };
    for (const auto& [now, expected] : cases) {
        const FrozenClock clock(now, kZoneWithSummerTime);
        VARIANT_BOOL inside = 77;
        EXPECT_EQ(filter.CheckWorkTimes("ann", &inside), S_OK);
        EXPECT_EQ(inside, expected) << now;
    }
}

TEST_F(PolicyQueriesTest, ATrafficLimitFiresOnceItIsReachedTheLongestPeriodFirst) {
    // Received and sent: 100 and 10 today, 200 and 20 this week, 300 and 30 this month.
    const FrozenClock clock("2026-01-14 12:00:00");
    for (const char* time : {"2026-01-14 09:00:00", "2026-01-12 09:00:00", "2026-01-02 09:00:00"}) {
        Exec("INSERT INTO USysTable27 VALUES (NULL,'ann'," + std::to_string(clock.At(time)) +
             ",100,10)");
    }
    const std::pair<std::string, int> cases[] = {
        {"(0,101,11), (1,201,21), (2,301,31)", 0},
        {"(0,0,0), (1,-1,-1), (3,1,1), (-1,1,1)", 0},
        {"(0,100,0)", 15},
        {"(0,1,0), (1,0,20)", 16},
        {"(0,1,0), (2,300,0), (1,1,1)", 17},
        {"(1,1,1), (1,500,0)", 0},
    };
    for (const auto& [limits, code] : cases) {
        Exec(
            "DELETE FROM USysTable28; INSERT INTO USysTable28 "
            "SELECT NULL,2,Long(column1),Long(column2),Long(column3) FROM (VALUES " +
            limits + ")");
        _CHECK_TRAFFIC traffic{77, 77};
        EXPECT_EQ(filter.CheckTrafficLimit("ann", &traffic), S_OK);
        EXPECT_THAT(traffic, FieldsAre(code ? 0 : -1, code)) << limits;
    }
}

TEST_F(PolicyQueriesTest, TheNextStandbyKeepsItsLocalTimeInSummer) {
    FrozenClock clock("2026-07-01 09:00:00", kZoneWithSummerTime);
    const auto next = [&] {
        std::pair<EnumStandbyMode, long> standby{StandbyModeShutdown, 77};
        EXPECT_EQ(filter.GetNearStandbyPC(&standby.first, &standby.second), S_OK);
        return standby;
    };
    Exec(
        "INSERT INTO USysTable10 (Field2) VALUES ('bob');"
        "UPDATE USysTable4 SET Field20=Short(Field1), Field21=Long((Field1-1)*43200 + " +
        std::to_string(clock.At("2020-01-01 10:00:00")) + ")");
    EXPECT_THAT(next(), FieldsAre(StandbyModeStandby, clock.At("2026-07-01 10:00:00")));
    clock.Set("2026-07-01 12:00:00");
    EXPECT_THAT(next(), FieldsAre(StandbyModeShutdown, clock.At("2026-07-01 22:00:00")));
    clock.Set("2026-07-01 23:00:00");
    EXPECT_THAT(next(), FieldsAre(StandbyModeStandby, 0));
    Exec("DELETE FROM USysTable10");
    EXPECT_THAT(next(), FieldsAre(StandbyModeOnline, 0));
}

}  // namespace
