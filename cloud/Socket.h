#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <optional>

namespace sockets {

using Deadline = std::chrono::steady_clock::time_point;

inline Deadline DeadlineIn(std::chrono::milliseconds timeout) {
    return std::chrono::steady_clock::now() + timeout;
}

/// The first IPv4 address of `host`, asked for up to `attempts` times.
std::optional<sockaddr_in> Resolve(const char* host, int attempts);

/// The IPv4 address of `address` with the given port.
sockaddr_in Endpoint(const sockaddr_in& address, unsigned port);

/// Owns an IPv4 socket, which a child process of the host does not inherit.
class Socket {
public:
    /// Not open if the system gives no socket.
    Socket(int type, int protocol);
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() { Close(); }

    bool IsOpen() const { return handle_ >= 0; }
    int Handle() const { return handle_; }
    void Close();

    /// Makes the blocking system call `call(handle)` and returns its result, going on after a
    /// signal. The call fails at the deadline, if it has not ended before.
    template <class Call>
    ssize_t Until(Deadline deadline, Call call) {
        while (LimitWaitTo(deadline)) {
            const ssize_t result = call(handle_);
            if (result >= 0 || errno != EINTR) return result;
        }
        return -1;
    }

private:
    bool LimitWaitTo(Deadline deadline);

    int handle_;
};

class TCPSocket : public Socket {
public:
    TCPSocket() : Socket(SOCK_STREAM, IPPROTO_TCP) {}
};

}  // namespace sockets
