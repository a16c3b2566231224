/*
 * Records in the cache what was learned about a host: its row with time and type and, if it is
 * categorized, links to its categories. CacheCategories does this in one transaction, for which
 * the two helpers reduce the category list to a type and encode its numbers.
 */
#include "db/schema/HostCache.h"

#include <quellbrin/Filter.h>

#include <algorithm>
#include <ctime>

#include "db/Frame.h"

namespace {

constexpr FailureTexts kCacheFailed{
    "Ошибка БД при записи категорий в кэш для ссылки <?>: ",
    "Криптографическая ошибка при записи категорий в кэш для ссылки <?>: ",
    "Ошибка COM при записи категорий в кэш для ссылки <?>: ",
};

}  // namespace

long CFilter::CacheCategories(const std::string& host, const std::vector<int>& categories,
                              Session& session, DBCryptoProvider& crypto) {
    if (host.empty()) return S_OK;
    const long result = Guarded(kCacheFailed, [&] {
        const TypeURL type =
            categories.empty() ? TypeUrlNotFound : GetTypeUrlFromCategoryList(categories);

        // The row is looked for under the host as the field has cut it, or a very long host would
        // gain a row at every check.
        OLEDBCryptoRecordTable<CCacheUrlAccessor> cache(session, crypto);
        cache.host.Set(host);
        // Begins before the lookup, so that the choice between update and insert belongs to the
        // same transaction as the write.
        session.StartTransaction();
        cache.Open(cache.SelectHost());
        const bool cached = cache.MoveFirst();

        cache.answeredAt.Set(static_cast<double>(std::time(nullptr)));
        cache.type.Set(type);
        if (cached) {
            // Otherwise categories that the host no longer has would stay linked to it.
            cache.DeleteLinks();
            cache.UpdateData();
        } else {
            cache.InsertData();
        }
        // Comes after the host row is written, since the links refer to that row.
        if (type == TypeUrlCategorized) cache.InsertLinks(CryptoCategories(categories, crypto));
        session.Commit();

        g_logStream.Write(LogEvents::Level::Information,
                          "Запись категорий в кэш для ссылки <?> прошла успешно.");
        return S_OK;
    });
    // Undoes a half-done change, such as links that were deleted but not yet replaced.
    if (Failed(result)) session.Abort();
    return result;
}

// The order of the markers is their precedence: a list with both TypeUrlAllowNo and
// TypeUrlAllowYes counts as black. An empty list would come out as categorized, so the caller
// handles that case itself.
Domain::TypeURL CFilter::GetTypeUrlFromCategoryList(const std::vector<int>& categories) {
    for (const TypeURL marker : {TypeUrlAllowNo, TypeUrlAllowYes, TypeUrlConfidence}) {
        if (std::ranges::count(categories, marker) > 0) return marker;
    }
    return TypeUrlCategorized;
}

// The set drops repeated numbers, so 5, 5, 9 gives two links.
std::set<std::string> CFilter::CryptoCategories(const std::vector<int>& categories,
                                                DBCryptoProvider& crypto) {
    std::set<std::string> encoded;
    for (const int number : categories) encoded.insert(crypto.Encode<long>(number));
    return encoded;
}
