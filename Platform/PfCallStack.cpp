/*
 * Walks the calling thread's stack into plain code addresses and, as a separate step, turns such
 * addresses into function, file and line. Both captures hand _Unwind_Backtrace a callback and a
 * small state record; a StackPoint taken earlier lets CaptureStack begin at that frame. Describing
 * needs the QM_BACKTRACE_HEADER build and a LoadSymbols call that succeeded, and returns false
 * without them.
 */
#include "Platform/PfCallStack.h"

#include <cxxabi.h>
#include <unwind.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#ifdef QM_BACKTRACE_HEADER
#include QM_BACKTRACE_HEADER
#endif

namespace Pf
{
namespace
{
struct CaptureWalk
{
    uint64_t* pAddresses;
    int iMax;
    int iSkip;
    int iFilled;
    int iFrame;
    const StackPoint* pFrom;
    bool bStarted;
};

_Unwind_Reason_Code CaptureFrame(struct _Unwind_Context* pContext, void* pData)
{
    CaptureWalk& walk = *static_cast<CaptureWalk*>(pData);
    int iFrame = walk.iFrame++;
    uint64_t uAddress = _Unwind_GetIP(pContext);
    if (uAddress == 0)
        return _URC_END_OF_STACK;
    // Frame 0 is CaptureStack itself.
    if (iFrame == 0)
        return _URC_NO_REASON;
    // With a starting point, frames are passed over until the stack address matches; if none does,
    // nothing is captured. The point's own instruction is used there, already reduced by 1 in
    // PointFrame, and the skip count starts from this frame.
    if (walk.pFrom && !walk.bStarted)
    {
        if (_Unwind_GetCFA(pContext) != walk.pFrom->uStack)
            return _URC_NO_REASON;
        walk.bStarted = true;
        uAddress = walk.pFrom->uInstruction;
    }
    else
        uAddress -= 1;
    if (walk.iSkip > 0)
    {
        --walk.iSkip;
        return _URC_NO_REASON;
    }
    walk.pAddresses[walk.iFilled++] = uAddress;
    return walk.iFilled >= walk.iMax ? _URC_END_OF_STACK : _URC_NO_REASON;
}

struct PointWalk
{
    int iWanted;
    int iFrame;
    StackPoint* pPoint;
};

_Unwind_Reason_Code PointFrame(struct _Unwind_Context* pContext, void* pData)
{
    PointWalk& walk = *static_cast<PointWalk*>(pData);
    // iUp 0 wants frame 1, so frame 0 is passed over and the next one recorded. A shorter stack
    // leaves the point as CaptureStackPoint reset it.
    if (walk.iFrame++ < walk.iWanted)
        return _URC_NO_REASON;
    // The unwinder gives the return address, which follows the call. One byte less lies inside the
    // call, so a lookup finds the line of the call and not of the next statement.
    walk.pPoint->uInstruction = _Unwind_GetIP(pContext) - 1;
    walk.pPoint->uFrame = _Unwind_GetGR(pContext, 6);
    walk.pPoint->uStack = _Unwind_GetCFA(pContext);
    return _URC_END_OF_STACK;
}

#ifdef QM_BACKTRACE_HEADER
std::once_flag s_LoadOnce;
std::atomic<backtrace_state*> s_pState{nullptr};

void IgnoreError(void*, const char*, int)
{
}

struct Description
{
    char* pFunction;
    int iFunctionSize;
    char* pFile;
    int iFileSize;
    int* pLine;
    bool bFound;
};

void CopyText(char* pOut, int iSize, const char* pText)
{
    // A null output is passed over, so a caller may leave out what it does not need. Longer text
    // is cut to iSize - 1 characters: size 8 turns "CaptureStack" into "Capture".
    if (!pOut || iSize <= 0 || !pText)
        return;
    std::snprintf(pOut, static_cast<size_t>(iSize), "%s", pText);
}

void CopyFunction(Description& d, const char* pName)
{
    if (!pName)
        return;
    // Not DemangledName: the memory system resolves its records from inside new, so nothing here may use
    // it (the demangler's buffer comes from malloc).
    int iStatus = -1;
    char* pDemangled = abi::__cxa_demangle(pName, nullptr, nullptr, &iStatus);
    CopyText(d.pFunction, d.iFunctionSize, iStatus == 0 && pDemangled ? pDemangled : pName);
    std::free(pDemangled);
}

int OnLine(void* pData, uintptr_t, const char* pFile, int iLine, const char* pFunction)
{
    Description& d = *static_cast<Description*>(pData);
    if (!pFile && !pFunction)
        return 0;
    CopyFunction(d, pFunction);
    if (pFile)
    {
        CopyText(d.pFile, d.iFileSize, pFile);
        if (d.pLine)
            *d.pLine = iLine;
    }
    d.bFound = true;
    // Non-zero ends the lookup at the first entry with a name or file; among inlined calls that is
    // the innermost.
    return 1;
}

void OnSymbol(void* pData, uintptr_t, const char* pName, uintptr_t, uintptr_t)
{
    Description& d = *static_cast<Description*>(pData);
    if (!pName)
        return;
    CopyFunction(d, pName);
    d.bFound = true;
}
#endif
} // namespace

__attribute__((noinline)) void CaptureStackPoint(StackPoint& point, int iUp)
{
    point = StackPoint();
    // Frame 0 is this function, 1 its caller.
    PointWalk walk{1 + iUp, 0, &point};
    _Unwind_Backtrace(PointFrame, &walk);
    __asm__ volatile("" ::: "memory");
}

__attribute__((noinline)) int CaptureStack(uint64_t* pAddresses, int iMaxAddresses, int iSkip, const StackPoint* pFrom)
{
    if (!pAddresses || iMaxAddresses <= 0)
        return 0;
    CaptureWalk walk{pAddresses, iMaxAddresses, iSkip < 0 ? 0 : iSkip, 0, 0, pFrom, false};
    // noinline and the statement after the walk keep this function on the stack as frame 0;
    // without its own frame the numbering would shift by one.
    _Unwind_Backtrace(CaptureFrame, &walk);
    __asm__ volatile("" ::: "memory");
    return walk.iFilled;
}

bool LoadSymbols()
{
#ifdef QM_BACKTRACE_HEADER
    // Runs once per process; a failure leaves the pointer null and later calls do not try again.
    std::call_once(s_LoadOnce, [] { s_pState.store(backtrace_create_state(nullptr, 1, IgnoreError, nullptr)); });
    return s_pState.load() != nullptr;
#else
    return false;
#endif
}

bool HasSymbols()
{
#ifdef QM_BACKTRACE_HEADER
    return s_pState.load() != nullptr;
#else
    return false;
#endif
}

bool DescribeCodeAddress(uint64_t uAddress, char* pFunction, int iFunctionSize, char* pFile, int iFileSize,
                         int* pLine)
{
#ifdef QM_BACKTRACE_HEADER
    backtrace_state* pState = s_pState.load();
    if (!pState || uAddress == 0)
        return false;
    Description d{pFunction, iFunctionSize, pFile, iFileSize, pLine, false};
    backtrace_pcinfo(pState, static_cast<uintptr_t>(uAddress), OnLine, IgnoreError, &d);
    // The symbol table is the fallback when debug information has nothing. It gives only a
    // function name, so file and line keep what the caller put there.
    if (!d.bFound)
        backtrace_syminfo(pState, static_cast<uintptr_t>(uAddress), OnSymbol, IgnoreError, &d);
    return d.bFound;
#else
    (void)uAddress;
    (void)pFunction;
    (void)iFunctionSize;
    (void)pFile;
    (void)iFileSize;
    (void)pLine;
    return false;
#endif
}

std::string DemangledName(const char* pName)
{
    int iStatus = -1;
    char* pDemangled = abi::__cxa_demangle(pName, nullptr, nullptr, &iStatus);
    // The text is copied before the demangler's buffer is freed: "_ZN2Pf11LoadSymbolsEv" gives
    // "Pf::LoadSymbols()". pName must not be null, as it is the fallback.
    std::string sName = iStatus == 0 && pDemangled ? pDemangled : pName;
    std::free(pDemangled);
    return sName;
}
} // namespace Pf
