// glibc's malloc as the lab's threads want it. Each thread's matches come from an arena of its
// own, on heaps of their own; by default such a heap grows only by what each allocation lacks
// and is trimmed back when a match frees its world, so every match grows it again: some 30
// mprotect and madvise calls a match, each taking the process's memory-map lock for writing,
// while the other threads' page faults wait for it. With room to grow kept in hand and nothing
// trimmed, a heap grows to its largest match a few times and is reused (the process's peak
// memory stays the same), and large blocks stay on it instead of a mapping each.
#pragma once

namespace balance {

// Call before the first thread starts. Does nothing where the C library is not glibc, or where
// GLIBC_TUNABLES sets anything of malloc's.
void keepThreadHeaps();

}  // namespace balance
