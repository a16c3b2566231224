#include "support/SessionTest.h"

#include "db/Frame.h"
#include "db/schema/Categories.h"

namespace {

class TransactionTest : public SessionTest {
protected:
    static void Insert(COLEDBSession& on, long id) {
        Sql("INSERT INTO USysTable9 VALUES(?)", id).Prepare(on.Connection())->exec();
    }

    std::string Stored() { return Query("SELECT Field1 FROM USysTable9"); }
};

TEST_F(TransactionTest, OnlyTheOutermostCommitWrites) {
    session.StartTransaction();
    session.StartTransaction();
    Insert(session, 1);
    session.Commit();
    EXPECT_EQ(Stored(), "");
    session.Commit();
    EXPECT_EQ(Stored(), "1");
    EXPECT_THROW(session.Commit(), SQLite::Exception);
}

TEST_F(TransactionTest, AnInnerAbortUndoesAllAndTheOuterLevelGoesOnWithoutATransaction) {
    session.StartTransaction();
    Insert(session, 1);
    session.StartTransaction();
    Insert(session, 2);
    session.Abort();
    Insert(session, 3);
    EXPECT_EQ(Stored(), "3");
    session.Commit();

    session.StartTransaction();
    Insert(session, 4);
    EXPECT_EQ(Stored(), "3");
    session.Commit();
    EXPECT_EQ(Stored(), "3; 4");
}

TEST_F(TransactionTest, TheFrameTurnsOwnExceptionsIntoCodesAndCommitsOnlySuccess) {
    const auto insertThen = [](auto finish) {
        return WithTransaction({}, [&](COLEDBSession& own, DBCryptoProvider&) -> long {
            Insert(own, 1);
            return finish();
        });
    };
    EXPECT_EQ(insertThen([]() -> long { throw ZEB::OLEDB::ExceptionDB("", ResultRowNotFound); }),
              -2147217895);
    EXPECT_EQ(insertThen([]() -> long { throw ZEB::ExceptionCrypto(); }), -2147467259);
    EXPECT_EQ(insertThen([]() -> long { _com_issue_error(E_FAIL); }), E_FAIL);
    EXPECT_EQ(insertThen([] { return ResultPolicyNotFound; }), -2147217901);
    EXPECT_THROW(insertThen([] { return DBCryptoProvider::Decode<long>("!!"); }),
                 std::runtime_error);
    EXPECT_EQ(Stored(), "");

    EXPECT_EQ(insertThen([] { return S_OK; }), S_OK);
    EXPECT_EQ(Stored(), "1");
}

TEST_F(TransactionTest, ALockFailsTheStatementOrTheCommitAndLeavesNothingBehind) {
    const auto write = [](COLEDBSession& own, DBCryptoProvider&) {
        Insert(own, 1);
        return S_OK;
    };
    for (const char* lock : {"BEGIN EXCLUSIVE", "BEGIN; SELECT * FROM USysTable9"}) {
        Exec(lock);
        EXPECT_THROW(WithTransaction({}, write), SQLite::Exception) << lock;
        Exec("ROLLBACK");
        EXPECT_EQ(Stored(), "");
    }
    EXPECT_EQ(ZEB::OLEDB::ExceptionDB("", SQLITE_BUSY).GetStringErrorCode(), "database is locked");
}

TEST_F(TransactionTest, AMissingFileIsNotCreated) {
    EXPECT_THROW(ZEB::OLEDB::OLEDBMultiRecords("missing.qb"), SQLite::Exception);
    EXPECT_FALSE(std::filesystem::exists("missing.qb"));
}

}  // namespace
