// Checks on what a host passes in. Each throws std::invalid_argument, which is a logic error.
#pragma once

#include <span>
#include <stdexcept>
#include <string>

inline std::string RequireText(const char* text) {
    if (!text) throw std::invalid_argument("The text is a null pointer");
    return text;
}

/// A null array with a count of 0 is an empty one.
template <class T>
std::span<T> RequireArray(T* first, int count) {
    if (count < 0 || (count > 0 && !first)) throw std::invalid_argument("The array is not valid");
    return {first, static_cast<std::size_t>(count)};
}
