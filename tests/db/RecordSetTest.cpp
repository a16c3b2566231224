/*
 * Checks record sets and the Sql builder against an SQLite database: reading rows into fields,
 * moving and selecting, writing changes back and binding values. Rows are set up and compared with
 * plain SQL, so a mistake in an accessor cannot cancel itself out.
 */
#include "db/schema/Policies.h"
#include "db/schema/Strings.h"
#include "db/schema/UrlLists.h"
#include "support/SessionTest.h"

namespace {

using RecordSetTest = SessionTest;

TEST_F(RecordSetTest, ARowIsCutToItsFieldsAndNullReadsAsNothing) {
    Exec(
        "INSERT INTO USysTable4 (Field2,Field15,Field16) "
        "VALUES (3, PRINTF('%.3000c','x'), 'there'), (NULL, NULL, NULL)");
    OLEDBCryptoRecordSet<CPolicyAccessor> rows(session, crypto);
    ASSERT_TRUE(rows.MoveFirst());
    // The stored text has 3000 letters. Cutting it to the field does not mark it as modified, so
    // an update would not write the short text back.
    EXPECT_EQ(rows.blocktext.Get(), std::string(2746, 'x'));
    EXPECT_FALSE(rows.blocktext.modified);
    ASSERT_TRUE(rows.MoveNext());
    EXPECT_EQ(rows.known.Get(), 0);
    EXPECT_EQ(rows.redirect.Get(), "");
    EXPECT_FALSE(rows.MoveNext());

    ASSERT_TRUE(rows.MoveFirst());
    EXPECT_FALSE(rows.Select(9));
    EXPECT_EQ(rows.id.Get(), 1) << "a miss leaves the fields alone";
    rows.Close();
    EXPECT_FALSE(rows.MoveFirst());
}

TEST_F(RecordSetTest, AnUpdateWritesOnlyTheAssignedFields) {
    Exec("INSERT INTO USysTable4 (Field2,Field4,Field7) VALUES (1,1,Int(0)), (1,1,Int(0))");
    auto table = Table<CPolicyAccessor>();
    ASSERT_TRUE(table.Select(1));
    table.nameId.Set(8);
    table.cookies.Set(1);
    // Row 1 was loaded, but the argument makes row 2 the target. The fields read from row 1 stay
    // out of the update, so Field15 remains NULL.
    table.UpdateData(2);
    EXPECT_EQ(Query("SELECT Field2,Field4,Field7,Field15 FROM USysTable4"),
              "1|1|AAAAAA==|NULL; 1|8|AQAAAA==|NULL");
}

TEST_F(RecordSetTest, ValuesThatLookLikeSqlAreStoredAndFoundAsGiven) {
    // Some of these texts look like SQL, others like placeholders of the Sql builder, which would
    // be replaced a second time if values were pasted into the statement.
    for (const std::string text : {"x'y", "'); DROP TABLE USysTable4; --", "?", "{}", "'{}'",
                                   "?GUID", "'?BASEGUID'", "%_"}) {
        SCOPED_TRACE(text);
        auto policy = Table<CPolicyAccessor>();
        policy.guid.Set(text);
        policy.nameId.Set(CStringsAccessor::InsertString(text, session, crypto));
        policy.InsertData();
        policy.CreatePolicyCopy(text + text, text, session);

        // The copy is the newest row and its source the one before, so the original GUID has to
        // lead to the id one lower.
        const long copyId = CPolicyAccessor::LastId(session);
        EXPECT_EQ(CPolicyIDAccessor::GetIDPolicyFromGUID(text, session), copyId - 1);
        EXPECT_EQ(Query("SELECT p.Field18,p.Field19,s.Field4 FROM USysTable4 p,USysTable32 s "
                        "WHERE s.Field2=p.Field4 ORDER BY p.Field1 DESC LIMIT 1"),
                  text + text + "|" + text + "|" + text + " (copy)");
    }
}

TEST_F(RecordSetTest, PlaceholdersAreMatchedWholeAndAListBindsEachElement) {
    const auto bound = [&](const Sql& sql) { return sql.Prepare(connection)->getExpandedSQL(); };
    // Values without a name go to ? and '{}' in order, here 1 and a'b. ?ID must not match the
    // start of ?IDSTRING, the value "?ID" is not replaced again, and each of the joined parts
    // keeps its own values.
    EXPECT_EQ(bound(Sql("SELECT ?,?ID,'?IDSTRING',?ID,'{}'", 1, "a'b")
                        .With("?ID", 2)
                        .With("?IDSTRING", "?ID") +
                    Sql(" WHERE ? IN (?URL)", 3).With("?URL", std::vector<std::string>{"a", "b"})),
              "SELECT 1,2,'?ID',2,'a''b' WHERE 3 IN ('a','b')");
    // ?URLNOTFOUND is a name of its own and so has no value. A value too many fails just the same.
    EXPECT_THROW(bound(Sql("SELECT ?URLNOTFOUND").With("?URL", "a")), SQLite::Exception);
    EXPECT_THROW(bound(Sql("SELECT ?", 1, 2)), SQLite::Exception);
}

}  // namespace
