#include "api/HostMemory.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include "api/ExportFrame.h"
#include "base/Exception.h"

namespace {

// Under AddressSanitizer the C library's figures stand still, and LeakSanitizer does the checking.
TEST(HostMemoryTest, AResultThatFailsHalfWayIsFreedWhateverWasThrown) {
    const std::string text(50'000, 'x');
    const std::size_t inUseBefore = mallinfo2().uordblks;
    const int result = Export([&]() -> bool {
        HostMemory memory;
        *memory.Allocate<char*>(text.size() / sizeof(char*)) = memory.Copy(text);
        _com_issue_error(-1);
    });
    EXPECT_EQ(result, 0);
    EXPECT_LT(mallinfo2().uordblks, inUseBefore + text.size());
}

}  // namespace
