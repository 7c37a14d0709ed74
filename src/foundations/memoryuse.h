#pragma once
// How the program keeps the memory it frees.
//
//   memoryuse::keepFreedMemory()  called once at start-up, before the first
//                                 large allocation: memory freed is kept for
//                                 the next use instead of being handed back to
//                                 the system at once. A large account frees
//                                 and takes again hundreds of megabytes as it
//                                 is opened, sorted, saved and posted; memory
//                                 taken fresh from the system costs a page
//                                 fault per page, many times the work done on
//                                 it. The benchmarks call it too, so that they
//                                 measure what the program does.

namespace memoryuse {

void keepFreedMemory();

} // namespace memoryuse
