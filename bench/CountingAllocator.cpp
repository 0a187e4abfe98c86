/*
 * Replaces the global operator new and delete with versions built on malloc, aligned_alloc and
 * free, and counts each request before trying to serve it. While tracing is on, the same path
 * stores the call stack in a fixed array, so keeping a trace takes no heap of its own. A caller
 * turns tracing on around the code of interest and then prints, which turns it off and empties the
 * array.
 */
#include "CountingAllocator.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
unsigned long long g_allocations = 0;

bool g_tracing = false;
constexpr int kTraceDepth = 14;
constexpr int kMaxTraces = 4096;
struct TracedAllocation {
    void* frames[kTraceDepth];
    int depth;
};
TracedAllocation g_traces[kMaxTraces];
int g_traceCount = 0;

void Trace() {
    // A full array drops further stacks, but the count still goes up, as the callers raise it
    // first.
    if (!g_tracing || g_traceCount >= kMaxTraces) return;
    g_tracing = false;  // backtrace may allocate itself
    TracedAllocation& t = g_traces[g_traceCount++];
    t.depth = backtrace(t.frames, kTraceDepth);
    g_tracing = true;
}

void* Allocate(std::size_t size) {
    ++g_allocations;
    Trace();
    // malloc(0) may return null, which would read as a failure here, so a request for nothing asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    ++g_allocations;
    Trace();
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* AllocateNoThrow(std::size_t size) noexcept {
    ++g_allocations;
    Trace();
    return std::malloc(size ? size : 1);
}
}  // namespace

namespace CountingAllocator {

unsigned long long Count() { return g_allocations; }

void SetTracing(bool on) {
    if (on && g_traceCount == 0) {
        void* warm[2];
        backtrace(warm, 2);  // loads what backtrace needs before anything is traced
    }
    g_tracing = on;
}

void PrintTraces() {
    g_tracing = false;
    for (int i = 0; i < g_traceCount; ++i) {
        char** names = backtrace_symbols(g_traces[i].frames, g_traces[i].depth);
        std::fprintf(stderr, "allocation %d:", i);
        // Frame 0 is the allocator's own call to backtrace, so it is left out.
        for (int f = 1; f < g_traces[i].depth; ++f) std::fprintf(stderr, " %s", names ? names[f] : "?");
        std::fprintf(stderr, "\n");
        // backtrace_symbols returns one block, strings included, so one free is enough.
        std::free(names);
    }
    g_traceCount = 0;
}

}  // namespace CountingAllocator

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateNoThrow(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
