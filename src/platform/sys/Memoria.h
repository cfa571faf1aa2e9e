#pragma once
// Memory a program frees stays in its heap for its next use: a grid's blocks of
// rows and a print's page buffers are megabytes allocated and freed again and
// again (each list, each page). Left to glibc's defaults, such a buffer is mapped
// afresh or the heap's top is given back to the kernel each time, and the next
// use faults every page in again. The peak is the same; what was freed is reused.
namespace zeko::sys {

// Once per process; later calls do nothing.
void RetemMemoriaLiberada();

} // namespace zeko::sys
