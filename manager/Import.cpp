// The import of a policy document, down to the row of each policy. ImportRules.cpp has the rest.

#include "base/Xml.h"
#include "db/Frame.h"
#include "db/schema/Strings.h"
#include "manager/PolicyRow.h"
#include "manager/PolicyXml.h"

using namespace policy_xml;
using ZEB::Attribute;

namespace {

constexpr FailureTexts kImportFailed = "Ошибка импорта данных: ";
constexpr float kDocumentVersion = 2.0F;

template <class... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};

template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

}  // namespace

long CManager::ImportPolicyFromString(const char* xml, VARIANT_BOOL replaceExisting) {
    ZEB::DOMDocument document;
    return document.LoadText(xml) ? ImportPolicyFromString(document, replaceExisting) : E_FAIL;
}

long CManager::ImportPolicyFromFile(const std::string& path, VARIANT_BOOL replaceExisting) {
    ZEB::DOMDocument document;
    return document.LoadFile(path) ? ImportPolicyFromString(document, replaceExisting) : E_FAIL;
}

long CManager::ImportPolicyFromString(ZEB::DOMDocument& document, VARIANT_BOOL replaceExisting) {
    return WithSession(kImportFailed, [&](Session& session, DBCryptoProvider& crypto) {
        session.StartTransaction();
        InitCategories(crypto, session);
        InitServicePorts(crypto, session);
        InitExtentions(crypto, session);
        ReplacedGuids replacedGuids;
        if (!ImportDocument(document, replacedGuids, replaceExisting, crypto, session))
            return E_FAIL;

        std::string defaultGuid;
        const bool defaultReplaced = !Failed(get_PolicyDefault(defaultGuid, crypto, session)) &&
                                     replacedGuids.contains(defaultGuid);
        session.Commit();

        if (defaultReplaced) FollowScheduleAfterCommit(crypto, session);
        return S_OK;
    });
}

/// False when the document is no policy document, or a lone policy that is refused.
bool CManager::ImportDocument(ZEB::DOMDocument& document, ReplacedGuids& replacedGuids,
                              VARIANT_BOOL replaceExisting, DBCryptoProvider& crypto,
                              Session& session) {
    const auto importPolicy = [&](const Node& policy, const std::string& defaultGuid) {
        return ImportPolicy(policy, defaultGuid, replacedGuids, replaceExisting, kDocumentVersion,
                            crypto, session);
    };
    if (const Node batch = document.Root("policies")) {
        const std::string defaultGuid = ZEB::RequireUtf8(Attribute(batch, "default"));
        if (defaultGuid == kNullGuid) replacedGuids[defaultGuid] = 0;
        batch->ForEach(L"policy", [&](const Node& policy) { importPolicy(policy, defaultGuid); });
        return true;
    }
    const Node policy = document.Root("policy");
    return policy && importPolicy(policy, kNullGuid);
}

/// False when the policy is refused, in which case nothing of it has been written.
bool CManager::ImportPolicy(const Node& policy, const std::string& defaultGuid,
                            ReplacedGuids& replacedGuids, VARIANT_BOOL replaceExisting,
                            float version, DBCryptoProvider& crypto, Session& session) {
    PolicyData pd = ReadPolicyElement(policy);
    if (pd.guid == kNullGuid) return false;
    pd.id = CPolicyIDAccessor::GetIDPolicyFromGUID(pd.guid, session);
    if (pd.id != 0) {
        if (replaceExisting != VARIANT_TRUE) return false;
        replacedGuids[pd.guid] = pd.id;
    }
    if (pd.known < 1 || pd.unknown < 1 || pd.indefinites < 1) return false;
    CorrectActions(pd.known, pd.unknown, version);

    const long policyId = StoreImportedPolicy(pd, crypto, session);
    if (!defaultGuid.empty() && pd.guid == defaultGuid)
        CDefaultPolicyAccessor::MakeDefault(policyId, session, crypto);
    AddRules(policy, policyId, crypto, session);
    return true;
}

PolicyData CManager::ReadPolicyElement(const Node& policy) const {
    PolicyData pd = PolicyWithDefaults(importDefaults_);
    for (const auto& [name, member] : kPolicyAttributes) {
        const std::string text = Attribute(policy, name);
        std::visit(Overloaded{
                       [&](Text string) { pd.*string = text; },
                       [&](Flag flag) { pd.*flag = GetBoolValue(text, pd.*flag); },
                       [&](Integer integer) { pd.*integer = GetIntValue(text, 0); },
                   },
                   member);
    }
    if (pd.name.empty()) pd.name = kIndefiniteText;
    if (pd.dynamic < 0) pd.dynamic = importDefaults_.dynamic;

    if (const Node standby = policy->selectSingleNode(L"standby")) {
        pd.standbyMode = kStandbyWords.ValueOf(Attribute(standby, "mode"));
        pd.standbyTime = ParseTimeOfDay(Attribute(standby, "time"));
    }
    return pd;
}

/// Writes the policy's own row and its texts, and returns its id.
long CManager::StoreImportedPolicy(const PolicyData& pd, DBCryptoProvider& crypto,
                                   Session& session) const {
    PolicyTable row(session, crypto);
    const bool existed = pd.id != 0 && row.Select(pd.id);
    SetPolicyColumns(row, pd);
    if (existed) {
        CStringsAccessor::UpdateString(row.nameId.Get(), locality_, pd.name, session, crypto);
        CStringsAccessor::UpdateString(row.descriptionId.Get(), locality_, pd.description, session,
                                       crypto);
        row.UpdateData(pd.id);
        return pd.id;
    }
    row.nameId.Set(CStringsAccessor::InsertString(pd.name, session, crypto));
    row.descriptionId.Set(CStringsAccessor::InsertString(pd.description, session, crypto));
    row.InsertData();
    return CPolicyAccessor::LastId(session);
}
