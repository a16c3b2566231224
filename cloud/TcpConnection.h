// The packets of the binary TCP protocol; docs/protocols.md shows them byte by byte.
#pragma once

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <span>
#include <vector>

#include "cloud/Socket.h"

namespace tcp_connection {

struct PacketFlag {
    static constexpr unsigned long Service = 1;
    static constexpr unsigned long Compressed = 2;  ///< The payload is a zlib stream.
    static constexpr unsigned long NoHash = 4;      ///< No digest follows the header.
    static constexpr unsigned long Extension = 8;   ///< An echo block precedes the payload.
};

struct PacketHeader {
    std::uint32_t payloadSize;       ///< As transmitted.
    std::uint32_t uncompressedSize;  ///< 0 unless the payload is compressed.
    std::uint32_t flags;
};

/// What a reply must repeat of its request.
struct EchoBlock {
    bool operator==(const EchoBlock&) const = default;

    std::uint8_t type = 0;
    std::uint8_t subType = 1;
    std::uint16_t tag = 0;
};

inline constexpr std::uint32_t kMaxPayloadBytes = 100'000;

inline int getLastSocketError() {
    return errno;
}

/// One exchange: Connect, Send_raw, Receive.
///
/// Failures are ZEB::ExceptionSocket, after which a socket that failed is closed, and
/// ZEB::ExceptionDeCompress.
class Connection {
public:
    enum class TypePacket : std::uint8_t { CheckUrl = 2, Probe = 8 };

    Connection(const sockaddr_in& address, unsigned port);

    /// The time-out bounds the connect, then the whole request, then the whole reply.
    bool Connect(unsigned long timeoutMs);

    /// Sends one packet; `data` may be null for one without payload. This does not compress: for
    /// PacketFlag::Compressed, pass a compressed payload and call SetUncompressedSize first.
    void Send_raw(const char* data, unsigned long size, TypePacket type, unsigned long flags,
                  int subType, unsigned short tag);

    /// Receives and checks one packet, and inflates its payload if that is compressed.
    void Receive(std::vector<char>& payload);

    void SetUncompressedSize(unsigned long size) { uncompressedSize_ = size; }
    unsigned long ReceivedFlags() const { return receivedFlags_; }

    static void CheckHashCode(const char* data, unsigned long size, const char* digest);

private:
    void SendAll(std::span<const char> bytes);
    void ReceiveAll(std::span<char> bytes);
    [[noreturn]] void CloseAndThrow(int error);

    void Receive_raw(std::vector<char>& buffer, unsigned long size);

    /// Reads one of the fixed parts of a packet.
    template <class Part>
    Part Receive_raw() {
        Part part;
        ReceiveAll({reinterpret_cast<char*>(&part), sizeof part});
        return part;
    }

    sockets::TCPSocket socket_;
    sockaddr_in peer_;
    std::chrono::milliseconds timeout_{};
    sockets::Deadline replyDeadline_;
    unsigned long receivedFlags_ = 0;
    unsigned long uncompressedSize_ = 0;
    EchoBlock sentEcho_;
};

}  // namespace tcp_connection
