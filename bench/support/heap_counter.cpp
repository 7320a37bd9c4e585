#include "bench/support/heap_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>

// The C library's allocator under its own names; the definitions below come first in symbol
// lookup, so every caller in the process (operator new included) reaches them.
extern "C" {
void* __libc_malloc(std::size_t size) noexcept;
void* __libc_calloc(std::size_t count, std::size_t size) noexcept;
void* __libc_realloc(void* p, std::size_t size) noexcept;
void* __libc_memalign(std::size_t alignment, std::size_t size) noexcept;
void* __libc_valloc(std::size_t size) noexcept;
}

namespace {
std::atomic<long> gAllocations{0};

void count() {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
}

bool isPowerOfTwo(std::size_t n) {
    return n && !(n & (n - 1));
}
}  // namespace

long heapAllocations() {
    return gAllocations.load(std::memory_order_relaxed);
}

extern "C" {

void* malloc(std::size_t size) noexcept {
    count();
    return __libc_malloc(size);
}

void* calloc(std::size_t count_, std::size_t size) noexcept {
    count();
    return __libc_calloc(count_, size);
}

// Growing or shrinking in place still counts: the caller asked the allocator for memory.
void* realloc(void* p, std::size_t size) noexcept {
    if (!p || size) count();
    return __libc_realloc(p, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    if (!isPowerOfTwo(alignment)) {
        errno = EINVAL;
        return nullptr;
    }
    count();
    return __libc_memalign(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    count();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (!isPowerOfTwo(alignment) || alignment % sizeof(void*)) return EINVAL;
    count();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(std::size_t size) noexcept {
    count();
    return __libc_valloc(size);
}

}  // extern "C"
