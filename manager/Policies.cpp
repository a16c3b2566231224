#include "base/Arguments.h"
#include "db/Frame.h"
#include "db/schema/Categories.h"
#include "db/schema/FileTypes.h"
#include "db/schema/Limits.h"
#include "db/schema/Ports.h"
#include "db/schema/Schedules.h"
#include "db/schema/Strings.h"
#include "db/schema/UrlLists.h"
#include "manager/PolicyRow.h"

namespace {

constexpr FailureTexts kReadFailed = "Ошибка при получении профиля: ";
constexpr FailureTexts kSaveFailed = "Ошибка при сохранении профиля: ";

}  // namespace

void CManager::ReadParamForPolicy(PolicyData& pd, const CPolicyAccessor* row, Session& session,
                                  DBCryptoProvider& crypto) {
    pd.id = row->id.Get();
    ForEachPolicyColumn(pd, *row, [](auto& member, const auto& field) { member = field.Get(); });
    CStringsAccessor::ReadStringForPolicy(pd.name, pd.description, row->nameId.Get(),
                                          row->descriptionId.Get(), session, crypto);
}

bool CManager::GetPolicies(std::vector<PolicyData>& out) {
    return !Failed(WithSession(kReadFailed, [&](Session& session, DBCryptoProvider& crypto) {
        for (const auto& row :
             OLEDBCryptoRecordSet<CPolicyAccessor>(session, crypto, CPolicyAccessor::SelectAll())) {
            PolicyData pd;
            ReadParamForPolicy(pd, &row, session, crypto);
            out.push_back(std::move(pd));
        }
        return S_OK;
    }));
}

bool CManager::GetPolicy(PolicyData& pd) {
    return !Failed(WithSession(kReadFailed, [&](Session& session, DBCryptoProvider& crypto) {
        const long id =
            pd.guid.empty() ? pd.id : CPolicyIDAccessor::GetIDPolicyFromGUID(pd.guid, session);
        PolicyTable row(session, crypto);
        if (!row.Select(id)) return ResultPolicyNotFound;
        ReadParamForPolicy(pd, &row, session, crypto);
        return S_OK;
    }));
}

bool CManager::SavePolicy(const PolicyData& pd) {
    return !Failed(WithTransaction(kSaveFailed, [&](Session& session, DBCryptoProvider& crypto) {
        PolicyTable row(session, crypto);
        const bool exists = pd.id > 0 && row.Select(pd.id);
        const auto saveText = [&](Field<long, 0>& stringId, const std::string& text) {
            if (!exists) {
                stringId.Set(
                    CStringsAccessor::InsertString(kLocalityRussian, text, session, crypto));
            } else if (!text.empty()) {
                CStringsAccessor::UpdateString(stringId.Get(), locality_, text, session, crypto);
            }
        };
        saveText(row.nameId, pd.name);
        saveText(row.descriptionId, pd.description);

        SetPolicyColumns(row, pd);
        if (exists) {
            row.UpdateData(pd.id);
        } else {
            row.InsertData();
        }
        return S_OK;
    }));
}

long CManager::CreatePolicyOnBase(const char* newGuid, const char* baseGuid) {
    return WithTransaction({}, [&](Session& session, DBCryptoProvider& crypto) {
        const long baseId = CPolicyIDAccessor::GetIDPolicyFromGUID(RequireText(baseGuid), session);
        if (baseId < 1) throw ZEB::OLEDB::ExceptionDB("", ResultRowNotFound);

        PolicyTable policies(session, crypto);
        policies.CreatePolicyCopy(RequireText(newGuid), baseGuid, session);
        const long newId = CPolicyAccessor::LastId(session);
        if (!policies.Select(newId)) throw ZEB::OLEDB::ExceptionDB("", ResultRowNotFound);

        CopyPolicyRules(baseId, newId, session);
        return S_OK;
    });
}

long CManager::RemovePolicy(const std::string& guid) {
    return WithTransaction({}, [&](Session& session, DBCryptoProvider& crypto) {
        const long id = CPolicyIDAccessor::GetIDPolicyFromGUID(guid, session);
        if (id == 0) return ResultPolicyNotFound;
        const long defaultId = GetIDPolicyDefault(crypto, session);
        if (defaultId == 0 || id == defaultId) return E_FAIL;

        RemovePolicy_inner(id, defaultId, crypto, session);
        return S_OK;
    });
}

void CManager::RemovePolicy_inner(long policyId, long defaultPolicyId, DBCryptoProvider& crypto,
                                  Session& session) {
    // The policy's texts, restrictions, process rules and device rules stay.
    OLEDBRecordTable<CPolicyCategoryAccessor>(session).DeleteForPolicy(policyId);
    OLEDBRecordTable<CPolicyPortsAccessor>(session).DeleteForPolicy(policyId);
    OLEDBRecordTable<CPolicyExtensionAccessor>(session).DeleteForPolicy(policyId);
    OLEDBCryptoRecordTable<CWorkTimesAccessor>(session, crypto).DeleteForPolicy(policyId);
    OLEDBCryptoRecordTable<CTrafficLimitAccessor>(session, crypto).DeleteForPolicy(policyId);
    OLEDBCryptoRecordTable<CTimeLimitAccessor>(session, crypto).DeleteForPolicy(policyId);
    OLEDBCryptoRecordTable<CListUrlAccessor>(session, crypto).DeleteForPolicy(policyId);
    OLEDBCryptoRecordTable<CGroupAccessor>(session, crypto)
        .MoveToDefaultPolicy(policyId, defaultPolicyId);
    PolicyTable(session, crypto).Delete(policyId);
}

long CManager::GetIDPolicyDefault(DBCryptoProvider& crypto, Session& session) {
    OLEDBCryptoRecordSet<CDefaultPolicyAccessor> row(session, crypto);
    return row.MoveFirst() ? row.policyId.Get() : 0;
}

bool CManager::GetPolicyDefault(std::string& guid) {
    return !Failed(WithSession({}, [&](Session& session, DBCryptoProvider& crypto) {
        return get_PolicyDefault(guid, crypto, session);
    }));
}

long CManager::get_PolicyDefault(std::string& guid, DBCryptoProvider& crypto, Session& session) {
    OLEDBCryptoRecordSet<CPolicyGUIDAccessor> row(session, crypto,
                                                  CPolicyGUIDAccessor::SelectDefault());
    if (!row.MoveFirst()) {
        g_logStream.Write(LogEvents::Level::Error, "Не выбрана политика по умолчанию");
        return E_FAIL;
    }
    guid = row.guid.Get();
    return S_OK;
}

bool CManager::PutPolicyDefault(const std::string& guid) {
    return !Failed(WithTransaction({}, [&](Session& session, DBCryptoProvider& crypto) {
        return put_PolicyDefault(guid, crypto, session);
    }));
}

long CManager::put_PolicyDefault(const std::string& guid, DBCryptoProvider& crypto,
                                 Session& session) {
    const long id = CPolicyIDAccessor::GetIDPolicyFromGUID(guid, session);
    if (id == 0) return ResultPolicyNotFound;
    CDefaultPolicyAccessor::MakeDefault(id, session, crypto);
    return S_OK;
}
