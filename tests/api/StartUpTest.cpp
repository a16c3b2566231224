#include <quellbrin/Manager.h>
#include <quellbrin/quellbrin.h>

#include "support/Clock.h"
#include "support/DatabaseTest.h"

namespace {

class StartUpTest : public DatabaseTest {
protected:
    void WritePolicies() {
        WriteFile("policies.xml", "<policy id='{P}' known='3' unknown='3' indefinites='3'/>");
    }

    std::string PolicyCount() { return Query("SELECT COUNT(*) FROM USysTable4"); }

    /// The Russian and the English text of the string id in `column`, for use in a query.
    static std::string Texts(const std::string& column) {
        return "(SELECT GROUP_CONCAT(Num(Field3)||' '||Field4,'|') FROM USysTable32 WHERE "
               "Field2=t." +
               column + ")";
    }
};

TEST_F(StartUpTest, ProvisionsAnEmptyDatabaseOnce) {
    const FrozenClock clock("1970-01-02 00:00:00");
    WriteFile("categories.xml", "<categories/>");
    WriteFile("policies.xml", "<policies/>");
    ASSERT_EQ(InitializationFilterDB(), 1);

    const std::string week =
        "0|0|86400; 1|0|86400; 2|0|86400; 3|0|86400; 4|0|86400; 5|0|86400; 6|0|86400";
    const std::pair<std::string, std::string> expectations[] = {
        {"* FROM USysTable14", "1|127.0.0.1|8080|1"},
        {"* FROM USysTable1",
         "1|AA==|AQAAAAAAAAA=|AgAAAA==|AAAAAA==|gFEBAAAAAAA=||AAAAAA==||AAAAAA=="},
        {"Num(Field2),Num(Field3),Num(Field4) FROM USysTable25", week},
        {"Num(Field3),Num(Field4),Num(Field5) FROM USysTable2 WHERE Field2=1", week},
        {"* FROM USysTable5",
         "1|AAAAAA==|AAAAAA==|Block|Блокировать без записи в журнал; "
         "2|AAAAAA==|AQAAAA==|Block and save|Блокировать и записать в журнал; "
         "3|AQAAAA==|AAAAAA==|Allow|Разрешить без записи в журнал; "
         "4|AQAAAA==|AQAAAA==|Allow and save|Разрешить и записать в журнал"},
        {"* FROM USysTable4",
         "1|2|2|1|2|AQAAAA==|AQAAAA==|AQAAAA==|2|AQAAAA==|AAAAAA==|AQAAAA==|AQAAAAAAAAA=|AQAAAA==||"
         "|"
         "AAAAAA==|{25D8A183-6F75-4f9e-9611-9D212E910A70}|{00000000-0000-0000-0000-000000000000}|"
         "AAA=|AAAAAAAAAAA=|AQAAAA=="},
        {Texts("Field4") + " FROM USysTable4 t", "1 Все запрещено|2 Block access"},
        {"* FROM USysTable9", "1"},
        {"* FROM USysTable33", "1|1|AAAAAA==|AAAAAA==|AAAAAA==|AAAAAA==|AAAAAA==|AAAAAA=="},
        {"GROUP_CONCAT(Num(Field2)) FROM USysTable22",
         "110,109,143,220,406,585,993,995,25,174,209,465,587"},
        {"Field2," + Texts("Field3") + "," + Texts("Field4") + " FROM USysTable22 t LIMIT 1",
         "bgAAAA==|1 Прием/отправка: POP3|2 Receiving/Sending: POP3|1 Прием почтовых сообщений "
         "через "
         "все почтовые программы\nпо протоколу POP3|2 Receiving mail using POP3 protocol"},
        {"Num(Field3)," + Texts("Field2") +
             ",(SELECT GROUP_CONCAT(Field3) FROM USysTable20 WHERE Field2=t.Field1) FROM "
             "USysTable19 t",
         "4|1 Видео|2 Video|AVI,WMV,MOV,FLV,MPG,MPEG,MP4,VOB,MKV; 3|1 Музыка|2 Music|MP3,WMA,OGG; "
         "7|1 Архивы|2 Archives|RAR,ZIP,GZIP,7Z,TAR,LZH,ARJ,ARC,JAR; 8|1 Торренты|2 "
         "Torrents|TORRENT; "
         "6|1 Программы|2 Applications|DLL,MSI,OCX,EXE,COM"},
        {Texts("Field4") + " FROM USysTable20 t WHERE Field3='ARC'",
         "1 Стандартный формат сжатия (PC).|2 Archive files - ARC."},
        {"COUNT(DISTINCT Field2),COUNT(*) FROM USysTable32", "60|120"},
    };
    for (const auto& [select, rows] : expectations) EXPECT_EQ(Query("SELECT " + select), rows);

    const std::string before = Dump();
    WritePolicies();
    EXPECT_EQ(InitializationFilterDB(), 0);
    EXPECT_EQ(Dump(), before);
}

TEST_F(StartUpTest, ADatabaseThatIsNotEmptyOrFailsHalfWayIsLeftAsItWas) {
    WritePolicies();
    for (const std::string table : {"USysTable14", "USysTable1", "USysTable5"}) {
        Exec("INSERT INTO " + table + " DEFAULT VALUES");
        const std::string before = Dump();
        EXPECT_EQ(CManager().Init(1, "server.example", 8080, VARIANT_FALSE), E_FAIL) << table;
        EXPECT_EQ(InitializationFilterDB(), 0) << table;
        EXPECT_EQ(Dump(), before);
        Exec("DELETE FROM " + table);
    }
    const std::string before = Dump();
    FailOn("INSERT ON USysTable33");
    EXPECT_EQ(InitializationFilterDB(), 0);
    EXPECT_EQ(Dump(), before);
}

TEST_F(StartUpTest, ReadsTheCategoriesThatHaveANameAndANumberAndTheirTerms) {
    WritePolicies();
    WriteFile("categories.xml", R"(<categories>
        <category guid="7"><term name="early"/></category>
        <category guid="7" name="Seven"><term name="a&amp;b"/><term/></category>
        <category name="No number"><term name="lost"/></category>
        <group><category guid="8" name="Too deep"/></group>
    </categories>)");
    ASSERT_EQ(InitializationFilterDB(), 1);
    EXPECT_EQ(Query("SELECT Field2," + Texts("Field3") + " FROM USysTable7 t"),
              "BwAAAAAAAAA=|1 Seven");
    EXPECT_EQ(Query("SELECT Field2,Field3 FROM USysTable8"), "early|1; a&b|1");
}

TEST_F(StartUpTest, ACategoriesFileThatIsNotWellFormedFailsButThePoliciesAreLoaded) {
    WritePolicies();
    WriteFile("categories.xml", "<categories>");
    EXPECT_EQ(InitializationFilterDB(), 0);
    EXPECT_EQ(PolicyCount(), "2");
}

TEST_F(StartUpTest, ACategoriesFileWithAnotherRootFailsButThePoliciesAreLoaded) {
    WritePolicies();
    WriteFile("categories.xml", "<html/>");
    EXPECT_EQ(InitializationFilterDB(), 0);
    EXPECT_EQ(PolicyCount(), "2");
}

TEST_F(StartUpTest, ACategoriesFileThatCannotBeReadFailsButThePoliciesAreLoaded) {
    WritePolicies();
    std::filesystem::create_directory("categories.xml");
    EXPECT_EQ(InitializationFilterDB(), 0);
    EXPECT_EQ(PolicyCount(), "2");
}

TEST_F(StartUpTest, ADatabaseFailureInTheTermsEndsTheChain) {
    WritePolicies();
    std::filesystem::copy(DATA_DIR "/categories.xml", ".");
    FailOn("INSERT ON USysTable8");
    EXPECT_EQ(InitializationFilterDB(), 0);
    EXPECT_EQ(PolicyCount(), "1");
}

TEST_F(StartUpTest, WithoutAPoliciesFileItFailsAndTheDefaultDataStays) {
    EXPECT_EQ(InitializationFilterDB(), 0);
    EXPECT_EQ(PolicyCount(), "1");
}

}  // namespace
