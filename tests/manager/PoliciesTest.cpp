/*
 * Reads, saves, copies and removes policies through the manager, and checks the rows behind them.
 * The fixture supplies two policies, 1 as the default and {P} as 2, and the expected ids and
 * counts build on that.
 */
#include "support/ManagerTest.h"

namespace {

using PoliciesTest = ManagerTest;

TEST_F(PoliciesTest, APolicyIsFoundByItsExactGuidOrElseByItsId) {
    PolicyData pd;
    pd.id = 1;
    // Only the case differs from {P}. A guid that is given but not found does not fall back to the
    // id, although policy 1 exists.
    pd.guid = "{p}";
    EXPECT_FALSE(manager.GetPolicy(pd));
    pd.guid = "";
    ASSERT_TRUE(manager.GetPolicy(pd));
    EXPECT_EQ(pd.name, "Все запрещено");

    // The list starts with one element and ends with three, so policies are appended and not
    // replaced.
    std::vector<PolicyData> all(1);
    ASSERT_TRUE(manager.GetPolicies(all));
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[2].guid, "{P}");
}

TEST_F(PoliciesTest, SavingChangesOnlyTheTextsThatAreGivenAndOnlyInRussian) {
    PolicyData pd = Read(GUID_POLICY_BLOCK);
    pd.name = "Новое";
    pd.description = "";
    pd.blocktext = std::string(3000, 'x');
    ASSERT_TRUE(manager.SavePolicy(pd));
    EXPECT_EQ(Query("SELECT Field4 FROM USysTable32 WHERE Field2=1"), "Новое; Block access");
    EXPECT_THAT(Read(GUID_POLICY_BLOCK).description, testing::StartsWith("Доступ"));
    // The 3000 characters are cut to 2746.
    EXPECT_EQ(Query("SELECT LENGTH(Field15) FROM USysTable4"), "2746; 0");
}

TEST_F(PoliciesTest, AnIdThatNoPolicyHasIsInsertedAndANamelessOneCopiedAsIndefinite) {
    PolicyData pd;
    pd.id = 77;
    pd.guid = "{N}";
    pd.description = "About";
    ASSERT_TRUE(manager.SavePolicy(pd));
    // The requested 77 is ignored and the next free id is used.
    EXPECT_EQ(Read("{N}").id, 3);
    EXPECT_EQ(Read("{N}").description, "About");

    ASSERT_EQ(manager.CreatePolicyOnBase("{C}", "{N}"), S_OK);
    EXPECT_EQ(Read("{C}").name, "[indefinite]");
}

TEST_F(PoliciesTest, TheDefaultPolicyCanBeReplacedButNotRemoved) {
    std::string guid;
    EXPECT_FALSE(manager.PutPolicyDefault("{unknown}"));
    EXPECT_EQ(manager.RemovePolicy("{unknown}"), ResultPolicyNotFound);
    EXPECT_EQ(manager.RemovePolicy(GUID_POLICY_BLOCK), E_FAIL);

    Exec("DELETE FROM USysTable9");
    EXPECT_FALSE(manager.GetPolicyDefault(guid));
    // Without a default, even an ordinary policy cannot be removed.
    EXPECT_EQ(manager.RemovePolicy("{P}"), E_FAIL);

    EXPECT_TRUE(manager.PutPolicyDefault(GUID_POLICY_BLOCK));
    // A row holding NULL must be updated, not joined by a second one, as the single row at the end
    // shows.
    Exec("UPDATE USysTable9 SET Field1=NULL");
    EXPECT_TRUE(manager.PutPolicyDefault("{P}"));
    EXPECT_TRUE(manager.GetPolicyDefault(guid));
    EXPECT_EQ(guid, "{P}");
    EXPECT_EQ(Query("SELECT * FROM USysTable9"), "2");
}

}  // namespace
