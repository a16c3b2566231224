// The URL filter engine as an object: verdicts without the cost of opening the database and probing
// the service each time, and the other things that a host enforces. Types.h says how methods fail.
#pragma once

#include <quellbrin/Types.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace SQLite {
class Database;
}

inline constexpr int TrafficLimitDay = 15;
inline constexpr int TrafficLimitWeek = 16;
inline constexpr int TrafficLimitMonth = 17;

struct _CHECK_TRAFFIC {
    VARIANT_BOOL allow;
    std::int32_t code;  ///< The limit that is reached, or 0.
};

struct _FILE_TYPE {
    std::int32_t type;     ///< The file type's code.
    std::int32_t setting;  ///< What the policy says about it; the library gives this no meaning.
};

struct PROCESS {
    std::string owner;  ///< The user to whom the rule applies.
    std::string process;
};

struct DEVICE {
    std::string owner;  ///< The user to whom the rule applies.
    std::string device;
    std::int32_t access;  ///< A DeviceAccess.
};

class QUELLBRIN_API IPolicyInfo : public IUnknown {};

/// The order of these methods is a binary interface.
///
/// A list is read in two steps: ask for its count, size an array or vector to it, and pass that
/// size in `*count`, which then becomes the number of elements written. A vector keeps its size.
class QUELLBRIN_API IFilter2 : public IUnknown {
public:
    /// The verdict, as CheckURL of quellbrin.h describes it, or ResultRowNotFound for a user who
    /// has no policy. For a host that stays unknown the categories are not written, nor is their
    /// count.
    virtual long CheckURL(const std::string& usid, const std::string& url,
                          _CHECK_PARAMS* result) = 0;

    /// Binds the user's policy as it is now. On ResultPolicyNotFound the one bound before stays.
    /// `info` is not used.
    virtual long get_PolicyInfo(const char* usid, IPolicyInfo** info) = 0;

    /// Whether now lies strictly between the start and the end of one of the user's work times.
    virtual long CheckWorkTimes(const char* usid, VARIANT_BOOL* inside) = 0;

    /// Reports the longest period in which the user's traffic has reached a limit.
    virtual long CheckTrafficLimit(const char* usid, _CHECK_TRAFFIC* result) = 0;

    /// Matches just the whole URL, against just the user's lists. Without a match the record reads
    /// "allow" and TypeUrlNotFound.
    virtual long CheckLocalList(const char* usid, const char* url, _CHECK_PARAMS* result) = 0;

    // The rules of all policies in use, once for each user; and the security ids of all users.
    // GetAllProcesses writes nothing at all when `*count` is below 1.
    virtual long GetCountAllProcesses(ProcessesAccess access, int* processes, int* users) = 0;
    virtual long GetAllProcesses(ProcessesAccess access, int* count, PROCESS* out, int* userCount,
                                 std::vector<std::string>& users) = 0;
    virtual long GetCountAllDevices(int* count) = 0;
    virtual long GetAllDevices(int* count, DEVICE* out) = 0;

    /// Does nothing.
    virtual long UpdateAllDevices() = 0;

    /// The next standby time of today among the policies in use, in seconds since the epoch; 0 when
    /// none is left.
    virtual long GetNearStandbyPC(EnumStandbyMode* mode, long* time) = 0;

    // All that follows is about the policy that get_PolicyInfo has bound.

    virtual long get_GUID(std::string& guid) = 0;
    virtual long get_GUIDBase(std::string& guid) = 0;

    /// The service ports that the policy does not list. The count is a size to allocate: always 99.
    virtual long get_CountPorts(int* count) = 0;
    virtual long GetPorts(int* count, int* ports) = 0;

    /// The terms of the categories that the policy does not allow.
    virtual long GetCountTerms(int* count) = 0;
    virtual long GetTerms(int* count, std::vector<std::string>& terms) = 0;

    /// The file extensions that the policy lists.
    virtual long GetCountExtensions(int* count) = 0;
    virtual long GetExtensions(int* count, std::vector<std::string>& extensions) = 0;

    /// The negation of the policy's `banners` flag.
    virtual long get_ViewBanner(VARIANT_BOOL* value) = 0;
    virtual long get_AllowCookies(VARIANT_BOOL* value) = 0;
    virtual long get_ViewHtmlInfo(VARIANT_BOOL* value) = 0;
    virtual long get_PostQuery(VARIANT_BOOL* value) = 0;
    virtual long get_ProcessingURL(VARIANT_BOOL* value) = 0;
    virtual long get_DynamicFiltration(long* value) = 0;
    virtual long get_ContentFiltering(VARIANT_BOOL* value) = 0;
    virtual long get_TextOnBlockPage(std::string& text) = 0;
    virtual long get_UrlRedirect(std::string& url) = 0;
    virtual long get_StealthMode(VARIANT_BOOL* value) = 0;
    virtual long get_SafeSearchRedirect(VARIANT_BOOL* value) = 0;

    virtual long GetCountFileTypes(int* count) = 0;
    virtual long GetFileTypes(int* count, _FILE_TYPE* out) = 0;

    virtual long GetCountProcesses(ProcessesAccess access, int* count) = 0;
    virtual long GetProcesses(ProcessesAccess access, int* count,
                              std::vector<std::string>& names) = 0;

protected:
    ~IFilter2() = default;
};

/// Construct it, call FinalConstruct, then use it as an IFilter2. It holds the database open but
/// unlocked between calls, and keeps nothing of it but the bound policy.
class QUELLBRIN_API CFilter : public IFilter2, public IPolicyInfo {
public:
    CFilter();
    ~CFilter();
    CFilter(const CFilter&) = delete;
    CFilter& operator=(const CFilter&) = delete;

    /// Opens the database and probes the categorisation service; that none answers is no failure.
    /// Until it has been called, every method that needs the database gives E_FAIL.
    long FinalConstruct();

    /// Does nothing: the destructor closes the database.
    void FinalRelease();

    long CheckURL(const std::string& usid, const std::string& url, _CHECK_PARAMS* result) override;
    long get_PolicyInfo(const char* usid, IPolicyInfo** info) override;
    long CheckWorkTimes(const char* usid, VARIANT_BOOL* inside) override;
    long CheckTrafficLimit(const char* usid, _CHECK_TRAFFIC* result) override;
    long CheckLocalList(const char* usid, const char* url, _CHECK_PARAMS* result) override;
    long GetCountAllProcesses(ProcessesAccess access, int* processes, int* users) override;
    long GetAllProcesses(ProcessesAccess access, int* count, PROCESS* out, int* userCount,
                         std::vector<std::string>& users) override;
    long GetCountAllDevices(int* count) override;
    long GetAllDevices(int* count, DEVICE* out) override;
    long UpdateAllDevices() override;
    long GetNearStandbyPC(EnumStandbyMode* mode, long* time) override;
    long get_GUID(std::string& guid) override;
    long get_GUIDBase(std::string& guid) override;
    long get_CountPorts(int* count) override;
    long GetPorts(int* count, int* ports) override;
    long GetCountTerms(int* count) override;
    long GetTerms(int* count, std::vector<std::string>& terms) override;
    long GetCountExtensions(int* count) override;
    long GetExtensions(int* count, std::vector<std::string>& extensions) override;
    long get_ViewBanner(VARIANT_BOOL* value) override;
    long get_AllowCookies(VARIANT_BOOL* value) override;
    long get_ViewHtmlInfo(VARIANT_BOOL* value) override;
    long get_PostQuery(VARIANT_BOOL* value) override;
    long get_ProcessingURL(VARIANT_BOOL* value) override;
    long get_DynamicFiltration(long* value) override;
    long get_ContentFiltering(VARIANT_BOOL* value) override;
    long get_TextOnBlockPage(std::string& text) override;
    long get_UrlRedirect(std::string& url) override;
    long get_StealthMode(VARIANT_BOOL* value) override;
    long get_SafeSearchRedirect(VARIANT_BOOL* value) override;
    long GetCountFileTypes(int* count) override;
    long GetFileTypes(int* count, _FILE_TYPE* out) override;
    long GetCountProcesses(ProcessesAccess access, int* count) override;
    long GetProcesses(ProcessesAccess access, int* count, std::vector<std::string>& names) override;

protected:
    // The inner steps. Those that take a session work within the caller's.
    using Session = ZEB::OLEDB::COLEDBSession;

    // filter/Filter.cpp
    QUELLBRIN_LOCAL static bool GetDebugLog(Session&, DBCryptoProvider&);

    // filter/Verdict.cpp
    QUELLBRIN_LOCAL static long CheckURL_raw(const std::string& usid, const std::string& url,
                                             _CHECK_PARAMS* result, Session&, DBCryptoProvider&);

    // filter/HostCache.cpp
    QUELLBRIN_LOCAL static long CacheCategories(const std::string& host,
                                                const std::vector<int>& categories, Session&,
                                                DBCryptoProvider&);
    QUELLBRIN_LOCAL static Domain::TypeURL GetTypeUrlFromCategoryList(
        const std::vector<int>& categories);
    QUELLBRIN_LOCAL static std::set<std::string> CryptoCategories(
        const std::vector<int>& categories, DBCryptoProvider&);

    // filter/UrlLists.cpp
    QUELLBRIN_LOCAL static void CheckLocalList_raw(long policyId, const std::string& url,
                                                   _CHECK_PARAMS* result, Session&,
                                                   DBCryptoProvider&);
    QUELLBRIN_LOCAL static void CheckLocalList_raw(const std::string& usid, const std::string& url,
                                                   _CHECK_PARAMS* result, Session&,
                                                   DBCryptoProvider&);

    // filter/Limits.cpp
    QUELLBRIN_LOCAL static bool CheckWorkTimes(Session&, DBCryptoProvider&,
                                               const std::string& usid);

private:
    struct PolicyInfo {
        QUELLBRIN_LOCAL void Read(const CPolicyAccessor& row);

        long id = 0;
        std::string GUID = kNullGuid;
        std::string GUIDBase = kNullGuid;
        bool Banners = false;
        bool AllowCookies = false;
        bool PostQuery = false;
        bool ViewHtmlInfo = false;
        bool ProcessingURL = false;
        bool ContentFiltering = false;
        bool StealthMode = false;
        bool SafeSearchRedirect = true;
        long DynamicFiltration = 0;
        std::string TextOnBlockPage;
        std::string UrlRedirect;
    };

    PolicyInfo policy_;
    std::shared_ptr<SQLite::Database> db_;
};
