#include <quellbrin/quellbrin.h>

#include <cstring>

#include "support/FilterTest.h"
#include "support/Network.h"

namespace {

constexpr char kOffice[] = "{6B1F0C52-3A7E-4D19-8C44-0A5E7D210002}";
constexpr char kMine[] = "{11111111-2222-3333-4444-555555555555}";

std::string Take(char* text) {
    std::string copy = text;
    free(text);
    return copy;
}

template <class Record>
std::vector<Record> Take(Record* records, int count) {
    std::vector<Record> copy(records, records + count);
    free(records);
    return copy;
}

std::string Check(const char* url) {
    _CHECK_PARAMS verdict{};
    return CheckURL("nobody", url, &verdict) ? Describe(verdict) : "failed";
}

std::string PolicyNames() {
    PolicyInfoRecord* policies = nullptr;
    int count = 0;
    EXPECT_EQ(GetPolicies(&policies, &count), 1);
    std::string names;
    for (const PolicyInfoRecord& policy : Take(policies, count)) {
        free(policy.guid);
        names += Take(policy.name) + ";";
    }
    return names;
}

/// A database that has been started with the sample files.
class AdministrationTest : public DatabaseTest {
protected:
    AdministrationTest() {
        EnterPrivateNetwork();
        std::filesystem::copy(DATA_DIR "/categories.xml", ".");
        std::filesystem::copy(DATA_DIR "/policies.xml", ".");
        EXPECT_EQ(InitializationFilterDB(), 1);
    }

    /// Calls every export that uses the database, with arguments that would otherwise do.
    static void ExpectEveryExportToFail() {
        PolicyInfoRecord* policies = nullptr;
        CategoryRecord *categories = nullptr, category{};
        UrlRecord* urls = nullptr;
        _CHECK_PARAMS verdict{};
        PolicySaveRecord save{};
        save.guid = kOffice;
        int untouched = 77, categoryCount = 77, urlCount = 77, status = 77;
        double minutes = 77;

        const int results[] = {
            InitializationFilterDB(),
            CheckURL("ann", "b.c", &verdict),
            GetPolicies(&policies, &untouched),
            GetPolicy(kOffice, &policies),
            SavePolicy(&save),
            CreatePolicyOnBase(kMine, kOffice),
            RemovePolicy("{6B1F0C52-3A7E-4D19-8C44-0A5E7D210001}"),
            PutPolicyDefault(kOffice),
            ImportPolicyFromString("<policies/>"),
            GetAllCategories(&categories, &untouched),
            GetStandartCategory(0, &category),
            GetPolicyCategories(kOffice, &categories, &categoryCount),
            SavePolicyCategories(kOffice, nullptr, 0),
            GetListURLs(kOffice, &urlCount, &urls, TypeUrlAllowNo),
            PutListURLs(kOffice, 0, nullptr, TypeUrlAllowNo),
        };
        EXPECT_THAT(results, testing::Each(0));
        EXPECT_EQ(Take(GetPolicyDefault()), "");
        EXPECT_EQ(Take(ExportPolicyToString(kOffice)), "");
        ChangeStatusFilter(StatusWaiting, 5);
        GetStatusFilter(&status, &minutes);

        EXPECT_THAT(std::tie(untouched, categoryCount, urlCount, status, minutes),
                    testing::FieldsAre(77, 0, 0, 0, 0));
        EXPECT_FALSE(policies || categories || urls);
        EXPECT_EQ(Describe(verdict), "block type=0 []");
    }
};

TEST_F(AdministrationTest, TheWholeWayOfAPolicy) {
    EXPECT_EQ(Take(GetPolicyDefault()), kOffice);
    ASSERT_EQ(CreatePolicyOnBase(kMine, kOffice), 1);
    EXPECT_EQ(PolicyNames(), "Все запрещено;Strict;Office;Open;Office (copy);");

    // Its options.
    const PolicySaveRecord options{
        0,  kMine, ActionAllowAndSave, ActionAllow, ActionBlock, 11, 12, 13, 14, 15,
        16, 17,    5000000000,         19};
    ASSERT_EQ(SavePolicy(&options), 1);
    PolicyInfoRecord* policy = nullptr;
    ASSERT_EQ(GetPolicy(kMine, &policy), 1);
    EXPECT_THAT(*policy,
                testing::FieldsAre(5, testing::StrEq(kMine), testing::StrEq("Office (copy)"), 0, 4,
                                   3, 1, 11, 12, 13, 14, 15, 16, 17, 5000000000, 19));
    free(policy->guid);
    free(policy->name);
    free(policy);

    // Its categories.
    CategoryRecord games{};
    ASSERT_EQ(GetStandartCategory(11, &games), 1);
    const CategoryLinkRecord link{games.id, games.number};
    ASSERT_EQ(SavePolicyCategories(kMine, &link, 1), 1);
    CategoryRecord* categories = nullptr;
    int count = 0;
    ASSERT_EQ(GetPolicyCategories(kMine, &categories, &count), 1);
    EXPECT_THAT(Take(categories, count),
                testing::ElementsAre(testing::FieldsAre(games.id, 108, testing::StrEq("Games"))));
    Exec(
        "INSERT INTO USysTable15 VALUES (1,'games.example',NULL,Long(6));"
        "INSERT INTO USysTable16 VALUES (1," +
        std::to_string(games.id) + ")");

    // Its lists.
    const UrlRecord entry{"http://games.example/shop", 0, 0};
    ASSERT_EQ(PutListURLs(kMine, 1, &entry, TypeUrlAllowNo), 1);
    UrlRecord* entries = nullptr;
    ASSERT_EQ(GetListURLs(kMine, &count, &entries, TypeUrlAllowNo), 1);
    EXPECT_STREQ(Take(entries, count).at(0).url, "games.example/shop");

    // It takes effect as the default.
    const auto verdicts = [] {
        return Check("games.example") + ", " + Check("games.example/shop") + ", " +
               Check("new.example");
    };
    const std::string byOffice =
        "block known type=6 [108], block known type=6 [108], allow journal type=5 []";
    const std::string byMine =
        "allow journal known type=6 [108], block journal known type=12 [108], block type=5 []";
    EXPECT_EQ(verdicts(), byOffice);
    ASSERT_EQ(PutPolicyDefault(kMine), 1);
    EXPECT_EQ(verdicts(), byMine);

    // It is exported, removed, and brought back.
    const std::string xml = Take(ExportPolicyToString(kMine));
    EXPECT_EQ(RemovePolicy(kMine), 0);
    ASSERT_EQ(PutPolicyDefault(kOffice), 1);
    ASSERT_EQ(RemovePolicy(kMine), 1);
    EXPECT_EQ(GetPolicy(kMine, &policy), 0);
    ASSERT_EQ(ImportPolicyFromString(xml.c_str()), 1);
    ASSERT_EQ(PutPolicyDefault(kMine), 1);
    EXPECT_EQ(verdicts(), byMine);

    // The status is the host's to act on.
    int status = 0;
    double minutes = 0;
    ChangeStatusFilter(StatusWaiting, MinutesUnlimited);
    GetStatusFilter(&status, &minutes);
    EXPECT_EQ(std::pair(status, minutes), std::pair(3, -1.0));
    EXPECT_EQ(verdicts(), byMine);
}

TEST_F(AdministrationTest, TheSampleCatalogueHasEveryStandardCategory) {
    std::vector<long> numbers;
    for (int which = 0; which < 29; ++which) {
        CategoryRecord category{};
        EXPECT_EQ(GetStandartCategory(which, &category), 1);
        numbers.push_back(category.number);
    }
    EXPECT_THAT(numbers,
                testing::ElementsAreArray({101, 102, 103, 104, 201, 202, 113, 110, 105, 106,
                                           107, 108, 109, 111, 112, 3,   114, 74,  76,  79,
                                           48,  50,  54,  57,  51,  92,  90,  145, 99}));
}

TEST_F(AdministrationTest, SavingUnderANewGuidNeverOverwritesThePolicyOfTheId) {
    const std::string office = Take(ExportPolicyToString(kOffice));
    PolicySaveRecord record{};
    record.id = 3;
    record.guid = kMine;
    ASSERT_EQ(SavePolicy(&record), 1);
    EXPECT_EQ(Take(ExportPolicyToString(kOffice)), office);
    EXPECT_EQ(PolicyNames(), "Все запрещено;Strict;Office;Open;;");

    record.guid = "";
    record.known = ActionBlock;
    ASSERT_EQ(SavePolicy(&record), 1);
    EXPECT_EQ(Query("SELECT Field2,Field18,SUBSTR(Field15,1,9) FROM USysTable4 WHERE Field1=3"),
              std::string("1|") + kOffice + "|This page");
}

TEST_F(AdministrationTest, EachListHasItsOwnWayOfBeingEmpty) {
    ASSERT_EQ(SavePolicyCategories(kOffice, nullptr, 0), 1);
    ASSERT_EQ(PutListURLs(kOffice, 0, nullptr, TypeUrlAllowNo), 1);
    CategoryRecord* categories = nullptr;
    UrlRecord* entries = nullptr;
    int counts[] = {77, 77, 77};
    EXPECT_EQ(GetPolicyCategories(kOffice, &categories, &counts[0]), 0);
    EXPECT_EQ(GetListURLs(kOffice, &counts[1], &entries, TypeUrlAllowNo), 1);
    EXPECT_FALSE(categories || entries);

    Exec("DELETE FROM USysTable7; DELETE FROM USysTable4");
    EXPECT_EQ(GetAllCategories(&categories, &counts[2]), 1);
    EXPECT_NE(categories, nullptr);
    free(categories);
    EXPECT_THAT(counts, testing::Each(0));
    EXPECT_EQ(PolicyNames(), "");
    EXPECT_EQ(Take(GetPolicyDefault()), "");
}

TEST_F(AdministrationTest, TheTextOfARecordIsNeitherReadNorWrittenPastItsField) {
    UrlRecord unterminated;
    std::memset(&unterminated, 'x', sizeof unterminated);
    ASSERT_EQ(PutListURLs(kOffice, 1, &unterminated, TypeUrlAllowNo), 1);
    EXPECT_EQ(Query("SELECT MAX(LENGTH(Field2)) FROM USysTable17"), "512");

    UrlRecord* entries = nullptr;
    int count = 0;
    ASSERT_EQ(GetListURLs(kOffice, &count, &entries, TypeUrlAllowNo), 1);
    EXPECT_THAT(Take(entries, count).at(0),
                testing::FieldsAre(testing::StrEq(std::string(511, 'x')), 0x7878787878787878,
                                   0x7878787878787878));
}

TEST_F(AdministrationTest, EntriesTooLongForTheirRecordsSurviveAnEditOfTheList) {
    const std::string full(511, 'a'), shorter(508, 'b');
    const std::string kept[] = {full + "1*", full, full + "2", shorter + "😀*"};
    std::string urls = "<url>dropped.example</url>";
    for (const std::string& url : kept) urls += "<url>" + url + "</url>";
    const std::string policy =
        "<policy id='{L}' known='3' unknown='3' indefinites='3'><lists>"
        "<blackurls>" +
        urls + "</blackurls></lists></policy>";
    ASSERT_EQ(ImportPolicyFromString(policy.c_str()), 1);
    const auto stored = [&](const std::string& type) {
        return Query("SELECT Field2 FROM USysTable17 WHERE Field6=5 AND Field3=Long(" + type +
                     ") ORDER BY Field1");
    };

    UrlRecord* entries = nullptr;
    int count = 0;
    ASSERT_EQ(GetListURLs("{L}", &count, &entries, TypeUrlAllowNo), 1);
    std::vector<UrlRecord> records = Take(entries, count);
    EXPECT_EQ(records.back().url, shorter) << "a character is not split";

    ASSERT_EQ(PutListURLs("{L}", 1, &records.back(), TypeUrlAllowYes), 1);
    EXPECT_EQ(stored("0"), shorter) << "the entries of the other list do not count";

    records.erase(records.begin());
    records.push_back(records.back());
    ASSERT_EQ(PutListURLs("{L}", records.size(), records.data(), TypeUrlAllowNo), 1);
    EXPECT_EQ(stored("-1"),
              kept[0] + "; " + kept[1] + "; " + kept[2] + "; " + kept[3] + "; " + kept[3]);
}

TEST_F(AdministrationTest, ANullPointerOrANegativeCountFailsAndChangesNothing) {
    PolicyInfoRecord* policies = nullptr;
    CategoryRecord* categories = nullptr;
    UrlRecord *entries = nullptr, entry{};
    const CategoryLinkRecord link{};
    const PolicySaveRecord withoutGuid{};
    int count = 0;
    double minutes = 0;

    const std::string before = Dump();
    const int results[] = {
        GetPolicies(nullptr, &count),
        GetPolicies(&policies, nullptr),
        GetPolicy(nullptr, &policies),
        GetPolicy(kOffice, nullptr),
        SavePolicy(nullptr),
        SavePolicy(&withoutGuid),
        CreatePolicyOnBase(nullptr, kOffice),
        CreatePolicyOnBase(kMine, nullptr),
        RemovePolicy(nullptr),
        PutPolicyDefault(nullptr),
        ImportPolicyFromString(nullptr),
        GetAllCategories(nullptr, &count),
        GetAllCategories(&categories, nullptr),
        GetStandartCategory(0, nullptr),
        GetPolicyCategories(nullptr, &categories, &count),
        GetPolicyCategories(kOffice, nullptr, &count),
        GetPolicyCategories(kOffice, &categories, nullptr),
        SavePolicyCategories(nullptr, &link, 1),
        SavePolicyCategories(kOffice, nullptr, 1),
        SavePolicyCategories(kOffice, &link, -1),
        GetListURLs(nullptr, &count, &entries, TypeUrlAllowNo),
        GetListURLs(kOffice, nullptr, &entries, TypeUrlAllowNo),
        GetListURLs(kOffice, &count, nullptr, TypeUrlAllowNo),
        PutListURLs(nullptr, 1, &entry, TypeUrlAllowNo),
        PutListURLs(kOffice, 1, nullptr, TypeUrlAllowNo),
        PutListURLs(kOffice, -1, &entry, TypeUrlAllowNo),
    };
    GetStatusFilter(nullptr, &minutes);
    GetStatusFilter(&count, nullptr);
    EXPECT_EQ(Take(ExportPolicyToString(nullptr)), "");
    EXPECT_THAT(results, testing::Each(0));
    EXPECT_FALSE(policies || categories || entries);
    EXPECT_EQ(Dump(), before);
}

TEST_F(AdministrationTest, EveryExportFailsOnADatabaseThatIsLockedMissingOrNoDatabase) {
    const std::string before = Dump();
    Exec("BEGIN EXCLUSIVE");
    ExpectEveryExportToFail();
    Exec("ROLLBACK");
    EXPECT_EQ(Dump(), before);

    std::filesystem::create_directory("elsewhere");
    std::filesystem::current_path("elsewhere");
    ExpectEveryExportToFail();
    EXPECT_TRUE(std::filesystem::is_empty("."));

    const std::string garbage(5000, 'x');
    WriteFile("qbpdb.qb", garbage);
    ExpectEveryExportToFail();
    EXPECT_EQ(ReadFile("qbpdb.qb"), garbage);
    std::filesystem::remove("qbpdb.qb");
    EXPECT_TRUE(std::filesystem::is_empty("."));
}

}  // namespace
