/*
 * Checks the usage counters and the direct heap. A counter tracks current, peak and largest bytes
 * along with live and total block counts, and going below zero is reported only when its check is
 * on. The direct heap keeps a tally of its own, which lasts for the whole process, so its tests
 * compare against a value read beforehand instead of zero.
 */
#include "KLib/Memory/CCommon.h"

#include "KLib/Utility/GUtString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

using namespace KLib::Memory;

TEST(CMemoryUsageCounterTest, AddAndRemoveMoveCurrentPeakLargestAndCounts)
{
    CMemoryUsageCounter counter;
    counter.Add(100);
    counter.Add(50);
    EXPECT_EQ(counter.GetCurrentBytes(), 150);
    EXPECT_EQ(counter.GetPeakBytes(), 150);
    EXPECT_EQ(counter.GetLargestBlock(), 100);
    EXPECT_EQ(counter.GetNumLiveBlocks(), 2);
    EXPECT_EQ(counter.GetNumCounted(), 2);
    // A release lowers only the current bytes and the live blocks; the peak and the total count
    // stay.
    counter.Remove(100);
    EXPECT_EQ(counter.GetCurrentBytes(), 50);
    EXPECT_EQ(counter.GetPeakBytes(), 150);
    EXPECT_EQ(counter.GetNumLiveBlocks(), 1);
    EXPECT_EQ(counter.GetNumCounted(), 2);
}

TEST(CMemoryUsageCounterTest, CountSinceMarkCountsAddsAfterTheMark)
{
    CMemoryUsageCounter counter;
    counter.Add(8);
    counter.SetMark();
    for (int i = 0; i < 3; ++i)
        counter.Add(16);
    // A release after the mark does not reduce the count, and the block of 8 added before it is
    // left out.
    counter.Remove(16);
    EXPECT_EQ(counter.GetCountSinceMark(), 3);
}

TEST(CMemoryUsageCounterTest, UsageTextIsInMebibytesWithOptionalPrefix)
{
    CMemoryUsageCounter counter;
    counter.Add(3 * 1024 * 1024);
    counter.Add(1024 * 1024 / 2);
    // Releasing the large block sets the three figures apart: 0.5 current, 3 + 0.5 = 3.5 peak and
    // 3 for the largest block.
    counter.Remove(3 * 1024 * 1024);
    GUtString sText("x ");
    // The text is appended, so the "x " already in the string stays in front.
    counter.GetUsageText(sText, TRUE);
    EXPECT_STREQ(sText.c_str(), "x MemoryUsage(c/p/s): 0.50MB/3.50MB/3.00MB");
    GUtString sBare;
    counter.GetUsageText(sBare, FALSE);
    EXPECT_STREQ(sBare.c_str(), "0.50MB/3.50MB/3.00MB");
}

TEST(CMemoryUsageCounterTest, CheckedCounterBelowZeroWarnsAndGoesOn)
{
    CMemoryUsageCounter counter;
    counter.SetCheck(1);
    // Capturing must start before the release, because the warning is printed during that call.
    testing::internal::CaptureStdout();
    counter.Remove(10);
    std::string sOut = testing::internal::GetCapturedStdout();
    EXPECT_EQ(counter.GetCurrentBytes(), -10);
    EXPECT_NE(sOut.find("KLib memory system:"), std::string::npos);
    EXPECT_NE(sOut.find("Memory counter detected that you have fatal memory operation(memory usage < 0)"),
              std::string::npos);
}

TEST(CMemoryUsageCounterTest, UncheckedCounterGoesNegativeSilently)
{
    CMemoryUsageCounter counter;
    testing::internal::CaptureStdout();
    counter.Remove(10);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(counter.GetCurrentBytes(), -10);
}

TEST(CMemoryUsageCounterDeathTest, ReleaseOfNoBytesIsABrokenInvariant)
{
    CMemoryUsageCounter counter;
    // This asserts even though the check is off; the switch governs only the warning about
    // negative usage.
    EXPECT_DEATH(counter.Remove(0), "iSizeInBytes > 0");
}

TEST(CMultiThreadMemoryUsageCounterTest, GlobalCounterIsCheckedFromTheStart)
{
    CMultiThreadMemoryUsageCounter counter;
    EXPECT_EQ(counter.GetGlobal().GetCheck(), 1);
    counter.Add(40);
    counter.Remove(8);
    EXPECT_EQ(counter.GetGlobal().GetCurrentBytes(), 32);
}

TEST(CDirectHeapTest, BlocksAreAlignedCarryTheirSizeAndAreCounted)
{
    // Other code in the process may already hold direct heap blocks, so only the change is
    // compared.
    int32_t iBefore = GetDirectHeapCurrent();
    void* p = DirectAlloc(100);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    EXPECT_EQ(GetBlockHeader(p), MEMORY_BLOCK_DIRECT_HEAP);
    // The stored size is the requested one, not rounded up for alignment, and DirectFree returns
    // it.
    EXPECT_EQ(GetPrefixedSize(p), 100u);
    EXPECT_EQ(GetDirectHeapCurrent(), iBefore + 100);
    EXPECT_GE(GetDirectHeapPeak(), iBefore + 100);
    EXPECT_EQ(DirectFree(p, 0), 100);
    EXPECT_EQ(GetDirectHeapCurrent(), iBefore);
    EXPECT_EQ(DirectFree(nullptr, 0), 0);
}

TEST(CDirectHeapTest, ContainersOnTheDirectHeapStayOffTheUsageCounter)
{
    int32_t iBefore = GetDirectHeapCurrent();
    {
        // The map rebinds the allocator to its own node type, so the nodes themselves come from
        // the direct heap.
        std::map<int, int, std::less<int>, CDirectAllocatorT<std::pair<const int, int>>> map;
        for (int i = 0; i < 100; ++i)
            map[i] = i;
        EXPECT_GT(GetDirectHeapCurrent(), iBefore);
    }
    // The map's scope has ended, so all its nodes must have been given back.
    EXPECT_EQ(GetDirectHeapCurrent(), iBefore);
}
