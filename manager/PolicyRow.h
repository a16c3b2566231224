// Between a PolicyData and the row of a policy.
#pragma once

#include <quellbrin/Manager.h>

#include "db/schema/Policies.h"

using PolicyTable = OLEDBCryptoRecordTable<CPolicyAccessor>;

/// Calls `visit(member, field)` for all that the two have in common, but for the id. The name and
/// the description are not in the row, which holds their string ids.
template <class Data, class Row, class Visitor>
void ForEachPolicyColumn(Data& pd, Row& row, Visitor visit) {
    visit(pd.guid, row.guid);
    visit(pd.idBase, row.baseGuid);
    visit(pd.known, row.known);
    visit(pd.unknown, row.unknown);
    visit(pd.indefinites, row.indefinites);
    visit(pd.standard, row.standard);
    visit(pd.banners, row.banners);
    visit(pd.cookies, row.cookies);
    visit(pd.postquery, row.postquery);
    visit(pd.safesearch, row.safesearch);
    visit(pd.viewhtml, row.viewhtml);
    visit(pd.content, row.content);
    visit(pd.processing, row.processing);
    visit(pd.dynamic, row.dynamic);
    visit(pd.stealth, row.stealth);
    visit(pd.standbyMode, row.standbyMode);
    visit(pd.standbyTime, row.standbyTime);
    visit(pd.blocktext, row.blocktext);
    visit(pd.redirect, row.redirect);
}

/// Sets every field of the row but the id and the two string ids.
inline void SetPolicyColumns(CPolicyAccessor& row, const PolicyData& pd) {
    ForEachPolicyColumn(pd, row, [](const auto& member, auto& field) { field.Set(member); });
}

/// A policy with the options that the import gives one whose document names none.
inline PolicyData PolicyWithDefaults(const CManager::ImportDefaults& defaults) {
    PolicyData pd;
    pd.viewhtml = defaults.viewhtml;
    pd.postquery = defaults.postquery;
    pd.content = defaults.content;
    pd.processing = defaults.processing;
    pd.stealth = defaults.stealth;
    pd.safesearch = defaults.safesearch;
    return pd;
}
