#include <gmock/gmock.h>
#include <signal.h>
#include <sys/time.h>
#include <zlib.h>

#include "base/Exception.h"
#include "cloud/Md5.h"
#include "cloud/TcpConnection.h"
#include "cloud/TcpMessages.h"
#include "support/StandIn.h"

namespace {

using namespace std::literals;
using tcp_connection::Connection;
using testing::ElementsAre;

constexpr auto kCheckUrl = Connection::TypePacket::CheckUrl;
// The four bytes that stand before the payload of a CheckUrl packet. A reply has to repeat them as
// they were sent; AReplyIsCheckedAndInflated changes one byte at a time and gets an error.
const std::string kEcho = "\x02\x01\0\0"s;
const std::string kDigestOfAbc = "\x90\x01\x50\x98\x3c\xd2\x4f\xb0\xd6\x96\x3f\x7d\x28\xe1\x7f\x72";

std::string Deflated(const std::string& text) {
    // compressBound gives the largest size that can result, so compress has enough room. The
    // variable size goes in as the capacity and comes back as the length used, to which the buffer
    // is then cut.
    std::string packed(compressBound(text.size()), '\0');
    uLongf size = packed.size();
    compress(reinterpret_cast<Bytef*>(packed.data()), &size,
             reinterpret_cast<const Bytef*>(text.data()), text.size());
    return packed.substr(0, size);
}

// As the cases in this file use the flags, 1 marks a service packet, 2 a compressed payload, 4 a
// packet without digest and 8 one with the echo bytes. The default 12 is thus a plain packet with
// echo and without digest.
std::string Packet(const std::string& payload, unsigned flags = 12, unsigned uncompressed = 0) {
    return PacketHeaderBytes(payload.size(), uncompressed, flags) + kEcho + payload;
}

/// What `exchange` returns, or how it failed.
std::string Outcome(const std::function<std::string()>& exchange) {
    // Turning the two exception types into text lets a table list payloads and errors side by
    // side. An exception of any other type passes through and fails the test.
    try {
        return exchange();
    } catch (const ZEB::ExceptionSocket& error) {
        return "socket " + std::to_string(error.code);
    } catch (const ZEB::ExceptionDeCompress& error) {
        return "zlib " + std::to_string(error.code);
    }
}

class TcpTest : public NetworkTest {
protected:
    static std::string Exchange(unsigned long timeoutMs = 20'000, const std::string& request = "") {
        return Outcome([&] {
            Connection connection(Loopback(), 8080);
            // A failed connect is told by the return value, whereas failures in sending and
            // receiving arrive as exceptions and are turned into text by Outcome.
            if (!connection.Connect(timeoutMs)) return "no connection"s;
            connection.Send_raw(request.data(), request.size(), kCheckUrl, 12, 1, 0);
            std::vector<char> payload;
            connection.Receive(payload);
            return std::string(payload.begin(), payload.end());
        });
    }

    static std::optional<std::vector<int>> LookUp(const char* host = "host1") {
        std::vector<int> categories;
        if (!CheckUrlCRS::ConnectionToCRS().CheckUrl(Loopback(), 8080, host, categories)) return {};
        return categories;
    }

    static bool Probe() { return ActiveCRS::EventServerActived(Loopback(), 8080, 20'000); }
};

TEST(Md5Test, GivesTheDigestsOfTheRfcAndOfTheLengthsAroundABlock) {
    // MD5 appends at least one byte of padding and eight of length. So 55 letters still fit into
    // one block of 64 bytes, 56 need a second one, and 64 fill a block before any padding.
    const std::pair<std::string, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    };
    for (const auto& [text, expected] : cases) {
        std::string hex;
        for (const unsigned char byte : tcp_connection::MD5::DigestOf(text)) {
            hex += fmt::format("{:02x}", byte);
        }
        EXPECT_EQ(hex, expected);
    }
}

TEST_F(TcpTest, RequestsAreExactlyTheseBytes) {
    StandIn service(StandIn::Tcp, TcpService({{"host1", {12, -1}}}));
    EXPECT_TRUE(Probe());
    EXPECT_THAT(LookUp().value(), ElementsAre(12, -1));
    LookUp(R"(<&>"')");
    // A packet starts with three little-endian numbers of four bytes: payload size, uncompressed
    // size and flags. In the lookup 0x1C is 28, the length of the XML, and 0x0C is 12. The probe
    // has no payload, the service flag and echo bytes of its own.
    EXPECT_THAT(
        service.TakeRequests(),
        ElementsAre("\0\0\0\0\0\0\0\0\x0D\0\0\0\x08\x01\xAE\0"s,
                    "\x1C\0\0\0\0\0\0\0\x0C\0\0\0\x02\x01\0\0<msg id=\"789\" host=\"host1\"/>"s,
                    testing::EndsWith(R"( host="&lt;&amp;&gt;&quot;&apos;"/>)")));
}

TEST_F(TcpTest, APacketWithoutTheNoHashFlagCarriesADigest) {
    StandIn service(StandIn::Tcp, [](auto&) { return Packet(""); });
    // The first round sends "abc" with flags 10, so the size 9 enters the header although the text
    // goes out as it is. The second sends nothing with flags 0: a header of 12 bytes and an empty
    // digest field of 16 make 28 zero bytes, without the size set before.
    for (const char* data : {"abc", static_cast<const char*>(nullptr)}) {
        Connection connection(Loopback(), 8080);
        ASSERT_TRUE(connection.Connect(20'000));
        connection.SetUncompressedSize(9);
        connection.Send_raw(data, data ? 3 : 0, kCheckUrl, data ? 10 : 0, 1, 0);
        std::vector<char> payload;
        connection.Receive(payload);
    }
    EXPECT_THAT(service.TakeRequests(),
                ElementsAre("\3\0\0\0\x09\0\0\0\x0A\0\0\0"s + kDigestOfAbc + kEcho + "abc",
                            std::string(28, '\0')));
}

TEST_F(TcpTest, AReplyIsCheckedAndInflated) {
    const std::string largest(100'000, 'x');
    // Socket 1 is a packet that breaks the rules: a wrong digest or echo, a compressed payload
    // without its uncompressed size, or a plain one with it. Socket 2 is a size above the limits
    // of 100,000 bytes as sent and 10,000,000 inflated; the case of 100,001 fails on its header
    // alone. The uncompressed size is only an upper bound, as "abc" comes out with its own length.
    // If it is too small zlib reports -5, and -3 for data that is not a zlib stream.
    const std::pair<std::string, std::string> cases[] = {
        {PacketHeaderBytes(3, 0, 4) + "abc", "abc"},
        {PacketHeaderBytes(3, 0, 8) + kDigestOfAbc + kEcho + "abc", "abc"},
        {PacketHeaderBytes(3, 0, 8) + kDigestOfAbc + kEcho + "abd", "socket 1"},
        {PacketHeaderBytes(0, 0, 0) + kDigestOfAbc, ""},
        {PacketHeaderBytes(0, 0, 12) + "\x08\x01\0\0"s, "socket 1"},
        {PacketHeaderBytes(0, 0, 12) + "\x02\x02\0\0"s, "socket 1"},
        {PacketHeaderBytes(0, 0, 12) + "\x02\x01\0\1"s, "socket 1"},
        {Packet(largest), largest},
        {PacketHeaderBytes(100'001, 0, 12), "socket 2"},
        {Packet("abc", 14, 0), "socket 1"},
        {Packet("abc", 12, 1), "socket 1"},
        {Packet(Deflated("abc"), 14, 10'000'000), "abc"},
        {Packet(Deflated("abc"), 14, 10'000'001), "socket 2"},
        {Packet(Deflated("abc"), 14, 2), "zlib -5"},
        {Packet("abc", 14, 3), "zlib -3"},
    };
    StandIn service(StandIn::Tcp);
    for (const auto& [reply, expected] : cases) {
        service.Respond(Reply(reply));
        EXPECT_EQ(Exchange(), expected) << testing::PrintToString(reply.substr(0, 40));
    }
}

TEST_F(TcpTest, OnlyAnAnswerToThisRequestGivesCategories) {
    using Numbers = std::vector<int>;
    // Categories count only under the id 789, which the request carried. 7x is read as 7 and an
    // empty element is skipped, but a lone minus or 4294967296, too large for 32 bits, voids the
    // reply. An error element with the code 0 or an empty code is an answer without categories;
    // with no code, a word or 0x1000 it is a failure. The last two cases put a good message into a
    // service packet and into one marked as compressed that is not.
    const std::pair<std::string, std::optional<Numbers>> cases[] = {
        {Packet("<msg id='789'><cat>7x</cat><cat/><cat>-5</cat></msg>"), Numbers{7, -5}},
        {Packet("<msg id='789'><cat>0</cat></msg>"), Numbers{0}},
        {Packet("<msg id='789'><cat>3</cat><cat>-</cat></msg>"), {}},
        {Packet("<msg id='789'><cat>4294967296</cat></msg>"), {}},
        {Packet("<msg id='789' res='false'/>"), Numbers{}},
        {Packet("<error id='789' code='0' text='x'/>"), Numbers{}},
        {Packet("<error id='789' code=''/>"), Numbers{}},
        {Packet("<msg id='788'><cat>3</cat></msg>"), {}},
        {Packet("<msg res='true'><cat>3</cat></msg>"), {}},
        {Packet("<msg id='789' error='true'/>"), {}},
        {Packet("<msg id='789' auth='false'/>"), {}},
        {Packet("<msg id='789'><error id='789' code='0'/></msg>"), {}},
        {Packet("<error id='789' code='5'/>"), {}},
        {Packet("<error id='789' code='E_BUSY'/>"), {}},
        {Packet("<error id='789' code='0x1000'/>"), {}},
        {Packet("<error id='789'/>"), {}},
        {Packet("<other id='789' code='0'/>"), {}},
        {Packet("<msg id='789\xFF'/>"), {}},
        {Packet("<msg id='789'>"), {}},
        {Packet("<msg id='789'/>", 13), {}},
        {Packet("<msg id='789'/>", 14, 15), {}},
    };
    StandIn service(StandIn::Tcp);
    for (const auto& [reply, expected] : cases) {
        service.Respond(Reply(reply));
        // Drops the 12 bytes of the header and the 4 of the echo, so that a failure prints just
        // the XML.
        EXPECT_EQ(LookUp(), expected) << reply.substr(16);
    }
}

TEST_F(TcpTest, OnlyAnEmptyServicePacketMeansAlive) {
    EXPECT_FALSE(Probe());
    StandIn service(StandIn::Tcp);
    // The first packet has the service flag but one byte of payload; the second is empty but lacks
    // the flag.
    for (const auto& reply : {PacketHeaderBytes(1, 0, 5) + "x", PacketHeaderBytes(0, 0, 4)}) {
        service.Respond(Reply(reply));
        EXPECT_FALSE(Probe());
    }
}

TEST_F(TcpTest, AReplyThatIsCutAtAnyByteIsNoAnswer) {
    const std::string answer = "<msg id='789'><cat>3</cat></msg>";
    // With header, echo and compressed data in one reply, the cuts below fall into each of these
    // parts in turn.
    const std::string whole = Packet(Deflated(answer), 14, answer.size());
    StandIn service(StandIn::Tcp);
    for (std::size_t size = 0; size <= whole.size(); ++size) {
        service.Respond(Reply(whole.substr(0, size)));
        EXPECT_EQ(LookUp().has_value(), size == whole.size()) << size;
    }
}

TEST_F(TcpTest, TheTimeOutBoundsTheWholeReply) {
    StandIn service(StandIn::Tcp);
    // The second reply is a valid packet with pauses shorter than the limit of 500 ms. It would
    // come through if the time started anew with each part received.
    for (const Reply& reply : {Reply::Never(), Reply(Packet("abc")).Dripping(100ms)}) {
        service.Respond(reply);
        EXPECT_EQ(Exchange(500), "socket " + std::to_string(EAGAIN));
    }
}

TEST_F(TcpTest, TheTimeOutBoundsTheRequestAndTheConnect) {
    // The first connection fills the queue of a listener that never accepts; further ones are
    // dropped.
    const Descriptor listener = BoundSocket(SOCK_STREAM, 8080);
    listen(listener, 0);
    Connection first(Loopback(), 8080);
    ASSERT_TRUE(first.Connect(300));

    EXPECT_FALSE(Connection(Loopback(), 8080).Connect(300));
    // ETIMEDOUT would come from the much longer limit that the kernel sets for a connect; any
    // other value shows that the 300 ms ended the wait.
    EXPECT_NE(errno, ETIMEDOUT) << "it was the system that gave up";

    // The listener never reads, so only as much can be sent as the socket buffers of both ends
    // take. The rest has to wait and runs into the time limit.
    const std::string moreThanTheBuffersHold(50'000'000, 'x');
    EXPECT_THROW(first.Send_raw(moreThanTheBuffersHold.data(), moreThanTheBuffersHold.size(),
                                kCheckUrl, 12, 1, 0),
                 ZEB::ExceptionSocket);
}

TEST_F(TcpTest, APeerThatHasClosedRaisesNoSignal) {
    const Descriptor listener = BoundSocket(SOCK_STREAM, 8080);
    listen(listener, 1);
    Connection connection(Loopback(), 8080);
    ASSERT_TRUE(connection.Connect(20'000));
    { const Descriptor closedAtOnce(accept(listener, nullptr, nullptr)); }

    // The first packets may still be accepted, until the system has noticed that the peer is gone,
    // hence the loop. Getting EPIPE as an error means that SIGPIPE, which by default ends the
    // process, was not raised.
    EXPECT_EQ(Outcome([&] {
                  for (int i = 0; i < 1000; ++i) connection.Send_raw("x", 1, kCheckUrl, 12, 1, 0);
                  return "all sent";
              }),
              "socket " + std::to_string(EPIPE));
}

TEST_F(TcpTest, TheSignalsOfTheHostCutNeitherTheRequestNorTheReply) {
    StandIn service(StandIn::Tcp, [](auto&) { return Packet("abc"); });
    struct sigaction interrupting {};
    // The handler does nothing but has to exist: without one SIGALRM would end the process, and an
    // ignored signal would interrupt no call. The flags stay zero, without SA_RESTART, so a
    // blocked call can return early with EINTR.
    interrupting.sa_handler = [](int) {};
    sigaction(SIGALRM, &interrupting, nullptr);
    // A request of this size keeps the connection sending long enough for many signals to arrive.
    const std::string request(20'000'000, 'x');

    // The first value fires after 200 microseconds and then again at that interval; the second,
    // all zero, stops the timer.
    const itimerval often{{0, 200}, {0, 200}}, never{};
    setitimer(ITIMER_REAL, &often, nullptr);
    const std::string reply = Exchange(60'000, request);
    setitimer(ITIMER_REAL, &never, nullptr);

    EXPECT_EQ(reply, "abc");
    // The header and the echo bytes make 16. An exact total shows that interrupted sends neither
    // lost nor repeated a part.
    EXPECT_EQ(service.TakeRequests().at(0).size(), 16 + request.size());
}

}  // namespace
