#pragma once
// Counts the program's heap allocations, for benchmarks that report allocations per frame.
// Linking this library puts counting versions of malloc, calloc, realloc and the aligned
// allocators in front of the C library's (which do the work), so every allocation of the
// process is seen: plain and aligned new, the C and C++ libraries' own, those of the
// libraries we link. Not for sanitizer builds, whose runtime owns malloc.

long heapAllocations();  // allocations since the program started
