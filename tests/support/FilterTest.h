#pragma once

#include <quellbrin/quellbrin.h>

#include <string>
#include <vector>

#include "support/DatabaseTest.h"

/// A database as other programs would fill it for the filter, in a private network if there is one.
///
/// Policy 1 is the default. It journals known hosts, blocks unknown ones silently, allows and
/// journals indefinite ones, and of the categories 10, 20 and 30 it allows the first two.
/// Policy 2 is that of the user "ann". It does the opposite, and allows just category 30.
class FilterTest : public DatabaseTest {
protected:
    FilterTest();

    void AddListEntry(const std::string& entry, int list, int policy = 1);
    void AddCachedHost(const std::string& host, int type, const std::vector<int>& categories = {});
};

/// The whole record, as in "block journal known type=6 [10 30]" or "allow type=5 []".
std::string Describe(const _CHECK_PARAMS& verdict);
