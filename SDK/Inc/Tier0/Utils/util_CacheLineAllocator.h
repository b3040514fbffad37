#pragma once
// A standard allocator whose blocks start on a cache line. A small array
// read every frame, such as a sprite's four 32-byte vertices, then spans two
// lines instead of straddling three, which counts when thousands of them are
// walked from a cold cache.
#include <cstddef>
#include <new>

namespace Utils {

template <typename T>
struct CacheLineAllocator
{
    using value_type = T;
    static constexpr std::size_t LINE_BYTES = 64;

    CacheLineAllocator() noexcept = default;
    template <typename U>
    CacheLineAllocator(const CacheLineAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        return static_cast<T*>(::operator new(count * sizeof(T), std::align_val_t(LINE_BYTES)));
    }
    void deallocate(T* block, std::size_t) noexcept { ::operator delete(block, std::align_val_t(LINE_BYTES)); }

    template <typename U>
    bool operator==(const CacheLineAllocator<U>&) const noexcept
    {
        return true;
    }
    template <typename U>
    bool operator!=(const CacheLineAllocator<U>&) const noexcept
    {
        return false;
    }
};

} // namespace Utils
