// One policy that has everything, through all that can happen to it.

#include <quellbrin/Filter.h>

#include <functional>

#include "support/Clock.h"
#include "support/ManagerTest.h"

namespace {

// The document is untidy on purpose. The duplicate category 9 and port 25 are stored once, " 110x"
// is read as 110, and the categories 08 and 5 and the extension mov find no match and are left
// out. Of the two standby elements the first counts. The time without attributes covers all of day
// 0 and displaces the shorter 5 to 6, while day 7 is dropped. "Allblock" is no valid access word
// because of its capital letter, so that process ends up with "allow".
constexpr char kDocument[] = R"(<?xml version="1.0"?>
<policy id="{F}" idBase="{B}" name_ru="Полная" name_en="Full" description_ru="All" description_en="x"
        standard="true" cookies="false" banners="true" viewhtml="false" postquery="true"
        safesearch="false" known="2" unknown="3" indefinites="4" dynamic="7" content="true"
        processing="false" stealth="true" blocktext="&lt;No&amp;&quot;&#10;" redirect="http://to/"
        blocktskman="true" blockregedt="false" blockctrlpan="true" blockrunprog="true"
        blocksearch="false" blocknet="true">
  <standby mode="shutdown" time="22:30:00"/> <standby mode="standby"/>
  <categories><category guid="9"/><category guid="08"/><category guid="5"/><category/></categories>
  <categories><category guid="7"/><category guid="9"/></categories>
  <ports><port num="25"/><port num=" 110x"/><port num="25"/><port num="1"/></ports>
  <extentions><extention name="WMV"/><extention name="mov"/><extention name="AVI"/></extentions>
  <worktimes><time day="6" from="10" to="20"/><time/><time day="7"/><time from="5" to="6"/></worktimes>
  <lists>
    <whiteurls><url><![CDATA[http://w.example/?b&a]]></url></whiteurls>
    <blackurls><url> 10.0.0.1 </url><url/><url>*ads*</url></blackurls>
  </lists>
  <trafficlimit>
    <limit valuein="100"/><limit type="1" valuein="5"/><limit type="4"/>
    <limit type="3" valueout="4294967301"/>
    <limit type="2" valuein="3000000000"/>
  </trafficlimit>
  <timelimit><limit type="2" value="60"/><limit type="0"/><limit/><limit type="2"/></timelimit>
  <processes>
    <process access="networkblock">chat</process><process access="Allblock"> sh</process><process/>
  </processes>
  <devices><device access="onlyoneblock">usb</device><device access="allblock">dvd</device></devices>
</policy>)";

// Compared with the document, the limits and the English texts are gone, categories, ports and
// extensions are sorted, and the blocked list comes before the allowed one. Work times, processes
// and devices keep their stored order.
constexpr char kExported[] =
    R"(<?xml version="1.0"?><policy id="{F}" idBase="{B}" name_ru="Полная" description_ru="All" )"
    R"(standard="true" cookies="false" banners="true" viewhtml="false" postquery="true" )"
    R"(safesearch="false" known="2" unknown="3" indefinites="4" dynamic="7" content="true" )"
    R"(processing="false" stealth="true" blocktext="&lt;No&amp;&quot;&#10;" redirect="http://to/" )"
    R"(blocktskman="true" blockregedt="false" blockctrlpan="true" blockrunprog="true" )"
    R"(blocksearch="false" blocknet="true"><standby mode="shutdown" time="22:30:00"/>)"
    R"(<categories><category guid="7"/><category guid="9"/></categories>)"
    R"(<ports><port num="110"/><port num="25"/></ports>)"
    R"(<extentions><extention name="AVI"/><extention name="WMV"/></extentions>)"
    R"(<worktimes><time day="6" from="10" to="20"/><time day="0" from="0" to="86400"/></worktimes>)"
    R"(<lists><blackurls><url>10.0.0.1</url><url>*ads*</url></blackurls>)"
    R"(<whiteurls><url>w.example/?a&amp;b</url></whiteurls></lists>)"
    R"(<processes><process access="networkblock">chat</process>)"
    R"(<process access="allow"> sh</process></processes>)"
    R"(<devices><device access="onlyoneblock">usb</device><device access="allblock">dvd</device>)"
    R"(</devices></policy>)";

using Tables = std::map<std::string, std::string>;

// Rows are joined by "; " and columns by "|", in the order the rows were inserted: category 9 came
// first in the document, hence "3; 1". The keys match those that Stored returns, and the tests
// copy this map and change only the entries they expect to differ.
const Tables kStored = {
    {"options",
     "2|3|4|AQAAAA==|AAAAAA==|AAAAAA==|AQAAAA==|AAAAAA==|BwAAAAAAAAA=|AQAAAA==|<No&\"\n|http://to/|"
     "AQAAAA==|AgA=|81000|AAAAAA=="},
    {"identity", "{F}|{B}|AQAAAA==|Полная|All"},
    {"categories", "3; 1"},
    {"ports", "9; 1"},
    {"extensions", "2; 1"},
    {"work times",
     "BgAAAAAAAAA=|CgAAAAAAAAA=|FAAAAAAAAAA=; AAAAAAAAAAA=|AAAAAAAAAAA=|gFEBAAAAAAA="},
    {"lists",
     "10.0.0.1.IN-ADDR.ARPA|//////////8=|0|0; *ads*|//////////8=|0|0; "
     "w.example/?a&b|AAAAAAAAAAA=|0|0"},
    {"traffic limits", "AAAAAAAAAAA=|100|0; AgAAAAAAAAA=|0|4294967301; AQAAAAAAAAA=|3000000000|0"},
    {"time limits", "AgAAAAAAAAA=|60; AQAAAAAAAAA=|0"},
    {"restrictions", "AQAAAA==|0|1|1|0|1"},
    {"processes", "chat|AgA=;  sh|AAA="},
    {"devices", "usb|AgA=; dvd|AQA="},
};

/// The policy is imported, and has the id 3.
class WholePolicyTest : public ManagerTest {
protected:
    // The clock member is constructed before this body runs, so the import already sees the frozen
    // time. Google Test does not allow ASSERT macros in a constructor, hence EXPECT.
    WholePolicyTest() { EXPECT_EQ(Import(kDocument), S_OK); }

    // Collects the rows of one policy from the tables that hold its parts. Field21 is taken modulo
    // 86400 to compare the time of day without the date: 22:30:00 gives 81000.
    Tables Stored(int policyId) {
        const auto rows = [&](const std::string& select) {
            // The id is appended here, so each select below must end with the name of the column
            // that holds the policy id.
            return Query("SELECT " + select + "=" + std::to_string(policyId) + " ORDER BY rowid");
        };
        return {
            {"options", rows("Field2,Field3,Field9,Field6,Field7,Field10,Field11,Field12,Field13,"
                             "Field14,Field15,Field16,Field17,Field20,Num(Field21)%86400,Field22 "
                             "FROM USysTable4 WHERE Field1")},
            {"identity",
             rows("Field18,Field19,Field8,"
                  "(SELECT GROUP_CONCAT(Field4) FROM USysTable32 WHERE Field2=p.Field4),"
                  "(SELECT GROUP_CONCAT(Field4) FROM USysTable32 WHERE Field2=p.Field5) "
                  "FROM USysTable4 p WHERE Field1")},
            {"categories", rows("Field2 FROM USysTable6 WHERE Field1")},
            {"ports", rows("Field2 FROM USysTable23 WHERE Field1")},
            {"extensions", rows("Field2 FROM USysTable21 WHERE Field1")},
            {"work times", rows("Field3,Field4,Field5 FROM USysTable2 WHERE Field2")},
            {"lists", rows("Field2,Field3,Num(Field4),Num(Field5) FROM USysTable17 WHERE Field6")},
            {"traffic limits",
             rows("Field3,Num(Field4),Num(Field5) FROM USysTable28 WHERE Field2")},
            {"time limits", rows("Field3,Num(Field4) FROM USysTable30 WHERE Field2")},
            {"restrictions", rows("Field3,Num(Field4),Num(Field5),Num(Field6),Num(Field7),"
                                  "Num(Field8) FROM USysTable33 WHERE Field2")},
            {"processes", rows("Field3,Field4 FROM USysTable34 WHERE Field2")},
            {"devices", rows("Field3,Field4 FROM USysTable35 WHERE Field2")},
        };
    }

    std::string Export(const char* guid) {
        std::string xml;
        EXPECT_EQ(manager.ExportPolicyToString(guid, xml), S_OK);
        return xml;
    }

    FrozenClock clock{"2026-01-05 12:00:00"};
};

TEST_F(WholePolicyTest, IsStoredAndExportedAlsoFromAForeignFile) {
    EXPECT_EQ(Stored(3), kStored);
    EXPECT_EQ(Export("{F}"), kExported);
    MakeForeign();
    // The policy is written over itself and must keep id 3, with the same rows and the same export
    // as before.
    ASSERT_EQ(Import(kDocument), S_OK);
    EXPECT_EQ(Stored(3), kStored);
    EXPECT_EQ(Export("{F}"), kExported);
}

TEST_F(WholePolicyTest, ItsExportImportedOverItLosesJustTheLimits) {
    // The export carries no limits, so importing it clears them. Its sorted lists also change the
    // insertion order, which turns "3; 1" into "1; 3".
    ASSERT_EQ(Import(kExported), S_OK);
    Tables expected = kStored;
    expected["traffic limits"] = expected["time limits"] = "";
    expected["categories"] = "1; 3";
    expected["ports"] = "1; 9";
    expected["extensions"] = "1; 2";
    EXPECT_EQ(Stored(3), expected);
}

TEST_F(WholePolicyTest, ASilentDocumentResetsAllButRulesThatAreListedWithoutAName) {
    // The process element is present but has no name. That is not the same as leaving the list
    // out: the stored processes stay, whereas the devices, which are not mentioned, are cleared.
    ASSERT_EQ(Import(Policy("{F}", "name_ru='Plain'", "<processes><process/></processes>")), S_OK);
    // {P} holds nothing but defaults, so its rows serve as the pattern for a policy that has been
    // reset.
    Tables expected = Stored(2);
    expected["identity"] = "{F}||AAAAAA==|Plain|";
    expected["processes"] = kStored.at("processes");
    EXPECT_EQ(Stored(3), expected);
}

TEST_F(WholePolicyTest, TheExportLeavesOutWhatTheDocumentCannotHold) {
    // A non-zero Field4 or Field5 keeps an address out of the export, though its now empty list
    // element remains. The mode and time set here are out of range and come out as "online" and
    // "00:00:00". With the rows of USysTable33 deleted, the block attributes vanish too, so
    // redirect is the last one.
    Exec(
        "UPDATE USysTable17 SET Field4=Long(1) WHERE Field3=Long(-1);"
        "UPDATE USysTable17 SET Field5=Long(1) WHERE Field3=Long(0);"
        "UPDATE USysTable4 SET Field20=Short(3), Field21=Long(1<<62); DELETE FROM USysTable33");
    EXPECT_THAT(Export("{F}"), testing::HasSubstr("<lists><blackurls/><whiteurls/></lists>"));
    EXPECT_THAT(Export("{P}"), testing::EndsWith(R"(redirect=""><standby mode="online" )"
                                                 R"(time="00:00:00"/><lists/></policy>)"));
    // The guid is matched with its case. An unknown one still succeeds and yields an empty policy
    // element.
    EXPECT_EQ(Export("{f}"), R"(<?xml version="1.0"?><policy/>)");
}

TEST_F(WholePolicyTest, ACopyHasAllItsRules) {
    ASSERT_EQ(manager.CreatePolicyOnBase("{C}", "{F}"), S_OK);
    Tables expected = kStored;
    // The copy records its source as the base, gets a name with " (copy)" added and loses the
    // description. The third column also differs from the source; all other tables must match.
    expected["identity"] = "{C}|{F}|AAAAAAAAAAA=|Полная (copy)|[indefinite]";
    EXPECT_EQ(Stored(4), expected);
    EXPECT_EQ(Stored(3), kStored);
    EXPECT_EQ(manager.CreatePolicyOnBase("{D}", "{unknown}"), ResultRowNotFound);
}

TEST_F(WholePolicyTest, OfPoliciesThatShareAGuidTheFirstIsCopied) {
    // A guid already in use is accepted here, so policies 3 and 4 now both answer to {F}.
    ASSERT_EQ(manager.CreatePolicyOnBase("{F}", "{P}"), S_OK);
    ASSERT_EQ(manager.CreatePolicyOnBase("{C}", "{F}"), S_OK);
    EXPECT_EQ(Query("SELECT Field1 FROM USysTable4 WHERE Field18='{C}'"), "5");
    // Policy 4 was made from {P}, which has no addresses, so finding the full lists proves that
    // policy 3 was the source.
    EXPECT_EQ(Stored(5)["lists"], kStored.at("lists"));
}

TEST_F(WholePolicyTest, SavedAsItWasReadItStaysTheSame) {
    // A round trip through PolicyData must neither lose an option nor disturb the lists, which are
    // stored apart from it.
    ASSERT_TRUE(manager.SavePolicy(Read("{F}")));
    EXPECT_EQ(Stored(3), kStored);
}

TEST_F(WholePolicyTest, RemovedItLeavesItsGroupsToTheDefaultAndNothingToANewPolicy) {
    // One group belongs to the policy to be removed and one to {P}; only the first may move to the
    // default policy 1.
    Exec("INSERT INTO USysTable3 (Field2) VALUES (3), (2)");
    ASSERT_EQ(manager.RemovePolicy("{F}"), S_OK);
    EXPECT_EQ(Query("SELECT Field2 FROM USysTable3"), "1; 2");
    for (const auto& [table, rows] : Stored(3)) {
        // The rows in these three tables outlive the policy. If its id were given out again, a new
        // policy would inherit them.
        const bool stays = table == "restrictions" || table == "processes" || table == "devices";
        EXPECT_EQ(rows, stays ? kStored.at(table) : "") << table;
    }
    ASSERT_EQ(manager.CreatePolicyOnBase("{C}", "{P}"), S_OK);
    // The id 3 is free but must not be reused, because of the rows that stayed behind.
    EXPECT_EQ(Read("{C}").id, 4);
}

TEST_F(WholePolicyTest, ItsDayLimitFiresInTheFilterWithTheCodeOfTheDay) {
    ASSERT_TRUE(manager.PutPolicyDefault("{F}"));
    // The recorded amount of 100 equals the limit in the document that has no type, so reaching a
    // limit is enough to fire it. The other stored amounts are in the billions and cannot be the
    // cause.
    Exec("INSERT INTO USysTable27 VALUES (1,'ann'," + std::to_string(time(nullptr)) + ",100,0)");
    CFilter filter;
    filter.FinalConstruct();
    _CHECK_TRAFFIC traffic{};
    EXPECT_EQ(filter.CheckTrafficLimit("ann", &traffic), S_OK);
    EXPECT_THAT(traffic, testing::FieldsAre(0, TrafficLimitDay));
}

TEST_F(WholePolicyTest, AWriterThatFailsHalfWayReportsItAndLeavesTheDatabaseAsItWas) {
    // {N} is written before {F}, and it is the replacement of {F} that fails. The new policy and
    // the new default must then disappear as well, unlike a refused policy, which is merely
    // skipped.
    const std::string batch =
        "<policies default='{N}'>" + Policy("{N}") + Policy("{F}") + "</policies>";
    // Two rows per list allow a failure on the second, after the first has been written.
    const LIST_URL urls[] = {{"a"}, {"b"}};
    const WORKTIME times[] = {{1, 2, 3}, {4, 5, 6}};
    const _CATEGORY_INFO categories[] = {{"7", "Renamed"}, {"10", "New"}};
    const _TERM_INFO terms[] = {{"a", "7"}, {"b", "7"}};
    // Read before any failure is set up, so that the writer below does nothing but save.
    PolicyData renamed = Read("{F}");
    renamed.name = "Renamed";

    // Each entry names the statement to break, the condition on the row, and the call that runs
    // into it. "1" breaks it at the first row, while NEW.Field2='b' lets the row 'a' through, so
    // there is something to roll back.
    const struct {
        const char *event, *when;
        std::function<void()> write;
    } writers[] = {
        {"DELETE ON USysTable35", "1", [&] { Import(batch); }},
        {"INSERT ON USysTable35", "1", [&] { Import(kDocument); }},
        {"UPDATE ON USysTable4", "1", [&] { manager.SavePolicy(renamed); }},
        {"INSERT ON USysTable4", "1", [&] { manager.SavePolicy({}); }},
        {"INSERT ON USysTable33", "1", [&] { manager.CreatePolicyOnBase("{C}", "{F}"); }},
        {"DELETE ON USysTable4", "1", [&] { manager.RemovePolicy("{F}"); }},
        {"UPDATE ON USysTable9", "1", [&] { manager.PutPolicyDefault("{F}"); }},
        {"INSERT ON USysTable6", "1", [&] { manager.SavePolicyCategories("{F}", {CCategory()}); }},
        {"INSERT ON USysTable7", "1", [&] { manager.PutCategories(2, categories); }},
        {"INSERT ON USysTable8", "NEW.Field2='b'", [&] { manager.UpdateData_PutTerms(2, terms); }},
        {"INSERT ON USysTable17", "NEW.Field2='b'",
         [&] { manager.PutListURLs("{F}", 2, urls, TypeUrlAllowNo); }},
        {"INSERT ON USysTable2", "1", [&] { manager.WorkTimes_SetWorkTimes(3, 2, times); }},
        {"INSERT ON USysTable25", "1", [&] { manager.FilterTimes_SetWorkTimes(2, times); }},
        {"UPDATE ON USysTable1", "1", [&] { manager.ChangeStatusFilter(StatusWaiting, 5); }},
        {"INSERT ON USysTable20", "1", [&] { manager.InitGroup(); }},
    };
    const std::string before = Dump();
    for (const auto& [event, when, write] : writers) {
        FailOn(event, when);
        // The failure must reach the caller as an exception; a writer that swallowed it would fail
        // here even with the database intact.
        EXPECT_THROW(write(), std::runtime_error) << event;
        // Stops at the first difference, because the later writers are compared with the same
        // dump.
        ASSERT_EQ(Dump(), before) << event;
    }
}

}  // namespace
