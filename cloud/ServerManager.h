#pragma once

#include <netinet/in.h>

#include <optional>
#include <string>
#include <vector>

#include "cloud/Dns.h"

enum class ServerMode {
    None,  ///< No channel has answered; every lookup probes anew.
    Dns,
    Service,  ///< SOAP, or the TCP protocol once that has answered a probe.
};

/// The client of the categorisation service: finds a channel that answers, and looks hosts up on
/// it. Both calls block, and neither throws for a failure of the network or the service.
class ServerManager {
public:
    /// Probes SOAP, then TCP, then DNS, and chooses the first that answers; false if none does.
    /// `retries` is how often a name is resolved and a DNS query sent. The proxy is for SOAP alone,
    /// and the last two arguments are only kept.
    bool ReInit(int retries, const std::wstring& proxyHost, int proxyPort,
                const std::wstring& second, int secondNumber);

    /// True when the service answered. `categories`, passed empty, then holds its category numbers,
    /// among which may be the markers TypeUrlAllowNo, TypeUrlAllowYes and TypeUrlConfidence.
    ///
    /// A channel that fails stays chosen. With none chosen this probes, for the next lookup's sake.
    bool CheckUrl(const char* host, std::vector<int>& categories);

private:
    using TypeDNS = check_server::CheckServer::TypeDNS;

    ServerMode Probe(int retries);
    bool CheckUrlOverDns(std::string name, std::vector<int>& categories) const;

    ServerMode mode_ = ServerMode::None;
    bool useSoap_ = true;  ///< Cleared for good when the TCP service answers a probe.
    std::optional<sockaddr_in> tcpAddr_;
    check_server::CheckServer checkServer_;  ///< Holds the address of the DNS server.
    TypeDNS typeDns_ = TypeDNS::None;

    std::wstring proxyHost_;
    int proxyPort_ = 0;
    std::wstring second_;
    int secondNumber_ = 0;
};
