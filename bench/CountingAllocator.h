#pragma once
// The benchmarks that count heap allocations link CountingAllocator.cpp, which replaces the
// global operator new and delete: every allocation of the process is counted, and while
// tracing is on its call stack is kept too (raw addresses, for addr2line), to find what
// allocates inside a measured frame.
namespace CountingAllocator {

// Allocations since the process started.
unsigned long long Count();

// Keeps the call stacks of the allocations made while on (up to a few thousand).
void SetTracing(bool on);
// Prints the kept call stacks to stderr, one line each, and forgets them.
void PrintTraces();

}  // namespace CountingAllocator
