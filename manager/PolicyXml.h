// The vocabulary of the policy document, which the import and the export share. docs/xml.md
// describes the format.
#pragma once

#include <quellbrin/Manager.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <string>
#include <string_view>
#include <variant>

#include "db/schema/Restrictions.h"

namespace policy_xml {

using Text = std::string PolicyData::*;
using Flag = int PolicyData::*;
using Integer = long PolicyData::*;

struct PolicyAttribute {
    const char* name;
    std::variant<Text, Flag, Integer> member;
};

/// In the order in which they are written.
inline constexpr PolicyAttribute kPolicyAttributes[] = {
    {"id", &PolicyData::guid},
    {"idBase", &PolicyData::idBase},
    {"name_ru", &PolicyData::name},
    {"description_ru", &PolicyData::description},
    {"standard", &PolicyData::standard},
    {"cookies", &PolicyData::cookies},
    {"banners", &PolicyData::banners},
    {"viewhtml", &PolicyData::viewhtml},
    {"postquery", &PolicyData::postquery},
    {"safesearch", &PolicyData::safesearch},
    {"known", &PolicyData::known},
    {"unknown", &PolicyData::unknown},
    {"indefinites", &PolicyData::indefinites},
    {"dynamic", &PolicyData::dynamic},
    {"content", &PolicyData::content},
    {"processing", &PolicyData::processing},
    {"stealth", &PolicyData::stealth},
    {"blocktext", &PolicyData::blocktext},
    {"redirect", &PolicyData::redirect},
};

using Restrictions = CSystemPolicyAccessor;
using Defaults = CManager::ImportDefaults;

struct RestrictionAttribute {
    const char* name;
    Encoded<int> Restrictions::*field;
    bool Defaults::*fallback;
};

inline constexpr RestrictionAttribute kRestrictionAttributes[] = {
    {"blocktskman", &Restrictions::blocktskman, &Defaults::blocktskman},
    {"blockregedt", &Restrictions::blockregedt, &Defaults::blockregedt},
    {"blockctrlpan", &Restrictions::blockctrlpan, &Defaults::blockctrlpan},
    {"blockrunprog", &Restrictions::blockrunprog, &Defaults::blockrunprog},
    {"blocksearch", &Restrictions::blocksearch, &Defaults::blocksearch},
    {"blocknet", &Restrictions::blocknet, &Defaults::blocknet},
};

/// The words for the values 0, 1 and 2 of an enumeration. The first stands for all that is unknown.
template <class Enum>
struct Words {
    const char* WordFor(Enum value) const {
        const auto index = static_cast<std::size_t>(value);
        return words[index < words.size() ? index : 0];
    }

    Enum ValueOf(std::string_view word) const {
        const auto found = std::ranges::find(words, word);
        return static_cast<Enum>(found == words.end() ? 0 : found - words.begin());
    }

    std::array<const char*, 3> words;
};

inline constexpr Words<EnumStandbyMode> kStandbyWords{{"online", "standby", "shutdown"}};
inline constexpr Words<ProcessesAccess> kProcessWords{{"allow", "allblock", "networkblock"}};
inline constexpr Words<DeviceAccess> kDeviceWords{{"allow", "allblock", "onlyoneblock"}};

/// A container of a policy, and the name of the elements in it.
struct Collection {
    /// The XPath of the elements, from the policy.
    std::wstring Path() const;

    const char* container;
    const char* element;
};

inline constexpr Collection kCategories{"categories", "category"};
inline constexpr Collection kPorts{"ports", "port"};
inline constexpr Collection kExtensions{"extentions", "extention"};  // Documents spell it so.
inline constexpr Collection kWorkTimes{"worktimes", "time"};
inline constexpr Collection kTrafficLimits{"trafficlimit", "limit"};
inline constexpr Collection kTimeLimits{"timelimit", "limit"};
inline constexpr Collection kProcesses{"processes", "process"};
inline constexpr Collection kDevices{"devices", "device"};

/// These two lie within the element `lists`.
inline constexpr std::pair<Collection, Domain::TypeURL> kUrlLists[] = {
    {{"blackurls", "url"}, TypeUrlAllowNo},
    {{"whiteurls", "url"}, TypeUrlAllowYes},
};

/// The local time of day of `time`, as in "22:30:00".
std::string FormatTimeOfDay(std::time_t time);

/// A moment with that local time of day, on no particular date; 0 for a text that is none.
std::time_t ParseTimeOfDay(const std::string& text);

}  // namespace policy_xml
