// The exported functions that need no policy manager.

#include <quellbrin/Filter.h>
#include <quellbrin/quellbrin.h>

#include <algorithm>
#include <string_view>

#include "BuildSettings.h"
#include "api/ExportFrame.h"
#include "base/Arguments.h"

namespace {

constexpr int64_t kVersion = 0x01000000;
constexpr int32_t kBuild = 30;

}  // namespace

namespace Domain::IsNotBlockingHost {

constexpr auto& checkHost = settings::kNeverBlockHosts;

/// A name that merely ends in the same letters is not within a domain: anyone can register one.
static bool IsWithin(std::string_view host, std::string_view domain) {
    if (!host.ends_with(domain)) return false;
    host.remove_suffix(domain.size());
    return host.empty() || host.ends_with('.');
}

}  // namespace Domain::IsNotBlockingHost

int CheckURL(const char* usid, const char* url, _CHECK_PARAMS* result) {
    return Export([&] {
        if (!result) return false;
        CFilter filter;
        if (Failed(filter.FinalConstruct())) return false;
        result->CountCategories = 0;
        const long code = filter.CheckURL(RequireText(usid), RequireText(url), result);
        filter.FinalRelease();
        return !Failed(code);
    });
}

int IsNotBlockingHost(const char* host) {
    namespace list = Domain::IsNotBlockingHost;
    return host && std::ranges::any_of(list::checkHost, [&](std::string_view domain) {
               return list::IsWithin(host, domain);
           });
}

void GetVersionQuellbrin(int64_t* version, int32_t* build) {
    if (version) *version = kVersion;
    if (build) *build = kBuild;
}
