/*
 * Runs a game stage on recording parts and writes what it does into one shared log of strings.
 * SetUp installs the common data, client hooks and factory; MakeStage then builds the stage, which
 * gets its UI, player, fighting, chat and scene objects from that factory. The recording overrides
 * log a call and then either keep a small state of their own or go on to the real method. TearDown
 * undoes the globals in an order that keeps them valid while the stage is destroyed.
 */
#include "support/GameStageInputFixtures.h"

#include "Brookfen/Client/TGarbageCollector.h"
#include "Brookfen/Social/TCtChatSystem.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTable.h"
#include "engine/world/LFnGameWorld.h"
#include "support/ScreenArt.h"
#include "support/TableFixtures.h"
#include "support/TempFolder.h"

namespace qmtest
{
StageLog& StageCalls()
{
    // One log for the whole process, created at first use. It survives from test to test, which is
    // why the fixture clears it.
    static StageLog s_Calls;
    return s_Calls;
}

void RecShortcut::UseShortcut(int iSlot)
{
    StageCalls().push_back("use slot " + std::to_string(iSlot));
}

void RecShortcut::SelectTab(int iTab)
{
    // A refused tab leaves neither a log line nor a change.
    if (iTab < 0 || iTab > 3)
        return;
    StageCalls().push_back("tab " + std::to_string(iTab));
    m_iTab = iTab;
}

void RecFightingUi::SetOwnBarsOn(BOOL b)
{
    StageCalls().push_back(b ? "own bars shown" : "own bars hidden");
    m_bBars = b;
}

void RecGauge::ToggleExpanded()
{
    StageCalls().push_back("form slots");
    // Any non-zero state counts as folded: the starting 1 becomes 0, and the next call gives 1
    // again.
    m_iFolded = m_iFolded ? 0 : 1;
}

void RecBoard::SetGroupMessage(int iGroup, const GUtString& sText)
{
    auto it = m_GroupLine.find(iGroup);
    if (it == m_GroupLine.end())
    {
        // The index is taken before the line is added: with 3 lines present the new one gets index
        // 3. It stays right only while no earlier line is removed from m_Lines.
        m_GroupLine[iGroup] = m_Lines.size();
        AddMessage(sText, iGroup);
        return;
    }
    // Later texts for the group overwrite its line in place, so the number of lines does not grow
    // and AddMessage is not called.
    m_Lines[it->second].sText = sText.c_str();
}

void RecBoard::NextStyle()
{
    // Wraps to 0 after the last style.
    m_iStyle = (m_iStyle + 1) % kStyleCount;
    StageCalls().push_back("board style " + std::to_string(m_iStyle));
}

int RecBoard::_Select(int i)
{
    StageCalls().push_back("board channel " + std::to_string(i));
    return 1;
}

int InputUi::AddMessage(const GUtString& s, int iType)
{
    StageCalls().push_back(std::string("message ") + std::to_string(iType) + " " + s.c_str());
    return 1;
}

TCtUiBase* InputUi::CreateScreen(int iId, int iWidth, int iHeight)
{
    switch (iId)
    {
    case TCTGAMEUISYSTEM_DESKVIEW:
        return new RecDesk(iWidth, iHeight, this);
    case TCTGAMEUISYSTEM_STATUSWINDOW:
    // These two come from the real UI system, so their opening and closing are not logged by
    // RecScreen.
    case TCTGAMEUISYSTEM_LOADING:
        return TCtGameUiSystem::CreateScreen(iId, iWidth, iHeight);
    case TCTGAMEUISYSTEM_SHORTCUT:
        return new RecShortcut(this, iId);
    case TCTGAMEUISYSTEM_GPSCAPTION:
        return new RecCaption(this, iId);
    case TCTGAMEUISYSTEM_MEDIAPLAYER:
        return new RecMedia(this, iId);
    case TCTGAMEUISYSTEM_GUILD_INFO:
        return new RecGuildInfo(this, iId);
    case TCTGAMEUISYSTEM_GUILD_BULLETIN:
        return new RecTextScreen<TCtUiGuildBulletin>(this, iId);
    case TCTGAMEUISYSTEM_AUTOGM:
        return new RecScreen<TCtUiAutoGM>(this, iId);
    case TCTGAMEUISYSTEM_IMWIN_1:
    case TCTGAMEUISYSTEM_IMWIN_2:
    case TCTGAMEUISYSTEM_IMWIN_3:
    case TCTGAMEUISYSTEM_IMWIN_4:
        return new RecTextScreen<TCtUiIMBasicWin>(this, iId);
    case TCTGAMEUISYSTEM_FIGHTING:
        // With the id first, the forwarding constructor of RecScreen is chosen, and the other
        // arguments go to the real screen in this order.
        return new RecFightingUi(iId, 0, 0, 0, 0, GUtString(""), GUiColor(255, 0, 255), FALSE, TRUE, this);
    case TCTGAMEUISYSTEM_ITEM:
        return new RecItem(this, iId);
    case 99:
        return new RecGauge(iId, 307, 3, 236, 32, GUtString(""), GUiColor(255, 0, 255), TRUE, FALSE, this);
    default:
        // An id without a case gets a small plain screen that still logs opening and closing, so a
        // test can follow it.
        return new RecScreen<PlainScreen>(this, iId);
    }
}

void RecMe::ChangePoseState(int iState, int iMode, BOOL bForce, BOOL bReset)
{
    StageCalls().push_back("pose " + std::to_string(iState) + " " + std::to_string(iMode) + " " +
                           std::to_string(bForce) + " " + std::to_string(bReset));
    // The real change still runs, so the pose state seen by the stage stays true to the log.
    TCtMe::ChangePoseState(iState, iMode, bForce, bReset);
}

void RecFightingSystem::SetAimSkill(TFsCreature* p, int iSkill)
{
    StageCalls().push_back("aim skill " + std::to_string(iSkill));
    TCtFightingSystem::SetAimSkill(p, iSkill);
}

// Stops at the log: the base method is not called, unlike SetAimSkill.
void RecFightingSystem::AskSwitchAttackMode(int iMode)
{
    StageCalls().push_back("attack mode " + std::to_string(iMode));
}

void InputScene::HideUniverse()
{
    StageCalls().push_back("universe hidden");
    m_bShown = FALSE;
}

// The creature serves only to choose the log text; either way the universe counts as shown again.
void InputScene::ReInitialSwitch(TCtCreature* p)
{
    StageCalls().push_back(p ? "universe switched at the player" : "universe switched");
    m_bShown = TRUE;
}

BOOL InputScene::GetCreatureSpace(TCtCreature* p, GUtString& sName, float* pfMatrix12)
{
    // On failure the name and matrix are left untouched. On success pfMatrix12 must have room for
    // 12 floats.
    if (!p || !m_bHasSpace)
        return FALSE;
    sName = m_sSpace.c_str();
    for (int i = 0; i < 12; ++i)
        pfMatrix12[i] = m_afMatrix[i];
    return TRUE;
}

TCtChatSystem* InputFactory::CreateChatSystem(TCtClient* p, TCtChatHost*)
{
    // Uses the factory's own recording host in place of the one passed in, so the factory must
    // outlive the chat system. The kept pointer lets MakeStage bind the board.
    return m_pChat = new TCtChatSystem(p, &m_ChatHost);
}

int InputClientHooks::RunPyFile(const GUtString& sPath)
{
    StageCalls().push_back(std::string("run file ") + sPath.c_str());
    // An information line of the script: in the chat only while the stage lets such lines through.
    debug_out.DisplayMsg(0, "script", "%s", "ran");
    return 0;
}

int InputClientHooks::RunStr(const GUtString& sText)
{
    StageCalls().push_back(std::string("run text ") + sText.c_str());
    return 0;
}

void GameStageInputFixture::SetUp()
{
    UiFixture::SetUp();
    // The fighting system's floating-number boards find their textures at once instead of searching the
    // working folder for each of their 600 elements.
    static const TempFolder s_Textures;
    // The comma expression makes the static's initialiser write the files once per process,
    // however many tests run. The folder is declared first because the writing needs its path.
    static const bool s_bWritten = (WriteArtFiles(s_Textures.Path(), BoardTextures()), true);
    (void)s_bWritten;
    LFnGameWorld world;
    world.SetObjectID(m_uWorld);
    world.SetExtraPath(s_Textures.Path().c_str());
    world.SetTexturePath(s_Textures.Path().c_str());
    StageCalls().clear();
    // Kept so that TearDown can put the global back; the tests work on a fresh object of their
    // own.
    m_pOld = g_pCommonData;
    m_pData = std::make_unique<TCtCommonData>();
    g_pCommonData = m_pData.get();
    // One row of 84 cells, all "0" except the key and the name. Key 7 matches the region id set
    // below, so a lookup for that region finds the row.
    std::vector<std::string> vCells(84, "0");
    vCells[0] = "7";
    vCells[2] = "rgn0701";
    std::unique_ptr<GUtTableListData> pTable(MakeTable(0, {1, 84}, vCells));
    ASSERT_TRUE(m_pData->m_SceneFNTable.LoadTable(pTable.get()));
    m_pData->m_iRegionID = 7;
    m_pData->m_sRegionAddress = "127.0.0.1";
    m_pData->m_iRegionPort = 1;
    // The same id that MakeStage gives the player, which makes that player the client's own.
    m_pData->m_iOID = 5;
    m_Client.SetStageHooks(&m_ClientHooks);
    // Must come before MakeStage, which relies on the factory having made the player system.
    SetGameStageFactory(&m_Factory);
}

void GameStageInputFixture::MakeStage(bool bWithMe)
{
    m_pStage = std::make_unique<TCtGameStage>(800, 600);
    // Done by hand in place of the client's start-up, and before the player is set.
    m_pStage->SetClientReady(TRUE);
    if (bWithMe)
    {
        m_pMe = new RecMe();
        m_pMe->GetAppearanceAttrObj()->m_iPlayerOID = 5;
        m_pMe->GetPersonalAttrObj()->m_iPCOnlyAttr[0] = 1;
        m_Factory.m_pPlayers->SetMe(m_pMe);
    }
    // The pointer is null if no chat system was requested from the factory.
    if (m_Factory.m_pChat)
        m_Factory.m_pChat->BindMessageBoard();
    // Drops what building the stage logged, so a test sees only the calls it causes.
    StageCalls().clear();
}

void GameStageInputFixture::ReleaseAll()
{
    for (bool& b : m_Driver.m_abKeys)
        b = false;
}

void GameStageInputFixture::TearDown()
{
    // Focus goes first, so that it cannot stay on a view that is about to be destroyed.
    GUiSystem::Focus(nullptr);
    // The stage goes while the factory, hooks and common data are still installed, since its
    // destruction may reach them.
    m_pStage.reset();
    SetGameStageFactory(nullptr);
    m_Client.SetStageHooks(nullptr);
    // The UI system is deleted through the common data once the stage is gone. The pointer is then
    // cleared so nothing finds the dead object.
    delete m_pData->m_pGameUiSystem;
    m_pData->m_pGameUiSystem = nullptr;
    g_pCommonData = m_pOld;
    // The collector is a single shared instance: switching it off and on and lifting the pause
    // leaves it running for the next test, whatever this one did.
    TGarbageCollector::Instance()->Enable(FALSE);
    TGarbageCollector::Instance()->Enable(TRUE);
    TGarbageCollector::Instance()->Pause(FALSE);
    GUiSystem::EnableAll(TRUE);
    EnableIONotify(false);
    UiFixture::TearDown();
}
} // namespace qmtest
