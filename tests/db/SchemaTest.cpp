// The statements that the filter and the manager run are tested through them.

#include "db/schema/Actions.h"
#include "db/schema/Categories.h"
#include "db/schema/FileTypes.h"
#include "db/schema/HostCache.h"
#include "db/schema/Limits.h"
#include "db/schema/Policies.h"
#include "db/schema/Ports.h"
#include "db/schema/Restrictions.h"
#include "db/schema/Schedules.h"
#include "db/schema/Settings.h"
#include "db/schema/Strings.h"
#include "db/schema/UrlLists.h"
#include "support/Clock.h"
#include "support/SessionTest.h"

namespace {

class SchemaTest : public SessionTest {
protected:
    // The columns that a view returns must match the fields of its accessor in number. The fold
    // runs the check for each type of the pack, and the field count comes from the type of the
    // tuple alone, so no accessor is created.
    template <class... Accessors>
    void ExpectOneFieldForEachColumn() {
        const auto expect = [&](SqlText view, int fields) {
            const auto statement = Sql(view).Prepare(connection);
            EXPECT_EQ(statement->getColumnCount(), fields) << view.View();
            // No rows are expected here; the step shows that the statement also runs.
            EXPECT_FALSE(statement->executeStep());
        };
        (expect(Accessors::kView, std::tuple_size_v<decltype(std::declval<Accessors>().Columns())>),
         ...);
    }
};

TEST_F(SchemaTest, EveryAccessorSelectsJustItsFieldsFromAFileWithFurtherColumns) {
    // With further columns in the tables, a view that selected * would return more than its
    // accessor has fields for.
    MakeForeign();
    ExpectOneFieldForEachColumn<
        CActionAccessor, CAllDevicesAccessor, CCacheUrlAccessor, CCategoryAccessor,
        CCategoryStringAccessor, CDefaultPolicyAccessor, CDevicesAccessor, CExtensionAccessor,
        CExtensionSmallAccessor, CFileTypesAccessor, CFileTypesAndContentInPolicyAccessor,
        CFilterTimesAccessor, CGroupAccessor, CListUrlAccessor, CManagerCFG_Data_Accessor,
        CManagerCFGAccessor, CPolicyAccessor, CPolicyGUIDAccessor, CPolicyNearStandbyPCAccessor,
        CProcessesAccessor, CServerCrsAccessor, CServicePortsAccessor, CServicePortsSmallAccessor,
        CShortUserAccessor, CStringsAccessor, CSystemPolicyAccessor, CTermsAccessor,
        CTermsNameAccessor, CTimeLimitAccessor, CTrafficLimitAccessor, CWorkTimesAccessor>();
}

TEST_F(SchemaTest, TheEffectivePolicyIsThatOfTheFirstGroupElseTheDefault) {
    Exec(
        "INSERT INTO USysTable3 (Field1,Field2) VALUES (1,10), (2,20);"
        "INSERT INTO USysTable10 (Field2,Field3) "
        "VALUES ('ann',99), ('ann',2), ('ann',1), ('bob',99)");
    const auto policyOf = [&](const char* usid) {
        return CLastIdentityAccessor::Query(session, Sql("SELECT ") + EffectivePolicy(usid));
    };
    // ann already has a group with a policy here, yet the result is 0 as long as USysTable9 has no
    // row.
    EXPECT_EQ(policyOf("ann"), 0) << "nothing without a default policy";

    Exec("INSERT INTO USysTable9 VALUES (5)");
    // Of ann's groups 99, 2 and 1, the first has no row in USysTable3 and is passed over. Group 2
    // was entered before group 1, so its policy 20 wins over 10. bob has only group 99 and gets
    // the default.
    EXPECT_EQ(policyOf("ann"), 20);
    EXPECT_EQ(policyOf("bob"), 5);
    EXPECT_EQ(policyOf("nobody"), 5);
    // The view lists just the users found in USysTable10, so "nobody" is missing although the
    // query above gives a policy for that name.
    EXPECT_EQ(Query("SELECT Field1,Field2 FROM USysView1 ORDER BY 2"), "20|ann; 5|bob");
}

TEST_F(SchemaTest, AStringIdHoldsOneTextForEachLocality) {
    // Without a settings row new texts belong to locality 1; the row inserted next makes that 2,
    // stored as AgAAAAAAAAA=.
    EXPECT_EQ(CStringsAccessor::InsertString("no settings yet", session, crypto), 1);
    Exec("INSERT INTO USysTable1 (Field6) VALUES (Long(2))");
    EXPECT_EQ(CStringsAccessor::InsertString("current", session, crypto), 2);
    // Takes the id and then the locality. Id 1 has no text for locality 2 yet, so a row is added,
    // while the next call finds its pair and overwrites the text.
    CStringsAccessor::UpdateString(1, 2, "added", session, crypto);
    CStringsAccessor::UpdateString(1, 1, "changed", session, crypto);
    EXPECT_EQ(CStringsAccessor::InsertString(1, L"три", session, crypto), 3);
    EXPECT_EQ(Query("SELECT Field2,Field3,Field4 FROM USysTable32"),
              "1|AQAAAAAAAAA=|changed; 2|AgAAAAAAAAA=|current; 1|AgAAAAAAAAA=|added; "
              "3|AQAAAAAAAAA=|три");

    std::string name;
    std::string description = "stale";
    // There is no text with the id 9, so the old description has to be emptied and not kept. The
    // name comes from locality 1, whereas the record set below goes by the setting and finds the
    // text of locality 2.
    CStringsAccessor::ReadStringForPolicy(name, description, 1, 9, session, crypto);
    EXPECT_EQ(name, "changed");
    EXPECT_EQ(description, "");

    OLEDBCryptoRecordSet<CStringsAccessor> current(session, crypto,
                                                   Sql(CStringsAccessor::kView, 1));
    ASSERT_TRUE(current.MoveFirst());
    EXPECT_EQ(current.text.Get(), "added");
}

TEST_F(SchemaTest, TrafficIsSummedFromLocalMidnightsEvenAcrossAChangeOfMonthAndOfSummerTime) {
    // In a zone with summer time a local day can have 23 or 25 hours, so going back by multiples
    // of 86,400 seconds would miss midnight.
    const FrozenClock clock("2026-11-01 10:00:00", kZoneWithSummerTime);  // A Sunday.
    // Each row gets its own power of ten, so the digits of a sum tell which rows are in it. Field5
    // holds twice the amount, and a 7 would give away a row of bob.
    long bytes = 1;
    for (const char* time : {"2026-10-25 23:59:59", "2026-10-26 00:00:00", "2026-10-31 23:59:59",
                             "2026-11-01 00:00:00", "2026-11-01 10:00:00", "2026-11-01 10:00:01",
                             "2026-09-30 23:59:59", "2026-10-01 00:00:00"}) {
        Exec(
            fmt::format("INSERT INTO USysTable27 (Field2,Field3,Field4,Field5) "
                        "VALUES ('ann',{0},{1},2*{1}), ('bob',{0},7,7)",
                        clock.At(time), std::exchange(bytes, bytes * 10)));
    }
    const auto sumsAt = [&](std::time_t now) {
        OLEDBRecordSet<CLogSumTrafficUserAccessor> sums(
            session, CLogSumTrafficUserAccessor::SetSelectSumForUser("ann", {now}));
        sums.MoveFirst();
        // Unpacks the tuple of fields into a vector: the sums for month, week and day, each as a
        // pair of Field4 and Field5.
        return std::apply([](auto&... sum) { return std::vector{sum.Get()...}; }, sums.Columns());
    };
    // Month and day both start on 1 November and hold 1000 + 10,000. The week goes back to Monday,
    // 26 October, and adds 10 and 100. The row one second after the given time is left out.
    EXPECT_THAT(sumsAt(clock.At("2026-11-01 10:00:00")),
                testing::ElementsAre(11000, 22000, 11110, 22220, 11000, 22000));
    // On 30 October the month holds 1, 10 and 10,000,000, the last from its very first second, and
    // leaves out the row of 30 September. The week has just the 10 from Monday, the day nothing,
    // and rows later than the given time do not count.
    EXPECT_THAT(sumsAt(clock.At("2026-10-30 10:00:00")),
                testing::ElementsAre(10000011, 20000022, 10, 20, 0, 0));
    EXPECT_THROW(sumsAt(0), SQLite::Exception);
}

}  // namespace
