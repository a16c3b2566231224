// What the verdict and the list check share about the record that they fill.
#pragma once

#include <quellbrin/Types.h>

#include <optional>

#include "db/Frame.h"

inline constexpr FailureTexts kCheckFailed = "Ошибка при проверке ссылки <?>: ";

/// The state before anything is decided. The categories are left as they are.
inline void Preset(_CHECK_PARAMS* result) {
    result->Allow = result->Journal = result->Known = VARIANT_TRUE;
    result->TypeURL = TypeUrlNotFound;
}

/// For a type that means black or white, the pseudo-category that reports it.
inline std::optional<int> PseudoCategory(int type) {
    switch (type) {
        case TypeUrlAllowNo:
        case TypeUrlListDeny:
        case TypeUrlMaskDeny: return TypeUrlAllowNo;
        case TypeUrlAllowYes:
        case TypeUrlListAllow:
        case TypeUrlMaskAllow: return TypeUrlAllowYes;
        default: return std::nullopt;
    }
}
