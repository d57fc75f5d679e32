/*
 * Checks the machine facts Pf reports: memory, processor identification, system description and
 * locale name. Real values differ between machines, so the memory and processor tests check
 * relations between the numbers, while the locale test sets up its own environment and restores
 * it.
 */
#include "Platform/PfSystemInfo.h"

#include "Platform/PfSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

TEST(PfSystemInfoTest, MemoryStatusIsConsistent)
{
    Pf::MemoryStatus m;
    ASSERT_TRUE(Pf::ReadMemoryStatus(m));
    EXPECT_GT(m.uTotalPhys, 0u);
    EXPECT_LE(m.uAvailPhys, m.uTotalPhys);
    EXPECT_GE(m.uTotalPageFile, m.uTotalPhys);
    EXPECT_LE(m.uAvailPageFile, m.uTotalPageFile);
    EXPECT_GT(m.uAvailVirtual, 0u);
    // Strictly less, since the running process already occupies part of its address space.
    EXPECT_LT(m.uAvailVirtual, m.uTotalVirtual);
    EXPECT_LE(m.uMemoryLoad, 100u);
}

#if defined(__x86_64__)
TEST(PfSystemInfoTest, CpuIdGivesVendorAndRefusesLeavesBeyondTheMaximum)
{
    uint32_t w[4];
    ASSERT_TRUE(Pf::ReadCpuId(0, w));
    EXPECT_GE(w[0], 1u);
    char szVendor[13] = {};
    // Leaf 0 returns the vendor text in EBX, EDX, ECX order, while w holds EAX, EBX, ECX, EDX;
    // hence words 1, 3, 2.
    std::memcpy(szVendor, &w[1], 4);
    std::memcpy(szVendor + 4, &w[3], 4);
    std::memcpy(szVendor + 8, &w[2], 4);
    EXPECT_EQ(12u, std::strlen(szVendor));
    // Word 0 of leaf 0 is the highest leaf, so one more must be refused. The argument is computed
    // before the call overwrites w.
    EXPECT_FALSE(Pf::ReadCpuId(w[0] + 1, w));
    EXPECT_EQ(0u, w[0] | w[1] | w[2] | w[3]);
}
#endif

TEST(PfSystemInfoTest, OSDescriptionNamesKernelAndWordSize)
{
    std::string s = Pf::GetOSDescription();
    EXPECT_NE(std::string::npos, s.find("Linux ")) << s;
    EXPECT_NE(std::string::npos, s.find(sizeof(void*) == 8 ? ", 64-bit" : ", 32-bit")) << s;
}

TEST(PfSystemInfoTest, LocaleNameComesFromSettingThenEnvironment)
{
    const char* pOldAll = std::getenv("LC_ALL");
    const char* pOldLang = std::getenv("LANG");
    // Copied because the changes below may invalidate the pointers getenv gave; later those are
    // only tested for null.
    std::string sOldAll = pOldAll ? pOldAll : "", sOldLang = pOldLang ? pOldLang : "";
    ::unsetenv("LC_ALL");
    ::unsetenv("LANG");
    EXPECT_EQ("C", Pf::GetSystemLocaleName());
    ::setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ("ja_JP.UTF-8", Pf::GetSystemLocaleName());
    ::setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ("zh_TW.UTF-8", Pf::GetSystemLocaleName());
    Pf::SetSetting("LOCALE", "ko_KR");
    EXPECT_EQ("ko_KR", Pf::GetSystemLocaleName());
    Pf::SetSetting("LOCALE", "");
    pOldAll ? (void)::setenv("LC_ALL", sOldAll.c_str(), 1) : (void)::unsetenv("LC_ALL");
    pOldLang ? (void)::setenv("LANG", sOldLang.c_str(), 1) : (void)::unsetenv("LANG");
}
