#include "KLib/Utility/GUtTrap.h"

#include "KLib/Utility/GUtAssert.h"
#include "Platform/PfCallStack.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace
{
const int kMaxLayers = 64;

// The symbols themselves are read once and kept; "loaded" is the use-counted view of them.
std::atomic<bool> s_bLoaded{false};
std::atomic<int> s_iUseCount{0};

Pf::StackPoint ToPoint(const GUtStackStart& start)
{
    Pf::StackPoint point;
    point.uInstruction = start.m_uInstruction;
    point.uFrame = start.m_uFrame;
    point.uStack = start.m_uStack;
    return point;
}

void ClearLayers(int iFrom, int iNumLayers, char (*pcaFiles)[GUtTrap::FILE_TEXT_SIZE], int* piLines)
{
    for (int i = iFrom; i < iNumLayers; ++i)
    {
        if (pcaFiles)
            pcaFiles[i][0] = '\0';
        if (piLines)
            piLines[i] = -1;
    }
}
} // namespace

bool GUtTrap::LoadSymbolLibrary()
{
    if (s_bLoaded.load())
        return false;
    if (!Pf::LoadSymbols())
        return false;
    s_bLoaded.store(true);
    return true;
}

bool GUtTrap::AcquireSymbolLibrary()
{
    if (s_iUseCount.load() == 0 && !s_bLoaded.load() && !LoadSymbolLibrary())
        return false;
    ++s_iUseCount;
    return true;
}

void GUtTrap::ReleaseSymbolLibrary()
{
    if (--s_iUseCount <= 0)
        s_bLoaded.store(false);
}

bool GUtTrap::IsSymbolLibraryLoaded()
{
    return s_bLoaded.load();
}

int GUtTrap::GetSymbolLibraryUseCount()
{
    return s_iUseCount.load();
}

__attribute__((noinline)) void GUtTrap::CaptureContext(GUtStackStart& start)
{
    Pf::StackPoint point;
    Pf::CaptureStackPoint(point, 1);
    start.m_uInstruction = point.uInstruction;
    start.m_uFrame = point.uFrame;
    start.m_uStack = point.uStack;
    __asm__ volatile("" ::: "memory");
}

int GUtTrap::DescribeAddress(uint64_t uAddress, char* pcSymbol, char* pcFile, char* pcLine)
{
    if (!s_bLoaded.load())
        return 1;
    char szFunction[SYMBOL_TEXT_SIZE] = "";
    char szFile[FILE_TEXT_SIZE] = "";
    int iLine = -1;
    Pf::DescribeCodeAddress(uAddress, szFunction, SYMBOL_TEXT_SIZE - 20, szFile, FILE_TEXT_SIZE, &iLine);
    if (szFunction[0] && pcSymbol)
        std::snprintf(pcSymbol, SYMBOL_TEXT_SIZE, "%s", szFunction);
    if (szFile[0])
    {
        if (pcFile)
            std::snprintf(pcFile, FILE_TEXT_SIZE, "%s", szFile);
        if (pcLine)
            std::snprintf(pcLine, LINE_TEXT_SIZE, "%i", iLine);
    }
    return 1;
}

bool GUtTrap::GetSourceLine(uint64_t uAddress, char* pcSrcFile, int& iLine, char* pcSymbol)
{
    GUT_ASSERT(pcSrcFile);
    pcSrcFile[0] = '\0';
    iLine = -1;
    if (!s_bLoaded.load())
        return false;
    char szFunction[SYMBOL_TEXT_SIZE] = "";
    char szFile[FILE_TEXT_SIZE] = "";
    int iFound = -1;
    Pf::DescribeCodeAddress(uAddress, szFunction, SYMBOL_TEXT_SIZE, szFile, FILE_TEXT_SIZE, &iFound);
    if (!szFile[0])
        return false;
    std::snprintf(pcSrcFile, FILE_TEXT_SIZE, "%s", szFile);
    iLine = iFound;
    if (pcSymbol)
        std::snprintf(pcSymbol, SYMBOL_TEXT_SIZE, "%s", szFunction);
    return true;
}

__attribute__((noinline)) int GUtTrap::CaptureStackAddresses(int iSkip, int iNumLayers, uint64_t* pdwStackFrameAddrs)
{
    GUT_ASSERT(iNumLayers >= 1);
    GUT_ASSERT(pdwStackFrameAddrs);
    if (!s_bLoaded.load())
        return 0;
    // One more frame: this function's own.
    int n = Pf::CaptureStack(pdwStackFrameAddrs, iNumLayers, iSkip + 1);
    __asm__ volatile("" : "+r"(n));
    return n;
}

__attribute__((noinline)) int GUtTrap::CaptureStackAddressesFrom(const GUtStackStart& start, int iSkip, int iNumLayers,
                                                                 uint64_t* pdwStackFrameAddrs)
{
    GUT_ASSERT(iNumLayers >= 1);
    GUT_ASSERT(pdwStackFrameAddrs);
    if (!s_bLoaded.load())
        return 0;
    Pf::StackPoint point = ToPoint(start);
    int n = Pf::CaptureStack(pdwStackFrameAddrs, iNumLayers, iSkip, &point);
    __asm__ volatile("" : "+r"(n));
    return n;
}

int GUtTrap::_Resolve(const uint64_t* pAddresses, int iFound, int iNumLayers, char (*pcaFiles)[FILE_TEXT_SIZE],
                      int* piLines, char (*pcaSymbols)[SYMBOL_TEXT_SIZE])
{
    int iLayer = 0;
    for (; iLayer < iFound; ++iLayer)
    {
        char szFile[FILE_TEXT_SIZE];
        int iLine = -1;
        bool bOK = GetSourceLine(pAddresses[iLayer], szFile, iLine, pcaSymbols ? pcaSymbols[iLayer] : nullptr);
        if (pcaFiles)
            std::memcpy(pcaFiles[iLayer], szFile, FILE_TEXT_SIZE);
        if (piLines)
            piLines[iLayer] = iLine;
        if (!bOK)
            break;
    }
    // The first layer that could not be filled holds "" and -1.
    if (iLayer < iNumLayers)
        ClearLayers(iLayer, iLayer + 1, pcaFiles, piLines);
    return iLayer;
}

__attribute__((noinline)) int GUtTrap::GetCallStack(int iSkip, int iNumLayers, char (*pcaFiles)[FILE_TEXT_SIZE],
                                                    int* piLines, char (*pcaSymbols)[SYMBOL_TEXT_SIZE])
{
    GUT_ASSERT(iNumLayers >= 1);
    if (!s_bLoaded.load())
    {
        ClearLayers(0, iNumLayers, pcaFiles, piLines);
        return 0;
    }
    uint64_t uaAddresses[kMaxLayers];
    int iWanted = iNumLayers < kMaxLayers ? iNumLayers : kMaxLayers;
    int iFound = Pf::CaptureStack(uaAddresses, iWanted, iSkip + 1);
    int n = _Resolve(uaAddresses, iFound, iWanted, pcaFiles, piLines, pcaSymbols);
    __asm__ volatile("" : "+r"(n));
    return n;
}

__attribute__((noinline)) int GUtTrap::GetCallStackFrom(const GUtStackStart& start, int iSkip, int iNumLayers,
                                                        char (*pcaFiles)[FILE_TEXT_SIZE], int* piLines,
                                                        char (*pcaSymbols)[SYMBOL_TEXT_SIZE])
{
    GUT_ASSERT(iNumLayers >= 1);
    if (!s_bLoaded.load())
    {
        ClearLayers(0, iNumLayers, pcaFiles, piLines);
        return 0;
    }
    uint64_t uaAddresses[kMaxLayers];
    int iWanted = iNumLayers < kMaxLayers ? iNumLayers : kMaxLayers;
    Pf::StackPoint point = ToPoint(start);
    int iFound = Pf::CaptureStack(uaAddresses, iWanted, iSkip, &point);
    int n = _Resolve(uaAddresses, iFound, iWanted, pcaFiles, piLines, pcaSymbols);
    __asm__ volatile("" : "+r"(n));
    return n;
}

__attribute__((noinline)) int GUtTrap::GetCallStackLines(int iSkip, int iNumLayers, char (*pcaFiles)[FILE_TEXT_SIZE],
                                                         int* piLines)
{
    GUT_ASSERT(iNumLayers >= 1);
    if (!s_bLoaded.load())
    {
        ClearLayers(0, iNumLayers, pcaFiles, piLines);
        return 0;
    }
    uint64_t uaAddresses[kMaxLayers];
    int iWanted = iNumLayers < kMaxLayers ? iNumLayers : kMaxLayers;
    int iFound = Pf::CaptureStack(uaAddresses, iWanted, iSkip + 1);
    int n = _Resolve(uaAddresses, iFound, iWanted, pcaFiles, piLines, nullptr);
    __asm__ volatile("" : "+r"(n));
    return n;
}
