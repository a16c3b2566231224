#include "base/Base64.h"

#include <stdexcept>

namespace base64 {
namespace {

constexpr std::string_view kAlphabets[] = {
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/",
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_",
};
constexpr std::string_view kPaddings = "=.";
constexpr std::size_t kGroupBytes = 3;
constexpr std::size_t kGroupCharacters = 4;
constexpr std::size_t kPemLineLength = 64;
constexpr std::size_t kMimeLineLength = 76;

unsigned ValueOf(char character) {
    for (const std::string_view alphabet : kAlphabets) {
        if (const auto value = alphabet.find(character); value != alphabet.npos) return value;
    }
    throw std::runtime_error("Input is not valid base64-encoded data.");
}

/// Decodes a group of two to four characters, as far as its padding.
void DecodeGroup(std::string_view group, std::string& bytes) {
    unsigned bits = ValueOf(group[0]);
    group = group.substr(0, group.find_first_of(kPaddings, 2));
    for (std::size_t i = 1; i < group.size(); ++i) {
        bits = bits << 6 | ValueOf(group[i]);
        bytes += static_cast<char>(bits >> (6 - 2 * i));
    }
}

std::string BreakIntoLines(std::string_view text, std::size_t lineLength) {
    std::string lines;
    for (std::size_t at = 0; at < text.size(); at += lineLength) {
        if (at > 0) lines += '\n';
        lines += text.substr(at, lineLength);
    }
    return lines;
}

}  // namespace

std::string base64_encode(std::string_view bytes, bool url) {
    std::string text;
    text.reserve((bytes.size() + kGroupBytes - 1) / kGroupBytes * kGroupCharacters);
    for (std::size_t at = 0; at < bytes.size(); at += kGroupBytes) {
        const std::string_view group = bytes.substr(at, kGroupBytes);
        unsigned bits = 0;
        for (std::size_t i = 0; i < group.size(); ++i) {
            bits |= static_cast<unsigned char>(group[i]) << (16 - 8 * i);
        }
        for (std::size_t i = 0; i < kGroupCharacters; ++i) {
            text += i <= group.size() ? kAlphabets[url][bits >> (18 - 6 * i) & 63] : kPaddings[url];
        }
    }
    return text;
}

std::string base64_encode(const unsigned char* data, std::size_t length, bool url) {
    return base64_encode({reinterpret_cast<const char*>(data), length}, url);
}

std::string base64_encode_pem(std::string_view bytes) {
    return BreakIntoLines(base64_encode(bytes), kPemLineLength);
}

std::string base64_encode_mime(std::string_view bytes) {
    return BreakIntoLines(base64_encode(bytes), kMimeLineLength);
}

std::string base64_decode(std::string_view text, bool remove_linebreaks) {
    if (remove_linebreaks) {
        std::string oneLine(text);
        std::erase(oneLine, '\n');
        return base64_decode(oneLine);
    }
    std::string bytes;
    for (std::size_t at = 0; at + 1 < text.size(); at += kGroupCharacters) {
        DecodeGroup(text.substr(at, kGroupCharacters), bytes);
    }
    return bytes;
}

}  // namespace base64
