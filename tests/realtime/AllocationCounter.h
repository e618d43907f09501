#pragma once

#include <cstdint>

// Counts heap calls (operator new and delete, malloc and its relatives, free)
// and mutex locks made on the calling thread while it is armed. The
// replacements forward to the C library's own functions.
namespace AllocationCounter
{
    struct Counts
    {
        uint64_t allocations = 0;
        uint64_t deallocations = 0;
        uint64_t locks = 0;

        bool none() const noexcept   { return allocations == 0 && deallocations == 0 && locks == 0; }
    };

    void arm() noexcept;
    Counts disarm() noexcept;
}
