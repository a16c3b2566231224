#include "cloud/ServerManager.h"

#include <gmock/gmock.h>

#include "support/StandIn.h"

namespace {

/// Each channel gives its own number for the host b.c.
enum Channel { kNone, kSoap, kTcp, kDns };

class ServerManagerTest : public NetworkTest {
protected:
    bool Probe(int retries = 1) { return manager.ReInit(retries, L"", 0, L"", 0); }

    int AnsweringChannel(const char* host = "b.c") {
        std::vector<int> categories;
        // at(0) throws if a lookup succeeds without categories, so such a result cannot pass for
        // kNone.
        return manager.CheckUrl(host, categories) ? categories.at(0) : kNone;
    }

    void StartSoap(int port = 0) {
        soap.emplace(StandIn::Http, SoapService({{"b.c", {kSoap}}}), port);
    }
    void StartTcp() { tcp.emplace(StandIn::Tcp, TcpService({{"b.c", {kTcp}}})); }
    void StartDns(const char* suffix = "") {
        dns.emplace(StandIn::Dns, DnsService({{"b.c", {kDns}}}, suffix));
    }

    ServerManager manager;
    std::optional<StandIn> soap, tcp, dns;
};

TEST_F(ServerManagerTest, FallsFromSoapToTcpToDnsButOnlyWhenItProbes) {
    StartSoap();
    StartTcp();
    StartDns();
    ASSERT_TRUE(Probe());
    EXPECT_EQ(AnsweringChannel(), kSoap);

    // Each round stops the channel in use. Lookups fail until Probe moves on to the next one;
    // after DNS there is none left and the probe itself fails.
    for (const auto& [failing, next] : {std::pair{&soap, kTcp}, {&tcp, kDns}, {&dns, kNone}}) {
        failing->reset();
        EXPECT_EQ(AnsweringChannel(), kNone);
        EXPECT_EQ(AnsweringChannel(), kNone) << "a failed lookup does not probe";
        EXPECT_EQ(Probe(), next != kNone);
        EXPECT_EQ(AnsweringChannel(), next);
    }
}

TEST_F(ServerManagerTest, SoapIsNeverTriedAgainOnceTcpHasAnswered) {
    StartTcp();
    ASSERT_TRUE(Probe());
    tcp.reset();
    StartSoap();
    EXPECT_FALSE(Probe());
    EXPECT_THAT(soap->TakeRequests(), testing::IsEmpty());
}

TEST_F(ServerManagerTest, ALookupWithoutAChannelProbesThroughTheSameProxyForTheNextOne) {
    EXPECT_FALSE(manager.ReInit(1, L"127.0.0.1", 3128, L"", 0));
    StartSoap(3128);
    // This lookup fails, but it probes on its way with the proxy given to ReInit, so the next one
    // is answered.
    EXPECT_EQ(AnsweringChannel(), kNone);
    EXPECT_EQ(AnsweringChannel(), kSoap);
}

TEST_F(ServerManagerTest, AServerThatNeedsTheSuffixGetsIt) {
    StartDns(".crs.quellbrin.example");
    ASSERT_TRUE(Probe());
    EXPECT_EQ(AnsweringChannel(), kDns);
    // The suffix starts with a dot of its own, so the final dot of the host must not lead to an
    // empty label between the two.
    EXPECT_EQ(AnsweringChannel("b.c."), kDns);
}

TEST_F(ServerManagerTest, WithoutRetriesOnlySoapCanBeChosen) {
    StartTcp();
    StartDns();
    EXPECT_FALSE(Probe(0));
    StartSoap();
    EXPECT_TRUE(Probe(0));
}

}  // namespace
