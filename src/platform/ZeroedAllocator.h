#pragma once
// An allocator for large arrays of plain values that start out as zeros. The
// memory comes from calloc, which takes a large block as fresh pages the
// system hands out already zero, and the elements are left as calloc made
// them; so a megabyte-long array costs no memory until its pages are written.
#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>
#include <utility>

template <typename T>
struct ZeroedAllocator {
    // T's value-initialised value must be all zero bytes: plain values, or
    // structs of them whose members start out as 0.
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "T must be a plain value that zero bytes can stand for");
    using value_type = T;

    ZeroedAllocator() = default;
    template <typename U>
    ZeroedAllocator(const ZeroedAllocator<U>&)
    {
    }

    T* allocate(size_t n)
    {
        void* p = std::calloc(n, sizeof(T));
        if (!p)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) { std::free(p); }

    // A value-initialised element is all zero bytes, as calloc left it.
    template <typename U>
    void construct(U*) noexcept
    {
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    bool operator==(const ZeroedAllocator&) const = default;
};
