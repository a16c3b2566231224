// The memory of a process that only checks URLs, and the library's share of its time. Runs in the
// folder of the large database that Scaling.cpp makes.

#include <dlfcn.h>
#include <execinfo.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <fstream>
#include <span>
#include <vector>

#include "Workload.h"

namespace {

double ResidentMegabytes() {
    long totalPages = 0, residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE) / 1e6;
}

struct Stack {
    void Capture() { depth = backtrace(frames, std::size(frames)); }

    bool PassesThrough(std::string_view library) const {
        return std::ranges::any_of(std::span(frames, depth), [&](void* frame) {
            Dl_info place;
            return dladdr(frame, &place) &&
                   std::string_view(place.dli_fname).find(library) != std::string::npos;
        });
    }

    void* frames[64];
    int depth = 0;
};

std::vector<Stack> samples;
std::atomic<std::size_t> taken = 0;

/// Samples the stack while `work` runs over and over. What is not beneath SQLite counts as the
/// library's own, with the allocations and system calls that it causes.
template <class Work>
double PercentOutsideSqlite(Work work) {
    samples.resize(2000);
    Stack().Capture();  // The first call loads the unwinder, which must not happen in a handler.
    std::signal(SIGPROF, [](int) {
        if (taken < samples.size()) samples[taken++].Capture();
    });
    const itimerval everyMillisecond{{0, 1000}, {0, 1000}}, never{};
    setitimer(ITIMER_PROF, &everyMillisecond, nullptr);
    while (taken < samples.size()) work();
    setitimer(ITIMER_PROF, &never, nullptr);

    const auto outside = [](const Stack& stack) { return !stack.PassesThrough("libsqlite3"); };
    return 100.0 * std::ranges::count_if(samples, outside) / samples.size();
}

}  // namespace

int main() {
    Checks checks(kLarge);
    CFilter filter;
    Require(filter.FinalConstruct() == S_OK, "opening the filter");
    const auto megabytesAfter = [&](int count) {
        for (int i = 1; i <= count; ++i)
            i % 10 ? checks.OnOpenFilter(filter) : checks.ThroughExport();
        return ResidentMegabytes();
    };
    const double early = megabytesAfter(10'000);
    const double late = megabytesAfter(90'000);
    const double ownShare = PercentOutsideSqlite([&] { checks.OnOpenFilter(filter); });

    bool allMet =
        Report("The library's own share of a check on an open CFilter", ownShare, 25, "%");
    allMet &= Report("Resident memory after 100000 checks", late, 30, "MB");
    allMet &= Report("Its growth since check 10000", late - early, 0.5, "MB");
    return allMet ? 0 : 1;
}
