#include "filter/UrlForms.h"

#include <algorithm>

#include "base/Url.h"
#include "db/schema/UrlLists.h"

std::string_view HostOf(std::string_view url) {
    return url.substr(0, url.find_first_of("\\%&/?"));
}

std::vector<std::string> CreateURLSubDomain(std::string_view host) {
    std::vector<std::string> candidates;
    while (!host.empty()) {
        if (host.size() <= CListUrlAccessor::kMaxEntryBytes) candidates.emplace_back(host);
        const std::size_t dot = host.find('.');
        if (dot == host.npos) break;
        host.remove_prefix(dot + 1);
    }
    return candidates;
}

std::vector<std::string> ListedForms(std::string_view url) {
    std::vector<std::string> forms{std::string(url)};
    const std::string_view host = HostOf(url);
    if (host.empty()) return forms;

    std::string_view rest = url.substr(host.size());
    rest = rest.substr(0, rest.find('#'));
    const std::string_view path = rest.substr(0, rest.find('?'));
    const std::string_view query = rest.substr(std::min(path.size() + 1, rest.size()));

    // An entry is stored with its query sorted, but a mask with its query as written.
    const std::string storedHost = StoredHost(host);
    for (const std::string& storedQuery : {SortedQuery(query), std::string(query)}) {
        std::string form = JoinUrl(storedHost, path, storedQuery);
        // "a.b.c?" must not pass for the bare host, whose white entry a black parent domain beats.
        if (form == storedHost && url != host) continue;
        if (std::ranges::find(forms, form) == forms.end()) forms.push_back(std::move(form));
    }
    return forms;
}
