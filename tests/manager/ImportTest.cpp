/*
 * Feeds policy documents to a manager as XML strings and compares the result code, the database
 * rows and the text exported again. Most cases run on the ManagerTest fixture, which starts with
 * policy 1 as the default and {P} beside it, so a newly imported policy shows up after those two.
 * Refusals are checked by comparing a dump of the database taken before with one taken after. The
 * last two cases need no database and call single conversion steps directly.
 */
#include "support/Clock.h"
#include "support/ManagerTest.h"

namespace {

// The using declarations make these members public here, so the tests can call them without a
// manager object.
struct Steps : CManager {
    using CManager::CorrectActions;
    using CManager::GetStringValue;
};

class ImportTest : public ManagerTest {
protected:
    std::string Guids() { return Query("SELECT Field18 FROM USysTable4 WHERE Field1>1"); }

    // The result code is dropped, so a failed export shows only through the text that the caller
    // compares.
    std::string Export(const char* guid) {
        std::string xml;
        manager.ExportPolicyToString(guid, xml);
        return xml;
    }
};

TEST_F(ImportTest, WhatIsAbsentOrNotAValidWordTakesItsDefault) {
    const FrozenClock clock("2026-01-05 12:00:00");
    // Boolean words are matched exactly: 'TRUE', '1', an empty value and ' false' with its leading
    // space all miss. Each attribute then takes its own default, which is true for cookies and
    // viewhtml but false for standard and banners.
    ASSERT_EQ(Import(Policy("{N}", "standard='TRUE' cookies='' banners='1' viewhtml=' false'")),
              S_OK);
    EXPECT_EQ(
        Export("{N}"),
        R"(<?xml version="1.0"?><policy id="{N}" idBase="" name_ru="[indefinite]" )"
        R"(description_ru="" standard="false" cookies="true" banners="false" viewhtml="true" )"
        R"(postquery="true" safesearch="true" known="3" unknown="3" indefinites="3" )"
        R"(dynamic="0" content="true" processing="true" stealth="false" blocktext="" )"
        R"(redirect="" blocktskman="false" blockregedt="false" blockctrlpan="false" )"
        R"(blockrunprog="false" blocksearch="false" blocknet="false">)"
        R"(<standby mode="online" time="00:00:00"/><lists/></policy>)");

    // An absent dynamic is exported as 0 above, while the negative -4 reads back as 1.
    ASSERT_EQ(Import(Policy("{N}", "dynamic='-4'", "<standby mode='off' time='noon'/>")), S_OK);
    EXPECT_EQ(Read("{N}").dynamic, 1);
    EXPECT_EQ(Read("{N}").standbyMode, StandbyModeOnline);
    EXPECT_EQ(Read("{N}").standbyTime, 0);
}

TEST_F(ImportTest, AStandbyTimeKeepsItsTimeOfDayInEveryZoneAndSeason) {
    for (const char* zone :
         {"UTC0", kZoneWithSummerTime, "AEST-10AEDT,M10.1.0,M4.1.0/3", "HST10"}) {
        // The first is the day on which one of the zones skips that hour.
        for (const char* now : {"2026-03-29 12:00:00", "2026-07-01 12:00:00"}) {
            const FrozenClock clock(now, zone);
            ASSERT_EQ(Import(Policy("{P}", "", "<standby time='2:30:05'/>")), S_OK);
            // The one-digit hour comes back padded, and 2:30 must survive even where the clocks
            // jump over it, so the time cannot depend on today's date.
            EXPECT_THAT(Export("{P}"), testing::HasSubstr(R"(time="02:30:05")")) << zone;
        }
    }
}

TEST_F(ImportTest, ARefusedPolicyFailsAloneAndIsSkippedInABatch) {
    // In order: the null guid, an action of 0, a negative action, and a missing action for a
    // policy that already exists and must stay as it was.
    const std::string refused[] = {
        Policy(kNullGuid),
        "<policy id='{R}' known='0' unknown='1' indefinites='1'/>",
        "<policy id='{R}' known='1' unknown='-1' indefinites='1'/>",
        "<policy id='{P}' known='1' unknown='1'/>",
    };
    const std::string before = Dump();
    std::string batch = "<policies>" + Policy("{1}");
    for (const std::string& policy : refused) {
        EXPECT_EQ(Import(policy), E_FAIL) << policy;
        // The refused policies end up between {1} and {2}, so the batch must carry on after a
        // refusal to reach {2}.
        batch += policy;
    }
    // {P} exists already, and with VARIANT_FALSE it is not overwritten.
    EXPECT_EQ(manager.ImportPolicyFromString(Policy("{P}").c_str(), VARIANT_FALSE), E_FAIL);
    EXPECT_EQ(Dump(), before);

    EXPECT_EQ(Import(batch + Policy("{2}") + "</policies>"), S_OK);
    EXPECT_EQ(Guids(), "{P}; {1}; {2}");
    EXPECT_EQ(Query("SELECT * FROM USysTable9"), "1");
}

TEST_F(ImportTest, ADocumentThatCannotBeReadWritesNothing) {
    const std::string before = Dump();
    EXPECT_EQ(Import("<policies>" + Policy("{1}")), E_FAIL);
    EXPECT_EQ(Import(""), E_FAIL);
    EXPECT_EQ(manager.ImportPolicyFromFile("missing.xml", VARIANT_TRUE), E_FAIL);
    // The byte 0xFF never occurs in UTF-8. Here the failure arrives as an exception instead of a
    // result code, and the final dump shows that {1} was not left behind.
    EXPECT_THROW(Import(Policy("{1}", "", "<devices><device>\xFF</device></devices>")),
                 std::range_error);
    // A wrong root and a second root are both refused, even when a valid policy stands beside or
    // inside them.
    for (const std::string& roots :
         {"<other>" + Policy("{1}") + "</other>", Policy("{1}") + Policy("{2}"),
          "<policies/>" + Policy("{1}"), "<other/>" + Policy("{1}")}) {
        EXPECT_EQ(Import(roots), E_FAIL) << roots;
    }
    EXPECT_EQ(Dump(), before);
}

TEST_F(ImportTest, ABatchThatNamesNoDefaultLeavesTheDefaultAlone) {
    // The policy has no id either, so an empty default must not be taken as naming it.
    for (const std::string start : {"<policies>", "<policies default=''>"}) {
        ASSERT_EQ(Import(start + "<policy known='3' unknown='3' indefinites='3'/></policies>"),
                  S_OK);
        EXPECT_EQ(Query("SELECT * FROM USysTable9"), "1") << start;
    }
}

TEST_F(ImportTest, ATextThatIsCutKeepsWholeCharactersAndCanBeImportedAgain) {
    // The name is cut as it is read, and the process as it is written.
    const std::string name(1380, 'n'), process(2745, 'p');
    ASSERT_EQ(Import(Policy("{N}", "name_ru='" + name + "я'",
                            "<processes><process>" + process + "я</process></processes>")),
              S_OK);
    EXPECT_EQ(Read("{N}").name, name);
    EXPECT_EQ(Query("SELECT Field3 FROM USysTable34"), process);
    EXPECT_EQ(Import(Export("{N}")), S_OK);
}

TEST_F(ImportTest, OverwritingTheDefaultPolicyLetsTheStatusFollowTheSchedule) {
    Exec("UPDATE USysTable1 SET Field13=Int(3)");
    const std::string batch =
        "<policies default='{N}'>" + Policy("{N}") + Policy("{P}") + "</policies>";
    // In the first round {N} is new and only becomes the default, so status 3 stays. In the second
    // round {N} is the default being overwritten, and the status changes to 1.
    for (const char* defaultAndStatus : {"3|3", "3|1"}) {
        ASSERT_EQ(Import(batch), S_OK);
        EXPECT_EQ(Query("SELECT d.Field1,Num(Field13) FROM USysTable9 d,USysTable1"),
                  defaultAndStatus);
    }
}

TEST_F(ImportTest, SucceedsWithoutADefaultPolicy) {
    Exec("DELETE FROM USysTable9");
    EXPECT_EQ(Import(Policy("{N}")), S_OK);
    EXPECT_EQ(Guids(), "{P}; {N}");
}

TEST(OlderDocumentTest, ActionCodesGoThroughEachStepAfterTheirVersion) {
    // The index is the old code and the value is the expected new one. Code 1 stays 1 at version
    // 2.0, but becomes 3 from 1.3, 1 from 1.2 and 2 from 1.0.
    const std::pair<float, std::vector<long>> cases[] = {
        {2.0F, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {1.3F, {1, 3, 2, 4, 1, 3, 2, 4, 8, 9, 10, 11, 1, 13, 2, 15}},
        {1.2F, {1, 1, 2, 3, 4, 1, 2, 1, 2, 3, 4, 11, 1, 13, 2, 15}},
        {1.0F, {1, 2, 3, 1, 1, 2, 3, 1, 2, 3, 4, 11, 1, 13, 2, 15}},
    };
    for (const auto& [version, expected] : cases) {
        for (long code = 0; code < std::ssize(expected); ++code) {
            // The -1 lies outside the codes and must pass through unchanged at each version.
            long known = code, unknown = -1;
            Steps::CorrectActions(known, unknown, version);
            EXPECT_EQ(std::pair(known, unknown), std::pair(expected[code], -1L))
                << version << " " << code;
        }
    }
}

TEST(ValueReaderTest, AnEmptyTextTakesTheFallback) {
    EXPECT_EQ(Steps::GetStringValue("", L"нет"), "нет");
    // A single space counts as text and is not trimmed away.
    EXPECT_EQ(Steps::GetStringValue(" ", L"нет"), " ");
}

}  // namespace
