// The SOAP 1.1 channel, over plain HTTP.
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

namespace soap_connection {

/// One request. A transfer that fails, takes too long or brings too much throws
/// ZEB::ExceptionHttpConnection. The HTTP status is not examined.
class Connection {
public:
    /// An empty host or port 0 means no proxy, whatever the environment says.
    void SetProxy(const std::string& host, int port);

    /// Only prepares the transfer; Send makes it.
    bool Connect(const char* host, const char* path);

    /// Posts `body` within a SOAP envelope.
    void Send(const char* soapAction, const char* body);

    const std::string& Response() const { return response_; }

private:
    template <class Value>
    void SetOption(CURLoption option, Value value);

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle_{nullptr, curl_easy_cleanup};
    std::string proxy_;
    std::string response_;
};

}  // namespace soap_connection

/// The service's operations. Each reports every failure as false.
namespace SoapCRS {

bool CheckServer(const std::wstring& proxyHost, int proxyPort);

class GetUrlCategories : private soap_connection::Connection {
public:
    /// True when the service answered; `categories` then holds its numbers, if it gave any.
    bool Do(const char* host, std::vector<int>& categories, const std::wstring& proxyHost,
            int proxyPort);

    static bool ParseXML(const std::string& response, std::vector<int>& categories);
};

}  // namespace SoapCRS
