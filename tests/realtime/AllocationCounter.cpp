/*
 * Replaces the program's heap functions and the pthread lock functions with versions that count
 * calls and then forward to the C library. The counters and the flag that switches them on are
 * thread-local, so a thread sees just its own calls. A measurement is an arm, the code under
 * watch, then a disarm on the same thread, which returns the totals. The C heap functions and the
 * operators each forward directly to the C library, while the lock functions go through pointers
 * looked up with dlsym.
 */
#include "AllocationCounter.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <dlfcn.h>
#include <pthread.h>

// The C library's own entry points, which the replacements below forward to.
extern "C"
{
    // Calling malloc or free from the replacements would land in the replacements again, so these
    // names are what ends the recursion.
    void* __libc_malloc (size_t);
    void* __libc_calloc (size_t, size_t);
    void* __libc_realloc (void*, size_t);
    void* __libc_memalign (size_t, size_t);
    void __libc_free (void*);
}

namespace
{
    // Initial-exec thread-locals live in the static TLS block: reading them
    // allocates nothing, even from inside malloc.
    __attribute__ ((tls_model ("initial-exec"))) thread_local bool armed = false;
    __attribute__ ((tls_model ("initial-exec"))) thread_local AllocationCounter::Counts counts;

    // Runs before the request is forwarded, so an allocation that then fails is counted too.
    inline void countAllocation() noexcept   { if (armed) ++counts.allocations; }
    // Freeing a null pointer does nothing, so it is not counted.
    inline void countDeallocation (void* p) noexcept   { if (armed && p != nullptr) ++counts.deallocations; }
    inline void countLock() noexcept   { if (armed) ++counts.locks; }

    // operator new must return a non-null pointer even for size 0, where malloc may return null,
    // so 0 becomes 1. Failure is reported by throwing, as callers of operator new expect.
    void* allocate (size_t size)
    {
        countAllocation();

        if (auto* p = __libc_malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    // Blocks from __libc_memalign are freed with __libc_free like plain ones, so both kinds share
    // release.
    void* allocateAligned (size_t size, std::align_val_t alignment)
    {
        countAllocation();

        if (auto* p = __libc_memalign ((size_t) alignment, size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    // The C library's lock functions, found once behind the replacements.
    template <typename Function>
    Function* next (Function*& cached, const char* name) noexcept
    {
        // A lock taken before the constructor below has run finds a null pointer and does the
        // lookup itself. RTLD_NEXT searches the objects after this one, which skips the
        // replacement of the same name.
        if (cached == nullptr)
            cached = reinterpret_cast<Function*> (dlsym (RTLD_NEXT, name));

        return cached;
    }

    using MutexFunction = int (pthread_mutex_t*);
    using RwLockFunction = int (pthread_rwlock_t*);
    // Constant-initialised to null, so even the earliest caller reads a valid "not found yet" and
    // no later initialiser wipes a resolved pointer.
    MutexFunction* nextMutexLock = nullptr;
    MutexFunction* nextMutexTryLock = nullptr;
    RwLockFunction* nextReadLock = nullptr;
    RwLockFunction* nextWriteLock = nullptr;

    // Resolved before main, so that no lookup happens while a thread is armed.
    __attribute__ ((constructor)) void resolveLockFunctions()
    {
        // The calls are made to fill the caches; the returned pointers are not needed here.
        next (nextMutexLock, "pthread_mutex_lock");
        next (nextMutexTryLock, "pthread_mutex_trylock");
        next (nextReadLock, "pthread_rwlock_rdlock");
        next (nextWriteLock, "pthread_rwlock_wrlock");
    }

    void release (void* p) noexcept
    {
        countDeallocation (p);
        __libc_free (p);
    }
}

namespace AllocationCounter
{
    void arm() noexcept
    {
        // Clears the previous run's totals before counting starts.
        counts = {};
        armed = true;
    }

    Counts disarm() noexcept
    {
        // Counting stops first, so what the caller does with the result leaves no trace in it.
        armed = false;
        return counts;
    }
}

extern "C"
{
    void* malloc (size_t size)                    { countAllocation(); return __libc_malloc (size); }
    void* calloc (size_t n, size_t size)          { countAllocation(); return __libc_calloc (n, size); }
    // Counts as one allocation and no deallocation, even when the old block is moved or freed.
    void* realloc (void* p, size_t size)          { countAllocation(); return __libc_realloc (p, size); }
    void* memalign (size_t alignment, size_t size) { countAllocation(); return __libc_memalign (alignment, size); }
    void* aligned_alloc (size_t alignment, size_t size) { countAllocation(); return __libc_memalign (alignment, size); }
    void free (void* p)                           { countDeallocation (p); __libc_free (p); }

    int posix_memalign (void** result, size_t alignment, size_t size)
    {
        countAllocation();

        // A power of two shares no bit with the number below it: 32 & 31 is 0 and passes, 24 & 23
        // is 16 and is refused. Errors go back as the return value, and *result stays untouched.
        if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
            return EINVAL;

        auto* p = __libc_memalign (alignment, size);

        if (p == nullptr)
            return ENOMEM;

        *result = p;
        return 0;
    }

    int pthread_mutex_lock (pthread_mutex_t* m)       { countLock(); return next (nextMutexLock, "pthread_mutex_lock") (m); }
    // Counts the attempt, whether or not the mutex was free.
    int pthread_mutex_trylock (pthread_mutex_t* m)    { countLock(); return next (nextMutexTryLock, "pthread_mutex_trylock") (m); }
    int pthread_rwlock_rdlock (pthread_rwlock_t* l)   { countLock(); return next (nextReadLock, "pthread_rwlock_rdlock") (l); }
    int pthread_rwlock_wrlock (pthread_rwlock_t* l)   { countLock(); return next (nextWriteLock, "pthread_rwlock_wrlock") (l); }
}

// Reaches the C library without passing through malloc above, so one new counts once.
void* operator new (size_t size)                                       { return allocate (size); }
void* operator new[] (size_t size)                                     { return allocate (size); }
// Turns the exception into the null pointer that nothrow callers check for.
void* operator new (size_t size, const std::nothrow_t&) noexcept       { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (size_t size, const std::nothrow_t&) noexcept     { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new (size_t size, std::align_val_t a)                   { return allocateAligned (size, a); }
void* operator new[] (size_t size, std::align_val_t a)                 { return allocateAligned (size, a); }
void operator delete (void* p) noexcept                                { release (p); }
void operator delete[] (void* p) noexcept                              { release (p); }
// The size and alignment passed to these forms are ignored, as the C library frees by pointer
// alone.
void operator delete (void* p, size_t) noexcept                        { release (p); }
void operator delete[] (void* p, size_t) noexcept                      { release (p); }
void operator delete (void* p, std::align_val_t) noexcept              { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept            { release (p); }
void operator delete (void* p, size_t, std::align_val_t) noexcept      { release (p); }
void operator delete[] (void* p, size_t, std::align_val_t) noexcept    { release (p); }
