#pragma once

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

/// The malloc blocks of one result. Until they are handed over to the host they are freed with this
/// object, so a call that fails half-way leaves nothing behind.
class HostMemory {
public:
    /// Never null, even for no elements.
    template <class T>
    T* Allocate(std::size_t count) {
        Block block(std::malloc(std::max<std::size_t>(count * sizeof(T), 1)), std::free);
        if (!block) throw std::bad_alloc();
        return static_cast<T*>(blocks_.emplace_back(std::move(block)).get());
    }

    char* Copy(const std::string& text) {
        char* const copy = Allocate<char>(text.size() + 1);
        std::copy_n(text.c_str(), text.size() + 1, copy);
        return copy;
    }

    /// From now on it is for the host to free every block.
    void HandOver() noexcept {
        for (Block& block : blocks_) static_cast<void>(block.release());
    }

private:
    using Block = std::unique_ptr<void, decltype(&std::free)>;

    std::vector<Block> blocks_;
};
