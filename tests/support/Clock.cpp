#include "support/Clock.h"

#include <atomic>
#include <cstdlib>
#include <stdexcept>

namespace {
std::atomic<std::time_t> frozenAt = 0;
}

// Takes the place of the C library's time() for the whole test process, shared libraries included.
extern "C" std::time_t time(std::time_t* out) noexcept {
    timespec now{.tv_sec = frozenAt, .tv_nsec = 0};
    if (now.tv_sec == 0) clock_gettime(CLOCK_REALTIME, &now);
    if (out) *out = now.tv_sec;
    return now.tv_sec;
}

FrozenClock::FrozenClock(const char* localTime, const char* zone) {
    setenv("TZ", zone, 1);
    Set(localTime);
}

FrozenClock::~FrozenClock() {
    frozenAt = 0;
    unsetenv("TZ");
}

void FrozenClock::Set(const char* localTime) {
    frozenAt = At(localTime);
}

std::time_t FrozenClock::At(const char* localTime) const {
    std::tm calendar{};
    if (!strptime(localTime, "%F %T", &calendar)) throw std::invalid_argument(localTime);
    calendar.tm_isdst = -1;
    return std::mktime(&calendar);
}
