#include <sstream>

#include "base/Xml.h"
#include "db/Frame.h"
#include "db/schema/Categories.h"
#include "db/schema/FileTypes.h"
#include "db/schema/Policies.h"
#include "db/schema/Ports.h"
#include "db/schema/Schedules.h"
#include "db/schema/UrlLists.h"
#include "manager/PolicyXml.h"

using namespace policy_xml;
using MSXML2::IXMLDOMNodePtr;
using ZEB::DOMDocument;

namespace {

constexpr FailureTexts kExportFailed = "Ошибка экспорта данных: ";

const char* BoolText(int flag) {
    return flag != 0 ? "true" : "false";
}

ATL::CStringW Decimal(long number) {
    return ZEB::ConvertToString<ATL::CStringW>(number);
}

std::string AttributeText(const PolicyData& pd, Text member) {
    return pd.*member;
}

std::string AttributeText(const PolicyData& pd, Flag member) {
    return BoolText(pd.*member);
}

std::string AttributeText(const PolicyData& pd, Integer member) {
    return Decimal(pd.*member);
}

/// Writes the rules of one policy into its element.
struct RuleWriter {
    /// One element for each row, filled by `fill(element, row)`. No rows, no container.
    template <class Accessor, class Fill>
    void Write(const Collection& collection, const Sql& select, Fill fill) const {
        IXMLDOMNodePtr container;
        for (const Accessor& row : OLEDBCryptoRecordSet<Accessor>(session, crypto, select)) {
            if (!container) container = policy->AppendNode(collection.container);
            fill(container->AppendNode(collection.element), row);
        }
    }

    /// The same with one attribute for each element.
    template <class Accessor, class Value>
    void WriteLinks(const Collection& collection, const char* attribute, Value value) const {
        Write<Accessor>(collection, Sql(Accessor::SELECT_COMMAND, policyId),
                        [&](const IXMLDOMNodePtr& element, const Accessor& row) {
                            DOMDocument::SetAttribute(document, element, attribute, value(row));
                        });
    }

    void WriteWorkTimes() const {
        Write<CWorkTimesAccessor>(
            kWorkTimes, Sql(CWorkTimesAccessor::SELECT_COMMAND, policyId),
            [&](const IXMLDOMNodePtr& element, const CWorkTimesAccessor& row) {
                DOMDocument::SetAttribute(document, element, "day", Decimal(row.day.Get()));
                DOMDocument::SetAttribute(document, element, "from", Decimal(row.from.Get()));
                DOMDocument::SetAttribute(document, element, "to", Decimal(row.to.Get()));
            });
    }

    template <class Accessor, class Access>
    void WriteAccessRules(const Collection& collection, const Words<Access>& words) const {
        Write<Accessor>(collection, Accessor::SelectForPolicy(policyId),
                        [&](const IXMLDOMNodePtr& element, const Accessor& row) {
                            DOMDocument::SetAttribute(document, element, "access",
                                                      words.WordFor(row.access.Get()));
                            element->Puttext(row.name.Get());
                        });
    }

    DOMDocument& document;
    const IXMLDOMNodePtr& policy;
    long policyId;
    COLEDBSession& session;
    DBCryptoProvider& crypto;
};

}  // namespace

long CManager::ExportPolicyToString(const std::string& guid, std::string& xml) {
    return WithSession(kExportFailed, [&](Session& session, DBCryptoProvider& crypto) {
        DOMDocument document;
        const Node policy = document->AppendNode("policy");
        // While this cursor stays on its row, no other program can change what is being exported.
        OLEDBCryptoRecordSet<CPolicyAccessor> row(session, crypto,
                                                  CPolicyAccessor::SelectGuidPolicy(guid));
        if (row.MoveFirst()) ExportPolicy(document, &row, policy, crypto, session);

        std::ostringstream text;
        text.exceptions(std::ios::badbit);
        document.save(text, "", pugi::format_raw, pugi::encoding_utf8);
        xml = std::move(text).str();
        return S_OK;
    });
}

bool CManager::ExportPolicy(DOMDocument& document, const CPolicyAccessor* row, const Node& policy,
                            DBCryptoProvider& crypto, Session& session) {
    PolicyData pd;
    ReadParamForPolicy(pd, row, session, crypto);
    for (const auto& [name, member] : kPolicyAttributes) {
        const auto text = [&](auto typedMember) { return AttributeText(pd, typedMember); };
        DOMDocument::SetAttribute(document, policy, name, std::visit(text, member));
    }
    InsertSystem(document, policy, pd.id, crypto, session);
    InsertStandby(document, policy, row);
    InsertPolicy(document, policy, pd.id, crypto, session);
    return true;
}

void CManager::InsertSystem(DOMDocument& document, const Node& policy, long policyId,
                            DBCryptoProvider& crypto, Session& session) {
    OLEDBCryptoRecordSet<Restrictions> row(session, crypto,
                                           Restrictions::SelectForPolicy(policyId));
    if (!row.MoveFirst()) return;
    for (const RestrictionAttribute& attribute : kRestrictionAttributes) {
        DOMDocument::SetAttribute(document, policy, attribute.name,
                                  BoolText((row.*attribute.field).Get()));
    }
}

void CManager::InsertStandby(DOMDocument& document, const Node& policy,
                             const CPolicyAccessor* row) {
    const Node standby = policy->AppendNode("standby");
    DOMDocument::SetAttribute(document, standby, "mode",
                              kStandbyWords.WordFor(row->standbyMode.Get()));
    DOMDocument::SetAttribute(document, standby, "time", FormatTimeOfDay(row->standbyTime.Get()));
}

void CManager::InsertPolicy(DOMDocument& document, const Node& policy, long policyId,
                            DBCryptoProvider& crypto, Session& session) {
    const RuleWriter rules{document, policy, policyId, session, crypto};
    rules.WriteLinks<CCategoryAccessor>(kCategories, "guid",
                                        [](const auto& row) { return Decimal(row.number.Get()); });
    rules.WriteLinks<CServicePortsAccessor>(
        kPorts, "num", [](const auto& row) { return Decimal(row.port.Get()); });
    rules.WriteLinks<CExtensionSmallAccessor>(kExtensions, "name",
                                              [](const auto& row) { return row.name.Get(); });
    rules.WriteWorkTimes();
    InsertLists(policy, policyId, crypto, session);
    rules.WriteAccessRules<CProcessesAccessor>(kProcesses, kProcessWords);
    rules.WriteAccessRules<CDevicesAccessor>(kDevices, kDeviceWords);
}

void CManager::InsertLists(const Node& policy, long policyId, DBCryptoProvider& crypto,
                           Session& session) {
    const Node lists = policy->AppendNode("lists");
    for (const auto& [collection, type] : kUrlLists) {
        int count = CListUrlAccessor::CountRowsOfType(session, crypto, type, policyId);
        if (count == 0) continue;
        std::vector<LIST_URL> entries(count);
        GetListURLs_inner(&count, entries.data(), policyId, type, crypto, session);
        entries.resize(count);

        const Node container = lists->AppendNode(collection.container);
        for (const LIST_URL& entry : entries) {
            // The document has no place for the two values, so an entry that needs them is left
            // out.
            if (entry.value1 != 0 || entry.value2 != 0) continue;
            container->AppendNode(collection.element)->Puttext(entry.url);
        }
    }
}
