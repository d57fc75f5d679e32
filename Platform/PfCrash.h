#pragma once
// Fatal faults of our own process: the signal handlers that catch them, the facts taken at that moment,
// and the clean report process that turns them into files and a shown report. Inside a signal handler
// only async-signal-safe work is done; everything else happens in a fresh run of our own executable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Pf
{
enum
{
    CRASH_REGISTER_COUNT = 23, // the kernel's x86-64 register set, in its order (r8 ... cr2)
    CRASH_MAX_FRAMES = 1025,
    CRASH_REG_RBP = 10,
    CRASH_REG_RSP = 15,
    CRASH_REG_RIP = 16,
    CRASH_REG_ERR = 19,
};

// What kind of fault it was, from the signal and its code.
enum CrashKind
{
    CRASH_NONE = 0,
    CRASH_ACCESS_VIOLATION,
    CRASH_STACK_OVERFLOW,
    CRASH_MISALIGNMENT,
    CRASH_PAGE_ERROR,
    CRASH_ILLEGAL_INSTRUCTION,
    CRASH_PRIVILEGED_INSTRUCTION,
    CRASH_INT_DIVIDE,
    CRASH_INT_OVERFLOW,
    CRASH_FLT_DIVIDE,
    CRASH_FLT_OVERFLOW,
    CRASH_FLT_UNDERFLOW,
    CRASH_FLT_INEXACT,
    CRASH_FLT_INVALID,
    CRASH_FLT_SUBSCRIPT,
    CRASH_BREAKPOINT,
    CRASH_SINGLE_STEP,
    CRASH_ABORT,
};

// Plain data only, so that a signal handler can fill and copy it.
struct CrashFacts
{
    int32_t iKind;
    int32_t iSignal;
    int32_t iCode;       // the signal's code
    int32_t bWrite;      // an access that wrote (from the page-fault error code)
    uint64_t uFaultAddress;
    uint64_t auRegisters[CRASH_REGISTER_COUNT];
    int32_t iFrames;
    // Code addresses, the faulting instruction first, then each caller's return address.
    uint64_t auFrames[CRASH_MAX_FRAMES];
};

// Runs inside the signal handler, on the alternate stack: async-signal-safe work only. When it returns
// the default action of the signal is restored and the signal raised again, so the process ends with it.
typedef void (*CrashSignalHandler)(const CrashFacts& facts);

// Catches SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT and SIGTRAP on an alternate stack of the calling
// thread. Only the first fault is handled; a second one while it runs ends the process with its signal.
bool InstallCrashSignals(CrashSignalHandler pHandler);
// The handler that a pure virtual call runs (none: the runtime's own message and end).
void SetPureCallHandler(void (*pHandler)());

// The facts of the calling point, for failures found by the program itself (iSkip frames dropped above
// the caller).
void CaptureCrashFacts(CrashFacts& facts, int iSkip);

// Short name of a signal ("SIGSEGV"); "" for an unknown one. Async-signal-safe.
const char* GetSignalName(int iSignal);
// The system's description of a signal.
std::string DescribeSignal(int iSignal);

// Copies our own memory map (the text of /proc/self/maps) into the buffer; the number of bytes.
// Async-signal-safe.
size_t ReadOwnMemoryMap(char* pBuffer, size_t uSize);
// Copies the stack from uStackPointer up to the end of its mapping (found in the map text), at most
// uSize bytes; the number of bytes. Async-signal-safe.
size_t CopyStackMemory(uint64_t uStackPointer, const char* pMap, size_t uMapSize, char* pBuffer, size_t uSize);

// Runs our own executable again as "<exe> pMode" with the bytes on its standard input and waits for it.
// Async-signal-safe. False when it could not be started.
bool RunReportProcess(const char* pMode, const void* pData, size_t uSize);
// All of standard input (the report process reads what RunReportProcess gave it).
bool ReadStandardInput(std::string& out);

// A module of a memory map: the file mapped at offset 0, and where.
struct MappedModule
{
    std::string sPath;
    uint64_t uBase = 0;
    uint64_t uEnd = 0;
};
// The file-backed modules of a memory map text, in map order.
void ParseMemoryMap(const std::string& sMap, std::vector<MappedModule>& out);

// Ends the process at once with the code, running no exit handlers.
[[noreturn]] void EndProcessNow(int iCode);

// Memory use of our own process.
struct ProcessMemory
{
    uint64_t uResidentBytes = 0;
    uint64_t uCommittedBytes = 0;
};
bool ReadOwnProcessMemory(ProcessMemory& out);

// Puts the text on the clipboard; false when there is none (no window system).
bool CopyTextToClipboard(const char* pText);
// The machine's network name, at most 127 characters.
std::string GetComputerName();
} // namespace Pf
