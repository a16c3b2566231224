#include "cloud/Soap.h"

#include <gmock/gmock.h>

#include "support/StandIn.h"

namespace {

using namespace std::literals;
using Numbers = std::vector<int>;
using testing::ElementsAre;
using testing::StartsWith;

class SoapTest : public NetworkTest {
protected:
    // Nothing stands for a failed call, an empty list for an answer without categories.
    static std::optional<Numbers> LookUp(const char* host = "b.c", const wchar_t* proxy = L"",
                                         int proxyPort = 0) {
        Numbers categories;
        if (!SoapCRS::GetUrlCategories().Do(host, categories, proxy, proxyPort)) return {};
        return categories;
    }
};

TEST_F(SoapTest, RequestsAreExactlyTheseBytes) {
    // The length is passed as a literal and not computed from the body, so a wrong count cannot
    // hide. The envelope takes 246 bytes; the CheckServer element adds 64, which gives 310, and
    // the lookup adds 101, which gives 347.
    const auto request = [](const char* operation, const char* length, const char* body) {
        return "POST //main.svc HTTP/1.1\r\nHost: 127.0.0.1\r\n"
               "Content-Type: text/xml; charset=utf-8\r\n"
               "SOAPAction: http://quellbrin.example/crs/WebCRS/"s +
               operation + "\r\nAccept: text/*; application/soap+xml\r\nContent-Length: " + length +
               "\r\n\r\n"
               R"(<?xml version="1.0" encoding="utf-8"?><soap:Envelope )"
               R"(xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/" )"
               R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
               R"(xmlns:xsd="http://www.w3.org/2001/XMLSchema"><soap:Body>)" +
               body + "</soap:Body></soap:Envelope>";
    };
    StandIn service(StandIn::Http, SoapService({}));
    EXPECT_TRUE(SoapCRS::CheckServer(L"", 0));
    // Only the first three characters are escaped in the body. The quote and the braces have to
    // arrive unchanged, which they would not if the host were taken for a format pattern.
    LookUp("<&>'{}");
    EXPECT_THAT(
        service.TakeRequests(),
        ElementsAre(request("CheckServer", "310",
                            R"(<CheckServer xmlns="http://quellbrin.example/crs"></CheckServer>)"),
                    request("GetUrlCategories", "347",
                            R"(<GetUrlCategories xmlns="http://quellbrin.example/crs">)"
                            R"(<URL>&lt;&amp;&gt;'{}</URL></GetUrlCategories>)")));
}

TEST_F(SoapTest, OnlyAResultOfZeroIsAnAnswer) {
    // Swaps the single id for a text that SoapLookupReply, which is given numbers, is not asked
    // for. Searching for the digit together with its closing tag makes sure that the id is hit and
    // not the result.
    const auto withId = [](const std::string& text) {
        std::string reply = SoapLookupReply("0", {5});
        return SoapEnvelope(reply.replace(reply.find("5</Id>"), 1, text));
    };
    StandIn service(StandIn::Http);
    // An empty result reads as zero, and so does 00 between blanks. 0x1000 must not pass as a zero
    // with something behind it, nor may 4294967296, which is 2 to the power of 32 and would wrap
    // to zero in 32 bits. An empty id is skipped, but a word in its place voids the reply.
    const std::pair<std::string, std::optional<Numbers>> cases[] = {
        {SoapEnvelope(SoapLookupReply("0", {5, 17, -1})), Numbers{5, 17, -1}},
        {SoapEnvelope(SoapLookupReply("", {})), Numbers{}},
        {SoapEnvelope(SoapLookupReply("\n 00 ", {0})), Numbers{0}},
        {SoapEnvelope(SoapLookupReply("1", {5})), {}},
        {SoapEnvelope(SoapLookupReply("E_BUSY", {})), {}},
        {SoapEnvelope(SoapLookupReply("0x1000", {})), {}},
        {SoapEnvelope(SoapLookupReply("4294967296", {})), {}},
        {withId(""), Numbers{}},
        {withId("none"), {}},
        {SoapEnvelope(SoapLookupReply("0", {5}), "soap"), {}},
        {SoapEnvelope("<s:Fault/>"), {}},
        {"<html>", {}},
    };
    for (const auto& [body, expected] : cases) {
        service.Respond(Reply(HttpResponse(body)));
        EXPECT_EQ(LookUp(), expected) << body;
    }
    // The server check is stricter than a lookup: 00, a leading blank and an empty result, which a
    // lookup accepts, all fail here.
    for (const std::string result : {"00", " 0", "", "1"}) {
        service.Respond(
            Reply(HttpResponse(SoapEnvelope("<CheckServerResponse><CheckServerResult>" + result +
                                            "</CheckServerResult></CheckServerResponse>"))));
        EXPECT_FALSE(SoapCRS::CheckServer(L"", 0)) << result;
    }
}

TEST_F(SoapTest, TheProxyComesFromTheSettingsAndNeverFromTheEnvironment) {
    StandIn service(StandIn::Http, SoapService({{"b.c", {1}}}));
    // The two services give different numbers for b.c, so 1 means the direct way and 2 the way
    // through the proxy.
    StandIn proxy(StandIn::Http, SoapService({{"b.c", {2}}}), 3128);

    setenv("http_proxy", "http://127.0.0.1:3128", 1);
    // A value left in either spelling could switch off the proxy of the environment, and the
    // checks below would then pass without showing anything.
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    // A proxy needs both an address and a port. With either missing the request goes straight to
    // the service, whatever http_proxy says.
    EXPECT_EQ(LookUp("b.c", L"", 3128), Numbers{1});
    EXPECT_EQ(LookUp("b.c", L"127.0.0.1", 0), Numbers{1});
    unsetenv("http_proxy");

    // Now the environment exempts every host, yet the proxy from the settings is still used. The
    // request line then carries the full URL, as HTTP requires towards a proxy.
    setenv("no_proxy", "*", 1);
    EXPECT_EQ(LookUp("b.c", L"127.0.0.1", 3128), Numbers{2});
    unsetenv("no_proxy");
    EXPECT_THAT(proxy.TakeRequests(), ElementsAre(StartsWith("POST http://127.0.0.1//main.svc ")));
}

TEST_F(SoapTest, AResponseThatIsCutTooLargeOrLateIsNoAnswer) {
    std::string body = SoapEnvelope(SoapLookupReply("0", {5}));
    const std::string whole = HttpResponse(body);
    StandIn service(StandIn::Http);
    // Tries each prefix of the reply, so the cut falls into the status line, the headers and the
    // body in turn.
    for (std::size_t size = 0; size <= whole.size(); ++size) {
        service.Respond(Reply(whole.substr(0, size)));
        EXPECT_EQ(LookUp().has_value(), size == whole.size()) << size;
    }
    // Trailing blanks bring the body to the limit without changing what it says: exactly
    // 10,000,000 bytes pass and one more fails.
    for (const std::size_t size : {10'000'000, 10'000'001}) {
        body.resize(size, ' ');
        service.Respond(Reply(HttpResponse(body)));
        EXPECT_EQ(LookUp().has_value(), size == 10'000'000);
    }
    // This reply is complete and correct, so it can fail only by the time it takes.
    service.Respond(Reply(whole).Dripping(50ms));
    EXPECT_FALSE(LookUp());
}

}  // namespace
