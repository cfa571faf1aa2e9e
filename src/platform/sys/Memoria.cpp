#include "platform/sys/Memoria.h"

#include <cstdlib> // defines __GLIBC__ where it is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace zeko::sys {

void RetemMemoriaLiberada() {
#if defined(__GLIBC__)
    static const bool feito = [] {
        // Up to 32 MB from the heap, and its top kept up to 64 MB free.
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        return true;
    }();
    (void)feito;
#endif
}

} // namespace zeko::sys
