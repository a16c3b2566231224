#include "db/schema/Categories.h"

#include <quellbrin/Manager.h>

#include <array>
#include <map>
#include <set>
#include <span>

#include "base/Arguments.h"
#include "base/String.h"
#include "db/Frame.h"
#include "db/schema/HostCache.h"
#include "db/schema/Policies.h"
#include "db/schema/Strings.h"

namespace {

/// The category number of each _StandartCategories value, and that of all other values.
constexpr std::array<long, 29> kStandardNumbers = {
    101, 102, 103, 104, 201, 202, 113, 110, 105, 106, 107, 108, 109, 111, 112,
    3,   114, 74,  76,  79,  48,  50,  54,  57,  51,  92,  90,  145, 99,
};
constexpr long kNumberOfNoStandard = 1;

using NamedCategories = OLEDBCryptoRecordSet<CCategoryStringAccessor>;

CCategory ToCategory(const CCategoryStringAccessor& row) {
    CCategory category;
    category.id = row.id.Get();
    category.number = row.number.Get();
    category.name = row.name.Get();
    return category;
}

struct CatalogueRow {
    long id, number, nameId;
};

/// Read ahead, because its users change the table as they go.
std::vector<CatalogueRow> ReadCatalogue(COLEDBSession& session, DBCryptoProvider& crypto) {
    std::vector<CatalogueRow> catalogue;
    for (const auto& row : OLEDBCryptoRecordSet<CCategoryAccessor>(session, crypto)) {
        catalogue.push_back({row.id.Get(), row.number.Get(), row.nameId.Get()});
    }
    return catalogue;
}

/// Gives each stored category the name of the first entry with its number, or removes it if there
/// is none. Returns the entries that have been used so.
std::set<const _CATEGORY_INFO*> RenameOrRemoveStored(std::span<const _CATEGORY_INFO> entries,
                                                     long locality, COLEDBSession& session,
                                                     DBCryptoProvider& crypto) {
    std::map<long, const _CATEGORY_INFO*> byNumber;
    for (const auto& entry : entries) byNumber.try_emplace(ZEB::LeadingInt(entry.cuid), &entry);

    std::set<const _CATEGORY_INFO*> matched;
    for (const CatalogueRow& stored : ReadCatalogue(session, crypto)) {
        if (const auto found = byNumber.find(stored.number); found != byNumber.end()) {
            const _CATEGORY_INFO* const entry = found->second;
            CStringsAccessor::UpdateString(stored.nameId, locality, entry->name, session, crypto);
            matched.insert(entry);
        } else {
            OLEDBCryptoRecordTable<CCategoryAccessor>(session, crypto).Delete(stored.id);
        }
    }
    return matched;
}

void InsertCategory(const _CATEGORY_INFO& entry, COLEDBSession& session, DBCryptoProvider& crypto) {
    OLEDBCryptoRecordTable<CCategoryAccessor> row(session, crypto);
    row.number.Set(ZEB::LeadingInt(entry.cuid));
    row.nameId.Set(CStringsAccessor::InsertString(entry.name, session, crypto));
    row.InsertData();
}

void InsertMissingTerms(std::span<const _TERM_INFO> entries, COLEDBSession& session,
                        DBCryptoProvider& crypto) {
    // Where categories share a number, a term is looked for under the last and added to the first.
    struct Ids {
        long first, last;
    };
    std::map<long, Ids> categories;
    for (const CatalogueRow& row : ReadCatalogue(session, crypto)) {
        categories.try_emplace(row.number, Ids{row.id, row.id}).first->second.last = row.id;
    }
    std::set<std::pair<std::string, long>> stored;
    for (const auto& row : OLEDBCryptoRecordSet<CTermsAccessor>(session, crypto)) {
        stored.emplace(row.term.Get(), row.categoryId.Get());
    }

    OLEDBCryptoRecordTable<CTermsAccessor> terms(session, crypto);
    for (const _TERM_INFO& entry : entries) {
        const auto category = categories.find(ZEB::LeadingInt(entry.cuid));
        if (category == categories.end()) continue;
        // A stored term stands for the first equal entry only.
        if (stored.erase({entry.term, category->second.last})) continue;
        terms.term.Set(entry.term);
        terms.categoryId.Set(category->second.first);
        terms.InsertData();
    }
}

}  // namespace

bool CManager::GetAllCategories(std::vector<CCategory>& out) {
    return !Failed(WithSession({}, [&](Session& session, DBCryptoProvider& crypto) {
        for (const auto& row : NamedCategories(session, crypto, NamedCategories::SelectAll())) {
            out.push_back(ToCategory(row));
        }
        return S_OK;
    }));
}

bool CManager::GetPolicyCategories(const std::string& guid, std::vector<CCategory>& out) {
    return !Failed(WithSession({}, [&](Session& session, DBCryptoProvider& crypto) {
        const long policyId = CPolicyIDAccessor::GetIDPolicyFromGUID(guid, session);
        if (policyId == 0) return ResultPolicyNotFound;
        const Sql allowed(NamedCategories::SELECT_COMMAND, policyId);
        for (const auto& row : NamedCategories(session, crypto, allowed)) {
            out.push_back(ToCategory(row));
        }
        return S_OK;
    }));
}

bool CManager::GetStandartCategory(_StandartCategories which, CCategory& out) {
    const auto index = static_cast<std::size_t>(which);
    const long number =
        index < kStandardNumbers.size() ? kStandardNumbers[index] : kNumberOfNoStandard;
    return !Failed(WithSession({}, [&](Session& session, DBCryptoProvider& crypto) {
        out = CCategory();
        NamedCategories row(session, crypto, NamedCategories::SelectByNumber(number, crypto));
        if (!row.MoveFirst()) return ResultRowNotFound;
        out = ToCategory(row);
        return S_OK;
    }));
}

bool CManager::SavePolicyCategories(const std::string& guid,
                                    const std::vector<CCategory>& categories) {
    std::vector<long> ids;
    for (const CCategory& category : categories) ids.push_back(category.id);
    return !Failed(WithTransaction({}, [&](Session& session, DBCryptoProvider&) {
        const long policyId = CPolicyIDAccessor::GetIDPolicyFromGUID(guid, session);
        if (policyId == 0) return ResultPolicyNotFound;
        CPolicyCategoryAccessor::ReplaceLinks(policyId, ids, session);
        return S_OK;
    }));
}

long CManager::PutCategories(int count, const _CATEGORY_INFO* list) {
    if (count < 1) return S_OK;
    return WithTransaction({}, [&](Session& session, DBCryptoProvider& crypto) {
        const std::span entries = RequireArray(list, count);
        const auto matched = RenameOrRemoveStored(entries, locality_, session, crypto);
        for (const _CATEGORY_INFO& entry : entries) {
            if (!matched.contains(&entry)) InsertCategory(entry, session, crypto);
        }
        OLEDBCryptoRecordTable<CCacheUrlAccessor>(session, crypto).PurgeUnlinked();
        return S_OK;
    });
}

long CManager::UpdateData_PutTerms(int count, const _TERM_INFO* list) {
    return WithTransaction({}, [&](Session& session, DBCryptoProvider& crypto) {
        InsertMissingTerms(RequireArray(list, count), session, crypto);
        return S_OK;
    });
}
