#include "base/Url.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlTest, NumericHostsTakeTheirStoredFormAndComeBack) {
    const std::pair<const char*, const char*> stored[] = {
        {"192.168.1.20", "192.168.1.20.IN-ADDR.ARPA"},
        {"010.1", "8.0.0.1.IN-ADDR.ARPA"},
        {"1.2.3.4.5", "255.255.255.255.IN-ADDR.ARPA"},
        {"", "255.255.255.255.IN-ADDR.ARPA"},
        {"1.2.3.x", "1.2.3.x"},
    };
    for (const auto& [host, expected] : stored) EXPECT_EQ(StoredHost(host), expected);

    const std::pair<const char*, const char*> shown[] = {
        {"192.168.1.20.IN-ADDR.ARPA", "192.168.1.20"},
        {"x.IN-ADDR.ARPA", "255.255.255.255"},
        {"1.2.3.4.in-addr.arpa", "1.2.3.4.in-addr.arpa"},
        {".IN-ADDR.ARPA", ".IN-ADDR.ARPA"},
    };
    for (const auto& [text, expected] : shown) EXPECT_EQ(ConvertInAddrArpaToString(text), expected);
}

TEST(UrlTest, OnlyAUriWithASchemeParses) {
    for (const char* text : {"", "b.c/x", "//b.c/x", "*.b.c", "http://b c/", "b.c/?u=http://d"}) {
        EXPECT_FALSE(ATL::CUrl::Parse(text)) << text;
    }
    const struct {
        const char *text, *host, *path;
    } cases[] = {
        {"http://b.c", "b.c", ""},
        {"http://b.c/", "b.c", "/"},
        {"ftp://u:p@B.c:21//a/../%7e/?q#f", "B.c", "//a/../%7e/"},
        {"http://[::1]/x", "[::1]", "/x"},
        {"b.c:8080/x", "", "8080/x"},
    };
    for (const auto& [text, host, path] : cases) {
        const ATL::CUrl url = ATL::CUrl::Parse(text).value();
        EXPECT_EQ(url.host, host);
        EXPECT_EQ(url.path, path);
    }
}

TEST(UrlTest, TheStandardFormSortsTheQueryAndTouchesNothingElse) {
    ATL::CUrl url = ATL::CUrl::Parse("http://b.c/x?z=%2f&a=b?c&B=1#top").value();
    BringToStandard(url);
    EXPECT_EQ(url.query, "B=1&a=b?c&z=%2f");
    EXPECT_EQ(url.fragment, "top");

    url = ATL::CUrl::Parse("http://b.c/x").value();
    BringToStandard(url);
    EXPECT_EQ(url.query, "");

    EXPECT_EQ(SortedQuery(R"(b&"a")"), R"("a"&b)");
}

}  // namespace
