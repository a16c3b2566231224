#pragma once

#include <fmt/format.h>

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

/// Wide text: one UTF-32 code unit for each character.
using _bstr_t = std::wstring;

namespace ZEB {

/// UTF-8 to UTF-32. Throws std::range_error for bytes that are not UTF-8.
std::wstring ConvertToStringW(const std::string& text);

/// UTF-32 to UTF-8. Throws std::range_error for a surrogate or a value above U+10FFFF.
std::string ConvertToStringA(const std::wstring& text);

/// Returns `text` once it is known to be UTF-8. Throws as ConvertToStringW does.
std::string RequireUtf8(std::string text);

/// The most bytes that follow the first one of a UTF-8 character.
inline constexpr std::size_t kMaxTailBytes = 3;

/// The first `maxBytes` of `text`, less the start of a valid UTF-8 character that would be split.
std::string_view CutToFit(std::string_view text, std::size_t maxBytes);

/// `text` without the ASCII white space around it.
std::string_view Trimmed(std::string_view text);

/// The bits of `value` in lower-case hexadecimal for radix 16, else its signed decimal text.
std::string ConvertToStringA(long value, int radix);
std::string ConvertToStringW(long value, int radix);

/// The signed decimal text of `value`, whatever the radix.
template <class String>
String ConvertToString(long value, int /*radix*/ = 10) {
    return String(ConvertToStringA(value, 10));
}

/// The decimal number that `text` begins with, as strtol reads it; 0 if none.
long LeadingLong(const std::string& text);

/// The same, cut to 32 bits.
int LeadingInt(const std::string& text);

}  // namespace ZEB

/// ZEB::LeadingInt for wide text.
int _ttoi(const _bstr_t& text);

namespace ATL {

/// A string of UTF-8, despite its name. Every length and position counts bytes.
class CStringW : public std::string {
public:
    using std::string::string;
    CStringW(std::string text) : std::string(std::move(text)) {}
    CStringW(const wchar_t* text) : std::string(ZEB::ConvertToStringA(text)) {}

    /// Becomes `format` with each "{}" filled by the next argument. Nothing is quoted or escaped.
    template <class... Args>
    void Format(std::string_view format, const Args&... args) {
        assign(fmt::format(fmt::runtime(format), args...));
    }

    /// Replaces every `from`, left to right, never searching what was inserted. An empty `from`
    /// occurs nowhere.
    void Replace(const std::string& from, const std::string& to);

    /// The last `count` bytes: all of them if there are fewer, none for a negative count.
    CStringW Right(int count) const;
};

template <std::same_as<CStringW> String, std::convertible_to<std::string_view> Text>
CStringW operator+(String left, Text&& right) {
    left.append(std::string_view(right));
    return left;
}

}  // namespace ATL
