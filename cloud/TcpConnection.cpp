#include "cloud/TcpConnection.h"

#include <zlib.h>

#include <algorithm>
#include <bit>
#include <string>

#include "base/Exception.h"
#include "cloud/Md5.h"
#include "cloud/Reply.h"

namespace tcp_connection {
namespace {

using ZEB::ExceptionSocket;

// The fixed parts of a packet travel as they lie in memory.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(PacketHeader) == 12 && sizeof(EchoBlock) == 4);

template <class Part>
void Append(std::string& packet, const Part& part) {
    packet.append(reinterpret_cast<const char*>(&part), sizeof part);
}

/// The sizes are the peer's word, so they are checked before anything is allocated for them.
void CheckSizes(const PacketHeader& header) {
    if (header.payloadSize > kMaxPayloadBytes) throw ExceptionSocket(ExceptionSocket::kTooLarge);
    const bool compressed = header.flags & PacketFlag::Compressed;
    if (compressed != (header.uncompressedSize != 0)) {
        throw ExceptionSocket(ExceptionSocket::kProtocolError);
    }
    if (header.uncompressedSize > kMaxReplyBytes) throw ExceptionSocket(ExceptionSocket::kTooLarge);
}

std::vector<char> Inflate(const std::vector<char>& compressed, uLongf size) {
    std::vector<char> inflated(size);
    const int result =
        uncompress(reinterpret_cast<Bytef*>(inflated.data()), &size,
                   reinterpret_cast<const Bytef*>(compressed.data()), compressed.size());
    if (result != Z_OK) throw ZEB::ExceptionDeCompress(result);
    inflated.resize(size);
    return inflated;
}

}  // namespace

Connection::Connection(const sockaddr_in& address, unsigned port)
    : peer_(sockets::Endpoint(address, port)) {
    if (!socket_.IsOpen()) throw ExceptionSocket(ExceptionSocket::kProtocolError);
}

bool Connection::Connect(unsigned long timeoutMs) {
    timeout_ = std::chrono::milliseconds(timeoutMs);
    return socket_.Until(sockets::DeadlineIn(timeout_), [&](int handle) {
        return connect(handle, reinterpret_cast<const sockaddr*>(&peer_), sizeof peer_);
    }) == 0;
}

void Connection::Send_raw(const char* data, unsigned long size, TypePacket type,
                          unsigned long flags, int subType, unsigned short tag) {
    sentEcho_ = {static_cast<std::uint8_t>(type), static_cast<std::uint8_t>(subType), tag};
    const unsigned long uncompressedSize = flags & PacketFlag::Compressed ? uncompressedSize_ : 0;

    std::string packet;
    Append(packet, PacketHeader{static_cast<std::uint32_t>(size),
                                static_cast<std::uint32_t>(uncompressedSize),
                                static_cast<std::uint32_t>(flags)});
    if (!(flags & PacketFlag::NoHash)) {
        Append(packet, data ? MD5::DigestOf({data, size}) : MD5::Digest{});
    }
    if (flags & PacketFlag::Extension) Append(packet, sentEcho_);
    if (data) packet.append(data, size);
    SendAll(packet);
}

void Connection::Receive(std::vector<char>& payload) {
    replyDeadline_ = sockets::DeadlineIn(timeout_);
    const auto header = Receive_raw<PacketHeader>();
    CheckSizes(header);
    receivedFlags_ = header.flags;
    uncompressedSize_ = header.uncompressedSize;

    const bool hashed = !(header.flags & PacketFlag::NoHash);
    const auto digest = hashed ? Receive_raw<MD5::Digest>() : MD5::Digest{};
    if (header.flags & PacketFlag::Extension && Receive_raw<EchoBlock>() != sentEcho_) {
        throw ExceptionSocket(ExceptionSocket::kProtocolError);
    }

    std::vector<char> transmitted;
    Receive_raw(transmitted, header.payloadSize);
    if (hashed && !transmitted.empty()) {
        CheckHashCode(transmitted.data(), transmitted.size(), digest.data());
    }
    if (!(header.flags & PacketFlag::Compressed)) {
        payload = std::move(transmitted);
    } else if (!transmitted.empty()) {
        payload = Inflate(transmitted, header.uncompressedSize);
    }
}

void Connection::CheckHashCode(const char* data, unsigned long size, const char* digest) {
    const MD5::Digest expected = MD5::DigestOf({data, size});
    if (!std::equal(expected.begin(), expected.end(), digest)) {
        throw ExceptionSocket(ExceptionSocket::kProtocolError);
    }
}

void Connection::Receive_raw(std::vector<char>& buffer, unsigned long size) {
    buffer.resize(size);
    ReceiveAll(buffer);
}

void Connection::SendAll(std::span<const char> bytes) {
    const sockets::Deadline deadline = sockets::DeadlineIn(timeout_);
    while (!bytes.empty()) {
        // Without MSG_NOSIGNAL, a peer that has closed would kill the host with SIGPIPE.
        const ssize_t sent = socket_.Until(deadline, [&](int handle) {
            return send(handle, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        });
        if (sent <= 0) CloseAndThrow(getLastSocketError());
        bytes = bytes.subspan(sent);
    }
}

void Connection::ReceiveAll(std::span<char> bytes) {
    while (!bytes.empty()) {
        const ssize_t received = socket_.Until(replyDeadline_, [&](int handle) {
            return recv(handle, bytes.data(), bytes.size(), 0);
        });
        if (received <= 0) CloseAndThrow(received == 0 ? ECONNRESET : getLastSocketError());
        bytes = bytes.subspan(received);
    }
}

void Connection::CloseAndThrow(int error) {
    socket_.Close();
    throw ExceptionSocket(error);
}

}  // namespace tcp_connection
