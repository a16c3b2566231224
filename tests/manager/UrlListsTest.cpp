/*
 * Follows an address list entry from what the user types to the stored row, the text shown again
 * and the verdict of the filter. Put and Get wrap the manager calls and default to the blocked
 * list of {P}. Writing a list replaces it as a whole, so each case starts from a list holding just
 * its own entries.
 */
#include <quellbrin/Filter.h>

#include "support/ManagerTest.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;

class UrlListsTest : public ManagerTest {
protected:
    long Put(const std::vector<LIST_URL>& list, TypeURL type = TypeUrlAllowNo,
             const char* guid = "{P}") {
        return manager.PutListURLs(guid, list.size(), list.data(), type);
    }

    std::vector<LIST_URL> Get(TypeURL type = TypeUrlAllowNo, const char* guid = "{P}") {
        std::vector<LIST_URL> list;
        // Starting at -1 exposes a count that is not written. Comparing it with the list size
        // makes each read test both methods.
        int count = -1;
        EXPECT_EQ(manager.GetListURLs(guid, list, type), S_OK);
        EXPECT_EQ(manager.GetCountListURLs(guid, &count, type), S_OK);
        EXPECT_EQ(count, std::ssize(list));
        return list;
    }
};

TEST_F(UrlListsTest, AnEntryInEveryFormBlocksTheUrlThatItNames) {
    const struct {
        const char *typed, *stored, *shown, *url;
    } cases[] = {
        {" \tb.c\r\n", "b.c", "b.c", "www.b.c/x"},
        {"http://b.c", "b.c", "b.c", "b.c"},
        {"https://me@b.c:8443/A%20b#top", "b.c/A%20b", "b.c/A%20b", "b.c/A%20b"},
        {"10.0.0.1", "10.0.0.1.IN-ADDR.ARPA", "10.0.0.1", "10.0.0.1/x"},
        {"10.0.0.1/x", "10.0.0.1/x", "10.0.0.1/x", "10.0.0.1/x"},
        {"http://10.0.0.1/x", "10.0.0.1.IN-ADDR.ARPA/x", "10.0.0.1.IN-ADDR.ARPA/x", "10.0.0.1/x"},
        {"http://[::1]/x", "[::1]/x", "[::1]/x", "[::1]/x"},
        {"http://b.c/x?z=1&a=%2F", "b.c/x?a=%2F&z=1", "b.c/x?a=%2F&z=1", "b.c/x?z=1&a=%2F"},
        {"http://b.c/x?", "b.c/x", "b.c/x", "b.c/x?"},
        {"b.c/x?z&a", "b.c/x?z&a", "b.c/x?z&a", "b.c/x?z&a"},
        {"http://b.c/x?z=1&a=*", "b.c/x?z=1&a=*", "b.c/x?z=1&a=*", "b.c/x?z=1&a=2"},
        {"http://b.c/x?z=*&a=1", "b.c/x?z=*&a=1", "b.c/x?z=*&a=1", "b.c/x?z=*&a=1"},
        {"http://*.b.c/x", "*.b.c/x", "*.b.c/x", "a.b.c/x"},
        {"b.c:8080/x", "b.c:8080/x", "b.c:8080/x", "b.c:8080/x"},
        {"https://b.c/wiki/Игра", "b.c/wiki/Игра", "b.c/wiki/Игра", "b.c/wiki/Игра"},
        {"http://игры.example", "игры.example", "игры.example", "www.игры.example"},
        {"http://a@b@b.c:80/a b?z[]&5%#a#b", "b.c/a b?5%&z[]", "b.c/a b?5%&z[]", "b.c/a b?z[]&5%"},
        {"http://[::1]:80?я/@", "[::1]?я/@", "[::1]?я/@", "[::1]?я/@"},
        {"http://b.c:80*", "b.c:80*", "b.c:80*", "b.c:8080/x"},
        {"*http://d/*", "*http://d/*", "*http://d/*", "b.c/?u=http://d/x"},
        {"b.c/?u=http://d*", "b.c/?u=http://d*", "b.c/?u=http://d*", "b.c/?u=http://d/x"},
        {"file:///я", "file:///я", "file:///я", "file:///я"},
        {"http://10.0.0.256/x", "10.0.0.256/x", "10.0.0.256/x", "10.0.0.256/x"},
        {"255.255.255.255", "255.255.255.255.IN-ADDR.ARPA", "255.255.255.255", "255.255.255.255"},
    };
    // The filter judges the user by the default policy, so the list under test must belong to it.
    ASSERT_TRUE(manager.PutPolicyDefault("{P}"));
    // One filter serves all the cases, so it has to notice each replaced list without being built
    // again.
    CFilter filter;
    filter.FinalConstruct();
    const auto allows = [&](const char* url) {
        _CHECK_PARAMS verdict{};
        EXPECT_EQ(filter.CheckURL("ann", url, &verdict), S_OK);
        return verdict.Allow != 0;
    };
    for (const auto& [typed, stored, shown, url] : cases) {
        SCOPED_TRACE(typed);
        ASSERT_EQ(Put({{typed}}), S_OK);
        EXPECT_EQ(Query("SELECT Field2 FROM USysTable17"), stored);
        EXPECT_EQ(Get().at(0).url, shown);
        EXPECT_FALSE(allows(url));
        // The counter-check: an entry must not block an unrelated host.
        EXPECT_TRUE(allows("other.example/x"));
    }
}

TEST_F(UrlListsTest, OneListIsReplacedAndKeepsItsOrderItsDuplicatesAndItsValues) {
    ASSERT_EQ(Put({{"old"}}), S_OK);
    ASSERT_EQ(Put({{"white"}}, TypeUrlAllowYes), S_OK);
    ASSERT_EQ(Put({{"other"}}, TypeUrlAllowNo, GUID_POLICY_BLOCK), S_OK);
    // The blank entry is dropped, the second z is kept, and 5000000000 needs more than 32 bits.
    ASSERT_EQ(Put({{"z", -1, 5000000000}, {"  "}, {"a"}, {"z"}}), S_OK);
    EXPECT_THAT(Get(), ElementsAre(FieldsAre("z", -1, 5000000000), FieldsAre("a", 0, 0),
                                   FieldsAre("z", 0, 0)));

    ASSERT_EQ(Put({}), S_OK);
    // Emptying one list leaves the allowed list of {P} and the blocked list of the other policy in
    // place.
    EXPECT_EQ(Query("SELECT Field2 FROM USysTable17 ORDER BY Field1"), "white; other");
}

TEST_F(UrlListsTest, AnEntryThatAnotherProgramStoredWithASchemeIsShownWithout) {
    // The row is written directly, bypassing the clean-up in PutListURLs. Reading removes the
    // scheme and the suffix but leaves b&a unsorted.
    Exec(
        "INSERT INTO USysTable17 (Field2,Field3,Field6) "
        "VALUES ('http://10.0.0.1.IN-ADDR.ARPA/x?b&a',Long(-1),2)");
    EXPECT_EQ(Get().at(0).url, "10.0.0.1/x?b&a");
}

TEST_F(UrlListsTest, WhatOnlyLooksLikeANumericHostSurvivesBeingReadAndWrittenBack) {
    // None of these is a complete numeric address with four parts up to 255, so neither direction
    // may add or remove the suffix.
    ASSERT_EQ(Put({{"*.IN-ADDR.ARPA"}, {"0.1.IN-ADDR.ARPA"}, {"10.0.0.256"}, {"192.168.1."}}),
              S_OK);
    ASSERT_EQ(Put(Get()), S_OK);
    EXPECT_EQ(Query("SELECT Field2 FROM USysTable17 ORDER BY Field1"),
              "*.IN-ADDR.ARPA; 0.1.IN-ADDR.ARPA; 10.0.0.256; 192.168.1.");
}

TEST_F(UrlListsTest, AnUnknownPolicyOrListIsEmptyAndTakesNothing) {
    // This type is no list that can be written, which fails differently from an unknown policy.
    EXPECT_EQ(Put({{"b.c"}}, TypeUrlListDeny), E_FAIL);
    EXPECT_EQ(Put({{"b.c"}}, TypeUrlAllowNo, "{unknown}"), ResultPolicyNotFound);
    EXPECT_EQ(Query("SELECT * FROM USysTable17"), "");
    // Get itself expects S_OK, so reading from an unknown policy is an empty success.
    EXPECT_THAT(Get(TypeUrlAllowNo, "{unknown}"), testing::IsEmpty());
}

}  // namespace
