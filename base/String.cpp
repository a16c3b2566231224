#include "base/String.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <stdexcept>

namespace {

// The conversions are written out because std::codecvt_utf8 lets surrogates through.

/// The smallest code point that needs 0, 1, 2 and 3 continuation bytes.
constexpr std::array<char32_t, 4> kSmallestWithTail = {0, 0x80, 0x800, 0x10000};
constexpr std::array<unsigned, 4> kLeadMarker = {0x00, 0xC0, 0xE0, 0xF0};
constexpr unsigned kTailMarker = 0x80;
constexpr unsigned kTailMask = 0x3F;
constexpr int kTailBits = 6;

bool IsCharacter(char32_t code) {
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

std::size_t TailLength(char32_t code) {
    return std::ranges::upper_bound(kSmallestWithTail, code) - kSmallestWithTail.begin() - 1;
}

/// The character that `bytes` begins with, if that is valid UTF-8.
std::optional<char32_t> FirstCharacter(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes.front());
    const std::size_t length = std::max(std::countl_one(lead), 1);
    if (length > kLeadMarker.size() || length > bytes.size()) return std::nullopt;

    char32_t code = lead - kLeadMarker[length - 1];
    for (const unsigned char tail : bytes.substr(1, length - 1)) {
        if ((tail & ~kTailMask) != kTailMarker) return std::nullopt;
        code = code << kTailBits | (tail & kTailMask);
    }
    // The length test refuses overlong forms, and a continuation byte in the lead's place.
    if (!IsCharacter(code) || TailLength(code) != length - 1) return std::nullopt;
    return code;
}

/// Takes one character off the front of `bytes`.
char32_t TakeCharacter(std::string_view& bytes) {
    const auto code = FirstCharacter(bytes);
    if (!code) throw std::range_error("wstring_convert::from_bytes");
    bytes.remove_prefix(1 + TailLength(*code));
    return *code;
}

}  // namespace

namespace ZEB {

std::wstring ConvertToStringW(const std::string& text) {
    std::wstring wide;
    for (std::string_view rest = text; !rest.empty();) {
        wide += static_cast<wchar_t>(TakeCharacter(rest));
    }
    return wide;
}

std::string ConvertToStringA(const std::wstring& text) {
    std::string bytes;
    for (const char32_t code : text) {
        if (!IsCharacter(code)) throw std::range_error("wstring_convert::to_bytes");
        std::size_t tail = TailLength(code);
        bytes += static_cast<char>(kLeadMarker[tail] | code >> tail * kTailBits);
        while (tail-- > 0) {
            bytes += static_cast<char>(kTailMarker | (code >> tail * kTailBits & kTailMask));
        }
    }
    return bytes;
}

std::string RequireUtf8(std::string text) {
    for (std::string_view rest = text; !rest.empty();) TakeCharacter(rest);
    return text;
}

std::string_view CutToFit(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    for (std::size_t before = 1; before <= std::min(kMaxTailBytes, maxBytes); ++before) {
        const auto code = FirstCharacter(text.substr(maxBytes - before));
        if (code && TailLength(*code) >= before) return text.substr(0, maxBytes - before);
    }
    return text.substr(0, maxBytes);
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";
    text.remove_prefix(std::min(text.find_first_not_of(kWhiteSpace), text.size()));
    return text.substr(0, text.find_last_not_of(kWhiteSpace) + 1);
}

std::string ConvertToStringA(long value, int radix) {
    return radix == 16 ? fmt::format("{:x}", static_cast<unsigned long>(value))
                       : std::to_string(value);
}

std::string ConvertToStringW(long value, int radix) {
    return ConvertToStringA(value, radix);
}

long LeadingLong(const std::string& text) {
    return std::strtol(text.c_str(), nullptr, 10);
}

int LeadingInt(const std::string& text) {
    return static_cast<int>(LeadingLong(text));
}

}  // namespace ZEB

int _ttoi(const _bstr_t& text) {
    return static_cast<int>(std::wcstol(text.c_str(), nullptr, 10));
}

namespace ATL {

void CStringW::Replace(const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (auto at = find(from); at != npos; at = find(from, at + to.size())) {
        replace(at, from.size(), to);
    }
}

CStringW CStringW::Right(int count) const {
    return substr(size() - std::min<size_type>(std::max(count, 0), size()));
}

}  // namespace ATL
