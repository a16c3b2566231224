#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/// MD5 as in RFC 1321. The protocol uses it as a checksum; it authenticates nothing.
namespace tcp_connection::MD5 {

inline constexpr std::size_t kBlockBytes = 64;
inline constexpr std::array<unsigned char, kBlockBytes> PADDING = {0x80};

using Digest = std::array<char, 16>;

Digest DigestOf(std::string_view bytes);

class CMD5Checksum {
public:
    virtual ~CMD5Checksum() = default;

    void Update(const unsigned char* input, unsigned long length);
    void Transform(const unsigned char* block);

private:
    friend Digest DigestOf(std::string_view bytes);

    std::array<unsigned char, kBlockBytes> buffer_{};
    std::uint64_t bitCount_ = 0;
    std::array<std::uint32_t, 4> state_ = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
};

}  // namespace tcp_connection::MD5
