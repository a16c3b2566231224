#pragma once

#include <gtest/gtest.h>
#include <netinet/in.h>

#include <string>
#include <utility>

/// Moves the process into a new network namespace that has only a loopback, so that the service's
/// fixed ports are free and no traffic leaves. Returns why it could not, or the empty text.
std::string EnterPrivateNetwork();

/// For SetUp: enters a private network, or skips the test. In CI it fails the test instead.
void RequirePrivateNetwork();

int CountOpenDescriptors();

sockaddr_in Loopback(int port = 0);

/// Owns a file descriptor.
class Descriptor {
public:
    /// Throws std::system_error for the -1 of a failed call.
    explicit Descriptor(int handle);
    Descriptor(Descriptor&& other) noexcept : handle_(std::exchange(other.handle_, -1)) {}
    ~Descriptor();

    operator int() const { return handle_; }

private:
    int handle_;
};

/// A socket of that type, bound to a port of the loopback.
Descriptor BoundSocket(int type, int port);

/// A test in a private network that must leave no descriptor open.
class NetworkTest : public testing::Test {
protected:
    void SetUp() override { RequirePrivateNetwork(); }
    ~NetworkTest() override { EXPECT_EQ(CountOpenDescriptors(), descriptorsAtStart_); }

private:
    int descriptorsAtStart_ = CountOpenDescriptors();
};
