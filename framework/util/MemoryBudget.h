#pragma once
// The memory this process may take: a share of the machine's physical memory, read at run time, against
// the process's resident memory. Searches that keep what they make ask it, so that they stop in time
// instead of growing until the system ends the program.

#include <cstdint>

namespace ZEFA {

// The machine's physical memory in bytes; 0 when the system does not tell.
uint64_t physicalMemoryBytes();
// The resident memory of this process now, in bytes (/proc/self/statm); 0 when it cannot be read.
uint64_t residentMemoryBytes();
// Hands the memory the allocator holds freed back to the system: glibc keeps freed arenas of every
// thread otherwise, so a run's memory would stay with the process after its objects are gone.
void returnFreedMemory();

// The share of the physical memory the process may take, as a fraction.
constexpr double memoryBudgetShare = 0.5;
// The budget in bytes: the share of the physical memory, or the one set; 0 no budget.
uint64_t memoryBudgetBytes();
// Sets the budget (a test makes it small); 0 goes back to the machine's share.
void setMemoryBudgetBytes(uint64_t bytes);

} // namespace ZEFA
