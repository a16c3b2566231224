#pragma once

#include <netinet/in.h>

#include <optional>
#include <string>
#include <string_view>

#include "base/String.h"

namespace ATL {

/// The components of a URL, each as it was written.
struct CUrl {
    /// Nothing for a text that is not an RFC 3986 URI, such as one without a scheme.
    static std::optional<CUrl> Parse(std::string_view text);

    /// For what people paste from an address bar: the text must begin with a scheme and "://", and
    /// is then split at its delimiters whatever the other bytes are.
    static std::optional<CUrl> Split(std::string_view text);

    std::string scheme;
    std::string userInfo;
    std::string host;  ///< Empty when the URI has none; an IPv6 address keeps its brackets.
    std::string port;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

}  // namespace ATL

inline constexpr std::string_view kInAddrArpaSuffix = ".IN-ADDR.ARPA";

/// The four octets of an address, joined by dots.
std::string DottedAddress(const in_addr& address);

/// The form in which a numeric host is stored. Unlike in DNS, the octets are not reversed.
template <class S>
S GetInAddrArpa(const in_addr& address) {
    return S(DottedAddress(address).append(kInAddrArpaSuffix));
}

/// The dotted address of an IN-ADDR.ARPA form; any other text as it is.
ATL::CStringW ConvertInAddrArpaToString(const ATL::CStringW& text);

/// Whether `text` is nothing but digits and dots, and an IPv4 address too.
bool IsDottedAddress(std::string_view text);

/// A text of nothing but digits and dots in its IN-ADDR.ARPA form; any other as it is. What is not
/// an address, the empty text included, becomes 255.255.255.255.
std::string StoredHost(std::string_view host);

/// The parts of a query between its '&', in ascending byte order and otherwise as written.
std::string SortedQuery(std::string_view query);

/// Gives `url` its sorted query, which is present but empty if it had none.
void BringToStandard(ATL::CUrl& url);

/// A URL as lists hold it: host and path, then '?' and the query unless that is empty.
std::string JoinUrl(std::string_view host, std::string_view path, std::string_view query);
