// Stand-ins for the categorisation service, on real sockets of the loopback.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/Network.h"

struct Reply {
    Reply(std::string bytes) : bytes(std::move(bytes)) {}

    /// One byte at a time, with that pause before each.
    Reply Dripping(std::chrono::milliseconds pause) &&;

    /// A datagram that comes from another port than the one that was asked.
    Reply FromElsewhere() &&;

    /// Nothing is sent, and the connection stays open.
    static Reply Never();

    std::string bytes;
    std::chrono::milliseconds pause{};
    bool fromElsewhere = false;
};

/// Serves one request after the other on a thread of its own, for as long as it lives.
class StandIn {
public:
    /// Each protocol by its usual port.
    enum Protocol { Dns = 53, Http = 80, Tcp = 8080 };
    using Responder = std::function<Reply(const std::string& request)>;

    explicit StandIn(Protocol protocol, Responder responder = {}, int port = 0);
    ~StandIn();

    void Respond(Responder responder);
    void Respond(const Reply& reply);

    /// The requests that have come since the last call.
    std::vector<std::string> TakeRequests();

private:
    void ServeConnection();
    void ServeDatagram();
    Reply Answer(const std::string& request);
    bool IsComplete(const std::string& request) const;

    /// False when the stand-in is told to stop, or the time passes, before there is input.
    bool WaitForInput(int descriptor, int timeoutMs = -1) const;

    Protocol protocol_;
    Descriptor socket_;
    Descriptor stop_;
    std::mutex mutex_;
    Responder responder_;
    std::vector<std::string> requests_;
    std::thread thread_;
};

// Services that work: each answers its probe, and gives these categories for a host.
using HostCategories = std::map<std::string, std::vector<int>>;
StandIn::Responder SoapService(HostCategories hosts);
StandIn::Responder TcpService(HostCategories hosts);
StandIn::Responder DnsService(HostCategories hosts, std::string suffix = "");

// The pieces of replies, for services that do not.
std::string HttpResponse(const std::string& body);
std::string SoapEnvelope(const std::string& body, const std::string& prefix = "s");
std::string SoapLookupReply(const std::string& result, const std::vector<int>& categories);
std::string PacketHeaderBytes(std::uint32_t size, std::uint32_t uncompressed, std::uint32_t flags);
std::string DnsRecord(int type, const std::string& data);
std::string DnsText(const std::string& text);
std::string DnsReply(const std::string& query, const std::vector<std::string>& records,
                     int flags = 0x8180);
