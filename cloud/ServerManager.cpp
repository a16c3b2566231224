#include "cloud/ServerManager.h"

#include "BuildSettings.h"
#include "cloud/Soap.h"
#include "cloud/TcpMessages.h"

bool ServerManager::ReInit(int retries, const std::wstring& proxyHost, int proxyPort,
                           const std::wstring& second, int secondNumber) {
    mode_ = ServerMode::None;  // It stays so if the probe throws.
    proxyHost_ = proxyHost;
    proxyPort_ = proxyPort;
    second_ = second;
    secondNumber_ = secondNumber;
    mode_ = Probe(retries);
    return mode_ != ServerMode::None;
}

ServerMode ServerManager::Probe(int retries) {
    if (useSoap_ && SoapCRS::CheckServer(proxyHost_, proxyPort_)) return ServerMode::Service;

    tcpAddr_ = sockets::Resolve(settings::kTcpHost, retries);
    if (tcpAddr_ && ActiveCRS::EventServerActived(*tcpAddr_, settings::kTcpPort, kTcpTimeoutMs)) {
        useSoap_ = false;
        return ServerMode::Service;
    }

    typeDns_ = checkServer_.IsDnsCorrect<check_server::DNSQuellbrinCorrect, char>(
        settings::kDnsHost, settings::kDnsPort, retries);
    return typeDns_ == TypeDNS::None ? ServerMode::None : ServerMode::Dns;
}

bool ServerManager::CheckUrl(const char* host, std::vector<int>& categories) {
    switch (mode_) {
        case ServerMode::Service:
            return useSoap_
                       ? SoapCRS::GetUrlCategories().Do(host, categories, proxyHost_, proxyPort_)
                       : CheckUrlCRS::ConnectionToCRS().CheckUrl(*tcpAddr_, settings::kTcpPort,
                                                                 host, categories);
        case ServerMode::Dns: return CheckUrlOverDns(host, categories);
        case ServerMode::None: break;
    }
    ReInit(1, proxyHost_, proxyPort_, second_, secondNumber_);
    return false;
}

bool ServerManager::CheckUrlOverDns(std::string name, std::vector<int>& categories) const {
    if (typeDns_ == TypeDNS::Suffixed) {
        if (name.ends_with('.')) name.pop_back();  // The suffix takes the place of the root.
        name += settings::kDnsSuffix;
    }
    return UrlCheckDNS2::CheckUrl(*checkServer_.address, settings::kDnsPort, name.c_str(),
                                  categories);
}
