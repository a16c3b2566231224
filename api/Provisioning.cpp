// The two methods of the manager that fill a new database with DefaultData.h.

#include <array>
#include <map>

#include "api/DefaultData.h"
#include "base/Arguments.h"
#include "base/Time.h"
#include "db/Frame.h"
#include "db/schema/Actions.h"
#include "db/schema/FileTypes.h"
#include "db/schema/Ports.h"
#include "db/schema/Settings.h"
#include "db/schema/Strings.h"
#include "manager/PolicyRow.h"
#include "manager/PolicyXml.h"

using namespace default_data;
using LogEvents::Level;

namespace {

constexpr FailureTexts kInitFailed = "Ошибка при инициализации БД: ";
constexpr char kNotEmpty[] = "БД не пуста! Возможно, система уже установлена";

constexpr auto kWholeWeek = [] {
    std::array<WORKTIME, kDaysPerWeek> week{};
    for (int day = 0; day < kDaysPerWeek; ++day) week[day] = {day, 0, kSecondsPerDay};
    return week;
}();

/// Gives up the transaction with E_FAIL, unless `condition` holds.
void Require(bool condition, const char* complaint) {
    if (condition) return;
    g_logStream.Write(Level::Error, complaint);
    _com_issue_error(E_FAIL);
}

long LogIfComplete(long result) {
    if (!Failed(result))
        g_logStream.Write(Level::Information, "Инициализация БД успешно завершена");
    return result;
}

/// Writes the default rows on one session.
class Provisioner {
public:
    Provisioner(COLEDBSession& session, DBCryptoProvider& crypto)
        : session_(session), crypto_(crypto) {}

    void AddServer(const std::string& host, int port) {
        OLEDBRecordSet<CServerCrsAccessor> server(session_);
        Require(!server.MoveFirst(), kNotEmpty);
        server.address.Set(host);
        server.port.Set(port);
        server.position.Set(1);
        server.InsertData();
        server.Open();
        Require(server.MoveFirst(), "Ошибка записи списка серверов CRS");
    }

    void AddSettings(long locality, bool debugLog) {
        OLEDBCryptoRecordSet<CManagerCFGAccessor> settings(session_, crypto_);
        Require(!settings.MoveFirst(), kNotEmpty);
        settings.debugLog.Set(debugLog);
        settings.locality.Set(locality);
        settings.status.Set(StatusHeld);
        // A new database holds this 0 at the width of an int, which reads as 0.0 all the same.
        settings.EncryptScalar<int>(0, &settings.minutes);
        settings.stamp.Set(std::time(nullptr));
        settings.proxyPort.Set(0);
        settings.secondNumber.Set(0);
        settings.InsertData();
    }

    /// Returns the id of the action that blocks and journals.
    long AddActions() {
        OLEDBCryptoRecordTable<CActionAccessor> row(session_, crypto_);
        for (const Action& action : kActions) {
            row.allow.Set(action.allow);
            row.journal.Set(action.journal);
            row.name.Set(action.name);
            row.SetDescriptionLoc(action.description);
            row.InsertData();
        }
        std::vector<long> ids;
        row.Open();
        for (const auto& stored : row) ids.push_back(stored.id.Get());
        Require(ids.size() == std::size(kActions), "Ошибка записи списка допустимых действий");
        return ids[ActionBlockAndSave - ActionBlock];
    }

    /// Returns the new policy's id.
    long AddBlockAllPolicy(long actionId, const CManager::ImportDefaults& defaults) {
        PolicyData pd = PolicyWithDefaults(defaults);
        pd.guid = GUID_POLICY_BLOCK;
        pd.known = pd.unknown = pd.indefinites = actionId;
        pd.standard = pd.banners = pd.cookies = 1;
        pd.postquery = 0;
        pd.dynamic = defaults.dynamic;

        PolicyTable row(session_, crypto_);
        SetPolicyColumns(row, pd);
        AddNameAndDescription(row, kBlockAllName, kBlockAllDescription);
        row.InsertData();
        const long policyId = CPolicyAccessor::LastId(session_);
        Require(policyId != 0, "Ошибка записи списка стандартных политик");
        return policyId;
    }

    /// A default that another program has already chosen stays, unless it is the first policy.
    void OfferAsDefault(long policyId) {
        constexpr long kFirstPolicyId = 1;
        OLEDBCryptoRecordTable<CDefaultPolicyAccessor> row(session_, crypto_);
        row.Open();
        if (!row.MoveFirst() || row.policyId.Get() == kFirstPolicyId) {
            CDefaultPolicyAccessor::MakeDefault(policyId, session_, crypto_);
        }
    }

    void AddServicePorts() {
        OLEDBCryptoRecordTable<CServicePortsAccessor> row(session_, crypto_);
        for (const ServicePort& service : kServicePorts) {
            row.port.Set(service.port);
            AddNameAndDescription(row, service.name, service.description);
            row.InsertData();
        }
    }

    void AddNoRestrictions(long policyId) {
        OLEDBCryptoRecordTable<CSystemPolicyAccessor> row(session_, crypto_);
        row.policyId.Set(policyId);
        for (const auto& restriction : policy_xml::kRestrictionAttributes)
            (row.*restriction.field).Set(0);
        row.InsertData();
    }

    /// Returns the row id of each type.
    std::map<FileTypeCode, long> AddFileTypes() {
        std::map<FileTypeCode, long> ids;
        OLEDBCryptoRecordTable<CFileTypesAccessor> row(session_, crypto_);
        for (const FileType& type : kFileTypes) {
            row.nameId.Set(AddText(type.name));
            row.code.Set(type.code);
            row.InsertData();
            ids[type.code] = CFileTypesAccessor::LastId(session_);
        }
        return ids;
    }

    void AddExtensions(const std::map<FileTypeCode, long>& fileTypeIds) {
        OLEDBCryptoRecordTable<CExtensionAccessor> row(session_, crypto_);
        for (const Extension& extension : kExtensions) {
            row.fileTypeId.Set(fileTypeIds.at(extension.type));
            row.SetName(extension.name);
            row.descriptionId.Set(AddText(extension.description));
            row.InsertData();
        }
    }

private:
    long AddRussian(const Translated& text) {
        return CStringsAccessor::InsertString(kLocalityRussian, text.russian, session_, crypto_);
    }

    void AddEnglish(long stringId, const Translated& text) {
        CStringsAccessor::UpdateString(stringId, kLocalityEnglish, text.english, session_, crypto_);
    }

    long AddText(const Translated& text) {
        const long stringId = AddRussian(text);
        AddEnglish(stringId, text);
        return stringId;
    }

    template <class Row>
    void AddNameAndDescription(Row& row, const Translated& name, const Translated& description) {
        row.nameId.Set(AddRussian(name));
        row.descriptionId.Set(AddRussian(description));
        AddEnglish(row.nameId.Get(), name);
        AddEnglish(row.descriptionId.Get(), description);
    }

    COLEDBSession& session_;
    DBCryptoProvider& crypto_;
};

}  // namespace

long CManager::Init(long locality, const char* serverHost, int serverPort, VARIANT_BOOL debugLog) {
    g_logStream.Write(Level::Information, "Запуск инициализации БД");
    return LogIfComplete(
        WithTransaction(kInitFailed, [&](Session& session, DBCryptoProvider& crypto) {
            Provisioner database(session, crypto);
            database.AddServer(RequireText(serverHost), serverPort);
            database.AddSettings(locality, debugLog == VARIANT_TRUE);
            SetFilterTimes_Inside(kWholeWeek.size(), kWholeWeek.data(), crypto, session);

            const long blockAndSave = database.AddActions();
            const long policyId = database.AddBlockAllPolicy(blockAndSave, importDefaults_);
            database.OfferAsDefault(policyId);
            SetWorkTimes_Inside(policyId, kWholeWeek.size(), kWholeWeek.data(), crypto, session);
            database.AddServicePorts();
            database.AddNoRestrictions(policyId);
            return S_OK;
        }));
}

long CManager::InitGroup() {
    return LogIfComplete(
        WithTransaction(kInitFailed, [](Session& session, DBCryptoProvider& crypto) {
            Provisioner database(session, crypto);
            database.AddExtensions(database.AddFileTypes());
            return S_OK;
        }));
}
