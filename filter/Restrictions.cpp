// The process and device rules.

#include "db/schema/Restrictions.h"

#include <quellbrin/Filter.h>

#include "db/schema/Users.h"
#include "filter/Listing.h"

namespace {

constexpr FailureTexts kCountAllDevicesFailed{
    "Ошибка при обращении к БД GetCountAllDevices: ",
    "Криптографическая ошибка при обращении к БД GetCountAllDevices: ",
};
constexpr FailureTexts kAllDevicesFailed{
    "Ошибка при обращении к БД GetAllDevices: ",
    "Криптографическая ошибка при обращении к БД GetAllDevices: ",
};
constexpr FailureTexts kCountProcessesFailed{
    "Ошибка при обращении к БД GetCountProcesses: ",
    "Криптографическая ошибка при обращении к БД GetCountProcesses: ",
};
constexpr FailureTexts kProcessesFailed{
    "Ошибка при обращении к БД GetProcesses: ",
    "Криптографическая ошибка при обращении к БД GetProcesses: ",
};

using AllProcesses = CAllProcessesAccessor;
using AllDevices = CAllDevicesAccessor;
using Users = CShortUserAccessor;

}  // namespace

long CFilter::GetCountAllProcesses(ProcessesAccess access, int* processes, int* users) {
    return WithSession(db_, {}, [&](Session& session, DBCryptoProvider& crypto) {
        const int rules =
            CLastIdentityAccessor::CountOf(session, AllProcesses::SelectAccess(access, crypto));
        *users = Users::CountRows(session);
        *processes = rules;  // Last, so that a failure writes neither.
        return S_OK;
    });
}

long CFilter::GetAllProcesses(ProcessesAccess access, int* count, PROCESS* out, int* userCount,
                              std::vector<std::string>& users) {
    if (*count < 1) return S_OK;
    return WithSession(db_, {}, [&](Session& session, DBCryptoProvider& crypto) {
        const Sql rules = AllProcesses::SelectAccess(access, crypto);
        CopyRows(OLEDBCryptoRecordSet<AllProcesses>(session, crypto, rules), count, out,
                 [](const AllProcesses& row) {
                     return PROCESS{row.owner.Get(), row.name.Get()};
                 });
        if (*userCount >= 1) {
            CopyRows(OLEDBCryptoRecordSet<Users>(session, crypto, Users::SelectAll()), userCount,
                     users, [](const Users& row) { return row.securityId.Get(); });
        }
        return S_OK;
    });
}

long CFilter::GetCountAllDevices(int* count) {
    return CountListed(db_, kCountAllDevicesFailed, Sql(AllDevices::kView), count);
}

long CFilter::GetAllDevices(int* count, DEVICE* out) {
    return List<AllDevices>(db_, kAllDevicesFailed, Sql(AllDevices::kView), count, out,
                            [](const AllDevices& row) {
                                return DEVICE{row.owner.Get(), row.name.Get(), row.access.Get()};
                            });
}

long CFilter::UpdateAllDevices() {
    return S_OK;
}

long CFilter::GetCountProcesses(ProcessesAccess access, int* count) {
    return WithSession(db_, kCountProcessesFailed, [&](Session& session, DBCryptoProvider& crypto) {
        *count = CProcessesAccessor::CountRowsOfAccess(access, policy_.id, session, crypto);
        return S_OK;
    });
}

long CFilter::GetProcesses(ProcessesAccess access, int* count, std::vector<std::string>& names) {
    return WithSession(db_, kProcessesFailed, [&](Session& session, DBCryptoProvider& crypto) {
        const Sql rules = CProcessesAccessor::SetSelectAccess(access, policy_.id, crypto);
        CopyRows(OLEDBCryptoRecordSet<CProcessesAccessor>(session, crypto, rules), count, names,
                 [](const CProcessesAccessor& row) { return row.name.Get(); });
        return S_OK;
    });
}
