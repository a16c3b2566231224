#include "support/Network.h"

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace {

int Checked(int result, const char* call) {
    if (result < 0) throw std::system_error(errno, std::generic_category(), call);
    return result;
}

void BecomeRootOfANewUserNamespace() {
    const uid_t user = getuid();
    const gid_t group = getgid();
    Checked(unshare(CLONE_NEWUSER), "unshare");
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " << user << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << group << " 1";
}

}  // namespace

std::string EnterPrivateNetwork() {
    try {
        if (unshare(CLONE_NEWNET) != 0) {
            BecomeRootOfANewUserNamespace();
            Checked(unshare(CLONE_NEWNET), "unshare");
        }
        ifreq loopback{};
        std::strcpy(loopback.ifr_name, "lo");
        loopback.ifr_flags = IFF_UP;
        Checked(ioctl(Descriptor(socket(AF_INET, SOCK_DGRAM, 0)), SIOCSIFFLAGS, &loopback),
                "ioctl");
        return "";
    } catch (const std::system_error& error) {
        return std::string("This machine allows no private network namespace: ") + error.what();
    }
}

void RequirePrivateNetwork() {
    const std::string obstacle = EnterPrivateNetwork();
    if (obstacle.empty()) return;
    if (std::getenv("CI")) FAIL() << obstacle;
    GTEST_SKIP() << obstacle;
}

int CountOpenDescriptors() {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
}

sockaddr_in Loopback(int port) {
    return {AF_INET, htons(port), {htonl(INADDR_LOOPBACK)}, {}};
}

Descriptor::Descriptor(int handle) : handle_(Checked(handle, "descriptor")) {}

Descriptor::~Descriptor() {
    if (handle_ >= 0) close(handle_);
}

Descriptor BoundSocket(int type, int port) {
    Descriptor bound(socket(AF_INET, type | SOCK_CLOEXEC, 0));
    const int on = 1;
    setsockopt(bound, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in address = Loopback(port);
    Checked(bind(bound, reinterpret_cast<const sockaddr*>(&address), sizeof address), "bind");
    return bound;
}
