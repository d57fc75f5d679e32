/*
 * Writes timed event lines to a file named by a setting, through one shared StepTrace that opens
 * on first use. A null pFile means tracing is off, and the trace calls then return at once.
 * TraceScreen leaves a pending mark that the next TracePresent consumes, so presents without a new
 * screen add no line.
 */
#include "Platform/PfStepTrace.h"

#include "Platform/PfSettings.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace Pf
{
namespace
{
// Set by TurnOffStepTrace, before the trace is first made or after.
bool g_bTurnedOff = false;

struct StepTrace
{
    StepTrace() { Open(); }
    void Open()
    {
        if (g_bTurnedOff)
            return;
        const std::string sPath = GetSetting("STEP_TRACE", "");
        if (!sPath.empty())
            pFile = std::fopen(sPath.c_str(), "w");
    }
    FILE* pFile = nullptr;
    std::mutex lock;
    bool bScreenPending = false;
};

StepTrace& Trace()
{
    static StepTrace s_Trace;
    return s_Trace;
}

long long NowMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000 + now.tv_nsec / 1000;
}

// The caller holds t.lock and has an open file. Flushing each line lets a reader follow along and
// keeps the lines if the process dies.
void Write(StepTrace& t, const char* pText)
{
    std::fprintf(t.pFile, "%lld %s\n", NowMicroseconds(), pText);
    std::fflush(t.pFile);
}
} // namespace

bool StepTraceOn()
{
    return Trace().pFile != nullptr;
}

void TraceStep(const char* pFormat, ...)
{
    StepTrace& t = Trace();
    if (!t.pFile)
        return;
    // Longer event texts are cut to 511 characters.
    char acText[512];
    va_list args;
    va_start(args, pFormat);
    std::vsnprintf(acText, sizeof(acText), pFormat, args);
    va_end(args);
    std::lock_guard<std::mutex> guard(t.lock);
    Write(t, acText);
}

void TraceScreen(const char* pName)
{
    StepTrace& t = Trace();
    if (!t.pFile)
        return;
    std::lock_guard<std::mutex> guard(t.lock);
    Write(t, (std::string("screen ") + pName).c_str());
    t.bScreenPending = true;
}

void ReopenStepTrace()
{
    StepTrace& t = Trace();
    std::lock_guard<std::mutex> guard(t.lock);
    if (t.pFile)
        std::fclose(t.pFile);
    t.pFile = nullptr;
    t.bScreenPending = false;
    t.Open();
}

void TurnOffStepTrace()
{
    // Set before Trace() is first called: its constructor would otherwise open the file with "w"
    // and empty it.
    g_bTurnedOff = true;
    ReopenStepTrace(); // closes it, and opens nothing now
}

void TracePresent()
{
    StepTrace& t = Trace();
    if (!t.pFile)
        return;
    std::lock_guard<std::mutex> guard(t.lock);
    if (!t.bScreenPending)
        return;
    t.bScreenPending = false;
    Write(t, "present");
}
} // namespace Pf
