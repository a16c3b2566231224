// A host in C++ that keeps one CFilter open for many checks, and combines the verdict with what the
// library answers separately. It works on the provisioned database in the working directory.
//
// Each line of its input is a user and a URL without scheme:
//
//     echo "pupil news.example/today" | busy_host

#include <quellbrin/Filter.h>
#include <quellbrin/quellbrin.h>

#include <iostream>
#include <stdexcept>
#include <string>

namespace {

void Require(long result) {
    if (Failed(result)) throw std::runtime_error("result code " + std::to_string(result));
}

bool IsPaused() {
    int status = StatusUnset;
    double minutesLeft = 0;
    ChangeStatusFilter(StatusActive, MinutesBySchedule);  // Ends a pause whose time is up.
    GetStatusFilter(&status, &minutesLeft);
    return status == StatusWaiting;
}

const char* Decide(IFilter2& filter, const std::string& user, const std::string& url) {
    const std::string host = url.substr(0, url.find_first_of("/?\\"));
    if (IsNotBlockingHost(host.c_str())) return "allowed: never blocked";
    if (IsPaused()) return "allowed: the filter is paused";

    VARIANT_BOOL working = VARIANT_FALSE;
    Require(filter.CheckWorkTimes(user.c_str(), &working));
    if (!working) return "blocked: outside the work times";

    _CHECK_PARAMS verdict{};
    Require(filter.CheckURL(user, url, &verdict));
    return verdict.Allow ? "allowed: by the policy" : "blocked: by the policy";
}

}  // namespace

int main() try {
    CFilter filter;
    Require(filter.FinalConstruct());

    for (std::string user, url; std::cin >> user >> url;) {
        std::cout << user << ' ' << url << ' ';
        try {
            std::cout << Decide(filter, user, url) << '\n';
        } catch (const std::exception& error) {
            // Such as a database that is locked just now. The filter stays usable.
            std::cout << "blocked: no verdict (" << error.what() << ")\n";
        }
    }
} catch (const std::exception& error) {
    std::cerr << "Cannot start: " << error.what() << '\n';
    return 1;
}
