// What both benchmark programs do, and how they report it.
#pragma once

#include <fmt/format.h>
#include <quellbrin/Filter.h>

#include <random>
#include <stdexcept>
#include <string>

inline constexpr long kSmall = 1'000;
inline constexpr long kLarge = 1'000'000;

inline void Require(bool condition, const char* what) {
    if (!condition) throw std::runtime_error(std::string("Failed: ") + what);
}

/// Checks URLs that are spread evenly over a database with `size` cached hosts and list entries.
/// Each host is known and each URL misses the lists, so every check goes the whole way, through all
/// masks.
class Checks {
public:
    explicit Checks(long size) : hosts_(1, size) {}

    void OnOpenFilter(CFilter& filter) {
        _CHECK_PARAMS verdict{};
        Verify(filter.CheckURL("user", NextUrl(), &verdict) == S_OK, verdict);
    }

    void ThroughExport() {
        _CHECK_PARAMS verdict{};
        Verify(CheckURL("user", NextUrl().c_str(), &verdict) == 1, verdict);
    }

private:
    std::string NextUrl() {
        return fmt::format("www.host{}.example/news/today?id=7", hosts_(random_));
    }

    static void Verify(bool ran, const _CHECK_PARAMS& verdict) {
        Require(ran && verdict.TypeURL == TypeUrlCategorized, "a check by categories");
    }

    std::mt19937 random_;
    std::uniform_int_distribution<long> hosts_;
};

/// Prints one line of the summary, and returns whether the target is met.
inline bool Report(std::string_view what, double measured, double atMost, std::string_view unit) {
    const bool met = measured <= atMost;
    fmt::print("{:<62}{:6.2f} {:<6} target {:<4} {}\n", what, measured, unit, atMost,
               met ? "met" : "MISSED");
    return met;
}
