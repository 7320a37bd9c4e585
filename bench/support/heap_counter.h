#pragma once
// Counts the program's heap allocations, for benchmarks that report allocations per frame.
// Linking this library replaces the global operator new and delete of the program.

long heapAllocations();  // allocations since the program started
