/*
 * Checks the parts a crash report is built from: the list of mapped modules, a copy of stack
 * memory, signal names, and the captured registers and frames. The memory map is passed as text,
 * so most checks feed in a made-up map and only one reads the real map of the running process.
 */
#include "Platform/PfCrash.h"

#include "Platform/PfProcess.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

TEST(PfCrash, MemoryMapGivesEachFileMappedAtOffsetZero)
{
    // The two ranges of game_qm join into one module, from the start of the first to the end of
    // the second. The heap and stack lines have offset zero but name no file, and libpart.so has
    // no range at offset zero, so none of these are listed.
    const std::string sMap =
        "55d0a0000000-55d0a0010000 r--p 00000000 08:01 1234 /opt/game/game_qm\n"
        "55d0a0010000-55d0a0050000 r-xp 00010000 08:01 1234 /opt/game/game_qm\n"
        "55d0a0060000-55d0a0070000 rw-p 00000000 00:00 0 [heap]\n"
        "7f0000000000-7f0000001000 r-xp 00002000 08:01 99 /lib/libpart.so\n"
        "7f0000010000-7f0000020000 r--p 00000000 08:01 77 /lib/libc.so.6\n"
        "7f0000020000-7f0000030000 r-xp 00010000 08:01 77 /lib/libc.so.6\n"
        "7ffc00000000-7ffc00021000 rw-p 00000000 00:00 0 [stack]";
    std::vector<Pf::MappedModule> v;
    Pf::ParseMemoryMap(sMap, v);
    ASSERT_EQ(2u, v.size());
    EXPECT_EQ("/opt/game/game_qm", v[0].sPath);
    EXPECT_EQ(0x55d0a0000000u, v[0].uBase);
    EXPECT_EQ(0x55d0a0050000u, v[0].uEnd);
    EXPECT_EQ("/lib/libc.so.6", v[1].sPath);
    EXPECT_EQ(0x7f0000010000u, v[1].uBase);
    EXPECT_EQ(0x7f0000030000u, v[1].uEnd);
}

TEST(PfCrash, OwnMemoryMapNamesOurExecutable)
{
    // Static, so that 256 KB do not land on the stack.
    static char s_aMap[256 * 1024];
    size_t n = Pf::ReadOwnMemoryMap(s_aMap, sizeof(s_aMap));
    ASSERT_GT(n, 0u);
    std::vector<Pf::MappedModule> v;
    Pf::ParseMemoryMap(std::string(s_aMap, n), v);
    // Anywhere in the list: a sanitizer's runtime may map files before the executable.
    const std::string sOwn = Pf::GetExecutablePath();
    ASSERT_FALSE(sOwn.empty());
    // The address of a function in this program must fall inside the module found, which checks
    // the range as well as the path.
    const uintptr_t uCode = reinterpret_cast<uintptr_t>(&Pf::ParseMemoryMap);
    bool bFound = false;
    for (const Pf::MappedModule& m : v)
        bFound = bFound || (m.sPath == sOwn && m.uBase <= uCode && uCode < m.uEnd);
    EXPECT_TRUE(bFound) << sOwn;
}

TEST(PfCrash, StackCopyEndsAtTheEndOfItsMapping)
{
    // Each byte holds its own index, so the first copied byte tells where the copy began.
    alignas(16) static char s_aFake[64];
    for (int i = 0; i < 64; ++i)
        s_aFake[i] = static_cast<char>(i);
    uintptr_t uStart = reinterpret_cast<uintptr_t>(s_aFake);
    char szMap[256];
    // The first range does not hold the stack address, so the search has to go past it to the
    // second.
    std::snprintf(szMap, sizeof(szMap), "1000-2000 r--p 00000000 00:00 0\n%lx-%lx rw-p 00000000 00:00 0 [stack]\n",
                  static_cast<unsigned long>(uStart), static_cast<unsigned long>(uStart + 64));
    char aCopy[128];
    // Starting 16 bytes into a 64-byte mapping leaves 48, though the buffer could take 128.
    EXPECT_EQ(48u, Pf::CopyStackMemory(uStart + 16, szMap, std::strlen(szMap), aCopy, sizeof(aCopy)));
    EXPECT_EQ(16, aCopy[0]);
    EXPECT_EQ(8u, Pf::CopyStackMemory(uStart + 16, szMap, std::strlen(szMap), aCopy, 8));
    // The end address is no longer part of the mapping, so nothing is copied.
    EXPECT_EQ(0u, Pf::CopyStackMemory(uStart + 64, szMap, std::strlen(szMap), aCopy, sizeof(aCopy)));
}

TEST(PfCrash, SignalNames)
{
    EXPECT_STREQ("SIGSEGV", Pf::GetSignalName(11));
    EXPECT_STREQ("SIGFPE", Pf::GetSignalName(8));
    EXPECT_STREQ("SIGABRT", Pf::GetSignalName(6));
    // A signal without a listed name gives an empty string, not null.
    EXPECT_STREQ("", Pf::GetSignalName(1));
}

TEST(PfCrash, CapturedFactsStartAtTheCaller)
{
    Pf::CrashFacts* pFacts = new Pf::CrashFacts;
    Pf::CaptureCrashFacts(*pFacts, 0);
    EXPECT_GT(pFacts->iFrames, 1);
    // The walk and the registers must describe the same point, so the first frame equals the
    // captured instruction pointer.
    EXPECT_EQ(pFacts->auFrames[0], pFacts->auRegisters[Pf::CRASH_REG_RIP]);
    EXPECT_NE(0u, pFacts->auRegisters[Pf::CRASH_REG_RSP]);
    delete pFacts;
}
