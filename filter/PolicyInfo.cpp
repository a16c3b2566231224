#include <quellbrin/Filter.h>

#include "base/Arguments.h"
#include "db/Frame.h"
#include "db/schema/Policies.h"

namespace {

constexpr FailureTexts kPolicyInfoFailed{
    "Ошибка при обращении к БД get_PolicyInfo: ",
    "Криптографическая ошибка при получении фильтром политики: ",
};

template <class T>
long Give(const T& value, T& out) {
    out = value;
    return S_OK;
}

long GiveFlag(bool flag, VARIANT_BOOL* out) {
    return Give(ToVariantBool(flag), *out);
}

}  // namespace

void CFilter::PolicyInfo::Read(const CPolicyAccessor& row) {
    // Built aside, so that a column which does not decode leaves no mixture of two policies.
    *this = PolicyInfo{
        .id = row.id.Get(),
        .GUID = row.guid.Get(),
        .GUIDBase = row.baseGuid.Get(),
        .Banners = row.banners.Get() == 1,
        .AllowCookies = row.cookies.Get() == 1,
        .PostQuery = row.postquery.Get() == 1,
        .ViewHtmlInfo = row.viewhtml.Get() == 1,
        .ProcessingURL = row.processing.Get() == 1,
        .ContentFiltering = row.content.Get() == 1,
        .StealthMode = row.stealth.Get() == 1,
        .SafeSearchRedirect = row.safesearch.Get() == 1,
        .DynamicFiltration = row.dynamic.Get(),
        .TextOnBlockPage = row.blocktext.Get(),
        .UrlRedirect = row.redirect.Get(),
    };
}

long CFilter::get_PolicyInfo(const char* usid, IPolicyInfo** /*info*/) {
    return WithSession(db_, kPolicyInfoFailed, [&](Session& session, DBCryptoProvider& crypto) {
        OLEDBCryptoRecordSet<CPolicyAccessor> row(
            session, crypto, CPolicyAccessor::SelectForUser(RequireText(usid)));
        if (!row.MoveFirst()) return ResultPolicyNotFound;
        policy_.Read(row);
        return S_OK;
    });
}

long CFilter::get_GUID(std::string& guid) {
    return Give(policy_.GUID, guid);
}

long CFilter::get_GUIDBase(std::string& guid) {
    return Give(policy_.GUIDBase, guid);
}

long CFilter::get_ViewBanner(VARIANT_BOOL* value) {
    return GiveFlag(!policy_.Banners, value);
}

long CFilter::get_AllowCookies(VARIANT_BOOL* value) {
    return GiveFlag(policy_.AllowCookies, value);
}

long CFilter::get_ViewHtmlInfo(VARIANT_BOOL* value) {
    return GiveFlag(policy_.ViewHtmlInfo, value);
}

long CFilter::get_PostQuery(VARIANT_BOOL* value) {
    return GiveFlag(policy_.PostQuery, value);
}

long CFilter::get_ProcessingURL(VARIANT_BOOL* value) {
    return GiveFlag(policy_.ProcessingURL, value);
}

long CFilter::get_DynamicFiltration(long* value) {
    return Give(policy_.DynamicFiltration, *value);
}

long CFilter::get_ContentFiltering(VARIANT_BOOL* value) {
    return GiveFlag(policy_.ContentFiltering, value);
}

long CFilter::get_TextOnBlockPage(std::string& text) {
    return Give(policy_.TextOnBlockPage, text);
}

long CFilter::get_UrlRedirect(std::string& url) {
    return Give(policy_.UrlRedirect, url);
}

long CFilter::get_StealthMode(VARIANT_BOOL* value) {
    return GiveFlag(policy_.StealthMode, value);
}

long CFilter::get_SafeSearchRedirect(VARIANT_BOOL* value) {
    return GiveFlag(policy_.SafeSearchRedirect, value);
}
