/*
 * Checks how TCtCommonData reads its client configuration and how it loads, completes and saves
 * the game options. The first part passes a path without extension to _LoadConfiguration() and
 * compares members, log messages and crash info. The second part uses a fixture, because option
 * loading takes no path and also writes process-wide globals for resolution and fonts, which are
 * reset around each test. In both parts an enciphered .bcf file is preferred to a plain .cfg of
 * the same name. Saving builds on what a load found, so tests that expect a saved file load one
 * first.
 */
#include "Brookfen/Data/TCtCommonData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Brookfen/Client/TCtMainWindow.h"
#include "KLib/Utility/GUtTrap.h"
#include "Platform/PfSettings.h"
#include "support/LogCapture.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

namespace
{
using Lines = std::vector<std::pair<std::string, std::string>>;

// Written as hex escapes so that the bytes do not depend on the encoding of the source file. The
// fixture puts the second and third into the font globals, and a complete option file must replace
// both with the first.
const char* const kGothic = "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E";
const char* const kMingLiU = "\x8D\xD7\x96\xBE\xE9\x93";
const char* const kKaiU = "\x95\x57\x9E\xB2\xE9\x93";

// ------------------------------------------------------------------------------------------------------
// Client configuration file.

struct ConfigCase
{
    const char* pName;
    // Label and value pairs as they go into the file. The values bring their own quotation marks,
    // which the expected members no longer have.
    Lines lines;
    BOOL bResult;
    // The expected members are checked after a failed load too, so they also record how far the
    // reading got before it stopped.
    const char* pAddress;
    const char* pSecond;
    const char* pPort;
    // A file without the label leaves 1. Text that is not a number, such as x7, gives 0 instead of
    // that default.
    int iItemCardButton;
    const char* pLogged; // a text the log must hold, or null
};

// The two failing cases fix the order of reading. Without a port both addresses are already
// stored; without an address the port stays empty although the file holds 7000, so the address is
// read first and its absence ends the load.
const ConfigCase kConfigCases[] = {
    {"complete",
     {{"LOGINADDRESS", "\"10.0.0.1\""},
      {"LOGINPORT", "\"7000\""},
      {"ITEMCARDBUTTON", "\"0\""},
      {"HELPURL", "\"http://help\""},
      {"CASHURL", "\"http://cash\""}},
     TRUE,
     "10.0.0.1",
     "",
     "7000",
     0,
     nullptr},
    {"no port keeps both addresses",
     {{"LOGINADDRESS", "\"10.0.0.1\""}, {"SECONDLOGINADDRESS", "\"10.0.0.2\""}},
     FALSE,
     "10.0.0.1",
     "10.0.0.2",
     "",
     1,
     "Couldn't find label \"LoginPort\" "},
    {"no address",
     {{"LOGINPORT", "\"7000\""}},
     FALSE,
     "",
     "",
     "",
     1,
     "Couldn't find label \"LoginAddress\" "},
    {"lower-case labels",
     {{"loginaddress", "\"a\""}, {"LoginPort", "\"1\""}},
     TRUE,
     "a",
     "",
     "1",
     1,
     nullptr},
    {"second address is logged",
     {{"LOGINADDRESS", "\"a\""}, {"SECONDLOGINADDRESS", "\"b\""}, {"LOGINPORT", "\"1\""}},
     TRUE,
     "a",
     "b",
     "1",
     1,
     "Retrieve Second Login Address: b"},
    {"item card button not a number",
     {{"LOGINADDRESS", "\"a\""}, {"LOGINPORT", "\"1\""}, {"ITEMCARDBUTTON", "\"x7\""}},
     TRUE,
     "a",
     "",
     "1",
     0,
     nullptr},
};

TEST(TCtCommonDataConfig, ReadsTheClientConfigurationFile)
{
    for (const ConfigCase& c : kConfigCases)
    {
        // Folder, object and log are new for each case, so neither a file nor a member value
        // carries over from the one before.
        TempFolder folder;
        folder.Write("qm.cfg", qmtest::ConfigText(c.lines));
        TCtCommonData data;
        LogCapture log;
        // The path ends in qm with no extension; the loader itself adds the one it looks for.
        EXPECT_EQ(data._LoadConfiguration((folder / "qm").c_str()), c.bResult) << c.pName;
        EXPECT_STREQ(data.m_sLoginAddress.c_str(), c.pAddress) << c.pName;
        EXPECT_STREQ(data.m_sSecondLoginAddress.c_str(), c.pSecond) << c.pName;
        EXPECT_STREQ(data.m_sLoginPort.c_str(), c.pPort) << c.pName;
        EXPECT_EQ(data.m_iItemCardButton, c.iItemCardButton) << c.pName;
        if (c.pLogged)
        {
            EXPECT_TRUE(log.Saw(c.pLogged)) << c.pName;
        }
    }
}

// A page address is kept when it starts with http or https, in upper or lower case, and is stored
// with its spelling unchanged. Other values leave the member empty, but the load still succeeds,
// since the pages are not required.
TEST(TCtCommonDataConfig, PagesMustBeWebAddresses)
{
    struct Case
    {
        const char* pValue;
        const char* pStored;
    };
    const Case kCases[] = {
        {"http://help/a", "http://help/a"},
        {"HTTPS://help", "HTTPS://help"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"help.html", ""},
    };
    for (const Case& c : kCases)
    {
        TempFolder folder;
        folder.Write("qm.cfg", qmtest::ConfigText({{"LOGINADDRESS", "\"a\""},
                                                   {"LOGINPORT", "\"1\""},
                                                   {"HELPURL", std::string("\"") + c.pValue + "\""},
                                                   {"CASHURL", std::string("\"") + c.pValue + "\""}}));
        TCtCommonData data;
        LogCapture log;
        EXPECT_TRUE(data._LoadConfiguration((folder / "qm").c_str()));
        EXPECT_STREQ(data.m_sHelpURL.c_str(), c.pStored) << c.pValue;
        EXPECT_STREQ(data.m_sCashURL.c_str(), c.pStored) << c.pValue;
        // Ties the message to the outcome in both directions: it must appear when the value was
        // dropped and must be absent when it was kept.
        EXPECT_EQ(log.Saw("is not a web address"), *c.pStored == 0) << c.pValue;
    }
}

// The second address is present and the port is missing, so one load yields both kinds of message:
// first the notice of type 0, then the error of type 1. The comparison is exact, down to the space
// that ends the text.
TEST(TCtCommonDataConfig, MessagesCarryTheirTitlesAndTypes)
{
    TempFolder folder;
    folder.Write("qm.cfg", qmtest::ConfigText({{"LOGINADDRESS", "\"a\""}, {"SECONDLOGINADDRESS", "\"b\""}}));
    TCtCommonData data;
    LogCapture log;
    EXPECT_FALSE(data._LoadConfiguration((folder / "qm").c_str()));
    ASSERT_EQ(log.Messages().size(), 2u);
    EXPECT_EQ(log.Messages()[0].iType, 0);
    EXPECT_EQ(log.Messages()[0].sTitle, "TCtCommonDataest::_LoadConfiguration()!!");
    EXPECT_EQ(log.Messages()[1].iType, 1);
    EXPECT_EQ(log.Messages()[1].sTitle, "TCtCommonData::_LoadConfiguration() ERROR !!");
    EXPECT_EQ(log.Messages()[1].sText, "Couldn't find label \"LoginPort\" ");
}

// The notice about a second address depends on its label being there; a file without it loads with
// an empty log.
TEST(TCtCommonDataConfig, WithoutSecondAddressNothingIsLogged)
{
    TempFolder folder;
    folder.Write("qm.cfg", qmtest::ConfigText({{"LOGINADDRESS", "\"a\""}, {"LOGINPORT", "\"1\""}}));
    TCtCommonData data;
    LogCapture log;
    EXPECT_TRUE(data._LoadConfiguration((folder / "qm").c_str()));
    EXPECT_TRUE(log.Messages().empty());
}

TEST(TCtCommonDataConfig, EncipheredFileWinsOverThePlainOne)
{
    TempFolder folder;
    folder.Write("qm.cfg", qmtest::ConfigText({{"LOGINADDRESS", "\"plain\""}, {"LOGINPORT", "\"1\""}}));
    // Both files exist with different values, so the result shows which one was read. The values
    // are given without quotation marks here, unlike those for the plain file.
    ASSERT_TRUE(
        qmtest::WriteEncipheredConfig(folder / "qm.bcf", {{"LOGINADDRESS", "secret"}, {"LOGINPORT", "2"}}));
    TCtCommonData data;
    EXPECT_TRUE(data._LoadConfiguration((folder / "qm").c_str()));
    EXPECT_STREQ(data.m_sLoginAddress.c_str(), "secret");
    EXPECT_STREQ(data.m_sLoginPort.c_str(), "2");
}

// The false result is the sole sign of a missing client file, whereas a missing option file is
// also logged.
TEST(TCtCommonDataConfig, MissingFileFailsWithoutAMessage)
{
    TempFolder folder;
    TCtCommonData data;
    LogCapture log;
    EXPECT_FALSE(data._LoadConfiguration((folder / "qm").c_str()));
    EXPECT_TRUE(log.Messages().empty());
}

TEST(TCtCommonDataConfig, SendBackInfoReachesTheCrashInfoCutTo1023Bytes)
{
    struct Case
    {
        std::string sValue;
        std::string sExpected;
    };
    // The crash info belongs to the whole process. It is copied into a string because the loads
    // below overwrite the buffer it is read from.
    const std::string sOldInfo = GUtTrap::GetSettings().m_szInfo;
    const std::string sLong(1500, 'a');
    // A two-byte character across byte 1023 is left out whole.
    const std::string sSplit = std::string(1022, 'b') + "\x82\xA0" + "c";
    // In the last case 1022 single bytes leave room for one more, but the next character needs
    // two. The cut therefore falls at 1022, and the c behind it is lost as well.
    const Case kCases[] = {
        {"build 12", "build 12"},
        {sLong, std::string(1023, 'a')},
        {sSplit, std::string(1022, 'b')},
    };
    for (const Case& c : kCases)
    {
        TempFolder folder;
        folder.Write("qm.cfg", qmtest::ConfigText({{"SENDBACKINFO", "\"" + c.sValue + "\""},
                                                   {"LOGINADDRESS", "\"a\""},
                                                   {"LOGINPORT", "\"1\""}}));
        TCtCommonData data;
        EXPECT_TRUE(data._LoadConfiguration((folder / "qm").c_str()));
        EXPECT_EQ(std::string(GUtTrap::GetSettings().m_szInfo), c.sExpected);
    }
    // The loop uses EXPECT checks, which do not leave the test, so the old text is put back even
    // after a failed comparison.
    GUtTrap::SetInfo(sOldInfo.c_str());
}

// ------------------------------------------------------------------------------------------------------
// Game option file.

class TCtCommonDataGameOption : public ::testing::Test
{
  protected:
    // LoadGameOptionCfg() takes no path, so the relative config/GameOption name has to resolve
    // inside this folder for the tests to work. The desktop is fixed too, as the window checks
    // would otherwise depend on the machine's displays.
    TCtCommonDataGameOption() : m_Folder(true)
    {
        Pf::SetSetting("VIRTUAL_SCREEN", "0,0,1920,1080");
        ResetGlobals();
    }
    // Runs even when an ASSERT ends a test early, so a changed desktop, window query or resolution
    // does not reach the next test.
    ~TCtCommonDataGameOption() override
    {
        Pf::SetSetting("VIRTUAL_SCREEN", "");
        TCtSetMainWindowPosQuery(nullptr);
        ResetGlobals();
    }
    // The fonts start out different from what a load stores, so a test can tell whether the load
    // touched them.
    static void ResetGlobals()
    {
        g_iResolutionX = 800;
        g_iResolutionY = 600;
        g_iResolutionType = 1;
        g_sStandardFont1 = kMingLiU;
        g_sStandardFont2 = kKaiU;
    }
    // Every label of a complete option file, in a form the tests can change one by one.
    static Lines Complete()
    {
        // Several values differ on purpose from those a load would fill in itself, such as camera
        // distances of 600 and 800 against 500 and 700, so a label that is skipped does not pass
        // unnoticed.
        return {{"FULLSCREEN", "0"},
                {"SOFTMOUSE", "1"},
                {"PERFTYPE", "3"},
                {"RESOLUTIONTYPE", "1"},
                {"RESOLUTION_X", "800"},
                {"RESOLUTION_Y", "600"},
                {"SHADOW", "1"},
                {"FORCE2DSOUND", "1"},
                {"SPECULAR", "0"},
                {"REFLECTION", "0"},
                {"FONTSCALE", "1.5"},
                {"DEFAULTFONT1", "\"x\""},
                {"DEFAULTFONT2", "\"y\""},
                {"BGM_VOLUME", "0.25"},
                {"SE_VOLUME", "0.75"},
                {"ENVI_VOLUME", "0.5"},
                {"CAMERA_DISTANCE", "600"},
                {"CAMERA_DISTANCE_ROBOT", "800"},
                {"EFFECT_SHINE", "0"},
                {"EFFECT_FIGHT", "1"},
                {"EFFECT_ITEM", "0"},
                {"EFFECT_PLAYER", "1"},
                {"EFFECT_LOD", "0"},
                {"EFFECT_FOG", "1"},
                {"EFFECT_VIDEOMEMORY", "0"},
                {"SE_SWITCH", "0"},
                {"BGM_SWITCH", "1"},
                {"ENVI_SWITCH", "0"},
                {"EM_BUBBLE", "1"},
                {"MSG_BUBBLE", "0"},
                {"DAMAGE", "1"},
                {"OBJ_OPAQUE", "0"},
                {"WINDOWPOS_X", "100"},
                {"WINDOWPOS_Y", "50"}};
    }
    // Works on its own copy of the list, so calls can be nested to change several labels. A label
    // already present keeps its place; one not found is added at the end.
    static Lines With(Lines lines, const std::string& sLabel, const std::string& sValue)
    {
        for (auto& line : lines)
            if (line.first == sLabel)
            {
                line.second = sValue;
                return lines;
            }
        lines.emplace_back(sLabel, sValue);
        return lines;
    }
    // The label must be spelled exactly as in Complete(); a name that does not match removes
    // nothing and leaves the test with a full file.
    static Lines Without(Lines lines, const std::string& sLabel)
    {
        Lines out;
        for (auto& line : lines)
            if (line.first != sLabel)
                out.push_back(line);
        return out;
    }
    // Replaces the file of an earlier pass, which the loops over several cases depend on.
    void WriteOptions(const Lines& lines)
    {
        m_Folder.Write("config/GameOption.cfg", qmtest::ConfigText(lines));
    }
    // Reads the plain file; what is saved to the enciphered one has to be checked by loading it
    // again.
    std::string SavedOptions() const { return m_Folder.Read("config/GameOption.cfg"); }
    // The returned pointer just ends the loop, while the label itself arrives through sLabel.
    // Callers get the labels in the order of the configuration's own walk, not in that of the
    // file.
    static std::vector<std::string> Labels(GUtConfiguration& cfg)
    {
        std::vector<std::string> v;
        GUtString sLabel;
        for (auto* p = cfg.GetFirstLabel(sLabel); p; p = cfg.GetNextLabel(sLabel))
            v.push_back(sLabel.c_str());
        return v;
    }

    TempFolder m_Folder;
};

TEST_F(TCtCommonDataGameOption, CompleteFileSetsEveryMemberAndGlobal)
{
    WriteOptions(Complete());
    TCtCommonData data;
    LogCapture log;
    ASSERT_TRUE(data.LoadGameOptionCfg());
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(data.m_iFullScreen, 0);
    EXPECT_EQ(data.m_iSoftMouse, 1);
    EXPECT_EQ(data.m_iPerfType, 3);
    EXPECT_EQ(data.m_iShadow, 1);
    EXPECT_EQ(data.m_iForce2DSound, 1);
    EXPECT_EQ(data.m_iSpecular, 0);
    EXPECT_EQ(data.m_iReflection, 0);
    EXPECT_FLOAT_EQ(data.m_fFontScale, 1.5f);
    EXPECT_FLOAT_EQ(data.m_fBGMVolume, 0.25f);
    EXPECT_FLOAT_EQ(data.m_fSEVolume, 0.75f);
    EXPECT_FLOAT_EQ(data.m_fEnviVolume, 0.5f);
    EXPECT_FLOAT_EQ(data.m_fCameraDistance, 600.0f);
    EXPECT_FLOAT_EQ(data.m_faCameraDistance[0], 600.0f);
    EXPECT_FLOAT_EQ(data.m_faCameraDistance[1], 0.0f);
    EXPECT_FLOAT_EQ(data.m_fCameraDistanceRobot, 800.0f);
    // The effect switches follow the order SHINE, FIGHT, ITEM, PLAYER, LOD, FOG, VIDEOMEMORY, and
    // the display switches SE, BGM, ENVI, EM_BUBBLE, MSG_BUBBLE, DAMAGE, OBJ_OPAQUE. As the values
    // alternate, swapping two neighbours would fail.
    const int kEffects[] = {0, 1, 0, 1, 0, 1, 0};
    const int kDisplay[] = {0, 1, 0, 1, 0, 1, 0};
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ(data.m_iaEffectSwitch[i], kEffects[i]) << i;
        EXPECT_EQ(data.m_iaDisplaySwitch[i], kDisplay[i]) << i;
    }
    EXPECT_EQ(data.m_iWindowPosX, 100);
    EXPECT_EQ(data.m_iWindowPosY, 50);
    EXPECT_EQ(g_iResolutionX, 800);
    EXPECT_EQ(g_iResolutionY, 600);
    EXPECT_EQ(g_iResolutionType, 1);
    // The file gives x and y for the fonts, yet both globals end up as kGothic.
    EXPECT_STREQ(g_sStandardFont1.c_str(), kGothic);
    EXPECT_STREQ(g_sStandardFont2.c_str(), kGothic);
}

// Missing labels fall into two groups. Some are logged as errors and not added; others are created
// with a default and no message. The test lists both, so moving a label from one group to the
// other fails it.
TEST_F(TCtCommonDataGameOption, FileWithOnlyFullScreenLogsAndAddsTheListedLabels)
{
    WriteOptions({{"FULLSCREEN", "1"}});
    TCtCommonData data;
    LogCapture log;
    ASSERT_TRUE(data.LoadGameOptionCfg());
    // The order is that in which the load looks the labels up, and the message count is checked
    // first so that the index below stays in range.
    const std::vector<std::string> vLogged = {
        "Couldn't find label \"PerfType\" ",         "Couldn't find label \"ResolutionType\" ",
        "Couldn't find label \"RESOLUTION_X\" ",     "Couldn't find label \"RESOLUTION_Y\" ",
        "Couldn't find label \"Shadow\" ",           "Couldn't find label \"FORCE2DSOUND\" ",
        "Couldn't find label \"SPECULAR\" ",         "Couldn't find label \"FontScale\" ",
        "Couldn't find label \"DEFAULTFONTTYPE1\" ", "Couldn't find label \"DEFAULTFONTTYPE2\" ",
        "Couldn't find label \"BGM_VOLUME\" ",       "Couldn't find label \"SE_VOLUME\" ",
        "Couldn't find label EFFECT_SHINE ",         "Couldn't find label EFFECT_FIGHT ",
        "Couldn't find label EFFECT_ITEM ",          "Couldn't find label EFFECT_PLAYER ",
        "Couldn't find label EFFECT_LOD ",           "Couldn't find label EFFECT_FOG ",
        "Couldn't find label EFFECT_VIDEOMEMORY ",
    };
    ASSERT_EQ(log.Messages().size(), vLogged.size());
    for (size_t i = 0; i < vLogged.size(); ++i)
    {
        EXPECT_EQ(log.Messages()[i].sText, vLogged[i]);
        EXPECT_EQ(log.Messages()[i].iType, 1);
        EXPECT_EQ(log.Messages()[i].sTitle, "TCtCommonData::_InitGameOption() ERROR !!");
    }
    // The walk yields the labels in alphabetical order. FULLSCREEN is the one that came from the
    // file; the rest were created by the load.
    const std::vector<std::string> vLabels = {
        "BGM_SWITCH",  "CAMERA_DISTANCE", "CAMERA_DISTANCE_ROBOT",
        "DAMAGE",      "EM_BUBBLE",       "ENVI_SWITCH",
        "ENVI_VOLUME", "FULLSCREEN",      "MSG_BUBBLE",
        "OBJ_OPAQUE",  "REFLECTION",      "SE_SWITCH",
        "SOFTMOUSE",   "WINDOWPOS_X",     "WINDOWPOS_Y",
    };
    EXPECT_EQ(Labels(data.m_GameOption), vLabels);
    struct Created
    {
        const char* pLabel;
        const char* pValue;
    };
    // The defaults are compared as text, because that is what a later save writes: the volume
    // carries six decimals, the camera distances none.
    const Created kCreated[] = {
        {"SOFTMOUSE", "0"},
        {"REFLECTION", "1"},
        {"ENVI_VOLUME", "1.000000"},
        {"CAMERA_DISTANCE", "500"},
        {"CAMERA_DISTANCE_ROBOT", "700"},
        {"SE_SWITCH", "1"},
        {"WINDOWPOS_X", "0"},
        {"WINDOWPOS_Y", "0"},
    };
    for (const Created& c : kCreated)
    {
        const GUtString* p = data.m_GameOption.GetParameter(c.pLabel);
        ASSERT_NE(p, nullptr) << c.pLabel;
        EXPECT_STREQ(p->c_str(), c.pValue) << c.pLabel;
    }
    EXPECT_EQ(data.m_iFullScreen, 1);
    EXPECT_EQ(data.m_iWindowPosX, 0);
    EXPECT_EQ(data.m_iWindowPosY, 0);
    EXPECT_EQ(g_iResolutionX, 800);
    EXPECT_EQ(g_iResolutionY, 600);
    EXPECT_EQ(g_iResolutionType, 1);
    // A created default also reaches the member, not just the configuration.
    EXPECT_FLOAT_EQ(data.m_faCameraDistance[0], 500.0f);
}

// The type in the file is ignored and worked out again from the size. 1024 x 768 gives 2 although
// the file says 1, and 1280 x 1024 gives 1 although it says 2. One bad number discards both, so
// -1024 x 768 does not keep its 768.
TEST_F(TCtCommonDataGameOption, ResolutionTypeComesFromTheSize)
{
    struct Case
    {
        const char* pX;
        const char* pY;
        const char* pType;
        int iX, iY, iType;
    };
    const Case kCases[] = {
        {"1024", "768", "1", 1024, 768, 2},
        {"1280", "1024", "2", 1280, 1024, 1},
        {"800", "600", "2", 800, 600, 1},
        // Sizes below 640 x 480 open at 800 x 600.
        {"0", "0", "1", 800, 600, 1},
        {"-1024", "768", "1", 800, 600, 1},
        {"1024", "x", "1", 800, 600, 1},
    };
    for (const Case& c : kCases)
    {
        WriteOptions(With(With(With(Complete(), "RESOLUTION_X", c.pX), "RESOLUTION_Y", c.pY),
                          "RESOLUTIONTYPE", c.pType));
        TCtCommonData data;
        ASSERT_TRUE(data.LoadGameOptionCfg());
        EXPECT_EQ(g_iResolutionX, c.iX) << c.pX << "x" << c.pY;
        EXPECT_EQ(g_iResolutionY, c.iY) << c.pX << "x" << c.pY;
        EXPECT_EQ(g_iResolutionType, c.iType) << c.pX << "x" << c.pY;
    }
}

// The second call keeps the width and changes the height, which takes the type from 2 back to 1,
// so both dimensions count.
TEST_F(TCtCommonDataGameOption, SetResolutionDerivesTheType)
{
    TCtCommonData data;
    EXPECT_TRUE(data.SetResolution(1024, 768));
    EXPECT_EQ(g_iResolutionType, 2);
    EXPECT_TRUE(data.SetResolution(1024, 600));
    EXPECT_EQ(g_iResolutionType, 1);
    EXPECT_EQ(g_iResolutionX, 1024);
    EXPECT_EQ(g_iResolutionY, 600);
}

// The whole 800 x 600 window must fit, not just its corner. On a desktop of 1920 x 1080 that
// allows x up to 1920 - 800 = 1120 and y up to 1080 - 600 = 480. One coordinate outside resets
// both to 0, and so does full screen.
TEST_F(TCtCommonDataGameOption, WindowPositionMustLieInsideTheDesktop)
{
    struct Case
    {
        const char* pDesktop;
        const char* pFullScreen;
        const char* pX;
        const char* pY;
        int iX, iY;
    };
    const Case kCases[] = {
        {"0,0,1920,1080", "0", "100", "50", 100, 50},
        {"0,0,1920,1080", "0", "1120", "480", 1120, 480}, // right and bottom edges on the desktop's
        {"0,0,1920,1080", "0", "-5", "50", 0, 0},
        {"0,0,1920,1080", "0", "1121", "50", 0, 0},
        {"0,0,1920,1080", "0", "100", "481", 0, 0},
        {"0,0,1920,1080", "1", "100", "50", 0, 0},
        // A desktop that reaches left of the first display holds negative positions.
        {"-1920,0,3840,1080", "0", "-1000", "50", -1000, 50},
        {"-1920,0,3840,1080", "0", "-1921", "50", 0, 0},
    };
    for (const Case& c : kCases)
    {
        // Left, top, width and height of the desktop. It has to be set before the load, which does
        // the check.
        Pf::SetSetting("VIRTUAL_SCREEN", c.pDesktop);
        WriteOptions(With(With(With(Complete(), "FULLSCREEN", c.pFullScreen), "WINDOWPOS_X", c.pX),
                          "WINDOWPOS_Y", c.pY));
        TCtCommonData data;
        ASSERT_TRUE(data.LoadGameOptionCfg());
        EXPECT_EQ(data.m_iWindowPosX, c.iX) << c.pDesktop << " " << c.pX << "," << c.pY;
        EXPECT_EQ(data.m_iWindowPosY, c.iY) << c.pDesktop << " " << c.pX << "," << c.pY;
    }
}

// The file still has WINDOWPOS_X at 100, but half a position is not used: without y the x goes
// back to 0 as well.
TEST_F(TCtCommonDataGameOption, MissingWindowLabelResetsThePosition)
{
    WriteOptions(Without(Complete(), "WINDOWPOS_Y"));
    TCtCommonData data;
    ASSERT_TRUE(data.LoadGameOptionCfg());
    EXPECT_EQ(data.m_iWindowPosX, 0);
    EXPECT_EQ(data.m_iWindowPosY, 0);
}

TEST_F(TCtCommonDataGameOption, MissingFileLogsOnceAndChangesNothing)
{
    TCtCommonData data;
    LogCapture log;
    EXPECT_FALSE(data.LoadGameOptionCfg());
    ASSERT_EQ(log.Messages().size(), 1u);
    EXPECT_EQ(log.Messages()[0].iType, 0);
    EXPECT_EQ(log.Messages()[0].sTitle, "Create file");
    EXPECT_EQ(log.Messages()[0].sText,
              "TCtCommonData::LoadGameOptionCfg() Can't find Game option config file.");
    EXPECT_STREQ(g_sStandardFont1.c_str(), kMingLiU);
    EXPECT_STREQ(g_sStandardFont2.c_str(), kKaiU);
    // The value the object was constructed with, as the failed load sets no volume.
    EXPECT_FLOAT_EQ(data.m_fBGMVolume, 0.9f);
    // Nothing to save to: the client never makes the option file itself.
    data.SaveGameOptionCfg();
    data.m_iSelectCharIndex = 2;
    data.SaveSelectCharIndex();
    EXPECT_FALSE(m_Folder.Exists("config/GameOption.cfg"));
    EXPECT_FALSE(m_Folder.Exists("config/GameOption.bcf"));
}

// The load creates CAMERA_DISTANCE but merely logs SHADOW. With the former removed again by hand,
// both are absent when the save runs, and both must still reach the file.
TEST_F(TCtCommonDataGameOption, SaveWritesEveryOptionAlsoThoseTheFileLacks)
{
    WriteOptions(Without(Without(Complete(), "SHADOW"), "CAMERA_DISTANCE"));
    TCtCommonData data;
    ASSERT_TRUE(data.LoadGameOptionCfg());
    // A label the load neither found nor created is added again, so the changed setting is kept.
    data.m_GameOption.RemoveLabel("CAMERA_DISTANCE");
    data.m_fBGMVolume = 0.5f;
    data.m_fCameraDistance = 512.25f;
    data.m_iShadow = 0;
    data.m_iaDisplaySwitch[6] = 1;
    // Stands in for the main window. Its answer of 33 and 44 must win over the 100 and 50 read
    // from the file; the fixture's destructor removes the query.
    TCtSetMainWindowPosQuery(
        [](int& x, int& y) -> BOOL
        {
            x = 33;
            y = 44;
            return TRUE;
        });
    data.SaveGameOptionCfg();
    const std::string sFile = SavedOptions();
    // Numbers held as floats are written with six decimals, and 0.5 and 512.25 are exact in
    // binary, so the text is predictable. FONTSCALE keeps its short form 1.5 and DEFAULTFONT1 its
    // x, just as the file had them.
    const std::vector<std::string> vExpected = {
        "BGM_VOLUME = \"0.500000\";\n",
        "CAMERA_DISTANCE = \"512.250000\";\n",
        "CAMERA_DISTANCE_ROBOT = \"800.000000\";\n",
        "DEFAULTFONT1 = \"x\";\n",
        "FONTSCALE = \"1.5\";\n",
        "OBJ_OPAQUE = \"1\";\n",
        "RESOLUTION_X = \"800\";\n",
        "RESOLUTIONTYPE = \"1\";\n",
        "SE_VOLUME = \"0.750000\";\n",
        "WINDOWPOS_X = \"33\";\n",
        "WINDOWPOS_Y = \"44\";\n",
    };
    for (const std::string& s : vExpected)
        EXPECT_NE(sFile.find(s), std::string::npos) << s << "in\n" << sFile;
    EXPECT_NE(sFile.find("SHADOW = \"0\";\n"), std::string::npos) << sFile;
}

// No window query is set here, so there is no live position to ask for and the one read from the
// file is written back.
TEST_F(TCtCommonDataGameOption, SaveWithoutAWindowKeepsTheReadPosition)
{
    WriteOptions(Complete());
    TCtCommonData data;
    ASSERT_TRUE(data.LoadGameOptionCfg());
    data.SaveGameOptionCfg();
    const std::string sFile = SavedOptions();
    EXPECT_NE(sFile.find("WINDOWPOS_X = \"100\";\n"), std::string::npos) << sFile;
    EXPECT_NE(sFile.find("WINDOWPOS_Y = \"50\";\n"), std::string::npos) << sFile;
}

// Saving the index alone is enough to write the file; SaveGameOptionCfg() is not called. An option
// file without the label gives -1.
TEST_F(TCtCommonDataGameOption, SelectCharIndexIsWrittenAtOnce)
{
    WriteOptions({{"FULLSCREEN", "0"}});
    TCtCommonData data;
    ASSERT_TRUE(data.LoadGameOptionCfg());
    EXPECT_EQ(data.GetSelectCharIndex(), -1);
    data.m_iSelectCharIndex = 3;
    data.SaveSelectCharIndex();
    const std::string sFile = SavedOptions();
    EXPECT_NE(sFile.find("SELECTCHARINDEX = \"3\";\n"), std::string::npos) << sFile;
    // Labels the load created reach the file with it.
    EXPECT_NE(sFile.find("SOFTMOUSE = \"0\";\n"), std::string::npos) << sFile;
    // A second object proves that the index went through the file and not just through memory.
    TCtCommonData again;
    ASSERT_TRUE(again.LoadGameOptionCfg());
    EXPECT_EQ(again.GetSelectCharIndex(), 3);
}

// Both files exist with opposite FULLSCREEN values, so the 1 shows that the enciphered one was
// loaded. The save must go back to that same file and leave the plain one exactly as it was.
TEST_F(TCtCommonDataGameOption, EncipheredOptionFileIsSavedEnciphered)
{
    m_Folder.Write("config/GameOption.cfg", qmtest::ConfigText({{"FULLSCREEN", "0"}}));
    ASSERT_TRUE(qmtest::WriteEncipheredConfig(m_Folder / "config/GameOption.bcf", {{"FULLSCREEN", "1"}}));
    TCtCommonData data;
    ASSERT_TRUE(data.LoadGameOptionCfg());
    EXPECT_EQ(data.m_iFullScreen, 1);
    data.m_iSelectCharIndex = 1;
    data.SaveSelectCharIndex();
    EXPECT_EQ(m_Folder.Read("config/GameOption.cfg"), qmtest::ConfigText({{"FULLSCREEN", "0"}}));
    TCtCommonData again;
    ASSERT_TRUE(again.LoadGameOptionCfg());
    // The plain file holds no index, so the 1 can only have come from the enciphered file.
    EXPECT_EQ(again.GetSelectCharIndex(), 1);
}
} // namespace
