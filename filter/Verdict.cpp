#include <quellbrin/Filter.h>

#include "base/Url.h"
#include "db/schema/HostCache.h"
#include "db/schema/Verdict.h"
#include "filter/CheckParams.h"
#include "filter/Globals.h"
#include "filter/UrlForms.h"

namespace {

struct HostVerdict {
    VerdictCode code;
    Domain::TypeURL type;
    long policyId;
};

HostVerdict DecideHost(const std::string& usid, const std::string& host,
                       const std::vector<std::string>& candidates, COLEDBSession& session,
                       DBCryptoProvider& crypto) {
    using Accessor = CCheckAllowForKnownUrlAccessor;
    OLEDBCryptoRecordSet<Accessor> row(session, crypto,
                                       Accessor::SelectVerdict(usid, host, candidates));
    if (!row.MoveFirst()) throw ZEB::OLEDB::ExceptionDB("", ResultRowNotFound);
    return {{row.code.Get()}, row.Type.Get(), row.PolicyID.Get()};
}

void ReportCategories(const std::vector<std::string>& candidates, _CHECK_PARAMS* result,
                      COLEDBSession& session, DBCryptoProvider& crypto) {
    using Accessor = CCacheCategortCuidAccessor;
    int count = kMaxCategories;
    CopyRows(OLEDBCryptoRecordSet<Accessor>(session, crypto, Accessor::SelectForHosts(candidates)),
             &count, result->Categories, [](const Accessor& row) { return row.number.Get(); });

    const auto pseudoCategory = PseudoCategory(result->TypeURL);
    if (pseudoCategory && count < kMaxCategories) result->Categories[count++] = *pseudoCategory;
    result->CountCategories = count;
}

}  // namespace

long CFilter::CheckURL(const std::string& usid, const std::string& url, _CHECK_PARAMS* result) {
    Preset(result);
    return WithSession(db_, kCheckFailed, [&](Session& session, DBCryptoProvider& crypto) {
        return CheckURL_raw(usid, url, result, session, crypto);
    });
}

long CFilter::CheckURL_raw(const std::string& usid, const std::string& url, _CHECK_PARAMS* result,
                           Session& session, DBCryptoProvider& crypto) {
    const std::string_view hostAsPassed = HostOf(url);
    const std::string host = StoredHost(hostAsPassed);
    const std::vector<std::string> candidates = CreateURLSubDomain(host);

    HostVerdict verdict = DecideHost(usid, host, candidates, session, crypto);
    if (verdict.code.IsIndefinite()) {
        result->Known = VARIANT_FALSE;
        std::vector<int> answer;
        if (gServerManager.CheckUrl(host.c_str(), answer) &&
            !Failed(CacheCategories(host, answer, session, crypto))) {
            verdict = DecideHost(usid, host, candidates, session, crypto);
            result->Known = ToVariantBool(!verdict.code.IsIndefinite());
        }
    }

    result->TypeURL = verdict.type;
    if (result->Known) ReportCategories(candidates, result, session, crypto);
    result->Allow = ToVariantBool(verdict.code.Allows());
    result->Journal = ToVariantBool(verdict.code.Journals());

    // An entry for the whole URL overrides what was decided for its host, but not what is reported.
    if (hostAsPassed.size() < url.size()) {
        _CHECK_PARAMS listed;
        Preset(&listed);
        CheckLocalList_raw(verdict.policyId, url, &listed, session, crypto);
        if (PseudoCategory(listed.TypeURL)) {
            result->TypeURL = listed.TypeURL;
            result->Allow = listed.Allow;
        }
    }
    return S_OK;
}
