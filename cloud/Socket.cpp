#include "cloud/Socket.h"

#include <netdb.h>
#include <unistd.h>

#include <memory>
#include <utility>

namespace sockets {

std::optional<sockaddr_in> Resolve(const char* host, int attempts) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_protocol = IPPROTO_UDP;
    for (; attempts > 0; --attempts) {
        addrinfo* first = nullptr;
        if (getaddrinfo(host, nullptr, &hints, &first) != 0) continue;
        const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> results(first, freeaddrinfo);
        return *reinterpret_cast<const sockaddr_in*>(results->ai_addr);
    }
    return std::nullopt;
}

sockaddr_in Endpoint(const sockaddr_in& address, unsigned port) {
    return {.sin_family = AF_INET,
            .sin_port = htons(port),
            .sin_addr = address.sin_addr,
            .sin_zero = {}};
}

Socket::Socket(int type, int protocol) : handle_(socket(AF_INET, type | SOCK_CLOEXEC, protocol)) {}

void Socket::Close() {
    if (!IsOpen()) return;
    shutdown(handle_, SHUT_RDWR);
    close(std::exchange(handle_, -1));
}

bool Socket::LimitWaitTo(Deadline deadline) {
    using namespace std::chrono;
    const long left = duration_cast<microseconds>(deadline - steady_clock::now()).count();
    if (left <= 0) {  // To the system, a time-out of 0 is none at all.
        errno = EAGAIN;
        return false;
    }
    const timeval limit{.tv_sec = left / std::micro::den, .tv_usec = left % std::micro::den};
    // On Linux the time-out for sending bounds connect as well.
    return setsockopt(handle_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) == 0 &&
           setsockopt(handle_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) == 0;
}

}  // namespace sockets
