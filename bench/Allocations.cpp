/*
 * Replaces the global operator new and delete so that allocations are counted on their way to
 * malloc. The forms of new defined here go through one of two helpers, which raise the calling
 * thread's count, and made() reads it, so a caller subtracts two readings. Both helpers take
 * memory that std::free accepts, so the deletes need no size or alignment.
 */
#include "Allocations.h"

#include <cstdlib>
#include <new>

namespace {

// Per thread, so other threads do not disturb a measurement and the increment needs no lock.
thread_local std::uint64_t count = 0;

void* allocate(std::size_t size) {
    ++count;
    // malloc(0) may return null, which would pass for a failure here.
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    ++count;
    const auto boundary = static_cast<std::size_t>(alignment);
    // The size is rounded up to a multiple of the boundary: 100 bytes at 64 become 163 / 64 * 64 =
    // 128.
    if (void* memory = std::aligned_alloc(boundary, (size + boundary - 1) / boundary * boundary))
        return memory;
    throw std::bad_alloc();
}

} // namespace

std::uint64_t allocations::made() {
    return count;
}

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
