#include "support/ManagerTest.h"

namespace {

std::string Listed(const std::vector<CCategory>& categories) {
    std::string text;
    for (const CCategory& category : categories) {
        text += std::to_string(category.id) + ":" + std::to_string(category.number) + ":" +
                category.name + " ";
    }
    return text;
}

class CategoriesTest : public ManagerTest {
protected:
    std::string All() {
        std::vector<CCategory> all;
        EXPECT_TRUE(manager.GetAllCategories(all));
        return Listed(all);
    }

    long Put(const std::vector<_CATEGORY_INFO>& list) {
        return manager.PutCategories(list.size(), list.data());
    }
};

TEST_F(CategoriesTest, TheCatalogueFollowsTheListByNumber) {
    EXPECT_EQ(Put({}), S_OK);
    EXPECT_EQ(All(), "1:7:Seven 2:8:Eight 3:9:Nine ");
    EXPECT_EQ(Put({{" 12x", "New"}, {"9", "Renamed"}, {"9", "Again"}, {"7", "Seven"}}), S_OK);
    EXPECT_EQ(All(), "1:7:Seven 3:9:Renamed 4:12:New 5:9:Again ");
}

TEST_F(CategoriesTest, ACategoryThatLeavesTakesItsLinksAndTheHostsThatHadNoOther) {
    Exec(
        "INSERT INTO USysTable6 VALUES (2,1), (2,2);"
        "INSERT INTO USysTable15 (Field2,Field4) "
        "VALUES ('only',Long(6)), ('both',Long(6)), ('none',Long(6)), ('black',Long(-1));"
        "INSERT INTO USysTable16 VALUES (1,2), (2,1), (2,2)");
    ASSERT_EQ(Put({{"7", "Seven"}}), S_OK);
    EXPECT_EQ(Query("SELECT * FROM USysTable6"), "2|1");
    EXPECT_EQ(Query("SELECT * FROM USysTable16"), "2|1");
    EXPECT_EQ(Query("SELECT Field2 FROM USysTable15 ORDER BY Field1"), "both; black");
}

TEST_F(CategoriesTest, OnlyCategoriesWithANameInTheCurrentLocalityAreListed) {
    Exec("UPDATE USysTable1 SET Field6=Long(2)");
    ASSERT_EQ(Put({{"7", "Seven"}, {"3", "Three"}, {"1", "One"}}), S_OK);
    EXPECT_EQ(All(), "4:3:Three 5:1:One ");

    const std::pair<int, const char*> standard[] = {
        {15, "4:3:Three "}, {29, "5:1:One "}, {-1, "5:1:One "}, {28, "0:0: "}};
    CCategory category;
    for (const auto& [which, expected] : standard) {
        EXPECT_EQ(manager.GetStandartCategory(_StandartCategories{which}, category), which != 28);
        EXPECT_EQ(Listed({category}), expected);
    }
}

TEST_F(CategoriesTest, TheCategoriesOfAPolicyAreReplacedAsGiven) {
    std::vector<CCategory> given(4), allowed;
    given[0].id = given[1].id = 3;
    given[2].id = 1;
    given[3].id = 99;
    Exec("INSERT INTO USysTable6 VALUES (1,2), (2,2)");
    EXPECT_FALSE(manager.SavePolicyCategories("{unknown}", given));
    EXPECT_TRUE(manager.SavePolicyCategories("{P}", given));
    EXPECT_EQ(Query("SELECT * FROM USysTable6 ORDER BY rowid"), "1|2; 2|3; 2|3; 2|1; 2|99");

    EXPECT_FALSE(manager.GetPolicyCategories("{unknown}", allowed));
    EXPECT_TRUE(manager.GetPolicyCategories("{P}", allowed));
    EXPECT_EQ(Listed(allowed), "1:7:Seven 3:9:Nine ");
}

TEST_F(CategoriesTest, TermsAreOnlyEverAdded) {
    Exec("INSERT INTO USysTable8 (Field2,Field3) VALUES ('old',1), ('word',1)");
    const _TERM_INFO terms[] = {{"word", "7"}, {"word", "8"}, {"Word", "7"}, {"lost", "5"}};
    EXPECT_EQ(manager.UpdateData_PutTerms(4, terms), S_OK);
    EXPECT_EQ(manager.UpdateData_PutTerms(4, terms), S_OK);
    EXPECT_THROW(manager.UpdateData_PutTerms(-1, terms), std::logic_error);
    EXPECT_EQ(Query("SELECT Field2,Field3 FROM USysTable8"), "old|1; word|1; word|2; Word|1");
}

}  // namespace
