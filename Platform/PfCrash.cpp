/*
 * Captures a crash inside the failing process and offers the tools to report it from a fresh one.
 * InstallCrashSignals sets OnSignal for the signals in kSignals; the first thread to crash fills
 * the shared s_Facts with registers, fault address, kind and frames, passes them to the installed
 * handler, then raises the same signal with its default action. ReadOwnMemoryMap and
 * CopyStackMemory gather more into the caller's buffers, and RunReportProcess starts the same
 * executable again with the data on standard input. ReadStandardInput and ParseMemoryMap are the
 * reading side of that exchange.
 */
#include "Platform/PfCrash.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>
#include <unwind.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>

extern char** environ;

namespace Pf
{
namespace
{
const int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
// Room for the unwinder and the report hand-over, also after a stack overflow.
const size_t kAltStackSize = 256 * 1024;
alignas(16) char s_aAltStack[kAltStackSize];

CrashSignalHandler s_pHandler = nullptr;
void (*s_pPureCall)() = nullptr;
// Thread id of the thread whose crash is being reported, 0 before the first one. It is not set
// back, so s_Facts has a single writer for the rest of the process.
std::atomic<long> s_lOwner{0};
CrashFacts s_Facts;

// State of one stack walk. Recording begins either at the frame whose address is uStart or, with
// uStart 0, after iSkip frames; once bStarted is set, each further frame is taken.
struct Walk
{
    CrashFacts* pFacts;
    uint64_t uStart; // 0: take every frame
    int iSkip;
    bool bStarted;
};

_Unwind_Reason_Code OnFrame(struct _Unwind_Context* pContext, void* pData)
{
    Walk& walk = *static_cast<Walk*>(pData);
    int iBefore = 0;
    uint64_t uAddress = _Unwind_GetIPInfo(pContext, &iBefore);
    if (uAddress == 0)
        return _URC_END_OF_STACK;
    if (!walk.bStarted)
    {
        // With uStart set, this passes over the signal handler's own frames until the faulting
        // address turns up. If it never does, iFrames stays 0 and OnSignal records the instruction
        // pointer alone.
        if (walk.uStart != 0 && uAddress != walk.uStart)
            return _URC_NO_REASON;
        if (walk.uStart == 0 && walk.iSkip > 0)
        {
            --walk.iSkip;
            return _URC_NO_REASON;
        }
        walk.bStarted = true;
    }
    CrashFacts& facts = *walk.pFacts;
    facts.auFrames[facts.iFrames++] = uAddress;
    // The limit is tested after the store, which keeps the index inside the array as long as the
    // walk begins with iFrames at 0; both callers clear the facts first.
    return facts.iFrames >= CRASH_MAX_FRAMES ? _URC_END_OF_STACK : _URC_NO_REASON;
}

_Unwind_Reason_Code OnWarmUpFrame(struct _Unwind_Context*, void*)
{
    return _URC_END_OF_STACK;
}

int KindOf(int iSignal, int iCode, uint64_t uFault, uint64_t uStack)
{
    switch (iSignal)
    {
    case SIGSEGV: {
        // A fault within 64 KiB of the stack pointer, on either side, is taken as a stack
        // overflow. With the pointer at 0x70001000 and a fault at 0x70000FF8 the distance is 8, so
        // it is an overflow; a null access at 0 lies far away and is an access violation. The
        // larger value comes first because the unsigned difference would wrap.
        uint64_t uDistance = uFault > uStack ? uFault - uStack : uStack - uFault;
        return uDistance < 65536 ? CRASH_STACK_OVERFLOW : CRASH_ACCESS_VIOLATION;
    }
    case SIGBUS:
        return iCode == BUS_ADRALN ? CRASH_MISALIGNMENT : CRASH_PAGE_ERROR;
    case SIGILL:
        return (iCode == ILL_PRVOPC || iCode == ILL_PRVREG) ? CRASH_PRIVILEGED_INSTRUCTION
                                                            : CRASH_ILLEGAL_INSTRUCTION;
    case SIGFPE:
        switch (iCode)
        {
        case FPE_INTDIV: return CRASH_INT_DIVIDE;
        case FPE_INTOVF: return CRASH_INT_OVERFLOW;
        case FPE_FLTDIV: return CRASH_FLT_DIVIDE;
        case FPE_FLTOVF: return CRASH_FLT_OVERFLOW;
        case FPE_FLTUND: return CRASH_FLT_UNDERFLOW;
        case FPE_FLTRES: return CRASH_FLT_INEXACT;
        case FPE_FLTSUB: return CRASH_FLT_SUBSCRIPT;
        default: return CRASH_FLT_INVALID;
        }
    case SIGTRAP:
        return iCode == TRAP_TRACE ? CRASH_SINGLE_STEP : CRASH_BREAKPOINT;
    case SIGABRT:
        return CRASH_ABORT;
    default:
        return CRASH_NONE;
    }
}

void RestoreDefault(int iSignal)
{
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(iSignal, &action, nullptr);
}

void OnSignal(int iSignal, siginfo_t* pInfo, void* pContext)
{
    long lSelf = ::syscall(SYS_gettid);
    long lFree = 0;
    // When the exchange fails, lFree receives the present owner's id, which tells a fault in our
    // own report from a crash in a second thread.
    if (!s_lOwner.compare_exchange_strong(lFree, lSelf))
    {
        // Our own report faulted: end with this signal. Another thread: wait for the process to end,
        // since returning would only run the faulting instruction again.
        if (lFree == lSelf)
        {
            RestoreDefault(iSignal);
            ::raise(iSignal);
            return;
        }
        for (;;)
            ::pause();
    }
    CrashFacts& facts = s_Facts;
    std::memset(&facts, 0, sizeof(facts));
    const ucontext_t* pUc = static_cast<const ucontext_t*>(pContext);
    // The registers keep the order of gregs, and the CRASH_REG_ constants index this copy below,
    // so their numbering must match the platform's.
    for (int i = 0; i < CRASH_REGISTER_COUNT && i < NGREG; ++i)
        facts.auRegisters[i] = static_cast<uint64_t>(pUc->uc_mcontext.gregs[i]);
    facts.iSignal = iSignal;
    facts.iCode = pInfo ? pInfo->si_code : 0;
    facts.uFaultAddress = pInfo ? reinterpret_cast<uint64_t>(pInfo->si_addr) : 0;
    // Bit 1 of the page-fault error code is set for a write.
    facts.bWrite = (iSignal == SIGSEGV && (pUc->uc_mcontext.gregs[REG_ERR] & 2)) ? 1 : 0;
    facts.iKind = KindOf(iSignal, facts.iCode, facts.uFaultAddress, facts.auRegisters[CRASH_REG_RSP]);

    // The unwinder was warmed up at install; it steps through the signal frame into the faulting one.
    Walk walk{&facts, facts.auRegisters[CRASH_REG_RIP], 0, false};
    _Unwind_Backtrace(OnFrame, &walk);
    if (facts.iFrames == 0)
    {
        facts.auFrames[0] = facts.auRegisters[CRASH_REG_RIP];
        facts.iFrames = 1;
    }
    if (s_pHandler)
        s_pHandler(facts);
    // The signal is blocked while its handler runs, so the raise leaves it pending. On return the
    // mask is restored and the default action ends the process, with the original signal as its
    // exit status.
    RestoreDefault(iSignal);
    ::raise(iSignal);
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t';
}

// Reads a hexadecimal number at p; advances p.
uint64_t ParseHex(const char*& p, const char* pEnd)
{
    // Stops at the first character that is no hex digit: "7f-" gives 127 with p on the '-'.
    // Without any digit the result is 0 and p does not move.
    uint64_t u = 0;
    while (p < pEnd)
    {
        char c = *p;
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            break;
        u = u * 16 + static_cast<uint64_t>(d);
        ++p;
    }
    return u;
}

bool WriteAll(int iFd, const void* pData, size_t uSize)
{
    const char* p = static_cast<const char*>(pData);
    while (uSize > 0)
    {
        ssize_t n = ::write(iFd, p, uSize);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        uSize -= static_cast<size_t>(n);
    }
    return true;
}

// The raw stack holds the sanitizer's guard zones between frames: read it byte by byte, unchecked.
__attribute__((no_sanitize("address"))) void CopyRawBytes(char* pTo, const char* pFrom, size_t uCount)
{
    // volatile keeps the compiler from turning the loop into a memcpy call, which the sanitizer
    // would check.
    const volatile char* p = pFrom;
    for (size_t i = 0; i < uCount; ++i)
        pTo[i] = p[i];
}
} // namespace

bool InstallCrashSignals(CrashSignalHandler pHandler)
{
    // Stored before any signal is hooked, so a crash during the installation already finds its
    // handler.
    s_pHandler = pHandler;
    // The first walk loads the unwinder's support library; later walks then need no allocation.
    _Unwind_Backtrace(OnWarmUpFrame, nullptr);

    stack_t altStack;
    std::memset(&altStack, 0, sizeof(altStack));
    altStack.ss_sp = s_aAltStack;
    altStack.ss_size = kAltStackSize;
    // The alternate stack belongs to the calling thread only; other threads run OnSignal on
    // whatever stack they have.
    if (::sigaltstack(&altStack, nullptr) != 0)
        return false;
    bool bOK = true;
    for (int iSignal : kSignals)
    {
        struct sigaction action;
        std::memset(&action, 0, sizeof(action));
        action.sa_sigaction = OnSignal;
        // SA_ONSTACK lets the handler run when the normal stack is used up, and SA_SIGINFO
        // supplies the fault address and the registers.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        if (::sigaction(iSignal, &action, nullptr) != 0)
            bOK = false;
    }
    return bOK;
}

void SetPureCallHandler(void (*pHandler)())
{
    s_pPureCall = pHandler;
}

// Must not be inlined: the skip count below relies on this function having a frame of its own.
// With iSkip 0 that one frame is dropped and the caller becomes frame 0.
__attribute__((noinline)) void CaptureCrashFacts(CrashFacts& facts, int iSkip)
{
    std::memset(&facts, 0, sizeof(facts));
    ucontext_t uc;
    if (::getcontext(&uc) == 0)
    {
        for (int i = 0; i < CRASH_REGISTER_COUNT && i < NGREG; ++i)
            facts.auRegisters[i] = static_cast<uint64_t>(uc.uc_mcontext.gregs[i]);
    }
    // Frame 0 is this function.
    Walk walk{&facts, 0, iSkip + 1, false};
    _Unwind_Backtrace(OnFrame, &walk);
    // getcontext recorded a place inside this function; the first kept frame replaces it so that
    // the instruction pointer and the stack agree.
    if (facts.iFrames > 0)
        facts.auRegisters[CRASH_REG_RIP] = facts.auFrames[0];
    __asm__ volatile("" ::: "memory");
}

const char* GetSignalName(int iSignal)
{
    switch (iSignal)
    {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    case SIGTRAP: return "SIGTRAP";
    default: return "";
    }
}

std::string DescribeSignal(int iSignal)
{
    const char* p = ::strsignal(iSignal);
    return p ? p : "";
}

size_t ReadOwnMemoryMap(char* pBuffer, size_t uSize)
{
    int iFd = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (iFd < 0)
        return 0;
    // The kernel may hand the map over in pieces, so reading goes on until the end or a full
    // buffer. The text gets no terminator and may be cut inside a line; the returned length is its
    // only bound.
    size_t uUsed = 0;
    while (uUsed < uSize)
    {
        ssize_t n = ::read(iFd, pBuffer + uUsed, uSize - uUsed);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        uUsed += static_cast<size_t>(n);
    }
    ::close(iFd);
    return uUsed;
}

size_t CopyStackMemory(uint64_t uStackPointer, const char* pMap, size_t uMapSize, char* pBuffer, size_t uSize)
{
    const char* p = pMap;
    const char* pEnd = pMap + uMapSize;
    while (p < pEnd)
    {
        const char* pLineEnd = p;
        while (pLineEnd < pEnd && *pLineEnd != '\n')
            ++pLineEnd;
        const char* q = p;
        uint64_t uStart = ParseHex(q, pLineEnd);
        uint64_t uEnd = 0;
        if (q < pLineEnd && *q == '-')
        {
            ++q;
            uEnd = ParseHex(q, pLineEnd);
        }
        // Only a readable mapping is copied.
        while (q < pLineEnd && IsSpace(*q))
            ++q;
        bool bReadable = q < pLineEnd && *q == 'r';
        if (bReadable && uStackPointer >= uStart && uStackPointer < uEnd)
        {
            // Copies from the stack pointer up towards the mapping's end. For the range 1000-3000
            // and a pointer of 0x2800 that is 0x800 bytes; a smaller buffer keeps the lowest
            // addresses, which belong to the innermost frames.
            size_t uCount = static_cast<size_t>(uEnd - uStackPointer);
            if (uCount > uSize)
                uCount = uSize;
            CopyRawBytes(pBuffer, reinterpret_cast<const char*>(uStackPointer), uCount);
            return uCount;
        }
        p = pLineEnd + 1;
    }
    return 0;
}

bool RunReportProcess(const char* pMode, const void* pData, size_t uSize)
{
    int aFds[2];
    // O_CLOEXEC closes the child's copy of the write end at execve; if it stayed open, the child
    // would never see the end of its input. The dup2 copy on descriptor 0 does not inherit the
    // flag.
    if (::pipe2(aFds, O_CLOEXEC) != 0)
        return false;
    // _Fork runs no pthread_atfork handlers, which could wait for a lock that the crashed thread
    // holds.
    pid_t iChild = ::_Fork();
    if (iChild < 0)
    {
        ::close(aFds[0]);
        ::close(aFds[1]);
        return false;
    }
    if (iChild == 0)
    {
        // The report process starts with no signal blocked; the faulting one is blocked here.
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::dup2(aFds[0], 0);
        char szSelf[] = "/proc/self/exe";
        char* apArgs[] = {szSelf, const_cast<char*>(pMode), nullptr};
        ::execve(szSelf, apArgs, environ);
        ::_exit(127);
    }
    ::close(aFds[0]);
    // A report process that ends early must not end us with SIGPIPE before we re-raise our own signal.
    struct sigaction ignore;
    std::memset(&ignore, 0, sizeof(ignore));
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGPIPE, &ignore, nullptr);
    WriteAll(aFds[1], pData, uSize);
    ::close(aFds[1]);
    // The write end is closed before the wait: that is what ends the child's input, and in the
    // other order both processes would wait for each other. The child's exit status does not
    // affect the result.
    int iStatus = 0;
    while (::waitpid(iChild, &iStatus, 0) < 0 && errno == EINTR)
    {
    }
    return true;
}

// Reads until the writer closes its end, and keeps NUL bytes. On a read error, out holds what had
// arrived so far.
bool ReadStandardInput(std::string& out)
{
    out.clear();
    char aBuffer[65536];
    for (;;)
    {
        ssize_t n = ::read(0, aBuffer, sizeof(aBuffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out.append(aBuffer, static_cast<size_t>(n));
    }
}

void ParseMemoryMap(const std::string& sMap, std::vector<MappedModule>& out)
{
    out.clear();
    size_t uPos = 0;
    while (uPos < sMap.size())
    {
        size_t uLineEnd = sMap.find('\n', uPos);
        if (uLineEnd == std::string::npos)
            uLineEnd = sMap.size();
        const char* p = sMap.data() + uPos;
        const char* pEnd = sMap.data() + uLineEnd;
        uint64_t uStart = ParseHex(p, pEnd);
        uint64_t uEnd = 0;
        if (p < pEnd && *p == '-')
        {
            ++p;
            uEnd = ParseHex(p, pEnd);
        }
        // Fields: perms, offset, device, inode, path.
        uint64_t uOffset = 0;
        // Field 1 is the offset; the other three are only stepped over. What follows them is taken
        // whole, so a path may contain spaces.
        for (int iField = 0; iField < 4 && p < pEnd; ++iField)
        {
            while (p < pEnd && IsSpace(*p))
                ++p;
            if (iField == 1)
                uOffset = ParseHex(p, pEnd);
            while (p < pEnd && !IsSpace(*p))
                ++p;
        }
        while (p < pEnd && IsSpace(*p))
            ++p;
        std::string sPath(p, pEnd);
        if (!sPath.empty() && sPath[0] == '/')
        {
            MappedModule* pLast = out.empty() ? nullptr : &out.back();
            // Successive mappings of one file merge into one module: 1000-2000 at offset 0 and
            // 2000-5000 at offset 1000, both of /a, give /a from 1000 to 5000. Lines without a
            // file path in between do not break the merge, as they never enter out. A new module
            // starts only at offset 0.
            if (pLast && pLast->sPath == sPath && uStart >= pLast->uBase)
            {
                if (uEnd > pLast->uEnd)
                    pLast->uEnd = uEnd;
            }
            else if (uOffset == 0)
                out.push_back(MappedModule{sPath, uStart, uEnd});
        }
        uPos = uLineEnd + 1;
    }
}

void EndProcessNow(int iCode)
{
    ::_exit(iCode);
}

bool ReadOwnProcessMemory(ProcessMemory& out)
{
    out = ProcessMemory();
    std::FILE* pFile = std::fopen("/proc/self/status", "r");
    if (!pFile)
        return false;
    char szLine[256];
    unsigned long long ullKiB = 0;
    while (std::fgets(szLine, sizeof(szLine), pFile))
    {
        // The blank in the format matches the tabs and padding that follow the colon. A line that
        // is absent leaves its field at the default, and the function still returns true.
        if (std::sscanf(szLine, "VmRSS: %llu kB", &ullKiB) == 1)
            out.uResidentBytes = ullKiB * 1024;
        else if (std::sscanf(szLine, "VmSize: %llu kB", &ullKiB) == 1)
            out.uCommittedBytes = ullKiB * 1024;
    }
    std::fclose(pFile);
    return true;
}

bool CopyTextToClipboard(const char* pText)
{
    (void)pText;
    return false;
}

std::string GetComputerName()
{
    char szName[128] = "";
    if (::gethostname(szName, sizeof(szName) - 1) != 0)
        return "";
    // gethostname need not terminate a name it had to cut, so the last byte is set here.
    szName[sizeof(szName) - 1] = '\0';
    return szName;
}
} // namespace Pf

// A pure virtual call goes to the handler that the crash trap set; without one the runtime's own way.
extern "C" void __cxa_pure_virtual()
{
    // The handler may return; the message and std::terminate then follow. By default that aborts,
    // so OnSignal, where installed, sees it as SIGABRT.
    if (Pf::s_pPureCall)
        Pf::s_pPureCall();
    static const char kText[] = "pure virtual method called\n";
    ssize_t n = ::write(2, kText, sizeof(kText) - 1);
    (void)n;
    std::terminate();
}
