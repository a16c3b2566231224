// The two exchanges of the TCP channel. Each has a connection of its own, and reports every failure
// of the network, the protocol or the service as false.
#pragma once

#include <netinet/in.h>

#include <vector>

#include "base/Xml.h"

inline constexpr unsigned long kTcpTimeoutMs = 3000;

namespace ActiveCRS {

/// Whether the service answers a probe as alive.
bool EventServerActived(const sockaddr_in& address, unsigned port, unsigned long timeoutMs);

}  // namespace ActiveCRS

/// An error as the service reports it.
struct Error_Info {
    /// Reads an `error` element; false if it has no code.
    bool ParseError(const MSXML2::IXMLDOMNodePtr& node);

    int id = 0;
    long code = 0;  ///< 0 is no error.
    ATL::CStringW text;
};

namespace CheckUrlCRS {

class ConnectionToCRS {
public:
    struct CheckUrlInfo {
        int id = 0;
        bool res = false;
        bool auth = false;  ///< False when the service has refused the client.
        Error_Info error;
    };

    /// True when the service answered; `categories` then holds its numbers.
    bool CheckUrl(const sockaddr_in& address, unsigned port, const char* host,
                  std::vector<int>& categories) const;

    /// True when the reply could be read, which may still be an error or belong to another request.
    bool ParseXMLCheckUrl(const char* replyText, CheckUrlInfo& info,
                          std::vector<int>& categories) const;
};

}  // namespace CheckUrlCRS
