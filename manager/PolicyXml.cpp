#include "manager/PolicyXml.h"

#include "base/String.h"
#include "base/Time.h"

namespace {

constexpr char kTimeOfDayFormat[] = "%H:%M:%S";

/// Each step renumbers the action codes of one version of the document for the next. A code that
/// its table does not reach stays.
int Renumbered(int code, std::initializer_list<int> table) {
    return code >= 0 && code < std::ssize(table) ? std::data(table)[code] : code;
}

int From10To12(int code) {
    return Renumbered(code, {0, 2, 3, 5, 7, 8, 9});
}

int From12To13(int code) {
    return Renumbered(code, {0, 4, 6, 5, 7, 12, 14, 0, 2, 1, 3});
}

int From13To20(int code) {
    return Renumbered(code, {1, 3, 2, 4, 1, 3, 2, 4, 8, 9, 10, 11, 1, 13, 2});
}

constexpr struct {
    float toVersion;
    int (*renumber)(int code);
} kMigrationSteps[] = {{1.2F, From10To12}, {1.3F, From12To13}, {2.0F, From13To20}};

}  // namespace

namespace policy_xml {

std::wstring Collection::Path() const {
    return ZEB::ConvertToStringW(fmt::format("{}/{}", container, element));
}

std::string FormatTimeOfDay(std::time_t time) {
    const std::tm local = ToLocalTime(time);
    char text[100];
    return {text, std::strftime(text, sizeof text, kTimeOfDayFormat, &local)};
}

std::time_t ParseTimeOfDay(const std::string& text) {
    std::tm clock{};
    if (!strptime(text.c_str(), kTimeOfDayFormat, &clock)) return 0;

    // Today will not do: it may be the day on which summer time skips that hour. No zone has
    // changed its clocks on this date.
    std::tm date{};
    date.tm_year = 2010 - 1900;
    date.tm_mday = 13;
    return AtTimeOfDay(date, clock);
}

}  // namespace policy_xml

bool CManager::GetBoolValue(const std::string& text, bool fallback) {
    return text == "true" || (text != "false" && fallback);
}

int CManager::GetIntValue(const std::string& text, int fallback) {
    return text.empty() ? fallback : ZEB::LeadingInt(text);
}

std::string CManager::GetStringValue(const std::string& text, const wchar_t* fallback) {
    return text.empty() ? ZEB::ConvertToStringA(fallback) : text;
}

void CManager::CorrectActions(long& known, long& unknown, float version) {
    for (const auto& [toVersion, renumber] : kMigrationSteps) {
        if (version >= toVersion) continue;
        known = renumber(known);
        unknown = renumber(unknown);
    }
}
