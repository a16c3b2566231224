#include <quellbrin/Filter.h>

#include "db/Frame.h"
#include "db/schema/Settings.h"
#include "db/schema/Verdict.h"
#include "filter/Globals.h"

GlobalParams globalParams;
ServerManager gServerManager;

namespace {

constexpr FailureTexts kConnectFailed = "Ошибка при подключении к БД: ";

void ConfigureCloudClient(COLEDBSession& session, DBCryptoProvider& crypto) {
    OLEDBCryptoRecordSet<CManagerCFG_Data_Accessor> settings(session, crypto);
    if (!settings.MoveFirst()) return;
    settings.Close();  // A probe can take seconds, for which the database must not stay locked.
    gServerManager.ReInit(
        1, ZEB::ConvertToStringW(settings.proxyHost.Get()), settings.proxyPort.Get(),
        ZEB::ConvertToStringW(settings.secondHost.Get()), settings.secondNumber.Get());
}

}  // namespace

CFilter::CFilter() = default;
CFilter::~CFilter() = default;

long CFilter::FinalConstruct() {
    db_ = OpenDatabase();
    return WithSession(db_, kConnectFailed, [](Session& session, DBCryptoProvider& crypto) {
        // First, so that the object can decide even if the settings could not be read just now.
        CCheckAllowForKnownUrlAccessor::FillStatement(crypto);
        GetDebugLog(session, crypto);
        ConfigureCloudClient(session, crypto);
        return S_OK;
    });
}

void CFilter::FinalRelease() {}

bool CFilter::GetDebugLog(Session& session, DBCryptoProvider& crypto) {
    OLEDBCryptoRecordSet<CManagerCFG_Data_Accessor> settings(session, crypto);
    return settings.MoveFirst() && settings.debugLog.Get() != 0;
}
