#include "base/Url.h"

#include <arpa/inet.h>
#include <uriparser/Uri.h>

#include <algorithm>
#include <array>
#include <bit>
#include <memory>
#include <new>

#include "base/Parser.h"

namespace {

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

std::string DottedAddress(const in_addr& address) {
    return fmt::to_string(fmt::join(std::bit_cast<std::array<unsigned char, 4>>(address), "."));
}

ATL::CStringW ConvertInAddrArpaToString(const ATL::CStringW& text) {
    if (text.size() <= kInAddrArpaSuffix.size() || !text.ends_with(kInAddrArpaSuffix)) return text;
    return DottedAddress(ReadAddress(text.substr(0, text.size() - kInAddrArpaSuffix.size())));
}

std::string StoredHost(std::string_view host) {
    if (host.find_first_not_of("0123456789.") != host.npos) return std::string(host);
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
