/*
 * Checks the debug log, the memory check that writes a separator to it, and the adapter text
 * query. The log is read back as one string, so a comparison shows both what was written and what
 * was emptied before it.
 */
#include "engine/device/Kx2KDebugLog.h"

#include "engine/device/Kx2KTexture.h"
#include "support/DeviceFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
class DebugLogTest : public DeviceFixture
{
  protected:
    // No test hands this path to the log, yet DebugLog is read back from here, so the log has to
    // land in it by itself.
    TempFolder m_Dir{true};
};

TEST_F(DebugLogTest, TheFirstLineOfARunEmptiesTheFile)
{
    Kx2KResetDebugLogRun();
    Kx2KDebugLog(" Create Vertex Buffer Failed ! ");
    Kx2KDebugLog(" Lock Buffer Failed ! ");
    EXPECT_EQ(" Create Vertex Buffer Failed ! \n Lock Buffer Failed ! \n", m_Dir.Read("DebugLog"));
    Kx2KResetDebugLogRun(); // the next run
    Kx2KDebugLog(" Create Index Buffer Failed ! ");
    EXPECT_EQ(" Create Index Buffer Failed ! \n", m_Dir.Read("DebugLog"));
}

TEST_F(DebugLogTest, CheckingTexturesCountsThemAndWritesTheSeparator)
{
    Kx2KResetDebugLogRun();
    EXPECT_EQ(0, Kx2KCheckMemory(4));
    EXPECT_EQ("--------------------------\n", m_Dir.Read("DebugLog"));
    ASSERT_NE(0u, CreateDevice(0));
    const uint8_t aPixel[3] = {0, 0, 0};
    const uint32_t uA =
        Kx2KCreateTexture(m_uDevice, nullptr, aPixel, nullptr, 1, 1, 24, 0, 0x1000, 0, 0, 0, 0, 1);
    Kx2KCreateTexture(m_uDevice, nullptr, aPixel, nullptr, 1, 1, 24, 0, 0x1000, 0, 0, 0, 0, 1);
    Kx2KDeleteTexture(m_uDevice, uA);
    // Two textures made less one deleted leaves 1. No new run was started, so the second separator
    // follows the first instead of replacing it.
    EXPECT_EQ(1, Kx2KCheckMemory(4));
    EXPECT_EQ("--------------------------\n--------------------------\n", m_Dir.Read("DebugLog"));
}

TEST_F(DebugLogTest, OtherKindsCountTheirTables)
{
    ASSERT_NE(0u, CreateDevice(0));
    EXPECT_EQ(1, Kx2KCheckMemory(3)); // the default material
    EXPECT_EQ(0, Kx2KCheckMemory(0)); // the window viewport is not in the table
    EXPECT_EQ(0, Kx2KCheckMemory(2));
    EXPECT_EQ(0, Kx2KCheckMemory(7));
    EXPECT_EQ(0, Kx2KCheckMemory(-1));
    EXPECT_EQ(0, Kx2KCheckMemory(6)); // no sprite table yet
    Kx2KSetMemoryCounter(6, [] { return 12; });
    EXPECT_EQ(12, Kx2KCheckMemory(6));
    // The counter is set through a free function, not on the fixture, so it is taken out again
    // here.
    Kx2KSetMemoryCounter(6, nullptr);
}

TEST_F(DebugLogTest, AdapterTextsAreCutToFiftyCharactersAndToTheBuffer)
{
    Machine().adapters[0].identifier.sDescription = std::string(60, 'd');
    ASSERT_NE(0u, CreateDevice(0));
    char aOut[80];
    Kx2KGetAdapterDesc(aOut, sizeof(aOut), 2);
    EXPECT_STREQ("614", aOut);
    Kx2KGetAdapterDesc(aOut, sizeof(aOut), 0);
    EXPECT_STREQ("recording", aOut);
    Kx2KGetAdapterDesc(aOut, sizeof(aOut), 1);
    // The 60-character description stops at 50 although the buffer has 80 bytes; with size 5 it
    // stops at four characters and the terminating zero.
    EXPECT_EQ(50u, std::strlen(aOut));
    Kx2KGetAdapterDesc(aOut, 5, 1);
    EXPECT_STREQ("dddd", aOut);
    Kx2KGetAdapterDesc(aOut, sizeof(aOut), 3);
    EXPECT_STREQ("", aOut);
}
} // namespace
