#include "Program/Client/TCtPySystem.h"

#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Client/TCtClient.h"
#include "KLib/Utility/GUtString.h"
#include "support/LogCapture.h"
#include "support/ScriptHostFixtures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

using qmtest::RunInOwnInterpreter;

namespace
{
bool GlobalFlag(SPySystem& sys, const char* pName)
{
    bool bValue = false;
    return sys.GetGlobal(pName, bValue) && bValue;
}

// Records that the chat console was reached; outside the game stage it goes no further.
class StageAskedHooks : public TCtClientStageHooks
{
  public:
    int GetCurrentStageKind() override
    {
        ++iAsked;
        return 0;
    }
    int iAsked = 0;
};

const char kInitScript[] = "import PyLinkC\n"
                           "starts = globals().get('starts', 0) + 1\n"
                           "try:\n"
                           "    import _TCtGameLib\n"
                           "    binding_at_start = True\n"
                           "except ImportError:\n"
                           "    binding_at_start = False\n"
                           "PyLinkC.MsgOutput('shown only')\n"
                           "PyLinkC.DebugOutput('%s%s%n')\n"
                           "PyLinkC.DebugOutput('100% done')\n";
} // namespace

TEST(TCtPySystemTest, StartRunsInitScriptWhoseDebugOutputEndsLogFileTwo)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        dir.Write("data/script/Init.py", kInitScript);
        LogCapture log(debug_out, true);
        TCtPySystem* pSystem = GetPySystem();
        ASSERT_NE(nullptr, pSystem);
        EXPECT_EQ(pSystem, GetPySystem());
        EXPECT_EQ(pSystem, GetDramaScriptHost());
        int iStarts = 0;
        EXPECT_TRUE(pSystem->GetGlobal("starts", iStarts));
        EXPECT_EQ(1, iStarts);
        // The start script sees neither COMMON nor the binding.
        EXPECT_FALSE(GlobalFlag(*pSystem, "binding_at_start"));
        EXPECT_EQ(nullptr, pSystem->GetModule("COMMON"));

        std::string sFile = dir.Read("Wr0.log");
        const std::string sEnd = "100% done";
        ASSERT_GE(sFile.size(), sEnd.size());
        EXPECT_EQ(sEnd, sFile.substr(sFile.size() - sEnd.size()));
        EXPECT_NE(std::string::npos, sFile.find(" :  %s%s%n"));
        EXPECT_EQ(std::string::npos, sFile.find("shown only"));
        EXPECT_TRUE(log.Saw("shown only"));
        EXPECT_EQ(GUtString(".\\data\\script"), pSystem->GetScriptPath());
        DestroyPySystem();
        EXPECT_EQ(nullptr, GetDramaScriptHost());
    });
}

TEST(TCtPySystemTest, MissingStartScriptIsLoggedAndStartGoesOn)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        LogCapture log(debug_out, false);
        TCtPySystem* pSystem = GetPySystem();
        EXPECT_TRUE(pSystem->IsRunning());
        EXPECT_TRUE(log.Saw("SPySystem::RunPyFile(execfile('.\\\\data\\\\script/Init.py')) PyRun_SimpleFile fail!"));
        DestroyPySystem();
    });
}

TEST(TCtPySystemTest, CommonModuleSendsCommandsToTheChatConsole)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        TCtClient client;
        StageAskedHooks hooks;
        client.SetStageHooks(&hooks);
        TCtPySystem* pSystem = GetPySystem();
        InitCommonModule(pSystem);
        EXPECT_EQ(1, pSystem->ImportModule("COMMON"));
        EXPECT_NE(nullptr, pSystem->GetModule("COMMON"));
        ASSERT_EQ(0, pSystem->RunStr("import COMMON\n"
                                     "try:\n    COMMON.SendCommand(5)\nexcept TypeError:\n    refused = True\n"));
        EXPECT_TRUE(GlobalFlag(*pSystem, "refused"));
        EXPECT_EQ(0, hooks.iAsked);
        ASSERT_EQ(0, pSystem->RunStr("COMMON.SendCommand('/who')"));
        EXPECT_EQ(1, hooks.iAsked);
        client.SetStageHooks(nullptr);
        DestroyPySystem();
    });
}

TEST(TCtPySystemTest, DramaHostReadsDefinitionsAndCallsDestroyDrama)
{
    RunInOwnInterpreter([] {
        TempFolder dir(true);
        dir.Write("data/script/client/quest/drama/1203.py",
                  "_1203 = {'ID': '1203', 'InitialRegion': 7}\n"
                  "globals()['1203'] = _1203\n"
                  "destroyed = []\n"
                  "def DestroyDrama(name):\n    destroyed.append(name)\n");
        TCtPySystem* pSystem = GetPySystem();
        TCtDramaScriptHost* pHost = GetDramaScriptHost();
        ASSERT_EQ(pSystem, pHost);
        EXPECT_EQ(0, pHost->RunPyFile(GUtString("data/script/client/quest/drama/1203.py")));
        Quest::CCtQuestDefinition definition;
        EXPECT_TRUE(pHost->LoadQuestDefinition("1203", definition));
        EXPECT_EQ(1203, definition.m_iID);
        EXPECT_EQ(7, definition.m_iInitialRegion);
        Quest::CCtQuestDefinition other;
        EXPECT_FALSE(pHost->LoadQuestDefinition("DestroyDrama", other));
        EXPECT_FALSE(pHost->LoadQuestDefinition("nothing", other));
        EXPECT_EQ(0, other.m_iID);
        pHost->DestroyDrama("1203");
        std::vector<SPyArg> vDestroyed;
        EXPECT_TRUE(pSystem->GetGlobal("destroyed", vDestroyed));
        EXPECT_EQ((std::vector<SPyArg>{"1203"}), vDestroyed);
        // Without the function nothing is called and nothing is logged.
        ASSERT_EQ(0, pSystem->RunStr("del DestroyDrama"));
        LogCapture log(debug_out, false);
        pHost->DestroyDrama("1203");
        EXPECT_FALSE(log.Saw("is invalid"));
        EXPECT_EQ(-1, pHost->RunPyFile(GUtString("data/script/client/quest/drama/9999.py")));
        DestroyPySystem();
    });
}
