// Dies on request, with the crash trap installed: "null" writes through a null pointer, "divide" divides
// by zero, "overflow" runs out of stack, "abort" calls abort(), "throw" leaves an exception uncaught, "pure" calls a pure virtual
// function, "assert" fails
// an assertion, "logged" logs an error line and then writes through a null pointer, "exit" leaves through
// exit() without taking the trap down; "debug FILE" shows a stored
// call-stack file; "leak" and "clean" switch allocation recording on and end holding three blocks or
// none. Each crash writes its files into the current folder; standard output and error go to
// "probe_out.txt" and "probe_err.txt" there, also for the report process. A "probe.cfg" there is the
// trap's configuration.
#include "KLib/Memory/CSystem.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtConfiguration.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTrap.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

// Its constructor calls the pure function through an opaque pointer, before the derived part exists.
struct CrashProbeBase
{
    CrashProbeBase()
    {
        CrashProbeBase* volatile pSelf = this;
        pSelf->Pure();
    }
    virtual ~CrashProbeBase() = default;
    virtual void Pure() = 0;
};

struct CrashProbeDerived : CrashProbeBase
{
    void Pure() override {}
};

namespace
{
int* volatile s_pNowhere = nullptr;

// The fault itself is the point: the undefined-behaviour checker must let it through to the trap.
__attribute__((noinline, no_sanitize("null"))) void CrashProbeWriteNull()
{
    *s_pNowhere = 615;
}

char* volatile s_apHeld[3];

__attribute__((noinline)) void CrashProbeTakeBlocks(bool bGiveBack)
{
    for (char* volatile& p : s_apHeld)
        p = new char[40 + 8 * (&p - s_apHeld)];
    if (bGiveBack)
        for (char* volatile& p : s_apHeld)
            delete[] p;
}

volatile int s_iQuotient = 0;

volatile int s_iNeverReached = -1;

__attribute__((noinline)) int CrashProbeRecurse(int iDepth)
{
    if (iDepth == s_iNeverReached)
        return 0;
    volatile char aFill[512];
    aFill[0] = static_cast<char>(iDepth);
    return CrashProbeRecurse(iDepth + 1) + aFill[0];
}

__attribute__((noinline, no_sanitize("integer-divide-by-zero"))) void CrashProbeDivide(int iDivisor)
{
    s_iQuotient = 100 / iDivisor;
}

// Marks in the error output that the trap called the client's last-moment callback.
void CrashProbeCallback()
{
    std::fputs("crash callback called\n", stderr);
}

__attribute__((noinline)) void CrashProbeFailAssertion(int iValue)
{
    GUT_ASSERT(iValue == 2);
}
} // namespace

int main(int argc, char** argv)
{
    int iExitCode = 0;
    if (GUtTrap::RunReportMode(argc, argv, iExitCode))
        return iExitCode;
    if (argc < 2)
        return 2;
    if (!std::freopen("probe_out.txt", "w", stdout) || !std::freopen("probe_err.txt", "w", stderr))
        return 3;
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    if (std::strcmp(argv[1], "leak") == 0 || std::strcmp(argv[1], "clean") == 0)
    {
        using KLib::Memory::CSystem;
        CSystem::SetNumCallStackLayers(3);
        CSystem::SetLeakReportFile("memory_leak_Client.log");
        CSystem::EnableLeakRecord(TRUE);
        CrashProbeTakeBlocks(std::strcmp(argv[1], "clean") == 0);
        return 0;
    }
    // A "probe.cfg" in the folder gives the trap its configuration (the dump types).
    GUtConfiguration configuration(TRUE);
    bool bConfigured = std::filesystem::exists("probe.cfg") && configuration._Parse("probe.cfg");
    GUtTrap::Install(true, bConfigured ? &configuration : nullptr);
    GUtTrap::SetVersion("1.0.0.1");
    GUtTrap::SetProcessName("crashprobe");
    GUtTrap::SetReportFilename(".\\crashprobe");
    // As the client names it: the log's error side files are "Er<n>.log", so this file is not there.
    GUtTrap::SetAppendLogFilename(".\\crashprobeEr0");
    GUtTrap::SetCrashCallback(CrashProbeCallback);
    debug_out.SetLogFile("crashprobe.log", TRUE);
    debug_out << "probe started\n";
    debug_out.FlushIfDue();
    if (std::strcmp(argv[1], "null") == 0)
        CrashProbeWriteNull();
    else if (std::strcmp(argv[1], "logged") == 0)
    {
        debug_out.DisplayMsg(0, 1, "CrashProbe:", "%s", "the last words before the crash");
        CrashProbeWriteNull();
    }
    else if (std::strcmp(argv[1], "assert") == 0)
        CrashProbeFailAssertion(argc + 1);
    else if (std::strcmp(argv[1], "abort") == 0)
        std::abort();
    else if (std::strcmp(argv[1], "divide") == 0)
        CrashProbeDivide(argc - 2);
    else if (std::strcmp(argv[1], "overflow") == 0)
        s_iQuotient = CrashProbeRecurse(0);
    else if (std::strcmp(argv[1], "throw") == 0)
        throw std::runtime_error("not caught");
    else if (std::strcmp(argv[1], "pure") == 0)
        CrashProbeDerived derived;
    else if (std::strcmp(argv[1], "exit") == 0)
        std::exit(0);
    else if (std::strcmp(argv[1], "debug") == 0 && argc > 2)
        GUtTrap::ShowBugReport(argv[2]);
    GUtTrap::Uninstall();
    return 0;
}
