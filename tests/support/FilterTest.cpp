#include "support/FilterTest.h"

#include "support/Network.h"

FilterTest::FilterTest() {
    EnterPrivateNetwork();
    Exec(R"(
        INSERT INTO USysTable1 (Field6) VALUES (Long(1));
        INSERT INTO USysTable5 (Field2,Field3)
            VALUES (Int(0),Int(0)), (Int(0),Int(1)), (Int(1),Int(0)), (Int(1),Int(1));
        INSERT INTO USysTable4 (Field2,Field3,Field9,Field18) VALUES (2,1,4,'{1}'), (3,4,1,'{2}');
        INSERT INTO USysTable9 VALUES (1);
        INSERT INTO USysTable3 (Field2) VALUES (2);
        INSERT INTO USysTable10 (Field2,Field3) VALUES ('ann',1);
        INSERT INTO USysTable7 (Field2) VALUES (Long(10)), (Long(20)), (Long(30));
        INSERT INTO USysTable6 VALUES (1,1), (1,2), (2,3))");
}

void FilterTest::AddListEntry(const std::string& entry, int list, int policy) {
    Exec("INSERT INTO USysTable17 (Field2,Field3,Field6) VALUES ('" + entry + "',Long(" +
         std::to_string(list) + ")," + std::to_string(policy) + ")");
}

void FilterTest::AddCachedHost(const std::string& host, int type,
                               const std::vector<int>& categories) {
    Exec("INSERT INTO USysTable15 (Field2,Field4) VALUES ('" + host + "',Long(" +
         std::to_string(type) + "))");
    for (const int number : categories) {
        Exec(
            "INSERT INTO USysTable16 (Field1,Field2) "
            "SELECT (SELECT MAX(Field1) FROM USysTable15), Field1 FROM USysTable7 "
            "WHERE Field2=Long(" +
            std::to_string(number) + ")");
    }
}

std::string Describe(const _CHECK_PARAMS& verdict) {
    for (const int flag : {verdict.Allow, verdict.Journal, verdict.Known}) {
        EXPECT_THAT(flag, testing::AnyOf(-1, 0));
    }
    std::string text = verdict.Allow ? "allow" : "block";
    if (verdict.Journal) text += " journal";
    if (verdict.Known) text += " known";
    text += " type=" + std::to_string(verdict.TypeURL) + " [";
    for (int i = 0; i < verdict.CountCategories; ++i) {
        if (i > 0) text += ' ';
        text += std::to_string(verdict.Categories[i]);
    }
    return text + "]";
}
