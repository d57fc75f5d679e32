/*
 * Checks walking the call stack and turning code addresses into function names. A stack point is
 * captured first, the walk starts from it, and symbols must be loaded before the addresses are
 * described.
 */
#include "Platform/PfCallStack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace
{
// Must not be inlined, since the test expects this function to have a frame of its own.
__attribute__((noinline)) int CaptureFromHere(uint64_t* pOut, int iMax)
{
    Pf::StackPoint point;
    Pf::CaptureStackPoint(point, 0);
    int n = Pf::CaptureStack(pOut, iMax, 0, &point);
    // Using n after the call keeps CaptureStack from becoming a tail call, which would drop this
    // function's frame before the walk.
    __asm__ volatile("" : "+r"(n));
    return n;
}

std::string FunctionOf(uint64_t uAddress)
{
    // Starts empty, so a lookup that writes nothing returns an empty name.
    char szFunction[512] = "";
    char szFile[256] = "";
    int iLine = -1;
    Pf::DescribeCodeAddress(uAddress, szFunction, sizeof(szFunction), szFile, sizeof(szFile), &iLine);
    return szFunction;
}
} // namespace

TEST(PfCallStack, SymbolsAreReadOnceAndStayRead)
{
    bool bFirst = Pf::LoadSymbols();
    EXPECT_EQ(bFirst, Pf::LoadSymbols());
    EXPECT_EQ(bFirst, Pf::HasSymbols());
    EXPECT_TRUE(bFirst) << "tests are built with debug information";
}

TEST(PfCallStack, WalkFromAPointStartsAtThatPointsFunction)
{
    ASSERT_TRUE(Pf::LoadSymbols());
    uint64_t uaAddresses[2] = {};
    // Two slots are enough: the helper itself comes first, then the test body that called it.
    ASSERT_EQ(CaptureFromHere(uaAddresses, 2), 2);
    EXPECT_NE(FunctionOf(uaAddresses[0]).find("CaptureFromHere"), std::string::npos) << FunctionOf(uaAddresses[0]);
    EXPECT_NE(FunctionOf(uaAddresses[1]).find("WalkFromAPointStartsAtThatPointsFunction"), std::string::npos)
        << FunctionOf(uaAddresses[1]);
}

TEST(PfCallStack, NoRoomOrNoAddressGivesNothing)
{
    uint64_t uAddress = 5;
    EXPECT_EQ(0, Pf::CaptureStack(&uAddress, 0, 0));
    EXPECT_EQ(0, Pf::CaptureStack(nullptr, 4, 0));
    EXPECT_EQ(5u, uAddress);
    Pf::LoadSymbols();
    // The preset values show that a failed lookup leaves the outputs untouched.
    char szFunction[16] = "kept";
    char szFile[16] = "kept";
    int iLine = 7;
    EXPECT_FALSE(Pf::DescribeCodeAddress(0, szFunction, sizeof(szFunction), szFile, sizeof(szFile), &iLine));
    EXPECT_STREQ("kept", szFunction);
    EXPECT_STREQ("kept", szFile);
    EXPECT_EQ(7, iLine);
}
