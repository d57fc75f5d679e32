/*
 * Checks the client's start, run and end, from the command-line gate to the destroyed window. The
 * small rules are called directly with tables of edge values. Whole runs of ClientMain happen in
 * child processes, with a recording window system and a seams object that writes down each traced
 * call; the order of events is then read from positions in that list. The stage slot, the process
 * entry and the window procedure are tested in the same process with the same seams. Parameters,
 * settings, game strings, seams and the g_ variables are global, so tests that change them must
 * put them back for those that follow.
 */
#include "Brookfen/Client/TCtMain.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Client/TCtStage.h"
#include "KLib/3D/G3DSFXNode.h"
#include "KLib/3D/G3DSFXSystem.h"
#include "KLib/Utility/GUtRun.h"
#include "Platform/PfMessageQueue.h"
#include "Platform/PfNamedLock.h"
#include "Platform/PfRenderDevice.h"
#include "Platform/PfSettings.h"
#include "WLib/MSnDominator.h"
#include "Platform/PfWindow.h"
#include "KLib/Utility/GUtTable.h"
#include "support/CommonDataTree.h"
#include "support/LogCapture.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

// ---------------------------------------------------------------------------------------------------------
// The gate.

struct GateCase
{
    const char* pLine;
    bool bPasses;
    // The words expected after the site number; not looked at when the line is refused.
    std::vector<std::string> vParams;
};

TEST(TCtMainGateTest, TheCommandLineSplitsAndChecksAsTheGateSays)
{
    // An empty line passes, but a number needs at least one word after it. Quotes keep "a b"
    // together, and a quoted nothing counts as an empty word, whereas two blanks in a row add
    // none.
    const GateCase kCases[] = {
        {"", true, {}},
        {"5 abc", true, {"abc"}},
        {"5", false, {}},
        {"x5 abc", false, {}},
        {"5 \"a b\"", true, {"a b"}},
        {"5  abc   def ", true, {"abc", "def"}},
        {"5 \"\"", true, {""}},
        {"5 a\"b c\"", false, {}},     // an opening quote after a non-blank
        {"5 \"b c\"d", false, {}},     // a closing quote before a non-blank
        {"5 \"b c", false, {}},        // unterminated
        {"+5 a", true, {"a"}},
        {"5\ta", false, {}},           // a tab is no separator: "5\ta" is not a number
        {"\"5\" a", true, {"a"}},
    };
    for (const GateCase& c : kCases)
    {
        // The parameter object is shared by the whole process, so words of the previous row must
        // not remain.
        CParameter::GetParameter().Clear();
        EXPECT_EQ(c.bPasses, CheckCommandLine(c.pLine)) << "[" << c.pLine << "]";
        if (!c.bPasses)
            continue;
        const CParameter& p = CParameter::GetParameter();
        std::vector<std::string> vParams;
        for (const GUtString& s : p.mParams)
            vParams.emplace_back(s.c_str());
        EXPECT_EQ(c.vParams, vParams) << "[" << c.pLine << "]";
        // The empty line carries no number, so there is no site ID to compare. All other passing
        // rows begin with 5, which allows the constant below.
        if (*c.pLine)
        {
            EXPECT_TRUE(p.mIsSiteID);
            EXPECT_EQ(5, p.mSiteID);
        }
    }
    CParameter::GetParameter().Clear();
}

TEST(TCtMainGateTest, TheJoinedProcessWordsGiveTheGateTheSameWords)
{
    // The program path is left out of the joined line. Only the word with a blank and the empty
    // word get quotes; without them the gate would split the one and lose the other.
    const char* const argv[] = {"/opt/qm/game_qm", "5", "a b", "", "c"};
    const GUtString sLine = TCtJoinCommandLine(5, argv);
    EXPECT_STREQ("5 \"a b\" \"\" c", sLine.c_str());
    CParameter::GetParameter().Clear();
    ASSERT_TRUE(CheckCommandLine(sLine.c_str()));
    const CParameter& p = CParameter::GetParameter();
    ASSERT_EQ(3u, p.mParams.size());
    EXPECT_STREQ("a b", p.mParams[0].c_str());
    EXPECT_STREQ("", p.mParams[1].c_str());
    EXPECT_STREQ("c", p.mParams[2].c_str());
    CParameter::GetParameter().Clear();
}

TEST(TCtMainGateTest, TheArgumentVectorHoldsThirtyTwoWordsAndNeverLogsTheRest)
{
    std::vector<std::string> vWords{"game_qm"};
    // Together with the program word this makes 34 words, two more than the vector takes: the last
    // one kept is secret31 and the dropped ones are secret32 and secret33.
    for (int i = 1; i < 34; ++i)
        vWords.push_back("secret" + std::to_string(i));
    // The pointers refer to the strings in vWords, so that vector must not change from here on.
    std::vector<const char*> vArgv;
    for (const std::string& s : vWords)
        vArgv.push_back(s.c_str());
    LogCapture capture;
    char* apOut[kClientMaxArgs] = {};
    const int iCount = TCtBuildArgumentVector(static_cast<int>(vArgv.size()), vArgv.data(), apOut);
    ASSERT_EQ(32, iCount);
    EXPECT_STREQ("game_qm", apOut[0]);
    EXPECT_STREQ("secret31", apOut[31]);
    // Freeing also sets the entries back to null, as the next check shows for the first one.
    TCtFreeArgumentVector(iCount, apOut);
    EXPECT_EQ(nullptr, apOut[0]);
    bool bCounted = false;
    for (const LogCapture::Message& m : capture.Messages())
    {
        // No word may appear in the log, neither a kept nor a dropped one; the log may only tell
        // how many were dropped.
        EXPECT_EQ(std::string::npos, m.sText.find("secret")) << m.sText;
        bCounted |= m.sText.find("2 command-line word(s)") != std::string::npos;
    }
    EXPECT_TRUE(bCounted);
}

// A registry store, a command line, and whether the two agree on the install type.
struct RegistryCase
{
    const char* pStore; // null: no store file
    const char* pLine;
    bool bPasses;
};

// CheckInstallType has no argument: it compares the stored type with the site number that
// CheckCommandLine put into the parameters. A type that is not found counts as 0, and so does a
// line without a number, so these two agree. Once a key holds a dword the search ends there: with
// 5 in the first key and 7 in the second, "7 a" is refused.
TEST(TCtMainGateTest, TheInstallTypeComesFromTheFirstKeyThatHoldsADword)
{
    TempFolder dir;
    const std::string sStore = dir / "registry.txt";
    Pf::SetSetting("REGISTRY", sStore);
    const RegistryCase kCases[] = {
        {nullptr, "", true},
        {nullptr, "5 a", false},
        {nullptr, "0 a", true},
        {"[SOFTWARE\\Pellmoor\\Qm]\nInstallType = dword:5\n", "5 a", true},
        {"[SOFTWARE\\Pellmoor\\Qm]\nInstallType = dword:5\n", "", false},
        {"[SOFTWARE\\Pellmoor\\Qm]\nInstallType = dword:5\n", "4 a", false},
        {"[SOFTWARE\\Pellmoor\\Qm]\nInstallType = dword:0\n", "", true},
        // A text value counts as none.
        {"[SOFTWARE\\Pellmoor\\Qm]\nInstallType = sz:5\n", "5 a", false},
        {"[SOFTWARE\\Pellmoor\\Qm]\nInstallType = sz:5\n", "", true},
        // The first key without the value lets the search go on to the second.
        {"[SOFTWARE\\Pellmoor\\Qm]\nPath = sz:/opt/qm\n[SOFTWARE\\Wow6432Node\\Pellmoor\\Qm]\nInstallType = dword:7\n",
         "7 a", true},
        {"[SOFTWARE\\Pellmoor\\Qm]\nInstallType = dword:5\n[SOFTWARE\\Wow6432Node\\Pellmoor\\Qm]\n"
         "InstallType = dword:7\n",
         "7 a", false},
    };
    for (const RegistryCase& c : kCases)
    {
        // Removing a file that does not exist is no error, so rows without a store need no special
        // treatment.
        fs::remove(sStore);
        if (c.pStore)
            std::ofstream(sStore, std::ios::binary) << c.pStore;
        CParameter::GetParameter().Clear();
        // Has to succeed before the real check, since it fills in the site number that
        // CheckInstallType reads.
        ASSERT_TRUE(CheckCommandLine(c.pLine));
        EXPECT_EQ(c.bPasses, CheckInstallType()) << (c.pStore ? c.pStore : "(no store)") << " / " << c.pLine;
    }
    CParameter::GetParameter().Clear();
    Pf::SetSetting("REGISTRY", "");
}

// ---------------------------------------------------------------------------------------------------------
// The plain rules of the start.

TEST(TCtMainRulesTest, PreGrowthFollowsThePhysicalMemory)
{
    // The steps begin at 100, 132, 170 and 200 MiB and include their lower bound: 132 MiB less one
    // byte still gives 60 MiB, and 132 MiB gives 90. From 200 MiB on the result stays at 150 MiB,
    // even for 64 GiB, a size that already needs the 64-bit type.
    const uint64_t MiB = 1024ull * 1024ull;
    const struct
    {
        uint64_t ullPhys;
        uint32_t uBytes;
    } kCases[] = {
        {0, 0},
        {100 * MiB - 1, 0},
        {100 * MiB, 60 * MiB},
        {132 * MiB - 1, 60 * MiB},
        {132 * MiB, 90 * MiB},
        {170 * MiB, 120 * MiB},
        {200 * MiB - 1, 120 * MiB},
        {200 * MiB, 150 * MiB},
        {256 * MiB, 150 * MiB},
        {64 * 1024 * MiB, 150 * MiB},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(c.uBytes, TCtPreGrowBytes(c.ullPhys)) << c.ullPhys;
}

// A window as large as the 1024x768 desktop in either direction becomes 1024x738 with type 1. So
// 1024x700 even gains height, because its width alone reaches the limit, while 1000x750 is smaller
// both ways and keeps its size and type.
TEST(TCtMainRulesTest, AWindowedSizeIsFittedToTheDesktop)
{
    const struct
    {
        int iX, iY, iType;
        int iWantX, iWantY, iWantType;
    } kCases[] = {
        {800, 600, 3, 800, 600, 3},
        {1024, 768, 2, 1024, 738, 1}, // the desktop's height: 30 less
        {1280, 1024, 3, 1024, 738, 1},
        {1024, 700, 2, 1024, 738, 1}, // the desktop's width: the desktop less 30
        {1000, 750, 2, 1000, 750, 2},
    };
    for (const auto& c : kCases)
    {
        // The function changes its arguments in place, so it works on copies and the row stays
        // usable for the messages.
        int iX = c.iX, iY = c.iY, iType = c.iType;
        TCtFitWindowedResolution(1024, 768, iX, iY, iType);
        EXPECT_EQ(c.iWantX, iX) << c.iX << "x" << c.iY;
        EXPECT_EQ(c.iWantY, iY) << c.iX << "x" << c.iY;
        EXPECT_EQ(c.iWantType, iType) << c.iX << "x" << c.iY;
    }
}

// The sum is limited rather than wrapped: twice 0x80000000 is 2^32, which would be 0 in 32 bits.
// The last line stays just below the limit, 0xFFFFFFF0 + 0xE = 0xFFFFFFFE, and must come out
// exact.
TEST(TCtMainRulesTest, TheAvailableMemorySumStopsAtTheLargest32BitValue)
{
    EXPECT_EQ(600u, TCtAvailableMemorySum(100, 200, 300));
    EXPECT_EQ(0xFFFFFFFFu, TCtAvailableMemorySum(0x80000000ull, 0x80000000ull, 0));
    EXPECT_EQ(0xFFFFFFFFu, TCtAvailableMemorySum(1ull << 40, 1ull << 40, 1ull << 47));
    EXPECT_EQ(0xFFFFFFFEu, TCtAvailableMemorySum(0xFFFFFFF0ull, 0xE, 0));
}

// The whole word has to match, so a longer one with the same beginning does not count, and a null
// argument matches nothing.
TEST(TCtMainRulesTest, ArgumentsMatchInAnyCase)
{
    EXPECT_TRUE(TCtArgumentIs("-DEBUG", "-debug"));
    EXPECT_TRUE(TCtArgumentIs("-LoadAll", "-loadall"));
    EXPECT_FALSE(TCtArgumentIs("-debugx", "-debug"));
    EXPECT_FALSE(TCtArgumentIs(nullptr, "-debug"));
}

// The option may stand last and then leaves the depth at 0. A following number is held between 1
// and 8, so 20 gives 8 and 0 gives 1; a word that is not wholly a number, such as 4x, also gives
// 1. With two options the first one decides.
TEST(TCtMainRulesTest, MemoryRecordingTakesTheDepthThatFollows)
{
    const struct
    {
        std::vector<const char*> vArgs;
        bool bOn;
        int iDepth;
    } kCases[] = {
        {{"game_qm", "5", "x"}, false, 0},
        {{"game_qm", "5", "/enable_memory_recording"}, true, 0}, // last: the default depth
        {{"game_qm", "/ENABLE_MEMORY_RECORDING", "4"}, true, 4},
        {{"game_qm", "/enable_memory_recording", "word"}, true, 1},
        {{"game_qm", "/enable_memory_recording", "4x"}, true, 1},
        {{"game_qm", "/enable_memory_recording", "20"}, true, 8},
        {{"game_qm", "/enable_memory_recording", "0"}, true, 1},
        {{"game_qm", "/enable_memory_recording", "3", "/enable_memory_recording", "6"}, true, 3},
        // The program word is never an option.
        {{"/enable_memory_recording", "5"}, false, 0},
    };
    for (const auto& c : kCases)
    {
        std::vector<char*> v;
        for (const char* p : c.vArgs)
            v.push_back(const_cast<char*>(p));
        // Starts at -1, so that a call that leaves the depth unset is noticed even where 0 is
        // expected.
        int iDepth = -1;
        EXPECT_EQ(c.bOn, TCtMemoryRecordingDepth(static_cast<int>(v.size()), v.data(), iDepth)) << c.vArgs.back();
        EXPECT_EQ(c.iDepth, iDepth) << c.vArgs.back();
    }
}

// The names are compared as raw bytes of the system's code page. Branch 0 is also the answer for
// names that match nothing, such as English or an empty one.
TEST(TCtMainRulesTest, TheSystemLanguageNameChoosesTheTextBranch)
{
    EXPECT_EQ(0, TCtLanguageBranch("\x92\x86\x95\xB6(\x94\xC9\xE9\x93)"));
    EXPECT_EQ(0, TCtLanguageBranch("\x3F\x3F(\x3F\x3F)"));
    EXPECT_EQ(1, TCtLanguageBranch("\x92\x86\x95\xB6(\x8A\xC8\xE9\x93)"));
    EXPECT_EQ(2, TCtLanguageBranch("\x93\xFA\x96\x7B\x8C\xEA"));
    EXPECT_EQ(2, TCtLanguageBranch("\xF9\x5E\x3F\x3F"));
    EXPECT_EQ(0, TCtLanguageBranch("English"));
    EXPECT_EQ(0, TCtLanguageBranch(""));
}

TEST(TCtMainRulesTest, JobNamesComeFromThreeRangesOfGameStrings)
{
    // The table holds the two ends of each range. Jobs 0 to 24 count from string 755, jobs 25 to
    // 36 from 1049 and jobs 37 to 39 from 2142, so job 36 is 1049 + 11 = 1060. Job 1 would be
    // string 756, which is not loaded and therefore gives an empty name; so do -1 and 40, which
    // lie outside the ranges.
    std::unique_ptr<GUtTableListData> pRows(qmtest::MakeTable(
        0, {6, 2},
        {"755", "Fighter", "779", "Job24", "1049", "Job25", "1060", "Job36", "2142", "Job37", "2144", "Job39"}));
    ASSERT_TRUE(g_GameStringTable.LoadTable(pRows.get()));
    const struct
    {
        int iJob;
        const char* pName;
    } cases[] = {{0, "Fighter"}, {24, "Job24"}, {25, "Job25"}, {36, "Job36"}, {37, "Job37"},
                 {39, "Job39"},  {1, ""},        {-1, ""},      {40, ""}};
    for (const auto& c : cases)
        EXPECT_STREQ(c.pName, TCtGetJobName(c.iJob).c_str()) << c.iJob;
    // The game string table is global; entries left here would show up in later tests.
    for (int id : {755, 779, 1049, 1060, 2142, 2144})
        g_GameStringTable.DeleteEntry(id);
}

// Built-in defaults are written in UTF-8 and given in the system code page; ASCII, a default already in
// that page and the table's own text keep their bytes.
TEST(TCtMainRulesTest, BuiltInDefaultsAreGivenInTheSystemCodePage)
{
    // Only ID 9001 is loaded. The rows with -1 find no entry and fall back to their default, while
    // the 9001 row must show the table's bytes and not "Got".
    std::unique_ptr<GUtTableListData> pRows(qmtest::MakeTable(0, {1, 2}, {"9001", "\x8E\xE6\x93\xBE"}));
    ASSERT_TRUE(g_GameStringTable.LoadTable(pRows.get()));
    const struct
    {
        const char* pPage;
        int iID;
        const char* pDefault;
        const char* pShown;
    } cases[] = {
        {"932", -1, "取得 ", "\x8E\xE6\x93\xBE "},
        {"932", -1, "AP：", "AP\x81\x46"},
        {"932", -1, "販賣用商店", "\x94\xCC\xE6\xCC\x97\x70\x8F\xA4\x93\x58"},
        {"932", -1, "Human fight", "Human fight"},
        {"932", -1, "\x81\xA1 Content", "\x81\xA1 Content"},
        {"932", -1, nullptr, ""},
        {"932", 9001, "Got", "\x8E\xE6\x93\xBE"},
        // The same default once more under another page: each page has its own bytes.
        {"950", -1, "取得 ", "\xA8\xFA\xB1\x6F "},
        {"936", -1, "取得 ", "\xC8\xA1\xB5\xC3 "},
        {"932", -1, "取得 ", "\x8E\xE6\x93\xBE "},
    };
    for (const auto& c : cases)
    {
        // The page changes between rows, and the last row returns to 932 with a default already
        // used there and under two other pages. A converted text that was kept without regard to
        // its page would show up here.
        Pf::SetSetting("CODEPAGE", c.pPage);
        EXPECT_EQ(std::string(c.pShown), GameString(c.iID, c.pDefault).c_str())
            << c.pPage << " " << (c.pDefault ? c.pDefault : "(null)");
    }
    Pf::SetSetting("CODEPAGE", "");
    g_GameStringTable.DeleteEntry(9001);
}

// A name without a layout gives null, not an empty string. The last row is only the beginning of
// an earlier name and must not match it.
TEST(TCtMainRulesTest, TheSystemLanguageNameChoosesTheKeyboardLayout)
{
    const struct
    {
        const char* pName;
        const char* pLayout;
    } kCases[] = {
        {"\x92\x86\x95\xB6(\x94\xC9\xE9\x93)", "00000404"},
        {"\x3F\x3F(\x3F\x3F)", "00000404"},
        {"\x92\x86\x95\xB6(\x8A\xC8\xE9\x93)", "00000804"},
        {"\x93\xFA\x96\x7B\x8C\xEA", "00000411"},
        {"\xF9\x5E\x3F\x3F", "00000411"},
        {"English", nullptr},
        {"", nullptr},
        {"\x93\xFA\x96\x7B", nullptr},
    };
    for (const auto& c : kCases)
    {
        const char* pGot = TCtKeyboardLayoutFor(c.pName);
        if (c.pLayout)
            EXPECT_STREQ(c.pLayout, pGot) << c.pName;
        else
            EXPECT_EQ(nullptr, pGot) << c.pName;
    }
}

// ---------------------------------------------------------------------------------------------------------
// The run.

// Records instead of starting what is not there; the run loop sees the window closed at once.
class RecordingSeams : public TCtMainSeams
{
  public:
    // Entries are only ever appended, so a position in the list stands for the moment of the call.
    void Trace(const char* pWhat) override { m_vCalls.emplace_back(pWhat); }
    void PreGrowMemory(uint32_t uBytes) override { m_vCalls.push_back("pre-grow " + std::to_string(uBytes)); }
    int StartScriptHost() override
    {
        Trace("StartScriptHost");
        // ClientMain takes -1 as a failed script start and 0 as success; the scenario sets the
        // value.
        return iScript;
    }
    TCtStage* CreateFirstStage(int iWidth, int iHeight) override
    {
        m_vCalls.push_back("CreateFirstStage " + std::to_string(iWidth) + "x" + std::to_string(iHeight));
        // Hands the stage over for good: the client deletes it at the end, and its destructor
        // leaves "stage gone" in the list.
        return pFirstStage;
    }
    // Notes the state the start-up leaves behind, and only then runs the real loop. The close
    // request is queued first, so the loop finds it at once and ends by the normal way out.
    void RunMainLoop() override
    {
        Trace("RunMainLoop");
        // What the start-up left running for the loop.
        if (G3DSFXSystem::IsActive())
            Trace("effects on");
        m_vCalls.push_back("effect folder " + std::string(G3DSFXNode::GetEffectPath().c_str()));
        if (MSnDominator::IsInitialized())
            Trace("scene dominator on");
        if (pWindows)
            pWindows->QueueMessage(Pf::WM_CLOSE, 0, 0);
        g_GUtRun.Run();
    }

    int iScript = 0;
    TCtStage* pFirstStage = nullptr;
    // Not owned. While it is null no close request is queued.
    Pf::RecordingWindowSystem* pWindows = nullptr;

    // Gives the position of the first matching call. A call that never came gives -1, which
    // compares as lower than any real position.
    int IndexOf(const std::string& s) const
    {
        auto it = std::find(m_vCalls.begin(), m_vCalls.end(), s);
        return it == m_vCalls.end() ? -1 : static_cast<int>(it - m_vCalls.begin());
    }
};

// A stage that records when it is drawn and when it is destroyed. Its kind and its two tickets are
// set from outside, so a test can choose which way a stage ends.
class TracedStage : public TCtStage
{
  public:
    explicit TracedStage(TCtMainSeams& seams, int iKind = kStageLogin) : m_Seams(seams), m_iKind(iKind) {}
    ~TracedStage() override { m_Seams.Trace("stage gone"); }
    int GetStageKind() const override { return m_iKind; }
    TCtNextStageTicket* GetNextStageTicket() override { return pNext; }
    TCtNextStageTicket* GetBackStageTicket() override { return pBack; }
    void Render(int) override { m_Seams.Trace("stage render"); }

    // The stage does not delete its tickets; the code that switches stages takes them over. Null
    // means there is nowhere to go on to.
    TCtNextStageTicket* pNext = nullptr;
    TCtNextStageTicket* pBack = nullptr;

  private:
    TCtMainSeams& m_Seams;
    int m_iKind;
};

// Makes an EnterGW stage, a kind that differs from the test's starting stage, so the replacement
// can be recognised. It keeps a reference to the seams, which therefore have to outlive it.
class StageTicket : public TCtNextStageTicket
{
  public:
    explicit StageTicket(TCtMainSeams& seams) : m_Seams(seams) {}
    ~StageTicket() override { m_Seams.Trace("ticket gone"); }
    TCtStage* CreateStage() override { return new TracedStage(m_Seams, TCtStage::kStageEnterGW); }

  private:
    TCtMainSeams& m_Seams;
};

// A render system factory that yields nothing, which makes the start fail after the window has
// been made but before it is shown.
Pf::RenderSystem* NoRenderSystem(uint32_t)
{
    return nullptr;
}

// Run is the complete good path; each of the others breaks one thing and expects the start to end
// at that step.
enum class Scenario
{
    Run,
    ScriptFails,
    NoWorld,
    TablesMissing,
};

// Runs ClientMain over a copy of the sample data, in a child process of its own (the run sets up the
// crash trap, the log, the UI system and the universes), and checks there what the scenario expects.
// Exits 0 when everything holds, 1 with the reason on standard error otherwise.
void RunClientMain(Scenario scenario)
{
    int iFailures = 0;
    // Counts failures instead of stopping, so one child run reports everything that does not hold.
    auto check = [&](bool b, const std::string& sWhat)
    {
        if (!b)
        {
            std::fprintf(stderr, "failed: %s\n", sWhat.c_str());
            ++iFailures;
        }
    };
    TempFolder dir(true);
    fs::copy(fs::path(QM_SOURCE_DIR) / "data" / "sample", dir.Path(), fs::copy_options::recursive);
    if (scenario == Scenario::TablesMissing)
        fs::remove(dir / "data/table/items.tab");
    // The desktop is exactly as large as the 640x480 window, so the fitting rule applies and the
    // run has to come out at 640x450 with type 1.
    Pf::SetSetting("VIRTUAL_SCREEN", "0,0,640,480");
    auto pOwned = std::make_unique<Pf::RecordingWindowSystem>();
    // Ownership moves to the platform layer in the next line; this pointer stays for looking at
    // the recorded window.
    Pf::RecordingWindowSystem* pWindows = pOwned.get();
    Pf::SetWindowSystem(std::move(pOwned));
    if (scenario == Scenario::NoWorld)
        Pf::SetRenderSystemFactory(&NoRenderSystem);
    // The script host's part in loading the common data (its dramas and event scripts).
    qmtest::FakeDramaHost dramas;
    RecordingSeams seams;
    seams.pWindows = pWindows;
    seams.iScript = scenario == Scenario::ScriptFails ? -1 : 0;
    // Only the good path reaches the creation of the first stage, and it is also the only one in
    // which the client will delete it.
    seams.pFirstStage = scenario == Scenario::Run ? new TracedStage(seams) : nullptr;
    SetMainSeams(&seams);
    TCtRegisterMainWindowClass();
    // Any address will do as the instance, but it must not be null, or no window is made.
    static char cInstance;
    g_hInstance = &cInstance;
    LogCapture capture;
    // Arrays rather than literals, because argv has pointers to writable characters.
    char acProgram[] = "game_qm", acFive[] = "5", acX[] = "x";
    char* argv[] = {acProgram, acFive, acX};

    const int iResult = ClientMain(3, argv);

    // Takes the number out of each step entry: in "step 33 show" the next blank is at position 7,
    // so 7 - 5 = 2 characters, "33", remain.
    std::vector<std::string> vSteps;
    for (const std::string& s : seams.m_vCalls)
        if (s.rfind("step ", 0) == 0)
            vSteps.push_back(s.substr(5, s.find(' ', 5) - 5));
    // Looks for a message of type 1 with exactly this title; the text only has to contain the
    // given part.
    auto shown = [&](const char* pTitle, const char* pText)
    {
        for (const LogCapture::Message& m : capture.Messages())
            if (m.iType == 1 && m.sTitle == pTitle && m.sText.find(pText) != std::string::npos)
                return true;
        return false;
    };
    switch (scenario)
    {
    case Scenario::Run:
    {
        check(iResult == kClientRan, "the run returns 0");
        check(vSteps.size() == 37, "37 steps, not " + std::to_string(vSteps.size()));
        // The number must equal the position plus one, which rules out a skipped, repeated or
        // swapped step at once.
        for (size_t i = 0; i < vSteps.size(); ++i)
            check(vSteps[i] == std::to_string(i + 1), "step " + std::to_string(i + 1) + " in its place");
        check(pWindows->sTitle == "GameTitle Ver.2.1.3.6", "the title, not " + pWindows->sTitle);
        check(pWindows->style.bHidden && pWindows->style.sRaiseChannel == "Qm_Project", "made hidden, raisable");
        check(pWindows->aIcons.size() == 2 && pWindows->aIcons[0].iWidth == 16 && pWindows->aIcons[1].iWidth == 32,
              "both icons");
        check(g_iResolutionX == 640 && g_iResolutionY == 450 && g_iResolutionType == 1,
              "640x480 on a 640x480 desktop becomes 640x450, type 1");
        check(seams.IndexOf("CreateFirstStage 640x450") > seams.IndexOf("step 33 show"), "the stage after the show");
        // The end: connection, stage, UI, window; then what is left after the loop.
        const int iShutdown = seams.IndexOf("ShutdownClient");
        const int iStage = seams.IndexOf("stage gone");
        const int iUi = seams.IndexOf("GUiSystem::Close");
        const int iWindow = seams.IndexOf("DestroyMainWindow");
        const int iDestroyed = seams.IndexOf("WM_DESTROY");
        const int iEnd = seams.IndexOf("step 37 end");
        check(iShutdown > seams.IndexOf("RunMainLoop"), "the close request ends the loop through ShutdownClient");
        // The stage goes before the UI and the UI before the window, and all of it happens before
        // the last step is traced. A change in the clean-up order shows here first.
        check(iShutdown < iStage && iStage < iUi && iUi < iWindow && iWindow < iDestroyed && iDestroyed < iEnd,
              "stage, UI, window, in this order");
        check(std::count(seams.m_vCalls.begin(), seams.m_vCalls.end(), "ShutdownClient") == 1, "one shutdown");
        // The script host is closed after step 37, later than everything the loop tears down
        // itself.
        check(seams.IndexOf("seam CloseScriptHost") > iEnd, "the script host ends after the loop");
        check(pWindows->GetMainWindow() == nullptr, "the window is gone");
        check(g_pCommonData == nullptr && g_pWin32Driver == nullptr && g_pCurrentStage == nullptr,
              "common data, driver and stage released");
        check(!g_bShutdownArmed, "the shutdown disarmed");
        check(seams.IndexOf("effects on") > 0 && seams.IndexOf("scene dominator on") > 0,
              "effects and the scene dominator run in the loop");
        check(seams.IndexOf("effect folder .\\data\\efficacy") > 0, "the effect folder set");
        check(!G3DSFXSystem::IsActive(), "the effects stopped at the end");
        break;
    }
    case Scenario::ScriptFails:
        // The script fails at step 12, before any window exists, so the only things to undo are
        // the common data and the script host.
        check(iResult == kClientScriptFailed, "a failed script returns its own code");
        check(vSteps.size() == 12, "the start ends at step 12");
        check(shown("ClientMain", "load script fail"), "\"load script fail\" shown");
        check(pWindows->sTitle.empty(), "no window made");
        check(g_pCommonData == nullptr, "the common data deleted");
        check(seams.IndexOf("seam CloseScriptHost") > 0, "the script host ended");
        break;
    case Scenario::NoWorld:
        // By step 15 the window exists but is still hidden. It has to be destroyed without ever
        // having been shown, and the player gets the DirectX text instead.
        check(iResult == kClientWindowFailed, "no world returns its own code");
        check(vSteps.size() == 15, "the start ends at step 15");
        check(shown("Fatal error !", "Initial DirectX fail !! please install DirectX 9.0c or above version & keep "
                                     "update the newest VGA card driver!!"),
              "the DirectX text shown");
        check(pWindows->GetMainWindow() == nullptr && !pWindows->bShown, "the hidden window destroyed, never shown");
        check(g_pCommonData == nullptr, "the common data deleted");
        break;
    case Scenario::TablesMissing:
        // A single absent table, items.tab, is enough to stop the start at step 22, and the window
        // made earlier has to go as well.
        check(iResult == kClientTablesFailed, "missing tables return their own code");
        check(vSteps.size() == 22, "the start ends at step 22");
        check(pWindows->GetMainWindow() == nullptr, "the window destroyed");
        check(g_pCommonData == nullptr, "the common data deleted");
        break;
    }
    if (iFailures)
    {
        // On failure the whole call list and the shown messages go to standard error, since the
        // parent test sees nothing but the exit code and that output.
        for (const std::string& s : seams.m_vCalls)
            std::fprintf(stderr, "%s\n", s.c_str());
        for (const LogCapture::Message& m : capture.Messages())
            if (m.iType != 0)
                std::fprintf(stderr, "shown: %s %s\n", m.sTitle.c_str(), m.sText.c_str());
    }
    // _Exit runs no destructors or exit handlers and need not write out buffered streams, so the
    // flush has to come first.
    std::fflush(stderr);
    std::_Exit(iFailures ? 1 : 0);
}

class TCtMainRunTest : public testing::TestWithParam<Scenario>
{
};

TEST_P(TCtMainRunTest, ClientMainRunsItsStepsAndEndsInOrder)
{
    // In this style the child starts the test program anew instead of continuing a fork, so it
    // begins without the globals that earlier tests have touched.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunClientMain(GetParam()), testing::ExitedWithCode(0), "");
}

// A new scenario must be listed here to run at all, and needs its own case in RunClientMain;
// without one it would pass with nothing checked.
INSTANTIATE_TEST_SUITE_P(Scenarios, TCtMainRunTest,
                         testing::Values(Scenario::Run, Scenario::ScriptFails, Scenario::NoWorld,
                                         Scenario::TablesMissing));

// ---------------------------------------------------------------------------------------------------------
// The stage-switch slot and the shutdown, without a window.

class TCtMainSlotTest : public testing::Test
{
  protected:
    // Arms the shutdown, because a shutdown that has already run disarms it and a later one would
    // then do nothing.
    void SetUp() override
    {
        SetMainSeams(&m_Seams);
        g_bShutdownArmed = TRUE;
        g_bQuitRequested = FALSE;
    }
    // A stage still in the slot is deleted while the seams are alive, since its destructor traces
    // into them.
    void TearDown() override
    {
        delete g_pCurrentStage;
        g_pCurrentStage = nullptr;
        g_bQuitRequested = FALSE;
        g_bShutdownArmed = TRUE;
        SetMainSeams(nullptr);
    }
    RecordingSeams m_Seams;
};

TEST_F(TCtMainSlotTest, ADoneStageIsReplacedByItsTicketsStageAndDrawnInTheSameTick)
{
    TracedStage* pStage = new TracedStage(m_Seams);
    pStage->pNext = new StageTicket(m_Seams);
    pStage->SetDone();
    // Only the next ticket is set. If the back flag won, there would be no ticket and the program
    // would end instead of changing stage.
    pStage->SetBack(); // the done flag wins
    g_pCurrentStage = pStage;
    OnStageSwitchAndRender(1);
    ASSERT_NE(nullptr, g_pCurrentStage);
    EXPECT_EQ(TCtStage::kStageEnterGW, g_pCurrentStage->GetStageKind());
    // The old stage goes first, then the ticket it supplied, and the new stage is drawn within the
    // same call, so no tick passes without a picture.
    EXPECT_LT(m_Seams.IndexOf("stage gone"), m_Seams.IndexOf("ticket gone"));
    EXPECT_LT(m_Seams.IndexOf("ticket gone"), m_Seams.IndexOf("stage render"));
    EXPECT_FALSE(g_bQuitRequested);
}

// Here the back ticket is used, as only the back flag is set. For a stage of the game kind the
// OnIONotify call has to come before the stage is destroyed.
TEST_F(TCtMainSlotTest, AGameStageGoingBackShowsTheLoadingScreenFirst)
{
    TracedStage* pStage = new TracedStage(m_Seams, TCtStage::kStageGame);
    pStage->pBack = new StageTicket(m_Seams);
    pStage->SetBack();
    g_pCurrentStage = pStage;
    OnStageSwitchAndRender(1);
    EXPECT_GE(m_Seams.IndexOf("OnIONotify"), 0);
    EXPECT_LT(m_Seams.IndexOf("OnIONotify"), m_Seams.IndexOf("stage gone"));
    ASSERT_NE(nullptr, g_pCurrentStage);
}

// With no ticket the slot becomes empty, the quit is requested and nothing is drawn. Another tick
// and a direct ShutdownClient follow, and the count must still be one.
TEST_F(TCtMainSlotTest, AStageEndingWithoutATicketEndsTheProgramOnce)
{
    TracedStage* pStage = new TracedStage(m_Seams);
    pStage->SetDone();
    g_pCurrentStage = pStage;
    OnStageSwitchAndRender(1);
    EXPECT_EQ(nullptr, g_pCurrentStage);
    EXPECT_TRUE(g_bQuitRequested);
    EXPECT_EQ(1, std::count(m_Seams.m_vCalls.begin(), m_Seams.m_vCalls.end(), "ShutdownClient"));
    EXPECT_EQ(-1, m_Seams.IndexOf("stage render"));
    OnStageSwitchAndRender(1);
    ShutdownClient();
    EXPECT_EQ(1, std::count(m_Seams.m_vCalls.begin(), m_Seams.m_vCalls.end(), "ShutdownClient"));
}

// ---------------------------------------------------------------------------------------------------------
// The process entry's refusals.

class TCtMainEntryTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        Pf::SetSetting("RUNTIME_DIR", m_Dir / "rt");
        Pf::SetSetting("REGISTRY", m_Dir / "registry.txt");
        // Install type 5 makes "5 x" a line that passes both the gate and the install check, so a
        // refusal of that line has another reason.
        std::ofstream(m_Dir / "registry.txt") << "[SOFTWARE\\Pellmoor\\Qm]\nInstallType = dword:5\n";
        SetMainSeams(&m_Seams);
        CParameter::GetParameter().Clear();
    }
    void TearDown() override
    {
        SetMainSeams(nullptr);
        CParameter::GetParameter().Clear();
        Pf::SetSetting("RUNTIME_DIR", "");
        Pf::SetSetting("REGISTRY", "");
    }
    // Only the line varies. The argument vector is always a valid one, so the outcome depends on
    // pLine and the state around it.
    int Run(const char* pLine)
    {
        const char* const argv[] = {"game_qm", "5", "x"};
        static char cInstance;
        return WinMain(&cInstance, pLine, 3, argv);
    }
    TempFolder m_Dir;
    RecordingSeams m_Seams;
};

// Three different reasons: no word after the number, a number that is not the install type 5, and
// an open quote. The empty call list shows that the start was not even begun.
TEST_F(TCtMainEntryTest, TheGateRefusesBeforeAnythingStarts)
{
    EXPECT_EQ(-1, Run("5"));
    EXPECT_EQ(-1, Run("4 x"));
    EXPECT_EQ(-1, Run("5 \"x"));
    EXPECT_TRUE(m_Seams.m_vCalls.empty());
}

// The line is a good one here, but nobody holds the patcher lock that the next test acquires.
TEST_F(TCtMainEntryTest, WithoutAPatcherTheClientDoesNotStart)
{
    EXPECT_EQ(-1, Run("5 x"));
    EXPECT_TRUE(m_Seams.m_vCalls.empty());
}

TEST_F(TCtMainEntryTest, ASecondClientRaisesTheFirstAndEnds)
{
    // The test itself plays both the patcher and the first client by holding the two locks. It
    // also opens the channel under the name that the main window uses, so the raise request of the
    // second client arrives here and is counted.
    Pf::NamedLock patcher, client;
    ASSERT_TRUE(patcher.Open("Global\\QmApplicationPatcherMutex") && patcher.Acquire(0));
    ASSERT_TRUE(client.Open("Global\\QmApplicationClientMutex") && client.Acquire(0));
    Pf::WindowChannel window;
    ASSERT_TRUE(window.Open("Qm_Project"));
    EXPECT_EQ(-1, Run("5 x"));
    EXPECT_EQ(1, window.TakeRaiseRequests());
    EXPECT_TRUE(m_Seams.m_vCalls.empty());
}

// ---------------------------------------------------------------------------------------------------------
// The window procedure.

TEST(TCtMainWindowTest, DestroyingTheWindowPostsTheQuitOnceAndNeverDestroysItTwice)
{
    RecordingSeams seams;
    SetMainSeams(&seams);
    auto pOwned = std::make_unique<Pf::RecordingWindowSystem>();
    Pf::RecordingWindowSystem* pWindows = pOwned.get();
    Pf::SetWindowSystem(std::move(pOwned));
    static char cInstance;
    // Without an instance the call has to return 0 and leave no window behind; only the second
    // attempt may succeed.
    g_hInstance = nullptr;
    EXPECT_EQ(0u, CreateMainWindow("t", 0, 0, 320, 240, 16, FALSE, 1, 2));
    EXPECT_EQ(nullptr, pWindows->GetMainWindow()) << "no window without the instance";
    g_hInstance = &cInstance;
    const uint32_t idWorld = CreateMainWindow("t", 10, 20, 320, 240, 16, FALSE, 1, 2);
    ASSERT_NE(0u, idWorld);
    EXPECT_TRUE(pWindows->bShown);
    EXPECT_EQ(10, pWindows->style.iX);
    EXPECT_EQ(20, pWindows->style.iY);
    // A move of another window is passed on; the main window's is not refused.
    EXPECT_EQ(0, WndProc(&seams, Pf::WM_MOVE, 0, 0x00100020));
    EXPECT_EQ(0, WndProc(g_hMainWnd, Pf::WM_MOVE, 0, 0x00100020));

    DestroyMainWindow();
    EXPECT_EQ(nullptr, pWindows->GetMainWindow());
    EXPECT_TRUE(g_bMainWindowDestroyed);
    // The second call finds no window, so neither trace may appear again; both counts below stay
    // at one.
    DestroyMainWindow();
    EXPECT_EQ(1, std::count(seams.m_vCalls.begin(), seams.m_vCalls.end(), "WM_DESTROY"));
    EXPECT_EQ(1, std::count(seams.m_vCalls.begin(), seams.m_vCalls.end(), "DestroyMainWindow"));
    Pf::Message msg;
    int iQuits = 0;
    // Takes the messages off the queue while counting, so no quit message is left for a later test
    // on this thread.
    while (Pf::GetThreadMessageQueue().Peek(msg, true))
        iQuits += msg.uMessage == Pf::WM_QUIT;
    EXPECT_EQ(1, iQuits);
    g_hInstance = nullptr;
    g_hMainWnd = nullptr;
    Pf::SetWindowSystem(nullptr);
    // The seams are a local object, so the global pointer to them must be cleared before the
    // function ends.
    SetMainSeams(nullptr);
}
} // namespace
