#pragma once
// How the program's heap keeps what a job frees.

namespace heap {

// Large buffers a job frees (a family's files read whole, a report's pages,
// a GEDCOM file) stay with the program for the next job instead of going
// back to the system: handing them back and taking them again page by page
// cost every open of the largest family a fifth of its time in page
// faults. Called once, first thing in main.
void keepFreedMemory();

// True where keepFreedMemory sets the allocator's thresholds (the GNU C
// library's allocator); elsewhere it does nothing.
bool canKeepFreedMemory();

}  // namespace heap
