// The DNS channel. Nothing here throws but for lack of memory: every failure is a result.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "BuildSettings.h"
#include "cloud/Socket.h"

namespace dns_connection {

inline constexpr std::uint16_t kTypeA = 1;
inline constexpr std::uint16_t kTypeTxt = 16;
inline constexpr int kTimeoutMs = 2000;

/// One answer record. `data` is an A record's four octets, or a TXT record's text.
struct RES_RECORD {
    std::uint16_t type;
    std::string data;
};

/// Reads A records as their four octets.
struct NonConvert {
    static bool Append(const RES_RECORD& record, std::vector<int>& values);
};

/// Reads TXT and A records as category numbers.
struct Convert {
    static bool Append(const RES_RECORD& record, std::vector<int>& values);
};

/// Appends what all records yield by the rule of T, or nothing if one of them is refused.
template <class T>
bool GetIP(std::span<const RES_RECORD> records, std::vector<int>& values) {
    std::vector<int> extended = values;
    for (const RES_RECORD& record : records) {
        if (!T::Append(record, extended)) return false;
    }
    values = std::move(extended);
    return true;
}

/// A UDP socket for queries to one server.
class Connection {
public:
    Connection(const sockaddr_in& server, unsigned port);

    /// Sends one query and appends what its answer yields. A name that does not exist yields
    /// nothing, and is no failure. For a text that cannot be a DNS name nothing is sent.
    template <class T, std::uint16_t QTYPE>
    bool ngethostbyname(const char* name, std::vector<int>& values, int timeoutMs) {
        const auto reply = Exchange(name, QTYPE, timeoutMs);
        return reply && GetAnswerForResv<T>(*reply, values);
    }

    template <class T>
    static bool GetAnswerForResv(std::string_view reply, std::vector<int>& values) {
        const auto records = ReadAnswers(reply);
        return records && GetIP<T>(*records, values);
    }

private:
    /// The datagram that came back, if it is from the server and has the id of the query.
    std::optional<std::string> Exchange(std::string_view name, std::uint16_t type, int timeoutMs);
    std::optional<std::string> ReceiveFromServer(sockets::Deadline deadline);

    static std::optional<std::vector<RES_RECORD>> ReadAnswers(std::string_view reply);

    sockets::Socket socket_{SOCK_DGRAM, IPPROTO_UDP};
    sockaddr_in server_;
};

}  // namespace dns_connection

namespace check_server {

/// How the service's own DNS server is told from any other.
struct DNSQuellbrinCorrect {
    static constexpr std::string_view kName = settings::kProbeName;
    static constexpr auto kAddress = settings::kProbeAddress;
};

class CheckServer {
public:
    enum class TypeDNS {
        None,      ///< The server is not the service's.
        Direct,    ///< It is asked for a host as it is.
        Suffixed,  ///< It is asked for a host with the DNS suffix appended.
    };

    /// Resolves the server, keeps its address, and asks it for the probe name in both forms.
    template <class Probe, class Char>
    TypeDNS IsDnsCorrect(const Char* serverHost, int port, int retries) {
        address = sockets::Resolve(serverHost, retries);
        if (!address) return TypeDNS::None;

        dns_connection::Connection connection(*address, port);
        const std::string name(Probe::kName);
        if (Answers(connection, name, Probe::kAddress, retries)) return TypeDNS::Direct;
        if (Answers(connection, name + settings::kDnsSuffix, Probe::kAddress, retries)) {
            return TypeDNS::Suffixed;
        }
        return TypeDNS::None;
    }

    std::optional<sockaddr_in> address;

private:
    static bool Answers(dns_connection::Connection& connection, const std::string& name,
                        std::span<const int> expected, int retries);
};

}  // namespace check_server

namespace UrlCheckDNS2 {

/// One TXT lookup, whose numbers are appended to `categories`.
bool CheckUrl(const sockaddr_in& server, unsigned port, const char* name,
              std::vector<int>& categories);

}  // namespace UrlCheckDNS2
