#pragma once
// What the crash reports and the start-up tell about the machine: operating system, processor, memory.
#include <cstdint>
#include <string>

namespace Pf
{
// One reading of the machine's memory, in bytes (the load in percent of physical memory in use). Page
// file stands for physical memory and swap together; virtual for this process's address space.
struct MemoryStatus
{
    uint32_t uMemoryLoad = 0;
    uint64_t uTotalPhys = 0;
    uint64_t uAvailPhys = 0;
    uint64_t uTotalPageFile = 0;
    uint64_t uAvailPageFile = 0;
    uint64_t uTotalVirtual = 0;
    uint64_t uAvailVirtual = 0;
};
// False when the system does not tell (the status is then all 0).
bool ReadMemoryStatus(MemoryStatus& out);

// Processor identification: the four words eax, ebx, ecx, edx of leaf uLeaf (sub-leaf 0). False, with
// the words 0, when the processor cannot identify itself or does not offer that leaf.
bool ReadCpuId(uint32_t uLeaf, uint32_t aWords[4]);

// The system's name, version and word size in one line, for example
// "Debian GNU/Linux 12 (bookworm), Linux 6.1.0-18-amd64, 64-bit"; "" when the system does not tell.
std::string GetOSDescription();

// The locale name the user runs under ("zh_TW.UTF-8"): the setting "LOCALE", else LC_ALL, else LANG,
// else "C".
std::string GetSystemLocaleName();
} // namespace Pf
