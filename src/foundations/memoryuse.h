#pragma once
// How the program keeps the memory it frees, and when it gives it back.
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
//   memoryuse::giveBackFreedMemory()
//                                 hands the free memory kept so far back to
//                                 the system: called when the large account
//                                 that needed it is closed, once its own
//                                 memory is freed.

namespace memoryuse {

void keepFreedMemory();
void giveBackFreedMemory();

} // namespace memoryuse
