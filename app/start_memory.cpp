// What start-up leaves free in the allocator's pool, given back once the first frame is up:
// glibc's own call (malloc_trim); other C libraries keep their pools as they are.
#include "app/start_memory.h"

#include <cstdlib> // names the C library (__GLIBC__)
#ifdef __GLIBC__
#include <malloc.h>
#endif

void returnStartUpMemory() {
#ifdef __GLIBC__
    // Every free page of the pool, not only those at its end.
    malloc_trim(0);
#endif
}
