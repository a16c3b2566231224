#include "base/Url.h"

#include <arpa/inet.h>
#include <uriparser/Uri.h>

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <new>
#include <utility>

#include "base/Parser.h"

namespace {

constexpr std::string_view kSchemeEnd = "://";

std::optional<std::string> Component(const UriTextRangeA& range) {
    if (!range.first) return std::nullopt;
    return std::string(range.first, range.afterLast);
}

std::string HostOf(const UriUriA& uri) {
    const std::string host = Component(uri.hostText).value_or("");
    return uri.hostData.ip6 || uri.hostData.ipFuture.first ? '[' + host + ']' : host;
}

std::string PathOf(const UriUriA& uri) {
    const bool rooted = uri.absolutePath || (uri.hostText.first && uri.pathHead);
    std::string path = rooted ? "/" : "";
    for (const UriPathSegmentA* segment = uri.pathHead; segment; segment = segment->next) {
        path += Component(segment->text).value_or("");
        if (segment->next) path += '/';
    }
    return path;
}

bool IsScheme(std::string_view text) {
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const auto mayFollow = [&](char c) {
        return isLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    };
    return !text.empty() && isLetter(text.front()) && std::ranges::all_of(text, mayFollow);
}

/// Cuts `text` at its first `delimiter`, if it has one, and returns what followed that.
std::optional<std::string> TakeTail(std::string_view& text, char delimiter) {
    const std::size_t at = text.find(delimiter);
    if (at == text.npos) return std::nullopt;
    return std::string(std::exchange(text, text.substr(0, at)).substr(at + 1));
}

void SplitAuthority(std::string_view authority, ATL::CUrl& url) {
    if (const std::size_t at = authority.rfind('@'); at != authority.npos) {
        url.userInfo = authority.substr(0, at);
        authority.remove_prefix(at + 1);
    }
    // Only digits make a port: the colons of "[::1]" and of the mask "b.c:80*" stay in the host.
    const std::size_t colon = authority.find_last_not_of("0123456789");
    if (colon != authority.npos && authority[colon] == ':') {
        url.port = authority.substr(colon + 1);
        authority = authority.substr(0, colon);
    }
    url.host = authority;
}

bool IsNumeric(std::string_view host) {
    return host.find_first_not_of("0123456789.") == host.npos;
}

in_addr ReadAddress(std::string_view text) {
    return {inet_addr(std::string(text).c_str())};
}

}  // namespace

std::optional<ATL::CUrl> ATL::CUrl::Parse(std::string_view text) {
    UriUriA uri;
    const int result = uriParseSingleUriExA(&uri, text.data(), text.data() + text.size(), nullptr);
    if (result == URI_ERROR_MALLOC) throw std::bad_alloc();
    if (result != URI_SUCCESS) return std::nullopt;
    const std::unique_ptr<UriUriA, decltype(&uriFreeUriMembersA)> members(&uri, uriFreeUriMembersA);

    const auto scheme = Component(uri.scheme);
    if (!scheme) return std::nullopt;
    return CUrl{.scheme = *scheme,
                .userInfo = Component(uri.userInfo).value_or(""),
                .host = HostOf(uri),
                .port = Component(uri.portText).value_or(""),
                .path = PathOf(uri),
                .query = Component(uri.query),
                .fragment = Component(uri.fragment)};
}

std::optional<ATL::CUrl> ATL::CUrl::Split(std::string_view text) {
    const std::size_t schemeSize = text.find(kSchemeEnd);
    if (schemeSize == text.npos || !IsScheme(text.substr(0, schemeSize))) return std::nullopt;

    CUrl url;
    url.scheme = text.substr(0, schemeSize);
    text.remove_prefix(schemeSize + kSchemeEnd.size());
    url.fragment = TakeTail(text, '#');
    url.query = TakeTail(text, '?');
    if (const auto segments = TakeTail(text, '/')) url.path = '/' + *segments;
    SplitAuthority(text, url);
    return url;
}

std::string DottedAddress(const in_addr& address) {
    return fmt::to_string(fmt::join(std::bit_cast<std::array<unsigned char, 4>>(address), "."));
}

ATL::CStringW ConvertInAddrArpaToString(const ATL::CStringW& text) {
    if (text.size() <= kInAddrArpaSuffix.size() || !text.ends_with(kInAddrArpaSuffix)) return text;
    return DottedAddress(ReadAddress(text.substr(0, text.size() - kInAddrArpaSuffix.size())));
}

bool IsDottedAddress(std::string_view text) {
    // inet_addr cannot tell 255.255.255.255 from a text that it rejects.
    in_addr address;
    return IsNumeric(text) && inet_aton(std::string(text).c_str(), &address) != 0;
}

std::string StoredHost(std::string_view host) {
    if (!IsNumeric(host)) return std::string(host);
    return GetInAddrArpa<ATL::CStringW>(ReadAddress(host));
}

std::string SortedQuery(std::string_view query) {
    // Closing the last part too keeps the parser from stripping quotes off it.
    std::string closed(query);
    if (!closed.ends_with('&')) closed += '&';

    Parser<std::string> parts(closed, "&", /*quotesPlain=*/true, /*stripQuotes=*/false);
    std::ranges::sort(parts);
    return fmt::to_string(fmt::join(parts, "&"));
}

void BringToStandard(ATL::CUrl& url) {
    url.query = SortedQuery(url.query.value_or(""));
}

std::string JoinUrl(std::string_view host, std::string_view path, std::string_view query) {
    return fmt::format("{}{}{}{}", host, path, query.empty() ? "" : "?", query);
}
