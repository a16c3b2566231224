#include "db/schema/UrlLists.h"

#include <quellbrin/Filter.h>

#include "base/Arguments.h"
#include "db/schema/Users.h"
#include "filter/CheckParams.h"
#include "filter/UrlForms.h"

namespace {

using ListRows = OLEDBCryptoRecordSet<CListUrlAccessor>;

/// Writes what an entry that has matched decides. An entry of neither list decides nothing.
void Apply(const CListUrlAccessor& row, TypeURL ifBlack, TypeURL ifWhite, _CHECK_PARAMS* result) {
    const TypeURL list = row.listType.Get();
    result->TypeURL = list;
    if (list != TypeUrlAllowNo && list != TypeUrlAllowYes) return;
    result->TypeURL = list == TypeUrlAllowNo ? ifBlack : ifWhite;
    result->Allow = ToVariantBool(list == TypeUrlAllowYes);
}

/// A '*' means something only at either end of a mask.
bool MaskMatches(std::string_view mask, std::string_view url) {
    const bool openStart = mask.starts_with('*');
    const bool openEnd = mask.ends_with('*');
    if (openStart) mask.remove_prefix(1);
    if (openEnd && !mask.empty()) mask.remove_suffix(1);

    if (openStart && openEnd) return url.find(mask) != url.npos;
    return (openStart && url.ends_with(mask)) || (openEnd && url.starts_with(mask));
}

bool CheckLocalListOnMask_rawraw(const std::string& url, _CHECK_PARAMS* result,
                                 const CListUrlAccessor& row) {
    if (!MaskMatches(row.entry.value, url)) return false;
    Apply(row, TypeUrlMaskDeny, TypeUrlMaskAllow, result);
    return true;
}

/// The first mask that matches any form of the URL decides.
void CheckLocalListOnMask_raw(const Sql& policy, const std::vector<std::string>& forms,
                              _CHECK_PARAMS* result, COLEDBSession& session,
                              DBCryptoProvider& crypto) {
    for (const auto& mask : ListRows(session, crypto, ListRows::SelectMasks(policy, crypto))) {
        for (const std::string& form : forms) {
            if (CheckLocalListOnMask_rawraw(form, result, mask)) return;
        }
    }
}

void CheckLists(const Sql& policy, const std::string& url, _CHECK_PARAMS* result,
                COLEDBSession& session, DBCryptoProvider& crypto) {
    const std::vector<std::string> forms = ListedForms(url);
    ListRows exact(session, crypto, ListRows::SelectExact(policy, forms, crypto));
    if (exact.MoveFirst()) {
        Apply(exact, TypeUrlListDeny, TypeUrlListAllow, result);
    } else {
        CheckLocalListOnMask_raw(policy, forms, result, session, crypto);
    }
}

}  // namespace

long CFilter::CheckLocalList(const char* usid, const char* url, _CHECK_PARAMS* result) {
    Preset(result);
    return WithSession(db_, kCheckFailed, [&](Session& session, DBCryptoProvider& crypto) {
        CheckLocalList_raw(RequireText(usid), RequireText(url), result, session, crypto);
        if (const auto pseudoCategory = PseudoCategory(result->TypeURL)) {
            result->CountCategories = 1;
            result->Categories[0] = *pseudoCategory;
        }
        return S_OK;
    });
}

void CFilter::CheckLocalList_raw(long policyId, const std::string& url, _CHECK_PARAMS* result,
                                 Session& session, DBCryptoProvider& crypto) {
    CheckLists(PolicyWithId(policyId), url, result, session, crypto);
}

void CFilter::CheckLocalList_raw(const std::string& usid, const std::string& url,
                                 _CHECK_PARAMS* result, Session& session,
                                 DBCryptoProvider& crypto) {
    CheckLists(EffectivePolicy(usid), url, result, session, crypto);
}
