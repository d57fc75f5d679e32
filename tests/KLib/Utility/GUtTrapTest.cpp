/*
 * Checks the capture of call stacks and their translation into function, file and line. Small
 * helper functions stand in as known frames: each captures or resolves the stack from inside
 * itself, and some note the source line of the call in a global that the test then compares with
 * the resolved one. Resolving needs the symbol library, which SymbolUse holds for the length of a
 * test. The expectations rely on these helpers keeping frames of their own and on debug
 * information being present.
 */
#include "KLib/Utility/GUtTrap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace
{
// Holds the symbol library for one test.
class SymbolUse
{
public:
    SymbolUse() : m_bOK(GUtTrap::AcquireSymbolLibrary()) {}
    ~SymbolUse()
    {
        // Releases only what was acquired, so a failed acquire does not upset the use count.
        if (m_bOK)
            GUtTrap::ReleaseSymbolLibrary();
    }
    bool OK() const { return m_bOK; }

private:
    bool m_bOK;
};

// Line of the capture call in CaptureHere; valid only after that helper has run.
int g_iCaptureLine = 0;

// Must stay out of line: inlined into the test it would have no frame, and layer 0 would no longer
// be this function.
__attribute__((noinline)) int CaptureHere(int iSkip, int iLayers, uint64_t* pOut)
{
    // Holds the line of the next statement, so nothing may be put between the two.
    g_iCaptureLine = __LINE__ + 1;
    int n = GUtTrap::CaptureStackAddresses(iSkip, iLayers, pOut);
    // Emits no instruction but uses the result after the call. This keeps the call from becoming a
    // tail call, which would remove this function's frame from the stack.
    __asm__ volatile("" : "+r"(n));
    return n;
}

// Adds a frame between the start taken by the caller and the capture. The result must not contain
// it, since the walk has to begin at the start's frame.
__attribute__((noinline)) int CaptureFromStart(const GUtStackStart& start, int iSkip, uint64_t* pOut)
{
    int n = GUtTrap::CaptureStackAddressesFrom(start, iSkip, 2, pOut);
    __asm__ volatile("" : "+r"(n));
    return n;
}

int g_iContextLine = 0;

__attribute__((noinline)) int StartHere(int iSkip, uint64_t* pOut)
{
    GUtStackStart start;
    // The expected line for layer 0 is the one where the context was taken, not the later call
    // that walks the stack.
    g_iContextLine = __LINE__ + 1;
    GUtTrap::CaptureContext(start);
    int n = CaptureFromStart(start, iSkip, pOut);
    __asm__ volatile("" : "+r"(n));
    return n;
}

__attribute__((noinline)) int ResolveHere(int iLayers, char (*pcaFiles)[GUtTrap::FILE_TEXT_SIZE], int* piLines,
                                          char (*pcaSymbols)[GUtTrap::SYMBOL_TEXT_SIZE])
{
    // Unlike CaptureHere this captures and resolves in one call; the arrays need room for iLayers
    // entries.
    int n = GUtTrap::GetCallStack(0, iLayers, pcaFiles, piLines, pcaSymbols);
    __asm__ volatile("" : "+r"(n));
    return n;
}

__attribute__((noinline)) int ResolveFromStartHere(char (*pcaFiles)[GUtTrap::FILE_TEXT_SIZE], int* piLines,
                                                   char (*pcaSymbols)[GUtTrap::SYMBOL_TEXT_SIZE])
{
    GUtStackStart start;
    g_iContextLine = __LINE__ + 1;
    GUtTrap::CaptureContext(start);
    // Skips nothing and asks for two layers: this function and its caller.
    int n = GUtTrap::GetCallStackFrom(start, 0, 2, pcaFiles, piLines, pcaSymbols);
    __asm__ volatile("" : "+r"(n));
    return n;
}

int g_iLinesLine = 0;

__attribute__((noinline)) int ResolveLinesHere(int iSkip, int iLayers, char (*pcaFiles)[GUtTrap::FILE_TEXT_SIZE],
                                               int* piLines)
{
    g_iLinesLine = __LINE__ + 1;
    int n = GUtTrap::GetCallStackLines(iSkip, iLayers, pcaFiles, piLines);
    __asm__ volatile("" : "+r"(n));
    return n;
}

bool EndsWith(const std::string& s, const std::string& sEnd)
{
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending.
    return s.size() >= sEnd.size() && s.compare(s.size() - sEnd.size(), sEnd.size(), sEnd) == 0;
}
} // namespace

TEST(GUtTrapTest, SymbolLibraryIsCountedByItsUsers)
{
    // The counts below hold only from zero, so the test steps aside when some other user has the
    // library.
    if (GUtTrap::GetSymbolLibraryUseCount() != 0)
        GTEST_SKIP() << "held elsewhere";
    ASSERT_TRUE(GUtTrap::AcquireSymbolLibrary());
    EXPECT_TRUE(GUtTrap::IsSymbolLibraryLoaded());
    // A plain load reports false while the library is already loaded.
    EXPECT_FALSE(GUtTrap::LoadSymbolLibrary());
    ASSERT_TRUE(GUtTrap::AcquireSymbolLibrary());
    EXPECT_EQ(GUtTrap::GetSymbolLibraryUseCount(), 2);
    GUtTrap::ReleaseSymbolLibrary();
    // One of two users is left, so the library has to stay; the second release unloads it.
    EXPECT_TRUE(GUtTrap::IsSymbolLibraryLoaded());
    GUtTrap::ReleaseSymbolLibrary();
    EXPECT_FALSE(GUtTrap::IsSymbolLibraryLoaded());
}

TEST(GUtTrapTest, CapturedAddressResolvesToTheCallingFunctionFileAndLine)
{
    SymbolUse use;
    ASSERT_TRUE(use.OK());
    uint64_t uaAddresses[2] = {};
    ASSERT_EQ(CaptureHere(0, 2, uaAddresses), 2);
    char szFile[GUtTrap::FILE_TEXT_SIZE];
    char szSymbol[GUtTrap::SYMBOL_TEXT_SIZE];
    int iLine = 0;
    ASSERT_TRUE(GUtTrap::GetSourceLine(uaAddresses[0], szFile, iLine, szSymbol));
    EXPECT_TRUE(EndsWith(szFile, "tests/KLib/Utility/GUtTrapTest.cpp")) << szFile;
    // A return address lies behind its call, yet the reported line must be that of the call
    // itself.
    EXPECT_EQ(iLine, g_iCaptureLine);
    EXPECT_NE(std::string(szSymbol).find("CaptureHere"), std::string::npos) << szSymbol;
    // Layer 1 is the test body.
    ASSERT_TRUE(GUtTrap::GetSourceLine(uaAddresses[1], szFile, iLine, szSymbol));
    EXPECT_NE(std::string(szSymbol).find("CapturedAddressResolvesToTheCallingFunctionFileAndLine"), std::string::npos)
        << szSymbol;
}

TEST(GUtTrapTest, SkippedFramesAreDroppedFromTheTop)
{
    SymbolUse use;
    ASSERT_TRUE(use.OK());
    uint64_t uaAll[2] = {};
    uint64_t uaSkipped[1] = {};
    ASSERT_EQ(CaptureHere(0, 2, uaAll), 2);
    // Skipping one frame drops CaptureHere, so entry 0 now matches entry 1 of the first capture.
    ASSERT_EQ(CaptureHere(1, 1, uaSkipped), 1);
    char szFile[GUtTrap::FILE_TEXT_SIZE];
    char szSymA[GUtTrap::SYMBOL_TEXT_SIZE];
    char szSymB[GUtTrap::SYMBOL_TEXT_SIZE];
    int iLine = 0;
    ASSERT_TRUE(GUtTrap::GetSourceLine(uaAll[1], szFile, iLine, szSymA));
    ASSERT_TRUE(GUtTrap::GetSourceLine(uaSkipped[0], szFile, iLine, szSymB));
    // Names are compared, not addresses, because the two calls sit on different lines of the test
    // body and so return to different places.
    EXPECT_STREQ(szSymA, szSymB);
    EXPECT_NE(std::string(szSymB).find("SkippedFramesAreDroppedFromTheTop"), std::string::npos) << szSymB;
}

TEST(GUtTrapTest, ShortStackFillsFewerLayersAndLeavesTheRestUntouched)
{
    SymbolUse use;
    ASSERT_TRUE(use.OK());
    uint64_t uaAddresses[300];
    // A marker value in each slot shows afterwards which ones the capture wrote.
    for (uint64_t& u : uaAddresses)
        u = 0xABCDu;
    int n = CaptureHere(0, 300, uaAddresses);
    // The real depth depends on the test runner, so only bounds are checked: more than 3 and fewer
    // than the 300 asked for.
    EXPECT_GT(n, 3);
    EXPECT_LT(n, 300);
    for (int i = n; i < 300; ++i)
        ASSERT_EQ(uaAddresses[i], 0xABCDu);
}

TEST(GUtTrapTest, CaptureFromAStartBeginsAtTheStartsFrame)
{
    SymbolUse use;
    ASSERT_TRUE(use.OK());
    uint64_t uaAddresses[2] = {};
    ASSERT_EQ(StartHere(0, uaAddresses), 2);
    char szFile[GUtTrap::FILE_TEXT_SIZE];
    char szSymbol[GUtTrap::SYMBOL_TEXT_SIZE];
    int iLine = 0;
    ASSERT_TRUE(GUtTrap::GetSourceLine(uaAddresses[0], szFile, iLine, szSymbol));
    // CaptureFromStart ran deeper than the start, and it must not show up as layer 0.
    EXPECT_NE(std::string(szSymbol).find("StartHere"), std::string::npos) << szSymbol;
    EXPECT_EQ(iLine, g_iContextLine);
    ASSERT_TRUE(GUtTrap::GetSourceLine(uaAddresses[1], szFile, iLine, szSymbol));
    EXPECT_NE(std::string(szSymbol).find("CaptureFromAStartBeginsAtTheStartsFrame"), std::string::npos)
        << szSymbol;
}

TEST(GUtTrapTest, StartThatIsNotOnTheStackCapturesNothing)
{
    SymbolUse use;
    ASSERT_TRUE(use.OK());
    GUtStackStart start;
    // No frame has a stack pointer this low, so the walk never meets its start. It then returns 0
    // and leaves the 7s in place.
    start.m_uStack = 16;
    uint64_t uaAddresses[2] = {7, 7};
    EXPECT_EQ(GUtTrap::CaptureStackAddressesFrom(start, 0, 2, uaAddresses), 0);
    EXPECT_EQ(uaAddresses[0], 7u);
}

TEST(GUtTrapTest, ResolvedStackNamesEachLayer)
{
    SymbolUse use;
    ASSERT_TRUE(use.OK());
    char szaFiles[2][GUtTrap::FILE_TEXT_SIZE];
    char szaSymbols[2][GUtTrap::SYMBOL_TEXT_SIZE];
    int iaLines[2] = {0, 0};
    ASSERT_EQ(ResolveHere(2, szaFiles, iaLines, szaSymbols), 2);
    EXPECT_NE(std::string(szaSymbols[0]).find("ResolveHere"), std::string::npos) << szaSymbols[0];
    EXPECT_TRUE(EndsWith(szaFiles[1], "GUtTrapTest.cpp")) << szaFiles[1];
    // The exact line of the test body is not fixed here; any positive number proves it was
    // resolved.
    EXPECT_GT(iaLines[1], 0);
}

TEST(GUtTrapTest, ResolvedStackFromAStartBeginsAtTheStartsFrame)
{
    SymbolUse use;
    ASSERT_TRUE(use.OK());
    char szaFiles[2][GUtTrap::FILE_TEXT_SIZE];
    char szaSymbols[2][GUtTrap::SYMBOL_TEXT_SIZE];
    int iaLines[2] = {0, 0};
    ASSERT_EQ(ResolveFromStartHere(szaFiles, iaLines, szaSymbols), 2);
    EXPECT_NE(std::string(szaSymbols[0]).find("ResolveFromStartHere"), std::string::npos) << szaSymbols[0];
    // Layer 0 carries the line of the saved context, although the stack was walked from the
    // statement after it.
    EXPECT_EQ(iaLines[0], g_iContextLine);
    EXPECT_NE(std::string(szaSymbols[1]).find("ResolvedStackFromAStartBeginsAtTheStartsFrame"), std::string::npos)
        << szaSymbols[1];
}

TEST(GUtTrapTest, StackLinesGiveFileAndLineOfEachCaller)
{
    SymbolUse use;
    ASSERT_TRUE(use.OK());
    char szaFiles[2][GUtTrap::FILE_TEXT_SIZE];
    int iaLines[2] = {0, 0};
    ASSERT_EQ(ResolveLinesHere(0, 2, szaFiles, iaLines), 2);
    EXPECT_TRUE(EndsWith(szaFiles[0], "tests/KLib/Utility/GUtTrapTest.cpp")) << szaFiles[0];
    EXPECT_EQ(iaLines[0], g_iLinesLine);
    EXPECT_TRUE(EndsWith(szaFiles[1], "GUtTrapTest.cpp")) << szaFiles[1];
    // One skipped frame makes the test body layer 0.
    int iBodyLine = __LINE__ + 1;
    ASSERT_EQ(ResolveLinesHere(1, 1, szaFiles, iaLines), 1);
    EXPECT_EQ(iaLines[0], iBodyLine);
}

TEST(GUtTrapTest, UnknownAddressGivesEmptyFileAndLineMinusOne)
{
    SymbolUse use;
    ASSERT_TRUE(use.OK());
    // The old text and line show that a failed lookup overwrites both outputs instead of leaving
    // stale values.
    char szFile[GUtTrap::FILE_TEXT_SIZE] = "old";
    int iLine = 5;
    // The symbol buffer is optional and may be null.
    EXPECT_FALSE(GUtTrap::GetSourceLine(8, szFile, iLine, nullptr));
    EXPECT_STREQ(szFile, "");
    EXPECT_EQ(iLine, -1);
}

TEST(GUtTrapTest, DescribeAddressWritesSymbolFileAndLineText)
{
    SymbolUse use;
    ASSERT_TRUE(use.OK());
    uint64_t uaAddresses[1] = {};
    ASSERT_EQ(CaptureHere(0, 1, uaAddresses), 1);
    char szSymbol[GUtTrap::SYMBOL_TEXT_SIZE] = "";
    char szFile[GUtTrap::FILE_TEXT_SIZE] = "";
    char szLine[GUtTrap::LINE_TEXT_SIZE] = "";
    // Here the line comes back as text, and the return value is 1 for a described address.
    EXPECT_EQ(GUtTrap::DescribeAddress(uaAddresses[0], szSymbol, szFile, szLine), 1);
    EXPECT_NE(std::string(szSymbol).find("CaptureHere"), std::string::npos);
    EXPECT_TRUE(EndsWith(szFile, "GUtTrapTest.cpp"));
    EXPECT_EQ(std::string(szLine), std::to_string(g_iCaptureLine));
    // What cannot be found is left as it was.
    std::strcpy(szFile, "kept");
    GUtTrap::DescribeAddress(8, szSymbol, szFile, szLine);
    EXPECT_STREQ(szFile, "kept");
}

TEST(GUtTrapTest, WithoutTheSymbolLibraryStacksAreEmpty)
{
    if (GUtTrap::IsSymbolLibraryLoaded())
        GTEST_SKIP() << "held elsewhere";
    uint64_t uaAddresses[2] = {3, 3};
    EXPECT_EQ(GUtTrap::CaptureStackAddresses(0, 2, uaAddresses), 0);
    // The presets must be gone afterwards: with no library the count is 0, yet every requested
    // layer is set to an empty file and line -1.
    char szaFiles[2][GUtTrap::FILE_TEXT_SIZE] = {"a", "b"};
    int iaLines[2] = {1, 2};
    EXPECT_EQ(GUtTrap::GetCallStack(0, 2, szaFiles, iaLines, nullptr), 0);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_STREQ(szaFiles[i], "");
        EXPECT_EQ(iaLines[i], -1);
    }
    char szFile[GUtTrap::FILE_TEXT_SIZE];
    int iLine = 0;
    EXPECT_FALSE(GUtTrap::GetSourceLine(uaAddresses[0], szFile, iLine, nullptr));
    EXPECT_EQ(iLine, -1);
}

TEST(GUtTrapDeathTest, BrokenArgumentsEndTheProgram)
{
    uint64_t uaAddresses[1];
    int iLine = 0;
    // Each pattern is part of the failed condition's text, which shows which check fired. The file
    // buffer is required, unlike the symbol buffer.
    EXPECT_DEATH(GUtTrap::GetSourceLine(0, nullptr, iLine, nullptr), "pcSrcFile");
    EXPECT_DEATH(GUtTrap::CaptureStackAddresses(0, 0, uaAddresses), "iNumLayers >= 1");
    EXPECT_DEATH(GUtTrap::CaptureStackAddresses(0, 1, nullptr), "pdwStackFrameAddrs");
    GUtStackStart start;
    EXPECT_DEATH(GUtTrap::CaptureStackAddressesFrom(start, 0, 1, nullptr), "pdwStackFrameAddrs");
    // The arrays are null as well, but the layer count is the condition reported.
    EXPECT_DEATH(GUtTrap::GetCallStack(0, 0, nullptr, nullptr, nullptr), "iNumLayers >= 1");
    EXPECT_DEATH(GUtTrap::GetCallStackFrom(start, 0, 0, nullptr, nullptr, nullptr), "iNumLayers >= 1");
    EXPECT_DEATH(GUtTrap::GetCallStackLines(0, 0, nullptr, nullptr), "iNumLayers >= 1");
}

TEST(GUtStackStartTest, StartsCleared)
{
    GUtStackStart start;
    EXPECT_EQ(start.m_uInstruction, 0u);
    EXPECT_EQ(start.m_uFrame, 0u);
    EXPECT_EQ(start.m_uStack, 0u);
}
