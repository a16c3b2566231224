#include "db/schema/UrlLists.h"

#include <quellbrin/Manager.h>

#include "base/Arguments.h"
#include "base/Url.h"
#include "db/Frame.h"
#include "db/schema/Policies.h"

namespace {

using ListRows = OLEDBCryptoRecordSet<CListUrlAccessor>;

/// A mistyped address must not turn into an entry for 255.255.255.255.
std::string ListedHost(std::string_view host) {
    return IsDottedAddress(host) ? StoredHost(host) : std::string(host);
}

std::string StoredForm(std::string_view entry) {
    const auto url = ATL::CUrl::Split(entry);
    if (!url || url->host.empty()) return ListedHost(entry);

    ATL::CUrl standard = *url;
    BringToStandard(standard);
    // Sorting must neither take a '*' from the end of a mask, nor move one there and make a mask.
    const std::string written = url->query.value_or("");
    const bool keepsOrder = written.ends_with('*') || standard.query->ends_with('*');
    return JoinUrl(ListedHost(url->host), url->path, keepsOrder ? written : *standard.query);
}

/// A text such as the mask "*.IN-ADDR.ARPA" is no address, and must survive being written back.
std::string DisplayHost(const std::string& stored) {
    const std::string dotted = ConvertInAddrArpaToString(stored);
    return StoredHost(dotted) == stored ? dotted : stored;
}

std::string DisplayForm(const std::string& stored) {
    // "b.c:8080/x" is a URI too, with the scheme "b.c" and no host. It is not meant as one.
    const auto url = ATL::CUrl::Parse(stored);
    if (!url || url->host.empty()) return DisplayHost(stored);
    return JoinUrl(DisplayHost(url->host), url->path, url->query.value_or(""));
}

LIST_URL ToEntry(const CListUrlAccessor& row) {
    return {DisplayForm(row.entry.Get()), row.value1.Get(), row.value2.Get()};
}

long PolicyId(const char* guid, COLEDBSession& session) {
    return CPolicyIDAccessor::GetIDPolicyFromGUID(RequireText(guid), session);
}

}  // namespace

long CManager::GetCountListURLs(const char* guid, int* count, Domain::TypeURL type) {
    return WithSession({}, [&](Session& session, DBCryptoProvider& crypto) {
        *count = CListUrlAccessor::CountRowsOfType(session, crypto, type, PolicyId(guid, session));
        return S_OK;
    });
}

long CManager::GetListURLs(const char* guid, std::vector<LIST_URL>& out, Domain::TypeURL type) {
    return WithSession({}, [&](Session& session, DBCryptoProvider& crypto) {
        GetListURLs_inner(out, PolicyId(guid, session), type, crypto, session);
        return S_OK;
    });
}

void CManager::GetListURLs_inner(std::vector<LIST_URL>& out, long policyId, Domain::TypeURL type,
                                 DBCryptoProvider& crypto, Session& session) {
    for (const auto& row : ListRows(session, crypto, ListRows::SetTYPE(type, policyId, crypto))) {
        out.push_back(ToEntry(row));
    }
}

void CManager::GetListURLs_inner(int* count, LIST_URL* out, long policyId, Domain::TypeURL type,
                                 DBCryptoProvider& crypto, Session& session) {
    CopyRows(ListRows(session, crypto, ListRows::SetTYPE(type, policyId, crypto)), count, out,
             ToEntry);
}

long CManager::PutListURLs(const char* guid, int count, const LIST_URL* list,
                           Domain::TypeURL type) {
    if (type != TypeUrlAllowNo && type != TypeUrlAllowYes) return E_FAIL;
    return WithTransaction({}, [&](Session& session, DBCryptoProvider& crypto) {
        const long policyId = PolicyId(guid, session);
        if (policyId == 0) return ResultPolicyNotFound;
        PutListURLs_inner(count, list, policyId, type, crypto, session);
        return S_OK;
    });
}

void CManager::PutListURLs_inner(int count, const LIST_URL* list, long policyId,
                                 Domain::TypeURL type, DBCryptoProvider& crypto, Session& session) {
    OLEDBCryptoRecordTable<CListUrlAccessor> row(session, crypto);
    row.DeleteUrlOfType(type, policyId);
    row.policyId.Set(policyId);
    row.listType.Set(type);
    for (const LIST_URL& entry : RequireArray(list, count)) {
        const std::string_view text = ZEB::Trimmed(entry.url);
        if (text.empty()) continue;
        row.entry.Set(StoredForm(text));
        row.value1.Set(entry.value1);
        row.value2.Set(entry.value2);
        row.InsertData();
    }
}
