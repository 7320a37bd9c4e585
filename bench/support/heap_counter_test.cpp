/*
 * Compares the allocation count before and after small pieces of code, so whatever was allocated
 * earlier does not matter. The tests cover one allocation by each route, a mix of stack and heap
 * use, and refused requests. The count belongs to the whole process, so another thread allocating
 * meanwhile would upset the differences.
 */
#include "bench/support/heap_counter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Kept where the optimiser cannot see that the memory is never used.
void* volatile gSink = nullptr;

// This alignment is above the usual default of operator new, so new and delete of this type take
// the aligned overloads.
struct alignas(128) Aligned {
    char bytes[128];
};

TEST(HeapCounter, CountsEveryWayOfAllocating) {
    struct Case {
        const char* what;
        void (*allocate)();
    };
    const Case cases[] = {
        {"new", [] { gSink = new int(1); delete static_cast<int*>(gSink); }},
        {"aligned new", [] { gSink = new Aligned; delete static_cast<Aligned*>(gSink); }},
        {"array new", [] { gSink = new char[100]; delete[] static_cast<char*>(gSink); }},
        {"nothrow new", [] { gSink = new (std::nothrow) int(1); delete static_cast<int*>(gSink); }},
        {"malloc", [] { gSink = std::malloc(24); std::free(gSink); }},
        {"calloc", [] { gSink = std::calloc(3, 8); std::free(gSink); }},
        {"realloc of null", [] { gSink = std::realloc(nullptr, 40); std::free(gSink); }},
        {"aligned_alloc", [] { gSink = std::aligned_alloc(64, 256); std::free(gSink); }},
        {"posix_memalign", [] {
             void* p = nullptr;
             if (posix_memalign(&p, 64, 100) == 0) gSink = p;
             std::free(p);
         }},
        {"a growing string", [] {
             // 200 characters do not fit the string's inline buffer, so the constructor has to
             // take a block.
             std::string s(200, 'x');
             gSink = s.data();
         }},
    };
    for (const Case& c : cases) {
        long before = heapAllocations();
        c.allocate();
        EXPECT_EQ(heapAllocations() - before, 1) << c.what;
    }
}

TEST(HeapCounter, CountsEachAllocationOnceAndNothingElse) {
    long before = heapAllocations();
    int onStack[16] = {};
    gSink = onStack;
    EXPECT_EQ(heapAllocations() - before, 0);

    before = heapAllocations();
    {
        std::vector<std::unique_ptr<int>> many;
        // Without the reserve the vector would allocate again each time it grew, and the total
        // would pass 11.
        many.reserve(10);
        for (int i = 0; i < 10; ++i) many.push_back(std::make_unique<int>(i));
        gSink = many.data();
    }
    EXPECT_EQ(heapAllocations() - before, 11);  // the vector's block and ten ints
}

TEST(HeapCounter, RefusesBadAlignmentsWithoutCounting) {
    long before = heapAllocations();
    // A recognisable non-null value: it must survive the refused call, which returns before
    // writing its output.
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(posix_memalign(&p, 3, 16), EINVAL);
    EXPECT_EQ(p, reinterpret_cast<void*>(1));
    EXPECT_EQ(heapAllocations() - before, 0);
}

}  // namespace
