#include "base/String.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cwchar>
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

[[noreturn]] void RejectBytes() {
    throw std::range_error("wstring_convert::from_bytes");
}

/// Takes one character off the front of `bytes`.
char32_t TakeCharacter(std::string_view& bytes) {
    const auto lead = static_cast<unsigned char>(bytes.front());
    const std::size_t length = std::max(std::countl_one(lead), 1);
    if (length > kLeadMarker.size() || length > bytes.size()) RejectBytes();

    char32_t code = lead - kLeadMarker[length - 1];
    for (const unsigned char tail : bytes.substr(1, length - 1)) {
        if ((tail & ~kTailMask) != kTailMarker) RejectBytes();
        code = code << kTailBits | (tail & kTailMask);
    }
    // The length test refuses overlong forms, and a continuation byte in the lead's place.
    if (!IsCharacter(code) || TailLength(code) != length - 1) RejectBytes();
    bytes.remove_prefix(length);
    return code;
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

std::string ConvertToStringA(long value, int radix) {
    return radix == 16 ? fmt::format("{:x}", static_cast<unsigned long>(value))
                       : std::to_string(value);
}

std::string ConvertToStringW(long value, int radix) {
    return ConvertToStringA(value, radix);
}

int LeadingInt(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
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
