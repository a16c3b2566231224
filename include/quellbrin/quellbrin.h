/* Quellbrin: the decision logic and the configuration store of a web content filter.
 *
 * This is the C interface, valid as C99 and as C++. These rules hold for every call.
 *
 * Text       is NUL-terminated UTF-8. A policy is named by its GUID, such as
 *            "{25D8A183-6F75-4f9e-9611-9D212E910A70}", of at most 82 bytes and compared byte for
 *            byte. A text that is cut to fit loses whole characters.
 * Memory     that a call returns comes from malloc, and the caller releases it with free: first
 *            the texts that a record points to, then the record or its array.
 * Results    of type int are 1 for success and 0 for failure. After a 0 there is nothing to free,
 *            and the outputs are untouched unless the function says otherwise. A null pointer or
 *            a negative count is a failure. No exception leaves a call.
 * Threads    must take turns: the library locks nothing, so call it from one thread at a time.
 * Files      are found in the working directory: the database qbpdb.qb and, at start-up,
 *            categories.xml and policies.xml. Each call opens the database and closes it again.
 *
 * The library does not:
 *   - create the database (run `sqlite3 qbpdb.qb < schema.sql` once), or fill in its users,
 *     groups and traffic journal;
 *   - wait for a database that another program has locked: the call fails at once;
 *   - enforce anything, or write a log or a journal;
 *   - fold the never-block list, the status, the work times or the limits into CheckURL: the host
 *     asks for each and combines them;
 *   - expire what it has cached about a host;
 *   - encrypt the database, or what it says to the categorisation service.
 */
#ifndef QUELLBRIN_QUELLBRIN_H
#define QUELLBRIN_QUELLBRIN_H

#include <stddef.h>
#include <stdint.h>

#define QUELLBRIN_API __attribute__((visibility("default")))

#ifdef __cplusplus
#define QUELLBRIN_ENUM(name) enum name : int32_t
extern "C" {
#else
#define QUELLBRIN_ENUM(name) enum name
#endif

/* ---- Values ------------------------------------------------------------------------------ */

/* Why a verdict is what it is. The first two also select a policy's black and white list. */
QUELLBRIN_ENUM(TypeURL){
    TypeUrlAllowNo = -1,    /* the host or a parent domain is black, by list or by the service */
    TypeUrlAllowYes = 0,    /* the host or a parent domain is white, likewise */
    TypeUrlConfidence = -5, /* the service trusts the host */
    TypeUrlNotFound = 5,    /* the host has no categories, or nothing is known about it */
    TypeUrlCategorized = 6, /* the host's categories decided */
    TypeUrlListDeny = 12,   /* the whole URL is in the black list */
    TypeUrlListAllow = 13,  /* the whole URL is in the white list */
    TypeUrlMaskDeny = 18,   /* the URL matches a '*' mask of the black list */
    TypeUrlMaskAllow = 19   /* the URL matches a '*' mask of the white list */
};

/* What a policy does with a host. "Save" asks the host application for a journal entry. */
QUELLBRIN_ENUM(ActionId){
    ActionBlock = 1,
    ActionBlockAndSave = 2,
    ActionAllow = 3,
    ActionAllowAndSave = 4,
};

QUELLBRIN_ENUM(StatusFilter){
    StatusUnset = 0,  /* nothing is stored, or the status could not be read */
    StatusActive = 1, /* filtering is on */
    StatusHeld = 2,   /* set by a caller; the filter schedule leaves it alone */
    StatusWaiting = 3 /* filtering is paused, or outside every period of the schedule */
};

/* The two minutes values with a meaning of their own; see ChangeStatusFilter. */
static const double MinutesBySchedule = -7.0;
static const double MinutesUnlimited = -1.0;

enum { kMaxCategories = 256, kRecordTextBytes = 512 };

/* ---- Records ----------------------------------------------------------------------------- */

/* A verdict. The three flags are -1 for true and 0 for false. */
typedef struct _CHECK_PARAMS {
    int16_t Allow;
    int16_t Journal; /* the access should be written to the journal */
    int16_t Known;   /* the database knows the host, after any lookup at the service */
    int32_t TypeURL; /* an enum TypeURL */
    int32_t CountCategories;
    /* The category numbers of the host and its parent domains, followed by -1 if the host is black
     * or by 0 if it is white. */
    int32_t Categories[kMaxCategories];
} _CHECK_PARAMS;

/* A policy as the library reports it. A flag is 0 for false, and comes back as it was saved. */
typedef struct PolicyInfoRecord {
    int64_t id;
    char* guid;
    char* name;
    int32_t standard;    /* the policy came with the product */
    int64_t known;       /* ActionId for listed and categorised hosts; only its "Save" counts */
    int64_t unknown;     /* ActionId for hosts that the service gave no category */
    int64_t indefinites; /* ActionId for hosts about which nothing could be found out */
    int32_t banners;     /* from here on: options that are kept for the host to enforce */
    int32_t cookies;
    int32_t postquery;
    int32_t safesearch;
    int32_t viewhtml;
    int32_t content;
    int32_t processing;
    int64_t dynamic;
    int32_t stealth;
} PolicyInfoRecord;

/* What SavePolicy may change in a policy; the fields are those of PolicyInfoRecord. */
typedef struct PolicySaveRecord {
    int64_t id; /* names the policy only when guid is empty */
    const char* guid;
    int64_t known;
    int64_t unknown;
    int64_t indefinites;
    int32_t banners;
    int32_t cookies;
    int32_t postquery;
    int32_t safesearch;
    int32_t viewhtml;
    int32_t content;
    int32_t processing;
    int64_t dynamic;
    int32_t stealth;
} PolicySaveRecord;

typedef struct CategoryRecord {
    int64_t id;                  /* what a policy links to */
    int64_t number;              /* what the service, the XML formats and a verdict use */
    char name[kRecordTextBytes]; /* cut to 511 bytes */
} CategoryRecord;

typedef struct CategoryLinkRecord {
    int64_t id;
    int64_t number; /* not used */
} CategoryLinkRecord;

/* One entry of a black or white list: a host, a URL, or a mask that begins or ends with '*'. */
typedef struct UrlRecord {
    char url[kRecordTextBytes]; /* cut to 511 bytes when the library fills it */
    int64_t value1;             /* two numbers that are kept for the caller */
    int64_t value2;
} UrlRecord;

/* ---- Start-up ---------------------------------------------------------------------------- */

/* Fills an empty database with its default data, then loads categories.xml (which may be missing)
 * and policies.xml (which may not). Fails without a change on a database that is already filled.
 * When either file fails, the default data stays; a categories.xml that cannot be read does not
 * keep the policies from being loaded. */
QUELLBRIN_API int InitializationFilterDB(void);

/* Writes the library's version and build number. A null pointer is passed over. */
QUELLBRIN_API void GetVersionQuellbrin(int64_t* version, int32_t* build);

/* ---- Verdicts ---------------------------------------------------------------------------- */

/* Decides whether the user with the security id `usid` may open `url`.
 *
 * Pass the URL without its scheme, user information and fragment, as in "www.school.example/a?b=1".
 * Its host is whatever comes before the first of / ? % & \ and is taken as it is given, so pass
 * that in lower case, without a port, a trailing dot or percent-encoding. Otherwise the wrong host
 * is judged: "school.example&@games.example/" counts as school.example.
 *
 * Returns 1 when `result` holds a verdict, be it "allow" or "block". After a 0 the record may be
 * partly written and is no verdict, even if it reads "allow". Every call probes the categorisation
 * service and may wait some seconds for it; a busy host keeps a CFilter open instead (Filter.h). */
QUELLBRIN_API int CheckURL(const char* usid, const char* url, _CHECK_PARAMS* result);

/* Returns 1 when `host` is, or is a subdomain of, one of the hosts that must never be blocked,
 * else 0. The list is fixed when the library is built. Pass the host as for CheckURL. */
QUELLBRIN_API int IsNotBlockingHost(const char* host);

/* ---- The filter's status ----------------------------------------------------------------- */

/* Writes the StatusFilter and the minutes for which it still holds; StatusUnset and 0 when they
 * cannot be read. */
QUELLBRIN_API void GetStatusFilter(int* status, double* minutes);

/* Asks for a StatusFilter. For StatusActive and StatusWaiting, `minutes` is how long it lasts (0:
 * until the filter schedule next turns away from it), prolonged while the schedule agrees with it.
 * StatusWaiting with MinutesUnlimited pauses without end. MinutesBySchedule takes the status from
 * the schedule, unless it is held, paused without end, or still has minutes to run.
 * While the filter schedule is empty, a request for StatusActive is stored as StatusWaiting.
 * A failure changes nothing and is not reported: read the status back to be sure. */
QUELLBRIN_API void ChangeStatusFilter(int status, double minutes);

/* ---- Policies ---------------------------------------------------------------------------- */

/* Lists all policies. Free each record's guid and name, then the array, even an empty one. */
QUELLBRIN_API int GetPolicies(PolicyInfoRecord** policies, int* count);

/* Reads one policy; fails for an unknown GUID. Free the guid and the name, then the record. */
QUELLBRIN_API int GetPolicy(const char* guid, PolicyInfoRecord** policy);

/* Changes the policy that the record names and keeps whatever the record does not carry. Where it
 * names none, a new policy without a name is inserted. */
QUELLBRIN_API int SavePolicy(const PolicySaveRecord* policy);

/* Copies a policy with all its rules; fails for an unknown `baseGuid`. `newGuid` is stored as it is
 * given, so it is for the caller to make it unique. */
QUELLBRIN_API int CreatePolicyOnBase(const char* newGuid, const char* baseGuid);

/* Removes a policy and moves its groups to the default policy. Fails for an unknown GUID, for the
 * default policy, and while there is no default policy. */
QUELLBRIN_API int RemovePolicy(const char* guid);

/* Returns the GUID of the default policy, or an empty text when there is none or on failure. Free
 * the text in every case. */
QUELLBRIN_API char* GetPolicyDefault(void);

/* Makes a policy the one for users without a group; fails for an unknown GUID. */
QUELLBRIN_API int PutPolicyDefault(const char* guid);

/* Returns a policy as an XML document, an empty <policy/> for an unknown GUID, or an empty text on
 * failure. Free the text in every case. */
QUELLBRIN_API char* ExportPolicyToString(const char* guid);

/* Imports a <policy> or <policies> document in one transaction, overwriting policies with the same
 * GUID. Fails for any other root, and for more than one. A lone policy that is refused is a
 * failure; within a batch it is skipped. */
QUELLBRIN_API int ImportPolicyFromString(const char* xml);

/* ---- Categories -------------------------------------------------------------------------- */

/* Lists the catalogue. Free the array, even an empty one. */
QUELLBRIN_API int GetAllCategories(CategoryRecord** categories, int* count);

/* Fills the caller's record with one of the standard categories 0 to 28; any other value stands
 * for category number 1. Fails when the catalogue lacks the category. */
QUELLBRIN_API int GetStandartCategory(int which, CategoryRecord* category);

/* Lists the categories that a policy allows. Free the array. Returns 0 and a count of 0 on failure,
 * and also for a policy that allows none. */
QUELLBRIN_API int GetPolicyCategories(const char* guid, CategoryRecord** categories, int* count);

/* Replaces the categories that a policy allows, whole or not at all; fails for an unknown GUID.
 * `links` may be null when `count` is 0. */
QUELLBRIN_API int SavePolicyCategories(const char* guid, const CategoryLinkRecord* links,
                                       int count);

/* ---- Black and white lists --------------------------------------------------------------- */

/* Reads a policy's black (TypeUrlAllowNo) or white (TypeUrlAllowYes) list. Free the array. An empty
 * list or an unknown GUID gives 1, a count of 0 and no array; a failure also writes a count of 0.
 */
QUELLBRIN_API int GetListURLs(const char* guid, int* count, UrlRecord** entries, int type);

/* Replaces a policy's black or white list, whole or not at all; fails for an unknown GUID and for
 * any other type. `entries` may be null when `count` is 0.
 *
 * Entries are trimmed, and one that begins with a scheme and "://" loses its scheme, user, port and
 * fragment. docs/lists.md says how they match, and which one wins.
 *
 * A list can be read, edited and put back without loss: a text that GetListURLs has cut stands for
 * the whole stored entry, and where several were cut to the same text, for each in turn. */
QUELLBRIN_API int PutListURLs(const char* guid, int count, const UrlRecord* entries, int type);

/* ---- The records are a binary interface: a compiler that lays them out otherwise stops here. */

#define QUELLBRIN_SIZE(record, bytes) \
    typedef char record##_has_its_size[sizeof(record) == (bytes) ? 1 : -1]
#define QUELLBRIN_OFFSET(record, field, bytes) \
    typedef char record##_places_##field[offsetof(record, field) == (bytes) ? 1 : -1]

QUELLBRIN_SIZE(_CHECK_PARAMS, 1040);
QUELLBRIN_OFFSET(_CHECK_PARAMS, Journal, 2);
QUELLBRIN_OFFSET(_CHECK_PARAMS, Known, 4);
QUELLBRIN_OFFSET(_CHECK_PARAMS, TypeURL, 8);
QUELLBRIN_OFFSET(_CHECK_PARAMS, CountCategories, 12);
QUELLBRIN_OFFSET(_CHECK_PARAMS, Categories, 16);
QUELLBRIN_SIZE(PolicyInfoRecord, 104);
QUELLBRIN_OFFSET(PolicyInfoRecord, guid, 8);
QUELLBRIN_OFFSET(PolicyInfoRecord, name, 16);
QUELLBRIN_OFFSET(PolicyInfoRecord, standard, 24);
QUELLBRIN_OFFSET(PolicyInfoRecord, known, 32);
QUELLBRIN_OFFSET(PolicyInfoRecord, banners, 56);
QUELLBRIN_OFFSET(PolicyInfoRecord, dynamic, 88);
QUELLBRIN_OFFSET(PolicyInfoRecord, stealth, 96);
QUELLBRIN_SIZE(PolicySaveRecord, 88);
QUELLBRIN_OFFSET(PolicySaveRecord, guid, 8);
QUELLBRIN_OFFSET(PolicySaveRecord, known, 16);
QUELLBRIN_OFFSET(PolicySaveRecord, banners, 40);
QUELLBRIN_OFFSET(PolicySaveRecord, dynamic, 72);
QUELLBRIN_OFFSET(PolicySaveRecord, stealth, 80);
QUELLBRIN_SIZE(CategoryRecord, 528);
QUELLBRIN_OFFSET(CategoryRecord, number, 8);
QUELLBRIN_OFFSET(CategoryRecord, name, 16);
QUELLBRIN_SIZE(CategoryLinkRecord, 16);
QUELLBRIN_OFFSET(CategoryLinkRecord, number, 8);
QUELLBRIN_SIZE(UrlRecord, 528);
QUELLBRIN_OFFSET(UrlRecord, value1, 512);
QUELLBRIN_OFFSET(UrlRecord, value2, 520);

#undef QUELLBRIN_SIZE
#undef QUELLBRIN_OFFSET
#undef QUELLBRIN_ENUM

#ifdef __cplusplus
}
#endif

#endif
