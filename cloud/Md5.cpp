#include "cloud/Md5.h"

#include <bit>
#include <cstring>
#include <span>
#include <tuple>

namespace tcp_connection::MD5 {
namespace {

static_assert(std::endian::native == std::endian::little);

constexpr int kSteps = 64;
constexpr int kStepsPerRound = 16;
constexpr int kRotations[4][4] = {
    {7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

/// The integer part of 2^32 * |sin(step + 1)|.
constexpr std::uint32_t kSines[kSteps] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

/// A step's mix of three state words, and the index of the input word that it adds.
std::pair<std::uint32_t, int> Mix(int step, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    switch (step / kStepsPerRound) {
        case 0: return {(b & c) | (~b & d), step};
        case 1: return {(b & d) | (c & ~d), 5 * step + 1};
        case 2: return {b ^ c ^ d, 3 * step + 5};
        default: return {c ^ (b | ~d), 7 * step};
    }
}

}  // namespace

void CMD5Checksum::Update(const unsigned char* input, unsigned long length) {
    for (const unsigned char byte : std::span(input, length)) {
        const std::size_t at = bitCount_ / 8 % kBlockBytes;
        buffer_[at] = byte;
        bitCount_ += 8;
        if (at == kBlockBytes - 1) Transform(buffer_.data());
    }
}

void CMD5Checksum::Transform(const unsigned char* block) {
    std::array<std::uint32_t, kBlockBytes / 4> words;
    std::memcpy(words.data(), block, kBlockBytes);

    auto [a, b, c, d] = state_;
    for (int step = 0; step < kSteps; ++step) {
        const auto [mixed, word] = Mix(step, b, c, d);
        const std::uint32_t sum = a + mixed + kSines[step] + words[word % words.size()];
        const std::uint32_t next = b + std::rotl(sum, kRotations[step / kStepsPerRound][step % 4]);
        std::tie(a, b, c, d) = std::tuple(d, next, b, c);
    }
    state_ = {state_[0] + a, state_[1] + b, state_[2] + c, state_[3] + d};
}

Digest DigestOf(std::string_view bytes) {
    CMD5Checksum checksum;
    checksum.Update(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());

    // At least one byte of padding, and as many as let the bit count end a block.
    const auto bitCount = std::bit_cast<std::array<unsigned char, 8>>(checksum.bitCount_);
    checksum.Update(PADDING.data(), kBlockBytes - (bytes.size() + bitCount.size()) % kBlockBytes);
    checksum.Update(bitCount.data(), bitCount.size());
    return std::bit_cast<Digest>(checksum.state_);
}

}  // namespace tcp_connection::MD5
