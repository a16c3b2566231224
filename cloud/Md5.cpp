#include "cloud/Md5.h"

#include <bit>
#include <cmath>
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

const auto kSines = [] {
    std::array<std::uint32_t, kSteps> sines;
    for (int step = 0; step < kSteps; ++step) {
        sines[step] = static_cast<std::uint32_t>(std::ldexp(std::abs(std::sin(step + 1)), 32));
    }
    return sines;
}();

/// A step's mix of three state words, and the index of the input word that it adds.
std::pair<std::uint32_t, int> Mix(int step, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    switch (step / kStepsPerRound) {
        case 0:
            return {(b & c) | (~b & d), step};
        case 1:
            return {(b & d) | (c & ~d), 5 * step + 1};
        case 2:
            return {b ^ c ^ d, 3 * step + 5};
        default:
            return {c ^ (b | ~d), 7 * step};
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
