/*
 * Writes small registry stores as text files and checks which values, types and result codes
 * ReadRegistryValue gives for them. The fixture points the REGISTRY setting at a file in its own
 * temporary folder before each test and resets it afterwards, so no test reads a real store. The
 * last test leaves the fixture aside, because it checks how the path itself is chosen.
 */
#include "Platform/PfRegistry.h"

#include "Platform/PfSettings.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
class PfRegistryTest : public testing::Test
{
  protected:
    // Only the path is set here; the file does not exist until a test calls Write.
    void SetUp() override { Pf::SetSetting("REGISTRY", m_Tmp / "registry.txt"); }
    void TearDown() override { Pf::SetSetting("REGISTRY", ""); }
    void Write(const std::string& sText)
    {
        // Binary mode keeps the line ends exactly as given, since the store mixes CRLF and LF on
        // purpose.
        std::ofstream out(m_Tmp / "registry.txt", std::ios::binary);
        out << sText;
    }
    TempFolder m_Tmp;
};

// InstallType appears twice and the first, 5, wins. Spaces around names are dropped, but text
// after "sz:" is kept to the last space. 4294967296 is one more than 32 bits hold, so Big counts
// as no value, as Neg does. The last block repeats the first key in lower case and adds to it.
const char kStore[] = "# installer\r\n"
                      "[SOFTWARE\\Pellmoor\\Qm]\r\n"
                      "InstallType = dword:5\r\n"
                      "  Path=sz: /opt/qm game \r\n"
                      "Hex = dword:0xFFFFFFFF\r\n"
                      "Big = dword:4294967296\r\n"
                      "Neg = dword:-1\r\n"
                      "Empty = sz:\r\n"
                      "InstallType = dword:9\r\n"
                      "garbage line\r\n"
                      "\r\n"
                      "[SOFTWARE\\Other]\n"
                      "Path = sz:other\n"
                      "[software\\pellmoor\\qm]\n"
                      "Late = sz:second block\n";
} // namespace

TEST_F(PfRegistryTest, ReadsValuesByKeyAndNameInAnyCase)
{
    Write(kStore);
    struct Case
    {
        const char* pKey;
        const char* pName;
        Pf::RegistryResult eResult;
        Pf::RegistryType eType;
        uint32_t uDword;
        const char* pText;
    } cases[] = {
        {"SOFTWARE\\Pellmoor\\Qm", "InstallType", Pf::RegistryResult::Ok, Pf::RegistryType::Dword, 5, ""},
        {"software\\PELLMOOR\\qm", "installtype", Pf::RegistryResult::Ok, Pf::RegistryType::Dword, 5, ""},
        {"SOFTWARE\\Pellmoor\\Qm", "Path", Pf::RegistryResult::Ok, Pf::RegistryType::String, 0,
         " /opt/qm game "},
        {"SOFTWARE\\Pellmoor\\Qm", "Hex", Pf::RegistryResult::Ok, Pf::RegistryType::Dword, 0xFFFFFFFFu, ""},
        {"SOFTWARE\\Pellmoor\\Qm", "Big", Pf::RegistryResult::NoValue, Pf::RegistryType::None, 0, ""},
        {"SOFTWARE\\Pellmoor\\Qm", "Neg", Pf::RegistryResult::NoValue, Pf::RegistryType::None, 0, ""},
        {"SOFTWARE\\Pellmoor\\Qm", "Empty", Pf::RegistryResult::Ok, Pf::RegistryType::String, 0, ""},
        {"SOFTWARE\\Pellmoor\\Qm", "Late", Pf::RegistryResult::Ok, Pf::RegistryType::String, 0,
         "second block"},
        {"SOFTWARE\\Pellmoor\\Qm", "Missing", Pf::RegistryResult::NoValue, Pf::RegistryType::None, 0, ""},
        {"SOFTWARE\\Other", "Path", Pf::RegistryResult::Ok, Pf::RegistryType::String, 0, "other"},
        {"SOFTWARE\\Wow6432Node\\Pellmoor\\Qm", "InstallType", Pf::RegistryResult::NoKey,
         Pf::RegistryType::None, 0, ""},
        {"SOFTWARE\\Pellmoor", "InstallType", Pf::RegistryResult::NoKey, Pf::RegistryType::None, 0, ""},
    };
    for (const Case& c : cases)
    {
        Pf::RegistryValue v;
        // A leftover text shows that a failed read clears the value too, as the NoKey and NoValue
        // cases expect no text.
        v.sText = "stale";
        EXPECT_EQ(c.eResult, Pf::ReadRegistryValue(c.pKey, c.pName, v)) << c.pKey << " " << c.pName;
        EXPECT_EQ(c.eType, v.eType) << c.pName;
        EXPECT_EQ(c.uDword, v.uDword) << c.pName;
        EXPECT_EQ(c.pText, v.sText) << c.pName;
    }
}

TEST_F(PfRegistryTest, MissingOrOversizedStoreHasNoKeys)
{
    Pf::RegistryValue v;
    EXPECT_EQ(Pf::RegistryResult::NoKey, Pf::ReadRegistryValue("SOFTWARE\\Pellmoor\\Qm", "InstallType", v));
    // The key comes first and is well formed, but its 16 bytes plus 1048576 of padding make the
    // store too large, and then none of it is used.
    Write("[K]\nV = dword:1\n" + std::string(1 << 20, '#'));
    EXPECT_EQ(Pf::RegistryResult::NoKey, Pf::ReadRegistryValue("K", "V", v));
}

TEST_F(PfRegistryTest, ValueBeforeAnyKeyBelongsToNone)
{
    Write("V = dword:1\n[K]\n");
    Pf::RegistryValue v;
    // K exists but is empty, hence NoValue; the stray line does not create a key with an empty
    // name either, hence NoKey below.
    EXPECT_EQ(Pf::RegistryResult::NoValue, Pf::ReadRegistryValue("K", "V", v));
    EXPECT_EQ(Pf::RegistryResult::NoKey, Pf::ReadRegistryValue("", "V", v));
}

TEST(PfRegistryPathTest, DefaultLivesInTheUsersConfigFolder)
{
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ("/cfg/qm/registry.txt", Pf::GetRegistryPath());
    // The setting wins over XDG_CONFIG_HOME, which is still set at this point.
    Pf::SetSetting("REGISTRY", "/elsewhere/reg.txt");
    EXPECT_EQ("/elsewhere/reg.txt", Pf::GetRegistryPath());
    Pf::SetSetting("REGISTRY", "");
    ::unsetenv("XDG_CONFIG_HOME");
}
