// What the channels have in common when they read a reply.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Xml.h"

/// The longest reply that is accepted, after any inflation.
inline constexpr std::size_t kMaxReplyBytes = 10'000'000;

/// Zero means success as a code and white as a category, so it must not be the mere result of
/// reading "E_BUSY", "0x1000" or "4294967296" as an int.
inline bool IsDecimalZero(std::string_view text) {
    text = ZEB::Trimmed(text);
    if (text.starts_with('+') || text.starts_with('-')) text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of('0') == text.npos;
}

inline bool MeansSuccess(std::string_view code) {
    return code.empty() || IsDecimalZero(code);
}

/// The numbers that the items of an answer begin with. A blank item is passed over; any other that
/// yields no number spoils the whole answer.
inline std::optional<std::vector<int>> ReadNumbers(const std::vector<std::string>& items) {
    std::vector<int> numbers;
    for (const std::string& item : items) {
        if (ZEB::Trimmed(item).empty()) continue;
        const int number = ZEB::LeadingInt(item);
        if (number == 0 && !IsDecimalZero(item)) return std::nullopt;
        numbers.push_back(number);
    }
    return numbers;
}

/// Sets `categories` to the numbers in the elements that match `xpath`, if there are any. False for
/// a spoilt answer.
inline bool ReadCategories(const ZEB::DOMDocument& reply, const wchar_t* xpath,
                           std::vector<int>& categories) {
    std::vector<std::string> items;
    reply->ForEach(
        xpath, [&](const MSXML2::IXMLDOMNodePtr& element) { items.push_back(element->Gettext()); });
    const auto numbers = ReadNumbers(items);
    if (numbers && !numbers->empty()) categories = *numbers;
    return numbers.has_value();
}
