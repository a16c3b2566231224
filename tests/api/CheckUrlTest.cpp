#include <quellbrin/Filter.h>
#include <quellbrin/quellbrin.h>

#include "support/FilterTest.h"
#include "support/StandIn.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

class CheckUrlTest : public FilterTest {
protected:
    /// The verdict, or "failed".
    static std::string Check(const std::string& url, const char* usid = "nobody") {
        _CHECK_PARAMS verdict{};
        verdict.CountCategories = 3;
        return CheckURL(usid, url.c_str(), &verdict) == 1 ? Describe(verdict) : "failed";
    }
};

class CheckUrlWithServiceTest : public CheckUrlTest {
    void SetUp() override { RequirePrivateNetwork(); }
};

TEST_F(CheckUrlWithServiceTest, AnUnknownHostIsLookedUpCachedAndDecided) {
    StandIn service(StandIn::Http, SoapService({{"games.example", {30, 99}},
                                                {"10.0.0.1.IN-ADDR.ARPA", {10, -1}}}));
    for (const int lookups : {4, 0}) {
        EXPECT_EQ(Check("example"), "block known type=5 []");
        EXPECT_EQ(Check("games.example/play"), "block journal known type=6 [30]");
        EXPECT_EQ(Check("www.games.example", "ann"), "allow known type=6 [30]");
        EXPECT_EQ(Check("10.0.0.1"), "block journal known type=-1 [-1]");
        EXPECT_EQ(Check("plain.example"), "block known type=5 []");

        const auto requests = service.TakeRequests();
        EXPECT_THAT(requests, Contains(HasSubstr("<CheckServer")).Times(5));
        EXPECT_THAT(requests, Contains(HasSubstr("<URL>")).Times(lookups));
    }
}

TEST_F(CheckUrlWithServiceTest, TheServiceIsReachedThroughTheProxyOfTheSettingsRow) {
    StandIn proxy(StandIn::Http, SoapService({{"news.example", {10}}}), 3128);
    Exec("UPDATE USysTable1 SET Field19='127.0.0.1', Field20=Int(3128)");
    EXPECT_EQ(Check("news.example"), "allow journal known type=6 [10]");
}

TEST_F(CheckUrlWithServiceTest, WithoutAnAnswerTheIndefiniteActionDecidesAndNothingIsCached) {
    EXPECT_EQ(Check("new.example", "ann"), "block type=5 []");

    StandIn service(StandIn::Dns, [working = DnsService({})](const std::string& query) {
        return query.find("new") == query.npos ? working(query)
                                               : Reply(DnsReply(query, {}, 0x8182));
    });
    EXPECT_EQ(Check("new.example"), "allow journal type=5 []");
    EXPECT_EQ(service.TakeRequests().size(), 2);
    EXPECT_EQ(Query("SELECT * FROM USysTable15"), "");
}

TEST_F(CheckUrlWithServiceTest, TheDatabaseIsNotLockedWhileTheServiceIsAsked) {
    StandIn service(StandIn::Http, [&, working = SoapService({})](const std::string& request) {
        EXPECT_NO_THROW(Exec("BEGIN EXCLUSIVE; COMMIT"));
        return working(request);
    });
    EXPECT_EQ(Check("plain.example"), "block known type=5 []");
}

TEST_F(CheckUrlWithServiceTest, AnAnswerIsCachedWholeOrNotAtAll) {
    StandIn service(StandIn::Http, SoapService({{"games.example", {30}}}));
    FailOn("INSERT ON USysTable16");
    EXPECT_EQ(Check("games.example"), "failed");
    EXPECT_EQ(Query("SELECT * FROM USysTable15"), "");
}

TEST_F(CheckUrlWithServiceTest, HostileInputGetsAVerdict) {
    StandIn service(StandIn::Http, SoapService({}));
    AddListEntry("b.c", TypeUrlAllowNo);
    const std::size_t megabyte = 1 << 20;
    std::string manyLabels;
    while (manyLabels.size() < megabyte) manyLabels += "a.";

    for (const std::string& url : {std::string(), std::string("'; DROP TABLE USysTable4; --\"?URL"),
                                   std::string("\xFF\xFE/\x80"), std::string(megabyte, '.'),
                                   "x/?" + std::string(megabyte, '&')}) {
        EXPECT_EQ(Check(url, "' OR ''='"), "block known type=5 []") << url.substr(0, 40);
    }
    EXPECT_EQ(Check(std::string(megabyte, 'a')), "allow journal type=5 []");
    EXPECT_EQ(Check("a" + std::string(megabyte, '.')), "allow journal type=5 []");
    EXPECT_EQ(Check(manyLabels + "b.c"), "block journal known type=-1 [-1]");
}

TEST_F(CheckUrlTest, NoPolicyAtAllIsAFailureAndNotAnAllow) {
    Exec("DELETE FROM USysTable9");
    EXPECT_EQ(Check("b.c"), "failed");
}

TEST_F(CheckUrlTest, ADamagedDatabaseIsAFailure) {
    AddCachedHost("b.c", TypeUrlAllowYes);
    Exec("UPDATE USysTable15 SET Field4='not base64'");
    EXPECT_EQ(Check("b.c"), "failed");
    Exec("DROP TABLE USysTable17");
    EXPECT_EQ(Check("new.example"), "failed");
}

TEST_F(CheckUrlTest, ANullPointerIsAFailure) {
    _CHECK_PARAMS verdict{};
    verdict.CountCategories = 3;
    EXPECT_EQ(CheckURL(nullptr, "b.c", &verdict), 0);
    EXPECT_EQ(CheckURL("ann", nullptr, &verdict), 0);
    EXPECT_EQ(CheckURL("ann", "b.c", nullptr), 0);
    EXPECT_EQ(Describe(verdict), "block type=0 []");
    EXPECT_EQ(IsNotBlockingHost(nullptr), 0);
    GetVersionQuellbrin(nullptr, nullptr);
}

TEST_F(CheckUrlTest, AnOpenFilterSeesWhatOthersWriteAndOutlastsTheirLocks) {
    CFilter filter;
    ASSERT_EQ(filter.FinalConstruct(), S_OK);
    _CHECK_PARAMS verdict{};
    Exec("BEGIN EXCLUSIVE");
    AddListEntry("b.c", TypeUrlAllowNo);
    EXPECT_THROW(filter.CheckURL("nobody", "b.c", &verdict), std::exception);
    Exec("COMMIT");
    EXPECT_EQ(filter.CheckURL("nobody", "b.c", &verdict), S_OK);
    EXPECT_EQ(Describe(verdict), "block journal known type=-1 [-1]");
}

TEST(NeverBlockTest, HoldsItsHostsAndTheirSubdomainsOnly) {
    for (const char* host : {"quellbrin.example", "a.b.quellbrin.example", "it-support.example"}) {
        EXPECT_EQ(IsNotBlockingHost(host), 1) << host;
    }
    for (const char* host : {"notquellbrin.example", "quellbrin.example.evil.test",
                             "QUELLBRIN.example", "quellbrin.example.", "example", ""}) {
        EXPECT_EQ(IsNotBlockingHost(host), 0) << host;
    }
}

TEST(VersionTest, IsOnePointZeroBuildThirty) {
    int64_t version = -1;
    int32_t build = -1;
    GetVersionQuellbrin(&version, &build);
    EXPECT_EQ(version, 16777216);
    EXPECT_EQ(build, 30);
}

}  // namespace
