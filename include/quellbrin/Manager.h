// The policy manager as an object. Types.h says how methods fail.
#pragma once

#include <quellbrin/Types.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace MSXML2 {
class IXMLDOMNodePtr;
}
namespace ZEB {
class DOMDocument;
}

/// The built-in policy that blocks everything.
inline constexpr char GUID_POLICY_BLOCK[] = "{25D8A183-6F75-4f9e-9611-9D212E910A70}";

/// One policy. PolicyInfoRecord in quellbrin.h explains the fields that it shares with this.
struct PolicyData {
    long id = 0;
    std::string guid = kNullGuid;    ///< Stored up to 82 bytes.
    std::string idBase = kNullGuid;  ///< The GUID of the policy that this one was copied from.
    long known = 0;
    long unknown = 0;
    long indefinites = 0;
    int standard = 0;
    int banners = 0;
    int cookies = 1;
    int postquery = 1;
    int safesearch = 0;
    int viewhtml = 1;
    int content = 0;
    int processing = 0;
    long dynamic = 0;
    int stealth = 0;
    EnumStandbyMode standbyMode = StandbyModeOnline;
    long standbyTime = 0;   ///< Seconds since the epoch; only its local time of day counts.
    std::string blocktext;  ///< Stored up to 2746 bytes.
    std::string redirect;   ///< Stored up to 698 bytes.
    std::string name;
    std::string description;
};

class QUELLBRIN_API CCategory {
public:
    virtual ~CCategory() = default;

    long id = 0;      ///< What a policy links to.
    long number = 0;  ///< What the service, the XML formats and a verdict use.
    char reserved[512] = {};
    std::string name;
};

/// A category as categories.xml gives it; `cuid` is its number as decimal text.
struct _CATEGORY_INFO {
    std::string cuid;
    std::string name;
};

struct _TERM_INFO {
    std::string term;
    std::string cuid;
};

/// The standard categories are the values 0 to 28.
enum _StandartCategories : std::int32_t {};

/// One entry of a black or white list, with two numbers that are kept for the caller.
struct LIST_URL {
    std::string url;
    long value1 = 0;
    long value2 = 0;
};

/// One range of a weekly schedule, in seconds since midnight. It is stored as given, unchecked.
struct WORKTIME {
    std::int32_t day;
    std::int64_t from;
    std::int64_t to;
};

/// The work times of the policy with a given id. Day 0 is Monday.
///
/// Get takes the size of the array in `*count` and leaves there the number written. Set replaces
/// the whole list.
class QUELLBRIN_API IWorkTimes : public IUnknown {
public:
    virtual long WorkTimes_CountTimeParts(long policyId, int* count) = 0;
    virtual long WorkTimes_GetWorkTimes(long policyId, int* count, WORKTIME* times) = 0;
    virtual long WorkTimes_SetWorkTimes(long policyId, int count, const WORKTIME* times) = 0;

protected:
    ~IWorkTimes() = default;
};

/// The times at which the filter as a whole is active; used like IWorkTimes, but day 0 is Sunday.
class QUELLBRIN_API IFilterTimes : public IUnknown {
public:
    virtual long FilterTimes_CountTimeParts(int* count) = 0;
    virtual long FilterTimes_GetWorkTimes(int* count, WORKTIME* times) = 0;

    /// Then lets the status follow the new schedule. The result is about the schedule alone.
    virtual long FilterTimes_SetWorkTimes(int count, const WORKTIME* times) = 0;

protected:
    ~IFilterTimes() = default;
};

/// Each method opens the database for itself, and stores its change whole or not at all. Methods
/// that list something append to the caller's vector.
class QUELLBRIN_API CManager : public IWorkTimes, public IFilterTimes {
public:
    /// What the import gives a policy whose document is silent.
    struct ImportDefaults {
        bool viewhtml = true;
        bool postquery = true;
        bool content = true;
        bool processing = true;
        bool stealth = false;
        bool safesearch = true;
        bool blocktskman = false;
        bool blockregedt = false;
        bool blockctrlpan = false;
        bool blockrunprog = false;
        bool blocksearch = false;
        bool blocknet = false;
        long dynamic = 1;  ///< Only in place of a negative value.
    };

    CManager();
    ~CManager();

    // Schedules. The order of these six is a binary interface.

    long WorkTimes_CountTimeParts(long policyId, int* count) override;
    long WorkTimes_GetWorkTimes(long policyId, int* count, WORKTIME* times) override;
    long WorkTimes_SetWorkTimes(long policyId, int count, const WORKTIME* times) override;
    long FilterTimes_CountTimeParts(int* count) override;
    long FilterTimes_GetWorkTimes(int* count, WORKTIME* times) override;
    long FilterTimes_SetWorkTimes(int count, const WORKTIME* times) override;

    // Provisioning

    /// Fills an empty database with its settings, actions, ports and the built-in policy; E_FAIL
    /// for one that is not empty. `locality` is 1 for Russian or 2 for English.
    long Init(long locality, const char* serverHost, int serverPort, VARIANT_BOOL debugLog);

    /// Adds the file types and their extensions, whether or not they are there. Call it once.
    long InitGroup();

    // Policies

    bool GetPolicies(std::vector<PolicyData>& out);

    /// Fills `pd` from the policy with its `guid`, or with its `id` if the guid is empty.
    bool GetPolicy(PolicyData& pd);

    /// Updates the policy with that `id`, where an empty name or description keeps the stored one.
    /// If there is none, inserts a new policy. Nothing checks that the GUID is unique.
    bool SavePolicy(const PolicyData& pd);

    /// ResultRowNotFound for an unknown base.
    long CreatePolicyOnBase(const char* newGuid, const char* baseGuid);

    /// ResultPolicyNotFound for an unknown GUID; E_FAIL for the default policy, or if there is
    /// none.
    long RemovePolicy(const std::string& guid);

    bool GetPolicyDefault(std::string& guid);
    bool PutPolicyDefault(const std::string& guid);

    // Categories. One without a name in the locality of the settings is never listed.

    bool GetAllCategories(std::vector<CCategory>& out);
    bool GetPolicyCategories(const std::string& guid, std::vector<CCategory>& out);
    bool GetStandartCategory(_StandartCategories which, CCategory& out);

    /// Makes these the categories that the policy allows. Only their `id` is used.
    bool SavePolicyCategories(const std::string& guid, const std::vector<CCategory>& categories);

    /// Makes the list the catalogue: renames, adds and removes categories by their number. An empty
    /// list changes nothing.
    long PutCategories(int count, const _CATEGORY_INFO* list);

    /// Adds the terms that are not stored yet and whose category exists. Removes none.
    long UpdateData_PutTerms(int count, const _TERM_INFO* list);

    // Black and white lists. To a reader, an unknown GUID has empty lists.

    long GetCountListURLs(const char* guid, int* count, Domain::TypeURL type);
    long GetListURLs(const char* guid, std::vector<LIST_URL>& out, Domain::TypeURL type);

    /// ResultPolicyNotFound for an unknown GUID; E_FAIL for a type that is neither black nor white.
    /// docs/lists.md says how entries match.
    long PutListURLs(const char* guid, int count, const LIST_URL* list, Domain::TypeURL type);

    // XML, as docs/xml.md describes it

    /// An unknown GUID gives an empty <policy/>.
    long ExportPolicyToString(const std::string& guid, std::string& xml);

    /// A policy whose GUID exists is overwritten for VARIANT_TRUE, and else refused. E_FAIL for a
    /// text that is no policy document, and for a lone policy that is refused.
    ///
    /// After the default policy is overwritten the status follows the schedule anew. The result is
    /// about the import alone.
    long ImportPolicyFromString(const char* xml, VARIANT_BOOL replaceExisting);
    long ImportPolicyFromFile(const std::string& path, VARIANT_BOOL replaceExisting);

    // The status, as quellbrin.h describes it

    long Manager_GetStatusFilter(namespace_IFilter::StatusFilter* status, double* minutes);

    /// E_FAIL for minutes that are not finite.
    long ChangeStatusFilter(namespace_IFilter::StatusFilter status, double minutes);

protected:
    // The inner steps. Those that take a session work within the caller's transaction, if any.
    using Session = ZEB::OLEDB::COLEDBSession;
    using Node = MSXML2::IXMLDOMNodePtr;

    // manager/Policies.cpp
    QUELLBRIN_LOCAL static void ReadParamForPolicy(PolicyData& pd, const CPolicyAccessor* row,
                                                   Session&, DBCryptoProvider&);
    QUELLBRIN_LOCAL static void RemovePolicy_inner(long policyId, long defaultPolicyId,
                                                   DBCryptoProvider&, Session&);
    QUELLBRIN_LOCAL static long GetIDPolicyDefault(DBCryptoProvider&, Session&);
    QUELLBRIN_LOCAL static long get_PolicyDefault(std::string& guid, DBCryptoProvider&, Session&);
    QUELLBRIN_LOCAL static long put_PolicyDefault(const std::string& guid, DBCryptoProvider&,
                                                  Session&);

    // manager/UrlLists.cpp
    QUELLBRIN_LOCAL static void GetListURLs_inner(std::vector<LIST_URL>& out, long policyId,
                                                  Domain::TypeURL type, DBCryptoProvider&,
                                                  Session&);
    QUELLBRIN_LOCAL static void GetListURLs_inner(int* count, LIST_URL* out, long policyId,
                                                  Domain::TypeURL type, DBCryptoProvider&,
                                                  Session&);
    QUELLBRIN_LOCAL static void PutListURLs_inner(int count, const LIST_URL* list, long policyId,
                                                  Domain::TypeURL type, DBCryptoProvider&,
                                                  Session&);

    // manager/Schedules.cpp
    QUELLBRIN_LOCAL static void SetWorkTimes_Inside(long policyId, int count, const WORKTIME* times,
                                                    DBCryptoProvider&, Session&);
    QUELLBRIN_LOCAL static void SetFilterTimes_Inside(int count, const WORKTIME* times,
                                                      DBCryptoProvider&, Session&);

    // manager/Status.cpp
    QUELLBRIN_LOCAL long Manager_ChangeStatusFilter(StatusFilter status, double minutes,
                                                    DBCryptoProvider&, Session&);
    QUELLBRIN_LOCAL void FollowScheduleAfterCommit(DBCryptoProvider&, Session&);
    QUELLBRIN_LOCAL long CalcCurrentState(StatusFilter& status, double& minutes);

    // manager/ScheduleRules.cpp, which knows neither the database nor the clock
    struct WT {
        std::int32_t day, from, to;
    };
    struct _WORK_PERIOD {
        std::int32_t start, end;  ///< Seconds since Sunday 00:00; they may lie in the next week.
    };
    QUELLBRIN_LOCAL static double CalcPeriodAndState(StatusFilter& status, int weekSecond,
                                                     const std::vector<WORKTIME>& times);
    QUELLBRIN_LOCAL static void ResolveRequest(StatusFilter& status, double& minutes,
                                               int weekSecond, const std::vector<WORKTIME>& times);
    QUELLBRIN_LOCAL static void CheckTime(std::vector<WT>& times);

    // manager/PolicyXml.cpp
    QUELLBRIN_LOCAL static bool GetBoolValue(const std::string& text, bool fallback);
    QUELLBRIN_LOCAL static int GetIntValue(const std::string& text, int fallback);
    QUELLBRIN_LOCAL static std::string GetStringValue(const std::string& text,
                                                      const wchar_t* fallback);
    QUELLBRIN_LOCAL static void CorrectActions(long& known, long& unknown, float version);

    // manager/Export.cpp
    QUELLBRIN_LOCAL static bool ExportPolicy(ZEB::DOMDocument&, const CPolicyAccessor* row,
                                             const Node& policy, DBCryptoProvider&, Session&);
    QUELLBRIN_LOCAL static void InsertSystem(ZEB::DOMDocument&, const Node& policy, long policyId,
                                             DBCryptoProvider&, Session&);
    QUELLBRIN_LOCAL static void InsertStandby(ZEB::DOMDocument&, const Node& policy,
                                              const CPolicyAccessor* row);
    QUELLBRIN_LOCAL static void InsertPolicy(ZEB::DOMDocument&, const Node& policy, long policyId,
                                             DBCryptoProvider&, Session&);
    QUELLBRIN_LOCAL static void InsertLists(const Node& policy, long policyId, DBCryptoProvider&,
                                            Session&);

    // manager/Import.cpp
    using ReplacedGuids = std::map<std::string, long>;
    QUELLBRIN_LOCAL long ImportPolicyFromString(ZEB::DOMDocument&, VARIANT_BOOL replaceExisting);
    QUELLBRIN_LOCAL bool ImportDocument(ZEB::DOMDocument&, ReplacedGuids&,
                                        VARIANT_BOOL replaceExisting, DBCryptoProvider&, Session&);
    QUELLBRIN_LOCAL bool ImportPolicy(const Node& policy, const std::string& defaultGuid,
                                      ReplacedGuids&, VARIANT_BOOL replaceExisting, float version,
                                      DBCryptoProvider&, Session&);
    QUELLBRIN_LOCAL PolicyData ReadPolicyElement(const Node& policy) const;
    QUELLBRIN_LOCAL long StoreImportedPolicy(const PolicyData& pd, DBCryptoProvider&,
                                             Session&) const;

    // manager/ImportRules.cpp
    QUELLBRIN_LOCAL void InitCategories(DBCryptoProvider&, Session&);
    QUELLBRIN_LOCAL void InitServicePorts(DBCryptoProvider&, Session&);
    QUELLBRIN_LOCAL void InitExtentions(DBCryptoProvider&, Session&);
    QUELLBRIN_LOCAL int GetServicePort(int port) const;
    QUELLBRIN_LOCAL int GetExtention(const std::string& text) const;
    QUELLBRIN_LOCAL void AddRules(const Node& policy, long policyId, DBCryptoProvider&,
                                  Session&) const;
    QUELLBRIN_LOCAL void AddSystem(const Node& policy, long policyId, DBCryptoProvider&,
                                   Session&) const;
    QUELLBRIN_LOCAL void AddCategories(const Node& policy, long policyId, Session&) const;
    QUELLBRIN_LOCAL void AddPortsAndExt(const Node& policy, long policyId, Session&) const;
    QUELLBRIN_LOCAL static void AddWorkTimes(const Node& policy, long policyId, DBCryptoProvider&,
                                             Session&);
    QUELLBRIN_LOCAL static void AddLists(const Node& policy, long policyId, DBCryptoProvider&,
                                         Session&);
    QUELLBRIN_LOCAL static void AddTrafficLimits(const Node& policy, long policyId,
                                                 DBCryptoProvider&, Session&);
    QUELLBRIN_LOCAL static void AddTimeLimits(const Node& policy, long policyId, DBCryptoProvider&,
                                              Session&);

private:
    ImportDefaults importDefaults_;
    int locality_;  ///< Of the texts that are changed in existing policies and categories.

    // The catalogues, which each import loads for itself.
    std::map<std::string, long> categoryIds_;  ///< By the decimal text of the number.
    std::map<int, int> servicePorts_;          ///< By row id.
    std::map<int, std::string> extensions_;    ///< By row id.
};
