// What CFilter and CManager have in common.
//
// Their methods report a refusal as a result code. What stops them from working at all (a missing,
// locked or damaged database, a null text) leaves them as a std::exception, after any transaction
// has been rolled back. Pointers to outputs must be valid. Text, threads and files are as
// quellbrin.h describes them.
#pragma once

#include <quellbrin/quellbrin.h>

#include <cstdint>

/// Marks a member of an exported class that stays inside the library.
#define QUELLBRIN_LOCAL __attribute__((visibility("hidden")))

// Result codes are sign-extended from 32 bits: `< 0` and a test of bit 31 both find a failure.
inline constexpr long S_OK = 0;
inline constexpr long E_FAIL = static_cast<std::int32_t>(0x80004005);
inline constexpr long ResultPolicyNotFound = static_cast<std::int32_t>(0x80040E13);
inline constexpr long ResultRowNotFound = static_cast<std::int32_t>(0x80040E19);

constexpr bool Failed(long result) {
    return static_cast<std::int32_t>(result) < 0;
}

using VARIANT_BOOL = short;
inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

constexpr VARIANT_BOOL ToVariantBool(bool value) {
    return value ? VARIANT_TRUE : VARIANT_FALSE;
}

/// The GUID of no policy.
inline constexpr char kNullGuid[] = "{00000000-0000-0000-0000-000000000000}";

namespace Domain {
using ::TypeURL;
}

namespace namespace_IFilter {
using ::StatusFilter;
}

enum EnumStandbyMode : std::int32_t { StandbyModeOnline, StandbyModeStandby, StandbyModeShutdown };
enum ProcessesAccess : std::int32_t { AccessAllow, AccessAllBlock, AccessNetworkBlock };
enum DeviceAccess : std::int32_t { DeviceAllow, DeviceAllBlock, DeviceOnlyOneBlock };

/// The root of the object interfaces. They lend an object; none of them can destroy it.
class QUELLBRIN_API IUnknown {};

// The library's own types, which only the inner steps of the two classes mention.
class CPolicyAccessor;
class DBCryptoProvider;
namespace ZEB::OLEDB {
class COLEDBSession;
}
