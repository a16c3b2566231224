// What the channels have in common when they read a reply.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/Xml.h"

/// The longest reply that is accepted, after any inflation.
inline constexpr std::size_t kMaxReplyBytes = 10'000'000;

/// Sets `categories` to the numbers in the elements that match `xpath`, if there are any.
inline void ReadCategories(const ZEB::DOMDocument& reply, const wchar_t* xpath,
                           std::vector<int>& categories) {
    std::vector<int> numbers;
    reply->ForEach(xpath, [&](const MSXML2::IXMLDOMNodePtr& element) {
        numbers.push_back(ZEB::LeadingInt(element->Gettext()));
    });
    if (!numbers.empty()) categories = std::move(numbers);
}
