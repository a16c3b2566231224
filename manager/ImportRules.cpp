// The rules of an imported policy. Each step replaces what the policy had of its kind.

#include <functional>
#include <set>

#include "base/Time.h"
#include "base/Xml.h"
#include "db/schema/Categories.h"
#include "db/schema/FileTypes.h"
#include "db/schema/Limits.h"
#include "db/schema/Ports.h"
#include "manager/PolicyXml.h"

using namespace policy_xml;
using MSXML2::IXMLDOMNodePtr;
using ZEB::Attribute;

namespace {

constexpr int kNotInCatalogue = -1;

/// The types of a limit in a document: a day, a week and a month.
constexpr int kFirstLimitType = 1;
constexpr int kLastLimitType = 3;

struct TL_TRAFFIC {
    int type;
    long valuein, valueout;
};

struct TL_TIME {
    int type, value;
};

/// What `read` makes of each element that matches the path.
template <class Read>
auto ReadEach(const IXMLDOMNodePtr& policy, const std::wstring& path, Read read) {
    std::vector<decltype(read(policy))> items;
    policy->ForEach(path, [&](const IXMLDOMNodePtr& element) { items.push_back(read(element)); });
    return items;
}

/// The items in their order, without those whose key is not valid or has occurred before.
template <class Item, class Key, class IsValid>
std::vector<Item> FirstOfEach(const std::vector<Item>& items, Key key, IsValid isValid) {
    std::vector<Item> kept;
    std::set<long> seen;
    for (const Item& item : items) {
        const long value = std::invoke(key, item);
        if (isValid(value) && seen.insert(value).second) kept.push_back(item);
    }
    return kept;
}

template <class Limit>
std::vector<Limit> CleanLimits(const std::vector<Limit>& limits) {
    return FirstOfEach(limits, &Limit::type,
                       [](long type) { return type >= kFirstLimitType && type <= kLastLimitType; });
}

/// Links the policy, once, to each catalogue row that `findId` finds for an element.
template <class Links, class FindId>
void Link(const IXMLDOMNodePtr& policy, long policyId, const Collection& collection,
          COLEDBSession& session, FindId findId) {
    const auto ids = ReadEach(policy, collection.Path(),
                              [&](const auto& element) -> long { return findId(element); });
    const auto isFound = [](long id) { return id != kNotInCatalogue; };
    Links::ReplaceLinks(policyId, FirstOfEach(ids, std::identity(), isFound), session);
}

/// The smallest row id with that value.
template <class Value>
int FindRowId(const std::map<int, Value>& catalogue, const Value& wanted) {
    const auto found = std::ranges::find(catalogue, wanted, &std::pair<const int, Value>::second);
    return found == catalogue.end() ? kNotInCatalogue : found->first;
}

/// Elements of which none has a text say nothing, and leave the stored rules as they are.
template <class Accessor, class Access>
void AddAccessRules(const IXMLDOMNodePtr& policy, long policyId, const Collection& collection,
                    const Words<Access>& words, DBCryptoProvider& crypto, COLEDBSession& session) {
    auto rules = ReadEach(policy, collection.Path(), [&](const IXMLDOMNodePtr& element) {
        return std::pair(ZEB::RequireUtf8(element->Gettext()),
                         words.ValueOf(Attribute(element, "access")));
    });
    const auto nameless = std::erase_if(rules, [](const auto& rule) { return rule.first.empty(); });
    if (rules.empty() && nameless > 0) return;

    OLEDBCryptoRecordTable<Accessor> row(session, crypto);
    row.DeleteForPolicy(policyId);
    row.policyId.Set(policyId);
    for (const auto& [name, access] : rules) {
        row.name.Set(name);
        row.access.Set(access);
        row.InsertData();
    }
}

}  // namespace

void CManager::InitCategories(DBCryptoProvider& crypto, Session& session) {
    categoryIds_.clear();
    for (const auto& row : OLEDBCryptoRecordSet<CCategoryAccessor>(session, crypto)) {
        categoryIds_.try_emplace(std::to_string(row.number.Get()), row.id.Get());
    }
}

void CManager::InitServicePorts(DBCryptoProvider& crypto, Session& session) {
    servicePorts_.clear();
    for (const auto& row : OLEDBCryptoRecordSet<CServicePortsAccessor>(session, crypto)) {
        servicePorts_[row.id.Get()] = row.port.Get();
    }
}

void CManager::InitExtentions(DBCryptoProvider& crypto, Session& session) {
    extensions_.clear();
    for (const auto& row : OLEDBCryptoRecordSet<CExtensionSmallAccessor>(session, crypto)) {
        extensions_[row.id.Get()] = row.name.Get();
    }
}

int CManager::GetServicePort(int port) const {
    return FindRowId(servicePorts_, port);
}

int CManager::GetExtention(const std::string& text) const {
    return FindRowId(extensions_, text);
}

void CManager::AddRules(const Node& policy, long policyId, DBCryptoProvider& crypto,
                        Session& session) const {
    AddSystem(policy, policyId, crypto, session);
    AddCategories(policy, policyId, session);
    AddPortsAndExt(policy, policyId, session);
    AddWorkTimes(policy, policyId, crypto, session);
    AddLists(policy, policyId, crypto, session);
    AddTrafficLimits(policy, policyId, crypto, session);
    AddTimeLimits(policy, policyId, crypto, session);
    AddAccessRules<CProcessesAccessor>(policy, policyId, kProcesses, kProcessWords, crypto,
                                       session);
    AddAccessRules<CDevicesAccessor>(policy, policyId, kDevices, kDeviceWords, crypto, session);
}

void CManager::AddSystem(const Node& policy, long policyId, DBCryptoProvider& crypto,
                         Session& session) const {
    OLEDBCryptoRecordTable<Restrictions> row(session, crypto);
    row.DeleteForPolicy(policyId);
    row.policyId.Set(policyId);
    for (const auto& [name, field, fallback] : kRestrictionAttributes) {
        (row.*field).Set(GetBoolValue(Attribute(policy, name), importDefaults_.*fallback));
    }
    row.InsertData();
}

void CManager::AddCategories(const Node& policy, long policyId, Session& session) const {
    Link<CPolicyCategoryAccessor>(
        policy, policyId, kCategories, session, [&](const Node& category) {
            const auto found = categoryIds_.find(Attribute(category, "guid"));
            return found == categoryIds_.end() ? kNotInCatalogue : found->second;
        });
}

void CManager::AddPortsAndExt(const Node& policy, long policyId, Session& session) const {
    Link<CPolicyPortsAccessor>(policy, policyId, kPorts, session, [&](const Node& port) {
        return GetServicePort(_ttoi(ZEB::ConvertToStringW(Attribute(port, "num"))));
    });
    Link<CPolicyExtensionAccessor>(
        policy, policyId, kExtensions, session,
        [&](const Node& extension) { return GetExtention(Attribute(extension, "name")); });
}

void CManager::AddWorkTimes(const Node& policy, long policyId, DBCryptoProvider& crypto,
                            Session& session) {
    auto ranges = ReadEach(policy, kWorkTimes.Path(), [](const Node& time) {
        return WT{.day = GetIntValue(Attribute(time, "day"), 0),
                  .from = GetIntValue(Attribute(time, "from"), 0),
                  .to = GetIntValue(Attribute(time, "to"), kSecondsPerDay)};
    });
    CheckTime(ranges);

    std::vector<WORKTIME> times;
    for (const WT& range : ranges) times.push_back({range.day, range.from, range.to});
    SetWorkTimes_Inside(policyId, times.size(), times.data(), crypto, session);
}

void CManager::AddLists(const Node& policy, long policyId, DBCryptoProvider& crypto,
                        Session& session) {
    for (const auto& [collection, type] : kUrlLists) {
        const auto entries = ReadEach(policy, L"lists/" + collection.Path(),
                                      [](const Node& url) { return LIST_URL{url->Gettext()}; });
        PutListURLs_inner(entries.size(), entries.data(), policyId, type, crypto, session);
    }
}

void CManager::AddTrafficLimits(const Node& policy, long policyId, DBCryptoProvider& crypto,
                                Session& session) {
    const auto limits = ReadEach(policy, kTrafficLimits.Path(), [](const Node& limit) {
        return TL_TRAFFIC{.type = GetIntValue(Attribute(limit, "type"), kFirstLimitType),
                          .valuein = ZEB::LeadingLong(Attribute(limit, "valuein")),
                          .valueout = ZEB::LeadingLong(Attribute(limit, "valueout"))};
    });
    OLEDBCryptoRecordTable<CTrafficLimitAccessor> row(session, crypto);
    row.DeleteForPolicy(policyId);
    row.policyId.Set(policyId);
    for (const TL_TRAFFIC& limit : CleanLimits(limits)) {
        row.period.Set(TrafficPeriod{limit.type - kFirstLimitType});
        row.limitIn.Set(limit.valuein);
        row.limitOut.Set(limit.valueout);
        row.InsertData();
    }
}

void CManager::AddTimeLimits(const Node& policy, long policyId, DBCryptoProvider& crypto,
                             Session& session) {
    const auto limits = ReadEach(policy, kTimeLimits.Path(), [](const Node& limit) {
        return TL_TIME{.type = GetIntValue(Attribute(limit, "type"), kFirstLimitType),
                       .value = GetIntValue(Attribute(limit, "value"), 0)};
    });
    OLEDBCryptoRecordTable<CTimeLimitAccessor> row(session, crypto);
    row.DeleteForPolicy(policyId);
    row.policyId.Set(policyId);
    for (const TL_TIME& limit : CleanLimits(limits)) {
        row.type.Set(limit.type);
        row.limit.Set(limit.value);
        row.InsertData();
    }
}
