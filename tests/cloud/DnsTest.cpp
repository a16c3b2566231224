#include "cloud/Dns.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <set>

#include "support/DatabaseTest.h"
#include "support/StandIn.h"

namespace {

using namespace std::literals;
using Numbers = std::vector<int>;
using TypeDNS = check_server::CheckServer::TypeDNS;

// Nothing stands for a failed lookup, an empty list for an answer without categories. On failure
// the output vector must have stayed empty, so a caller cannot see half of an answer.
std::optional<Numbers> LookUp(const std::string& name = "b.c") {
    Numbers categories;
    if (UrlCheckDNS2::CheckUrl(Loopback(), 53, name.c_str(), categories)) return categories;
    EXPECT_THAT(categories, testing::IsEmpty());
    return {};
}

TypeDNS CheckServer(int retries = 1) {
    return check_server::CheckServer().IsDnsCorrect<check_server::DNSQuellbrinCorrect, char>(
        "127.0.0.1", 53, retries);
}

// The default flags mark a reply without error, with recursion desired and available. Records and
// flags are captured by copy because the responder is called after this function has returned.
StandIn::Responder Answering(std::vector<std::string> records, int flags = 0x8180) {
    return [=](const std::string& query) { return DnsReply(query, records, flags); };
}

using DnsTest = NetworkTest;

TEST_F(DnsTest, AQueryIsExactlyTheseBytesBehindAnUnpredictableId) {
    StandIn server(StandIn::Dns, Answering({}));
    // Notes what rand gives first after this seed and then seeds again. If a lookup drew its id
    // from rand, the sequence would have moved on and the comparison after the loop would fail.
    std::srand(1);
    const int nextOfTheHost = std::rand();
    std::srand(1);
    // The name with and without its final dot must give the same bytes.
    for (int i = 0; i < 10; ++i) LookUp(i % 2 ? "www.abc.com" : "www.abc.com.");
    EXPECT_EQ(std::rand(), nextOfTheHost);

    std::set<std::string> ids;
    for (const std::string& query : server.TakeRequests()) {
        // Skips the two bytes of the id. The rest is the flags with recursion desired, a count of
        // one question, the labels each behind their length, type 16 (TXT) and class 1 (IN).
        EXPECT_EQ(query.substr(2), "\1\0\0\1\0\0\0\0\0\0\3www\3abc\3com\0\0\x10\0\1"s);
        ids.insert(query.substr(0, 2));
    }
    // Random ids may repeat by chance, so ten queries have to show more than five different ones,
    // not ten.
    EXPECT_GT(ids.size(), 5);
}

TEST_F(DnsTest, NothingIsSentForWhatCannotBeAName) {
    StandIn server(StandIn::Dns, Answering({}));
    const std::string label(63, 'a');
    // Three labels of 63 letters, one of 61 and three dots make 253 characters, the longest name
    // that DNS can carry. One more letter is refused, while a final dot does not count.
    const std::string longest = label + "." + label + "." + label + "." + std::string(61, 'a');
    for (const std::string& name : {""s, ".a"s, "a..b"s, "a.."s, label + "a", longest + "a"}) {
        EXPECT_FALSE(LookUp(name)) << name;
    }
    EXPECT_TRUE(LookUp(longest + "."));
    // The one request is that for the longest name, so the others were stopped before anything was
    // sent.
    EXPECT_EQ(server.TakeRequests().size(), 1);
}

TEST_F(DnsTest, RecordsAreReadAsCategories) {
    const std::pair<std::vector<std::string>, std::optional<Numbers>> cases[] = {
        {{}, Numbers{}},
        {{DnsText("12,5,7"), DnsText("300,-1")}, Numbers{12, 5, 7, 44, 255}},
        {{DnsText("7, ,8x,"), DnsText(""), DnsRecord(16, "")}, Numbers{7, 8}},
        {{DnsText("9, 0")}, Numbers{9, 0}},
        {{DnsText("9"), DnsText("v=spf1 -all")}, {}},
        {{DnsRecord(16, "\00312,\0\0011\0013"s)}, Numbers{12, 13}},
        {{DnsRecord(16, "\00312")}, {}},
        {{DnsRecord(16, "\00112")}, {}},
        {{DnsRecord(1, "\x7F\xFF\0\xFB"s), DnsRecord(1, "\x7F\xFE\x7F\4")},
         Numbers{-1, -5, -2, 0, 4}},
        {{DnsRecord(5, "\1x\0"s), "\1x" + DnsText("9")}, Numbers{9}},
        {{DnsText("9"), DnsRecord(1, "\x0A\1\2\3")}, {}},
        {{DnsRecord(1, "\x7F\1\2")}, {}},
        {{DnsText(std::string(250, '1')), DnsText(std::string(250, '1'))}, {}},
    };
    StandIn server(StandIn::Dns);
    for (const auto& [records, expected] : cases) {
        server.Respond(Answering(records));
        EXPECT_EQ(LookUp(), expected) << testing::PrintToString(records);
    }
}

TEST_F(DnsTest, NoRecordsMeansNoCategoriesOnlyAsTheServersFinalWord) {
    // The low four bits of the flags hold the response code, 0x0200 marks a truncated reply and
    // 0x8000 tells a reply from a query. So 0x8380 fails although its code is zero.
    const std::pair<int, bool> cases[] = {
        {0x8180, true},  {0x8183, true},   // no error, name error
        {0x8182, false}, {0x8185, false},  // server failure, refused
        {0x8380, false}, {0x0100, false},  // truncated, the query sent back
    };
    StandIn server(StandIn::Dns);
    for (const auto& [flags, answered] : cases) {
        server.Respond(Answering({}, flags));
        EXPECT_EQ(LookUp().has_value(), answered) << std::hex << flags;
    }
}

TEST_F(DnsTest, AReplyThatIsCutForeignOrNeverSentIsNoAnswer) {
    StandIn server(StandIn::Dns);
    const auto whole = [](const std::string& query) { return DnsReply(query, {DnsText("12")}); };
    // The header takes 12 bytes, the question for b.c 9, the record up to its data 12, with its
    // name as a pointer of two bytes, and the data 3: a length byte and "12".
    constexpr std::size_t kWholeSize = 36;
    for (std::size_t size = 0; size <= kWholeSize; ++size) {
        server.Respond([=](const std::string& query) { return whole(query).substr(0, size); });
        EXPECT_EQ(LookUp().has_value(), size == kWholeSize) << size;
    }
    server.Respond([=](const std::string& query) { return Reply(whole(query)).FromElsewhere(); });
    EXPECT_FALSE(LookUp());
    server.Respond([=](std::string query) {
        // Flips one bit of the id, which gives a well-formed reply to some other query.
        query[1] ^= 1;
        return whole(query);
    });
    EXPECT_FALSE(LookUp());
    server.Respond(Reply::Never());
    EXPECT_FALSE(LookUp());
}

TEST_F(DnsTest, AClosedPortIsReportedInsteadOfWaitedFor) {
    using namespace dns_connection;
    Connection connection(Loopback(), 53);
    // The second round shows that the same connection reports the refusal again.
    for (int query = 0; query < 2; ++query) {
        Numbers values;
        const bool answered = connection.ngethostbyname<Convert, 16>("b.c", values, 20'000);
        EXPECT_EQ(errno, ECONNREFUSED);
        EXPECT_FALSE(answered);
    }
}

TEST_F(DnsTest, TheServiceIsKnownByTheAddressOfTheProbeName) {
    StandIn server(StandIn::Dns, DnsService({}));
    // With zero retries nothing is sent, so the type stays None although the server would answer.
    EXPECT_EQ(CheckServer(0), TypeDNS::None);
    EXPECT_THAT(server.TakeRequests(), testing::IsEmpty());
    EXPECT_EQ(CheckServer(), TypeDNS::Direct);

    server.Respond(DnsService({}, ".crs.quellbrin.example"));
    EXPECT_EQ(CheckServer(), TypeDNS::Suffixed);
    // This is the address 192.0.2.2. An address alone is not enough; the probe name has to give
    // the expected one, which the dnsmasq test below sets to 192.0.2.1.
    server.Respond(Answering({DnsRecord(1, "\xC0\0\2\2"s)}));
    EXPECT_EQ(CheckServer(), TypeDNS::None);

    // Empties the list of requests, so that the count below covers only the last probe.
    server.TakeRequests();
    server.Respond(Answering({}, 0x8182));
    EXPECT_EQ(CheckServer(3), TypeDNS::None);
    // Three tries for the plain probe name and three for the one with the suffix.
    EXPECT_EQ(server.TakeRequests().size(), 6);
}

/// Runs dnsmasq with the file dnsmasq.conf for as long as it lives.
class Dnsmasq {
public:
    Dnsmasq() {
        const char* arguments[] = {"/usr/sbin/dnsmasq", "--no-daemon", "--conf-file=dnsmasq.conf",
                                   nullptr};
        // posix_spawn returns its error number instead of setting errno, so the returned value
        // goes into the exception.
        const int error = posix_spawn(&process_, arguments[0], nullptr, nullptr,
                                      const_cast<char**>(arguments), environ);
        if (error != 0) throw std::system_error(error, std::generic_category(), arguments[0]);
    }

    ~Dnsmasq() {
        kill(process_, SIGKILL);
        // Waits for the killed process, so that no zombie is left and the port is free once the
        // destructor returns.
        waitpid(process_, nullptr, 0);
    }

private:
    pid_t process_ = 0;
};

class RealDnsServerTest : public DatabaseTest {
    void SetUp() override { RequirePrivateNetwork(); }
};

TEST_F(RealDnsServerTest, AnswersAreReadAndARefusalIsAFailure) {
    // The file has to be written before the server starts, since it is read at the start.
    WriteFile("dnsmasq.conf", R"(
        listen-address=127.0.0.1
        bind-interfaces
        no-resolv
        no-hosts
        local=/crs.quellbrin.example/
        host-record=quellbrintest.crs.quellbrin.example,192.0.2.1
        txt-record=b.c.crs.quellbrin.example,"12,5,7"
    )");
    const Dnsmasq server;
    // The process needs a moment until it listens. 500 rounds with pauses of 20 ms allow about ten
    // seconds, besides the time of the probes.
    for (int i = 0; i < 500 && CheckServer() == TypeDNS::None; ++i)
        std::this_thread::sleep_for(20ms);

    EXPECT_EQ(CheckServer(), TypeDNS::Suffixed);
    EXPECT_EQ(LookUp("b.c.crs.quellbrin.example"), (Numbers{12, 5, 7}));
    // The zone is declared local, so a name missing there gets the final word that it does not
    // exist, which counts as an empty answer. A name outside it has no upstream server because of
    // no-resolv and is refused.
    EXPECT_EQ(LookUp("missing.crs.quellbrin.example"), Numbers{});
    EXPECT_FALSE(LookUp("refused.test"));
}

}  // namespace
