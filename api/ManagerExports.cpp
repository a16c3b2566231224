// The exported functions over the policy manager: each converts its arguments, calls the manager,
// and converts the result.

#include <quellbrin/Manager.h>
#include <quellbrin/quellbrin.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>

#include "api/ExportFrame.h"
#include "api/HostMemory.h"
#include "base/Arguments.h"
#include "base/String.h"

namespace {

constexpr std::size_t kMaxRecordText = kRecordTextBytes - 1;

/// The options, which a PolicyData and both policy records all have.
template <class From, class To>
void CopyOptions(const From& from, To& to) {
    to.known = from.known;
    to.unknown = from.unknown;
    to.indefinites = from.indefinites;
    to.banners = from.banners;
    to.cookies = from.cookies;
    to.postquery = from.postquery;
    to.safesearch = from.safesearch;
    to.viewhtml = from.viewhtml;
    to.content = from.content;
    to.processing = from.processing;
    to.dynamic = from.dynamic;
    to.stealth = from.stealth;
}

void CopyCut(const std::string& text, char (&field)[kRecordTextBytes]) {
    field[ZEB::CutToFit(text, kMaxRecordText).copy(field, kMaxRecordText)] = '\0';
}

void Fill(PolicyInfoRecord& record, const PolicyData& pd, HostMemory& memory) {
    record.id = pd.id;
    record.guid = memory.Copy(pd.guid);
    record.name = memory.Copy(pd.name);
    record.standard = pd.standard;
    CopyOptions(pd, record);
}

void Fill(CategoryRecord& record, const CCategory& category) {
    record.id = category.id;
    record.number = category.number;
    CopyCut(category.name, record.name);
}

void Fill(UrlRecord& record, const LIST_URL& entry) {
    CopyCut(entry.url, record.url);
    record.value1 = entry.value1;
    record.value2 = entry.value2;
}

/// A new array of records, which belongs to the host.
template <class Record, class Item>
Record* ToRecords(const std::vector<Item>& items) {
    HostMemory memory;
    Record* const records = memory.Allocate<Record>(items.size());
    for (Record* record = records; const Item& item : items) {
        if constexpr (std::is_same_v<Record, PolicyInfoRecord>) {
            Fill(*record++, item, memory);
        } else {
            Fill(*record++, item);
        }
    }
    memory.HandOver();
    return records;
}

/// Writes both outputs, and only once the whole array is built.
template <class Record, class Item>
bool Deliver(const std::vector<Item>& items, Record** records, int* count) {
    *records = ToRecords<Record>(items);
    *count = static_cast<int>(items.size());
    return true;
}

bool MayBeCut(const LIST_URL& entry) {
    return entry.url.size() >= kMaxRecordText - ZEB::kMaxTailBytes;
}

/// A host edits a list by reading it and putting it back, so a text that was cut for its record
/// stands for the whole stored entry. Entries that share it take turns, and the last one repeats.
void RestoreCutEntries(std::vector<LIST_URL>& list, const std::vector<LIST_URL>& stored) {
    std::map<std::string_view, std::deque<std::string_view>> byRecordText;
    for (const LIST_URL& entry : stored) {
        if (MayBeCut(entry))
            byRecordText[ZEB::CutToFit(entry.url, kMaxRecordText)].push_back(entry.url);
    }
    for (LIST_URL& entry : list) {
        const auto found = byRecordText.find(entry.url);
        if (found == byRecordText.end()) continue;
        auto& wholeTexts = found->second;
        entry.url = wholeTexts.front();
        if (wholeTexts.size() > 1) wholeTexts.pop_front();
    }
}

/// The frame of a function that returns a text: what `body(text)` has put there if it succeeds,
/// else the empty text. Null only when not even that can be allocated.
template <class Body>
char* ExportText(Body body) {
    std::string text;
    char* const copy = Export([&] { return body(text); }) ? strdup(text.c_str()) : nullptr;
    return copy ? copy : strdup("");
}

}  // namespace

void GetStatusFilter(int* status, double* minutes) {
    if (!status || !minutes) return;
    StatusFilter stored = StatusUnset;
    double left = 0;
    const bool read =
        Export([&] { return CManager().Manager_GetStatusFilter(&stored, &left) == S_OK; });
    *status = read ? stored : StatusUnset;
    *minutes = read ? left : 0;
}

void ChangeStatusFilter(int status, double minutes) {
    Export([&] { return CManager().ChangeStatusFilter(StatusFilter{status}, minutes) == S_OK; });
}

int GetPolicies(PolicyInfoRecord** policies, int* count) {
    return Export([&] {
        std::vector<PolicyData> all;
        return policies && count && CManager().GetPolicies(all) && Deliver(all, policies, count);
    });
}

int GetPolicy(const char* guid, PolicyInfoRecord** policy) {
    return Export([&] {
        PolicyData pd;
        pd.guid = RequireText(guid);
        if (!policy || !CManager().GetPolicy(pd)) return false;
        *policy = ToRecords<PolicyInfoRecord>(std::vector{pd});
        return true;
    });
}

int SavePolicy(const PolicySaveRecord* policy) {
    return Export([&] {
        if (!policy) return false;
        PolicyData pd;
        pd.guid = RequireText(policy->guid);
        // Beside a GUID that no policy has, the id would overwrite whichever policy it names.
        pd.id = pd.guid.empty() ? policy->id : 0;

        CManager manager;
        manager.GetPolicy(pd);  // If there is none, the defaults make a new one.
        pd.name.clear();
        pd.description.clear();
        CopyOptions(*policy, pd);
        return manager.SavePolicy(pd);
    });
}

int CreatePolicyOnBase(const char* newGuid, const char* baseGuid) {
    return Export([&] { return CManager().CreatePolicyOnBase(newGuid, baseGuid) == S_OK; });
}

int RemovePolicy(const char* guid) {
    return Export([&] { return CManager().RemovePolicy(RequireText(guid)) == S_OK; });
}

char* GetPolicyDefault() {
    return ExportText([](std::string& guid) { return CManager().GetPolicyDefault(guid); });
}

int PutPolicyDefault(const char* guid) {
    return Export([&] { return CManager().PutPolicyDefault(RequireText(guid)); });
}

char* ExportPolicyToString(const char* guid) {
    return ExportText([&](std::string& xml) {
        return CManager().ExportPolicyToString(RequireText(guid), xml) == S_OK;
    });
}

int ImportPolicyFromString(const char* xml) {
    return Export([&] { return CManager().ImportPolicyFromString(xml, VARIANT_TRUE) == S_OK; });
}

int GetAllCategories(CategoryRecord** categories, int* count) {
    return Export([&] {
        std::vector<CCategory> all;
        return categories && count && CManager().GetAllCategories(all) &&
               Deliver(all, categories, count);
    });
}

int GetStandartCategory(int which, CategoryRecord* category) {
    return Export([&] {
        CCategory found;
        if (!category || !CManager().GetStandartCategory(_StandartCategories{which}, found))
            return false;
        Fill(*category, found);
        return true;
    });
}

int GetPolicyCategories(const char* guid, CategoryRecord** categories, int* count) {
    if (count) *count = 0;
    return Export([&] {
        std::vector<CCategory> allowed;
        return categories && count && CManager().GetPolicyCategories(RequireText(guid), allowed) &&
               !allowed.empty() && Deliver(allowed, categories, count);
    });
}

int SavePolicyCategories(const char* guid, const CategoryLinkRecord* links, int count) {
    return Export([&] {
        if (RequireText(guid).empty()) return false;
        std::vector<CCategory> categories;
        for (const CategoryLinkRecord& link : RequireArray(links, count)) {
            CCategory& category = categories.emplace_back();
            category.id = link.id;
            category.number = link.number;
        }
        return CManager().SavePolicyCategories(guid, categories);
    });
}

int GetListURLs(const char* guid, int* count, UrlRecord** entries, int type) {
    if (count) *count = 0;
    return Export([&] {
        std::vector<LIST_URL> list;
        return entries && count && CManager().GetListURLs(guid, list, TypeURL{type}) == S_OK &&
               (list.empty() || Deliver(list, entries, count));
    });
}

int PutListURLs(const char* guid, int count, const UrlRecord* entries, int type) {
    return Export([&] {
        std::vector<LIST_URL> list;
        for (const UrlRecord& entry : RequireArray(entries, count)) {
            list.push_back(
                {{entry.url, strnlen(entry.url, sizeof entry.url)}, entry.value1, entry.value2});
        }
        CManager manager;
        if (std::ranges::any_of(list, MayBeCut)) {
            std::vector<LIST_URL> stored;
            if (manager.GetListURLs(guid, stored, TypeURL{type}) != S_OK) return false;
            RestoreCutEntries(list, stored);
        }
        return manager.PutListURLs(guid, count, list.data(), TypeURL{type}) == S_OK;
    });
}
