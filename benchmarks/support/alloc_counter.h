#pragma once
// Counts the executable's heap allocations by replacing the global operator new. Include it in
// exactly one source file of a benchmark executable; read HeapAllocations() before and after
// the part to price.
#include <atomic>
#include <cstdlib>
#include <new>

namespace wk::bench {
inline std::atomic<long> g_heapAllocations{0};
inline long HeapAllocations() { return g_heapAllocations.load(std::memory_order_relaxed); }
}  // namespace wk::bench

namespace wk::bench::detail {
inline void* CountedAlloc(std::size_t n, std::size_t align) {
  g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (n == 0) n = 1;
  void* p =
      align > alignof(std::max_align_t) ? std::aligned_alloc(align, (n + align - 1) / align * align) : std::malloc(n);
  return p;
}
}  // namespace wk::bench::detail

void* operator new(std::size_t n) {
  if (void* p = wk::bench::detail::CountedAlloc(n, 0)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  if (void* p = wk::bench::detail::CountedAlloc(n, 0)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a) {
  if (void* p = wk::bench::detail::CountedAlloc(n, static_cast<std::size_t>(a))) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
  if (void* p = wk::bench::detail::CountedAlloc(n, static_cast<std::size_t>(a))) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return wk::bench::detail::CountedAlloc(n, 0); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return wk::bench::detail::CountedAlloc(n, 0); }
// The replacements pair with each other; GCC cannot tell once they are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
