// The player's configuration file over the shipped defaults.
#include "Brookfen/Data/TCtCommonData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "support/LogCapture.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

namespace
{
// The name has no extension; loading adds .cfg, so this is the config/acct_hero.cfg that the tests
// write and read back.
const char* const kUserPath = ".\\config\\acct_hero";

// Each test starts with an empty config folder, so it decides itself whether a default file, a
// user file or neither exists.
class UserConfigTest : public ::testing::Test
{
  protected:
    // The folder has to be there before the first load, because LoadUserConfig creates a missing
    // user file inside it.
    UserConfigTest() : m_Folder(true) { std::filesystem::create_directories(m_Folder / "config"); }

    // A hot key label holds pose, bubble and phrase in that order. Most labels are left out on
    // purpose, so that tests can see what a gap in the defaults leads to.
    void WriteDefaults()
    {
        m_Folder.Write("config/usercfgdefault.cfg",
                       qmtest::ConfigText({{"ALT-3", "\"30\",\"2\",\"hello\""},
                                           {"CTL-9", "\"99\",\"9\",\"bye\""},
                                           {"BAG", "\"10\",\"20\",\"bottomright\""}}));
    }
    std::string UserFile() const { return m_Folder.Read("config/acct_hero.cfg"); }

    TempFolder m_Folder;
    LogCapture m_Log;
    TCtCommonData m_Data;
};

// ALT-0 to ALT-9 are slots 0 to 9 and CTL-0 to CTL-9 are slots 10 to 19. The phrase of CTL-9 is
// therefore found in slot 19.
TEST_F(UserConfigTest, FirstEntryWithDefaultsCreatesTheFileWithDefaultKeys)
{
    WriteDefaults();
    ASSERT_TRUE(m_Data.LoadUserConfig(kUserPath));
    const std::string s = UserFile();
    EXPECT_NE(s.find("ALT-3 = \"30\",\"2\",\"hello\";"), std::string::npos) << s;
    EXPECT_NE(s.find("CTL-9 = \"99\",\"9\",\"bye\";"), std::string::npos);
    // A default label missing from the default file gives zeros and an empty phrase.
    EXPECT_NE(s.find("ALT-0 = \"0\",\"0\",\"\";"), std::string::npos);
    // The default file names no function keys, so F1 to F12 are written with three zeros.
    for (int n = 1; n <= 12; ++n)
        EXPECT_NE(s.find("F" + std::to_string(n) + " = \"0\",\"0\",\"0\";"), std::string::npos) << n;
    EXPECT_EQ(m_Data.m_EMHotKey.GetPoseID(3), 30);
    EXPECT_STREQ(m_Data.m_EMHotKey.GetPhrase(19).c_str(), "bye");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m_Data.GetChatChannelSwitch(i), 1);
    EXPECT_TRUE(m_Log.Saw("Couldn't find label \"ALT-0!\""));
}

// With no default file at all, the digit in the label fills the pose, the bubble and the phrase.
// CTL-3 is slot 13 but gets 3, not 13.
TEST_F(UserConfigTest, FirstEntryWithoutDefaultsUsesTheDigit)
{
    ASSERT_TRUE(m_Data.LoadUserConfig(kUserPath));
    EXPECT_TRUE(m_Log.Saw("TCtCommonData::LoadUserConfig() Couldn't read Default user configuration file."));
    const std::string s = UserFile();
    EXPECT_NE(s.find("ALT-3 = \"3\",\"3\",\"3\";"), std::string::npos) << s;
    EXPECT_NE(s.find("CTL-3 = \"3\",\"3\",\"3\";"), std::string::npos);
    EXPECT_EQ(m_Data.m_EMHotKey.GetBubble(13), 3);
    EXPECT_STREQ(m_Data.m_EMHotKey.GetPhrase(13).c_str(), "3");
}

// The file sets two of the four channels. Those without a label are on, while 0 and a negative
// number both mean off.
TEST_F(UserConfigTest, ChannelSwitchesReadFromTheFile)
{
    m_Folder.Write("config/acct_hero.cfg",
                   qmtest::ConfigText({{"CHANNEL2", "\"0\""}, {"CHANNEL3", "\"-1\""}}));
    ASSERT_TRUE(m_Data.LoadUserConfig(kUserPath));
    EXPECT_EQ(m_Data.GetChatChannelSwitch(0), 1);
    EXPECT_EQ(m_Data.GetChatChannelSwitch(1), 1);
    EXPECT_EQ(m_Data.GetChatChannelSwitch(2), 0);
    EXPECT_EQ(m_Data.GetChatChannelSwitch(3), 0);
}

// A load replaces the earlier character's settings instead of merging with them.
TEST_F(UserConfigTest, EnteringWithAnotherCharacterSwitchesFiles)
{
    m_Folder.Write("config/acct_hero.cfg",
                   qmtest::ConfigText({{"ALT-1", "\"5\",\"6\",\"hi\""}, {"ONLYHERE", "\"1\""}}));
    ASSERT_TRUE(m_Data.LoadUserConfig(kUserPath));
    EXPECT_EQ(m_Data.m_EMHotKey.GetPoseID(1), 5);
    ASSERT_TRUE(m_Data.LoadUserConfig(".\\config\\acct_other"));
    EXPECT_EQ(m_Data.m_UserConfig.GetParameter("ONLYHERE"), nullptr);
    // The new character has no file and there are no defaults, so pose 1 falls back from 5 to its
    // digit.
    EXPECT_EQ(m_Data.m_EMHotKey.GetPoseID(1), 1);
    EXPECT_TRUE(m_Folder.Exists("config/acct_other.cfg"));
}

// Slot 5 has lost its label and slot 6 still has one, which covers both adding and overwriting.
// Fields that weren't set keep the digit they started with, hence "55","5","5".
TEST_F(UserConfigTest, SavingHotKeysWritesALabelTheFileLacks)
{
    ASSERT_TRUE(m_Data.LoadUserConfig(kUserPath));
    m_Data.m_UserConfig.RemoveLabel("ALT-5");
    m_Data.m_EMHotKey.SetPoseID(5, 55);
    m_Data.m_EMHotKey.SetPoseID(6, 66);
    m_Data.m_EMHotKey.SetPhrase(6, "six");
    m_Data.SaveEMHotKey();
    const std::string s = UserFile();
    EXPECT_NE(s.find("ALT-5 = \"55\",\"5\",\"5\";"), std::string::npos) << s;
    EXPECT_NE(s.find("ALT-6 = \"66\",\"6\",\"six\";"), std::string::npos) << s;
}

// Values in the file stand between double quotes, so a phrase containing them can't be stored as
// it is. That one value is written empty, while its pose, the next slot and the BAG position still
// reach the file.
TEST_F(UserConfigTest, PhraseTheFileCannotCarryIsSavedEmptyAndTheRestIsSaved)
{
    ASSERT_TRUE(m_Data.LoadUserConfig(kUserPath));
    m_Data.m_EMHotKey.SetPoseID(1, 11);
    m_Data.m_EMHotKey.SetPhrase(1, "say \"hi\"");
    m_Data.m_EMHotKey.SetPhrase(2, "two");
    m_Data.SetUIPosition("bag", 10, 20);
    m_Data.SaveEMHotKey();
    const std::string s = UserFile();
    EXPECT_NE(s.find("ALT-1 = \"11\",\"1\",\"\";"), std::string::npos) << s;
    EXPECT_NE(s.find("ALT-2 = \"2\",\"2\",\"two\";"), std::string::npos) << s;
    EXPECT_NE(s.find("BAG = \"10\",\"20\";"), std::string::npos) << s;
    // Values are counted from 0, so value 2 is the phrase, after pose and bubble.
    EXPECT_TRUE(m_Log.Saw("label ALT-1 value 2 can't be written, saved empty !"));
    // The phrase held in memory is still the player's.
    EXPECT_STREQ(m_Data.m_EMHotKey.GetPhrase(1).c_str(), "say \"hi\"");
}

// The pose is changed to 1 in memory first, so finding 30 again shows that the defaults were
// copied back over it. The file is checked as well, because a reset saves at once.
TEST_F(UserConfigTest, ResetCopiesTheDefaultsAndSaves)
{
    WriteDefaults();
    ASSERT_TRUE(m_Data.LoadUserConfig(kUserPath));
    m_Data.m_EMHotKey.SetPoseID(3, 1);
    m_Data.ResetEMHotKey();
    EXPECT_EQ(m_Data.m_EMHotKey.GetPoseID(3), 30);
    EXPECT_NE(UserFile().find("ALT-3 = \"30\",\"2\",\"hello\";"), std::string::npos);
}

// Labels are stored in upper case and found whatever the case of the name. An anchor is a number
// in memory and a word in the file.
TEST_F(UserConfigTest, ScreenPositionsWithAndWithoutAnchor)
{
    ASSERT_TRUE(m_Data.LoadUserConfig(kUserPath));
    m_Data.SetUIPosition("chatBoard", 12, 34);
    int x = -1, y = -1;
    ASSERT_TRUE(m_Data.GetUIPosition("CHATBOARD", x, y));
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 34);
    x = y = -1;
    EXPECT_FALSE(m_Data.GetUIPosition("nothing", x, y));
    // On a miss GetUIPosition leaves the caller's variables alone, unlike GetWindowPosition, which
    // sets them to 0 in the last check of this test.
    EXPECT_EQ(x, -1);

    GUtConfiguration& cfg = m_Data.m_UserConfig;
    m_Data.SetWindowPosition(&cfg, "bag", 5, 6, 3);
    // No anchor word belongs to 12, so the third value is stored as empty text.
    m_Data.SetWindowPosition(&cfg, "odd", 1, 2, 12);
    EXPECT_STREQ(cfg.GetParameter("BAG") ? "set" : "", "set");
    int a = -1;
    ASSERT_TRUE(m_Data.GetWindowPosition(&cfg, "Bag", x, y, a));
    EXPECT_EQ(a, 3);
    // FindLabel selects the label that the parameter calls then step through; the anchor is the
    // third value, after x and y.
    ASSERT_TRUE(cfg.FindLabel("ODD"));
    cfg.GetFirstParameter();
    cfg.GetNextParameter();
    const GUtString* pAnchor = cfg.GetNextParameter();
    ASSERT_NE(pAnchor, nullptr);
    EXPECT_STREQ(pAnchor->c_str(), "");

    // Anchor words are matched without regard to case. An unknown word such as LEFT and a missing
    // third value both give 0.
    const struct
    {
        const char* pValues;
        int iAnchor;
    } kCases[] = {{"\"1\",\"2\",\"bottomright\"", 9},
                  {"\"1\",\"2\",\"LEFT\"", 0},
                  {"\"1\",\"2\"", 0},
                  {"\"1\",\"2\",\"MiddleCenter\"", 5}};
    for (const auto& c : kCases)
    {
        m_Folder.Write("config/pos.cfg", qmtest::ConfigText({{"W", c.pValues}}));
        GUtConfiguration pos(TRUE);
        ASSERT_TRUE(pos._Parse(".\\config\\pos"));
        // Starting from -1 makes sure that an anchor of 0 was really written by the call.
        a = -1;
        ASSERT_TRUE(m_Data.GetWindowPosition(&pos, "w", x, y, a));
        EXPECT_EQ(a, c.iAnchor) << c.pValues;
        EXPECT_EQ(y, 2);
    }
    GUtConfiguration empty(TRUE);
    x = y = a = 7;
    EXPECT_FALSE(m_Data.GetWindowPosition(&empty, "w", x, y, a));
    EXPECT_EQ(x + y + a, 0);
}

// A rank above 0 gives red in both modes tried. For rank 0 the mode decides: 1 gives white, while
// 0 and 2 give the dark 15, 15, 15.
TEST_F(UserConfigTest, ItemNameColourByRankAndMode)
{
    const struct
    {
        int iRank, iMode, r, g, b;
    } kCases[] = {
        {2, 1, 255, 0, 0}, {1, 0, 255, 0, 0}, {0, 1, 255, 255, 255}, {0, 0, 15, 15, 15}, {0, 2, 15, 15, 15}};
    for (const auto& c : kCases)
    {
        int r = -1, g = -1, b = -1;
        m_Data.GetItemNameColor(c.iRank, r, g, b, c.iMode);
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(g, c.g);
        EXPECT_EQ(b, c.b);
    }
}

// The names cover a step up, a subfolder, an empty name, another folder, a forward slash, a
// leading dot and a control character. Each must be refused before a file is touched.
TEST_F(UserConfigTest, FileNameOutsideTheConfigurationFolderIsRefused)
{
    for (const char* p : {".\\config\\..\\qm", ".\\config\\sub\\x", ".\\config\\", "other\\x",
                          ".\\config\\a/b", ".\\config\\.hidden", ".\\config\\a\x01"})
    {
        EXPECT_FALSE(m_Data.LoadUserConfig(p)) << p;
    }
    // This is where ".\config\..\qm" would have put its file.
    EXPECT_FALSE(m_Folder.Exists("qm.cfg"));
    EXPECT_TRUE(m_Log.Saw("TCtCommonData::LoadUserConfig() refused file name"));
}

// Escapes are a percent sign and two hex digits, and the percent sign is escaped too, so "50%"
// becomes "50%25" and can't be mistaken for an escape. Of the dots only a leading one is changed:
// ".." becomes "%2E.".
TEST(SafeFileName, EscapesWhatCouldLeaveTheFolderAndKeepsOrdinaryNames)
{
    const struct
    {
        const char* pIn;
        const char* pOut;
    } kCases[] = {
        {"hero", "hero"},
        {"Ab_9-x.y", "Ab_9-x.y"},
        // Code-page text passes byte for byte, except a backslash trail byte, which would split the name.
        {"\x83\x65\x83\x58", "\x83\x65\x83\x58"},
        {"\x95\x5C", "\x95%5C"},
        {"..", "%2E."},
        {"../x", "%2E.%2Fx"},
        {"a\\b", "a%5Cb"},
        {"c:d", "c%3Ad"},
        {"a\tb\x7F", "a%09b%7F"},
        {"50%", "50%25"},
        {"a|b*?", "a%7Cb%2A%3F"},
    };
    for (const auto& c : kCases)
    {
        const GUtString s = TCtSafeFileName(c.pIn);
        EXPECT_STREQ(s.c_str(), c.pOut) << c.pIn;
        // The two functions have to agree: whatever the first produces here, the second must
        // accept.
        EXPECT_TRUE(TCtIsSafeFileName(s)) << c.pOut;
    }
    EXPECT_FALSE(TCtIsSafeFileName(""));
    EXPECT_FALSE(TCtIsSafeFileName(".."));
    EXPECT_FALSE(TCtIsSafeFileName(std::string(kMaxSafeFileNameLength + 1, 'a').c_str()));
}

// Unescaped, the two steps up would lead from config past the temporary folder, which is why its
// parent is checked at the end.
TEST(SafeFileName, EscapedNameLoadsAsOneFileInTheFolder)
{
    TempFolder folder(true);
    std::filesystem::create_directories(folder / "config");
    LogCapture log;
    TCtCommonData data;
    ASSERT_TRUE(data.LoadUserConfig(g_sConfigFolder + TCtSafeFileName("../../evil")));
    // The dots make the tail an extension, so no ".cfg" is added; the file stays inside the folder.
    EXPECT_TRUE(folder.Exists("config/%2E.%2F..%2Fevil"));
    // A default-constructed directory_iterator marks the end, so the distance is the number of
    // entries in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "config"), {}), 1);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder.Path()).parent_path() / "evil"));
}
} // namespace

// ALT-2 has a pose and nothing else, so the bubble reads as 0. The save must extend the label to
// three values instead of changing just those that were there.
TEST_F(UserConfigTest, SavingHotKeysFillsUpALabelWithFewerValues)
{
    m_Folder.Write("config/acct_hero.cfg", qmtest::ConfigText({{"ALT-2", "\"4\""}}));
    ASSERT_TRUE(m_Data.LoadUserConfig(kUserPath));
    EXPECT_EQ(m_Data.m_EMHotKey.GetPoseID(2), 4);
    EXPECT_EQ(m_Data.m_EMHotKey.GetBubble(2), 0);
    m_Data.m_EMHotKey.SetBubble(2, 7);
    m_Data.m_EMHotKey.SetPhrase(2, "wave");
    m_Data.SaveEMHotKey();
    const std::string s = UserFile();
    EXPECT_NE(s.find("ALT-2 = \"4\",\"7\",\"wave\";"), std::string::npos) << s;
    // Labels the file never had are added by a save, with the slot's values.
    EXPECT_NE(s.find("ALT-3 = \"" + std::to_string(m_Data.m_EMHotKey.GetPoseID(3)) + "\","), std::string::npos) << s;
}

// A failed load must not leave the player with half-replaced settings, so pose 5 and the
// switched-off channel 0 of the first file still apply.
TEST_F(UserConfigTest, UserFileThatCanNeitherBeReadNorCreatedKeepsTheEarlierValues)
{
    m_Folder.Write("config/acct_hero.cfg",
                   qmtest::ConfigText({{"ALT-1", "\"5\",\"6\",\"hi\""}, {"CHANNEL0", "\"0\""}}));
    ASSERT_TRUE(m_Data.LoadUserConfig(kUserPath));
    // A folder where the file would go: nothing can be read from it or written to it.
    std::filesystem::create_directories(m_Folder / "config/acct_blocked.cfg");
    EXPECT_FALSE(m_Data.LoadUserConfig(".\\config\\acct_blocked"));
    EXPECT_TRUE(m_Log.Saw("TCtCommonData::LoadUserConfig() Couldn't read Shortcut config."));
    EXPECT_EQ(m_Data.m_EMHotKey.GetPoseID(1), 5);
    EXPECT_EQ(m_Data.GetChatChannelSwitch(0), 0);
}
