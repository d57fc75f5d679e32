// The game stage's console commands over the recording screens and stand-ins: the world's show switch,
// the path-find debug view and sector query, debug switches, scripts behind the game-master check and
// the posted text.
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Client/TGarbageCollector.h"
#include "Brookfen/Stage/TPathFindDataManager.h"
#include "VLib/Pathfind/SPathFindBaseVisualData.h"
#include "KLib/GDS/GDsApp.h"
#include "VLib/Python/PySystem.h"
#include "support/DebugLogFile.h"
#include "support/GameStageInputFixtures.h"
#include "support/PathFindFixtures.h"
#include "support/ScriptHostFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

using namespace qmtest;

namespace
{
class StageCommandTest : public GameStageInputFixture
{
  public:
    // The command line as the console splits it; the answer, with the reply in m_sReply.
    int Command(const std::string& sLine)
    {
        std::vector<GUtString> words;
        size_t u = 0;
        while (u < sLine.size())
        {
            const size_t uEnd = std::min(sLine.find(' ', u), sLine.size());
            if (uEnd > u)
                words.push_back(GUtString(sLine.substr(u, uEnd - u).c_str()));
            u = uEnd + 1;
        }
        m_sReply = GUtString();
        return m_pStage->OnParseCommand(5, words[0], (int)words.size() - 1, words.data() + 1, m_sReply);
    }
    std::string Reply() const { return m_sReply.c_str(); }

    GUtString m_sReply;
};

class Counted : public TGarbageCollectorObj
{
  public:
    explicit Counted(int& iDeleted) : m_iDeleted(iDeleted) {}
    ~Counted() override { ++m_iDeleted; }
    int Collect(GUtTimer*) override { return 0; }
    int& m_iDeleted;
};
} // namespace

TEST_F(StageCommandTest, SceneShowInAnyCaseHidesThenShowsTheWorld)
{
    MakeStage();
    EXPECT_EQ(1, Command("sceneshow"));
    EXPECT_EQ(1, Command("SceneShow"));
    EXPECT_EQ(StageLog({"universe hidden", "universe switched at the player"}), Calls());
    EXPECT_EQ("", Reply());
}

TEST_F(StageCommandTest, PathDataBuildsTheViewTogglesItAndKeepsItWhenAnotherSizeFails)
{
    TempFolder folder(true);
    std::filesystem::create_directories(folder / "data/scene");
    WriteFileBytes(folder / "data/scene/sp01.stb", PathBinaryGroup({PathBinaryRecord(PathGrid(3, 1, {}))}, 1.0f));
    MakeStage();

    // Nothing to toggle yet.
    EXPECT_EQ(1, Command("PATHDATA"));
    EXPECT_EQ("", Reply());
    EXPECT_EQ(nullptr, m_pStage->GetPathFindVisual());

    EXPECT_EQ(1, Command("PATHDATA 0"));
    EXPECT_EQ("", Reply());
    SPathFindBaseVisualData* pView = m_pStage->GetPathFindVisual();
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ(1u, pView->m_SectorNodes.size());
    EXPECT_EQ(1u, pView->m_PortalNodes.size());

    EXPECT_EQ(1, Command("PATHDATA 1"));
    EXPECT_EQ("Load PathFindData(sp01) type(1) Fail!!", Reply());
    EXPECT_EQ(pView, m_pStage->GetPathFindVisual());

    EXPECT_EQ(1, Command("pathdata"));
    EXPECT_EQ(0, pView->m_bVisible);
    EXPECT_EQ(1, Command("pathdata"));
    EXPECT_EQ(1, pView->m_bVisible);

    // A player outside any space: logged, taken, no reply, the view stays.
    DebugLogFile log;
    m_Factory.m_pScene->m_bHasSpace = FALSE;
    EXPECT_EQ(1, Command("PATHDATA 0"));
    EXPECT_EQ("", Reply());
    EXPECT_NE(std::string::npos, log.Text().find("TCtGameStage::OnParseCommand player(5) can't get AcentorSpace!!!"));
    EXPECT_EQ(pView, m_pStage->GetPathFindVisual());
}

TEST_F(StageCommandTest, SectorIdAnswersFromTheOwnPlayersGroup)
{
    MakeStage();
    EXPECT_EQ(1, Command("SECTORID"));
    EXPECT_EQ("can't find pathfind datagroup", Reply());

    // The player stands at (0, 0, 0) of a space moved by (-10, 0, 0): its local point is (10, 0, 0).
    SPathFindDataGroupEx group(FALSE, FALSE);
    auto* pData = new SPathFindBaseData();
    const float boxes[3][6] = {{0, 5, 0, 5, 0, 1}, {9, 11, -1, 1, 0, 1}, {20, 25, 0, 5, 0, 1}};
    for (int i = 0; i < 3; ++i)
    {
        auto* p = new SPathSector();
        std::copy(boxes[i], boxes[i] + 6, p->m_Box);
        p->id = (uint16_t)i;
        pData->m_Sectors.push_back(p);
    }
    pData->UpdateBound();
    group.AddData(pData);
    m_pMe->SetPathFindData(&group);
    m_Factory.m_pScene->m_afMatrix[9] = -10.0f;
    EXPECT_EQ(1, Command("sectorid"));
    EXPECT_EQ("SectorID=1", Reply());

    // Outside every sector: the nearest one.
    m_Factory.m_pScene->m_afMatrix[9] = -17.0f;
    EXPECT_EQ(1, Command("SECTORID"));
    EXPECT_EQ("SectorID=2", Reply());
    m_pMe->SetPathFindData(nullptr);
}

TEST_F(StageCommandTest, SwitchesAndSettingsAreTakenWithOrWithoutTheirNumber)
{
    MakeStage();
    const int iStatistics = g_iShowStatistics;
    const int iSmooth = g_iSimMoveSmoothMode;
    const struct
    {
        const char* pLine;
    } taken[] = {{"HOVER3D"}, {"HOVER3D 0"}, {"BLOCK3D"}, {"block3d 1"}, {"RUINLOCK"}, {"MEMINFO"}, {"SIMSMOOTH"}};
    for (const auto& t : taken)
    {
        EXPECT_EQ(1, Command(t.pLine)) << t.pLine;
        EXPECT_EQ("", Reply()) << t.pLine;
    }
    EXPECT_EQ(iSmooth, g_iSimMoveSmoothMode);
    EXPECT_EQ(1, Command("SIMSMOOTH 3"));
    EXPECT_EQ(3, g_iSimMoveSmoothMode);
    g_iSimMoveSmoothMode = iSmooth;

    EXPECT_EQ(1, Command("DEBUGINFO"));
    EXPECT_EQ(iStatistics ? 0 : 1, g_iShowStatistics);
    EXPECT_EQ(1, Command("DEBUGINFO"));
    EXPECT_EQ(iStatistics, g_iShowStatistics);

    EXPECT_EQ(TRUE, m_pStage->IsAnimateEnabled());
    EXPECT_EQ(1, Command("ani"));
    EXPECT_EQ(FALSE, m_pStage->IsAnimateEnabled());
    EXPECT_EQ(1, Command("ANI"));
    EXPECT_EQ(TRUE, m_pStage->IsAnimateEnabled());

    EXPECT_EQ(0, Command("NOSUCH"));
    EXPECT_EQ(0, Command("help2 x"));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(StageCommandTest, DeltsAnswersTheTimeShareAndZeroEmptiesTheCollector)
{
    MakeStage();
    TGarbageCollector* pCollector = TGarbageCollector::Instance();
    pCollector->Enable(TRUE);
    EXPECT_EQ(1, Command("DELTS"));
    EXPECT_EQ("Delete time share ON", Reply());
    int iDeleted = 0;
    pCollector->Add(new Counted(iDeleted));
    ASSERT_EQ(1, pCollector->GetCount());
    EXPECT_EQ(1, Command("DELTS 0"));
    EXPECT_EQ("Delete time share OFF", Reply());
    EXPECT_EQ(1, iDeleted);
    EXPECT_EQ(0, pCollector->GetCount());
    EXPECT_EQ(1, Command("delts"));
    EXPECT_EQ("Delete time share OFF", Reply());
    EXPECT_EQ(1, Command("DELTS 1"));
    EXPECT_EQ("Delete time share ON", Reply());
}

TEST_F(StageCommandTest, UpdateMsgPostsTheFirstWordAndReplacesItLater)
{
    MakeStage();
    EXPECT_EQ(1, Command("UPDATEMSG"));
    EXPECT_EQ("UPDATEMSG sStr", Reply());
    EXPECT_EQ(1, Command("UPDATEMSG hello world"));
    EXPECT_EQ("", Reply());
    const auto& lines = Ui().m_Board.m_Lines;
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("hello", lines[0].sText);
    EXPECT_EQ(100, lines[0].iGroup);
    EXPECT_EQ(1, Command("updatemsg %s%n"));
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("%s%n", lines[0].sText);
}

TEST_F(StageCommandTest, ScriptCommandsRunOnlyForAGameMasterAndOnlyFilesOfTheScriptFolder)
{
    MakeStage();
    // A refusal is an error line, which a game master sees in the chat.
    auto Refused = [](const std::string& sName) {
        return "message 3 TCtGameStage:EXESCRIPT refused the name " + sName + ": not a file of the script folder";
    };
    DebugLogFile log;
    const struct
    {
        const char* pLine;
        StageLog calls;
        const char* pReply;
    } cases[] = {
        {"EXE a = 7", {"run text a = 7"}, ""},
        {"exe print('%s%d')", {"run text print('%s%d')"}, ""},
        {"EXE", {}, ""},
        {"EXESCRIPT", {}, ""},
        {"EXESCRIPT ../x.py", {Refused("../x.py")}, ""},
        {"EXESCRIPT sub\\x.py", {Refused("sub\\x.py")}, ""},
        {"EXESCRIPT C:x.py", {Refused("C:x.py")}, ""},
        {"EXESCRIPT /etc/x.py", {Refused("/etc/x.py")}, ""},
        // Information lines reach the chat while the script runs, and only then.
        {"EXESCRIPT x.py", {"run file .\\data\\script\\x.py", "message 3 script:ran"},
         ".\\data\\script\\x.py is executed."},
        {"RELOADCS", {"run file .\\data\\script\\client\\clientmain.py"}, "reload client script finish"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pLine);
        Calls().clear();
        EXPECT_EQ(1, Command(c.pLine));
        EXPECT_EQ(c.calls, Calls());
        EXPECT_EQ(c.pReply, Reply());
    }
    EXPECT_NE(std::string::npos, log.Text().find("EXESCRIPT refused the name ../x.py"));
    EXPECT_NE(std::string::npos, log.Text().find("EXESCRIPT refused the name sub\\x.py"));

    // Not a game master: taken, nothing runs.
    m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[0] = 0;
    Calls().clear();
    for (const char* p : {"EXE a = 7", "EXESCRIPT x.py", "RELOADCS"})
    {
        EXPECT_EQ(1, Command(p)) << p;
        EXPECT_EQ("", Reply()) << p;
    }
    EXPECT_TRUE(Calls().empty());
}

TEST_F(StageCommandTest, ExeRunsItsTextAndExeScriptItsFileInTheMainModule)
{
    RunInOwnInterpreter([this] {
        TempFolder folder(true);
        std::filesystem::create_directories(folder / "data/script");
        WriteFileBytes(folder / "data/script/two.py", "c = 3\nd = c * 2\n");
        SPySystem python;
        ASSERT_EQ(0, python.Init());
        class PythonHooks : public InputClientHooks
        {
          public:
            explicit PythonHooks(SPySystem& py) : m_Python(py) {}
            int RunStr(const GUtString& s) override { return m_Python.RunStr(s.c_str()); }
            int RunPyFile(const GUtString& s) override { return m_Python.RunPyFile(s.c_str()); }
            SPySystem& m_Python;
        } hooks(python);
        m_Client.SetStageHooks(&hooks);
        MakeStage();
        EXPECT_EQ(1, Command("EXE a = 7"));
        int iA = 0;
        EXPECT_TRUE(python.GetGlobal("a", iA));
        EXPECT_EQ(7, iA);
        // Blanks join the words; the text is never a format.
        EXPECT_EQ(1, Command("EXE b = '%s%d'"));
        std::string sB;
        EXPECT_TRUE(python.GetGlobal("b", sB));
        EXPECT_EQ("%s%d", sB);

        EXPECT_EQ(1, Command("EXESCRIPT two.py"));
        EXPECT_EQ(".\\data\\script\\two.py is executed.", Reply());
        int iD = 0;
        EXPECT_TRUE(python.GetGlobal("d", iD));
        EXPECT_EQ(6, iD);
        m_pStage.reset();
        m_Client.SetStageHooks(nullptr);
    });
}

TEST_F(StageCommandTest, HelpLinesFollowTheControlsInOrder)
{
    MakeStage();
    std::deque<GUtString> help;
    help.push_back("before");
    m_pStage->OnHelpCommand(help);
    std::vector<std::string> lines;
    for (const GUtString& s : help)
        lines.push_back(s.c_str());
    const std::vector<std::string> expected = {
        "before",
        "<CameraParam> 0-6 value ,setup camera parameter",
        "<SCENESHOW> Show/Hide Scene",
        "<PATHDATA [SizeType(0,1,2)]> Show/Hide PathFind Data",
        "<SECTORID> get player's sector id",
        "<RUINLOCK> UnLock/Lock Camera Room In/Out Range Limit",
        "<HOVER3D> 0/1 Disable/Enable hover 3D object ability",
        "<BLOCK3D> 0/1 Disable/Enable fade out the object blocking player"};
    EXPECT_EQ(expected, lines);
}

TEST_F(StageCommandTest, TheConsoleHandsAGameMastersCommandsToTheStageAndShowsTheReply)
{
    MakeStage();
    TSvRegionStub region;
    GDsMStubConnected connected;
    m_Client.HandleMsg(&connected, &region);
    ASSERT_TRUE(m_Client.IsRegionConnected());

    m_Client.ParseCommand("/sceneshow");
    m_Client.ParseCommand("/UPDATEMSG");
    EXPECT_EQ(StageLog({"universe hidden", "message 0 UPDATEMSG sStr"}), Calls());

    // Not a game master: the console asks nobody.
    Calls().clear();
    m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[0] = 0;
    m_Client.ParseCommand("/sceneshow");
    EXPECT_TRUE(Calls().empty());
}
