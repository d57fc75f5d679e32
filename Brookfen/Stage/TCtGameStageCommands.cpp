// The game stage's console commands: debug views and settings of the 3D world, scripts and posted texts.
// The console hands a command here only for a game master; the commands that run code check it again.
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Client/TGarbageCollector.h"
#include "Brookfen/Stage/TPathFindDataManager.h"
#include "KLib/Math/GMhMatrix.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"
#include "VLib/Pathfind/SPathFindBaseVisualData.h"

#include <string>

// Handles the console commands of the game stage. A command goes to the 3D control first; if that
// does not take it, its upper-cased name is compared with the names known here. A known name is
// answered with 1 even when an argument is absent or nothing could be done, and an unknown one
// with 0. The two path-find commands work in the space the own player stands in, so both go
// through one helper that turns the player's world position into that space's own coordinates. The
// commands that run scripts first ask the stage's hooks for the player's rank.
int g_iShowStatistics = 0;

namespace
{
const char* const kSceneFolder = ".\\data\\scene\\";
const int kUpdateMsgGroup = 100;

// A plain file name: nothing that leaves the folder, and no sub-folder either.
bool IsPlainFileName(const std::string& sName)
{
    // Both separators are tested: "tools\a.py" and "tools/a.py" are refused here, while a bare
    // "a.py" depends only on the first check.
    return Pf::IsNameInsideFolder(sName) && sName.find('\\') == std::string::npos &&
           sName.find('/') == std::string::npos;
}
} // namespace

// On FALSE the output buffers must not be used. The caller provides 12 floats for the matrix and 3
// for the local point.
BOOL TCtGameStage::_GetOwnSpace(int iPlayerID, GUtString& sSceneName, float* pfMatrix12, float* pfLocal)
{
    TCtMe* pMe = m_pPlayerSystem ? m_pPlayerSystem->GetMe() : nullptr;
    if (!pMe || !m_pScene || !m_pScene->GetCreatureSpace(pMe, sSceneName, pfMatrix12))
    {
        debug_out.DisplayMsg(1, "TCtGameStage", "TCtGameStage::OnParseCommand player(%d) can't get AcentorSpace!!!",
                             iPlayerID);
        return FALSE;
    }
    // The matrix leads from the space to the world, so its inverse leads back. For a space moved
    // by (100, 0, 0) without rotation, a player at (130, 5, 0) gets the local point (30, 5, 0).
    float afInverse[12];
    GMtM12MakeInverse(afInverse, pfMatrix12);
    GMtV3MultiplyM12(pfLocal, pMe->Position(), afInverse);
    return TRUE;
}

// Without an argument the present view is shown or hidden; with a size type a new view is built
// for the player's space. When the group cannot be loaded the old view stays, because it is
// deleted only after that check.
void TCtGameStage::_OnPathData(int iPlayerID, int iArgc, const GUtString* pArgs, GUtString& sReply)
{
    if (iArgc < 1)
    {
        if (m_pPathFindVisual)
            m_pPathFindVisual->SetVisible(m_pPathFindVisual->m_bVisible == 1 ? FALSE : TRUE);
        return;
    }
    const int iSizeType = pArgs[0].ToInteger();
    GUtString sScene;
    float afMatrix[12];
    float afLocal[3];
    if (!_GetOwnSpace(iPlayerID, sScene, afMatrix, afLocal))
        return;
    SPathFindDataGroupEx* pGroup = nullptr;
    if (m_pPathFindDataManager)
    {
        m_pPathFindDataManager->SetDeleteBeforeLoadNew(FALSE);
        pGroup = m_pPathFindDataManager->GetPathFindData(kSceneFolder, sScene, iSizeType);
    }
    if (!pGroup)
    {
        sReply.Printf("Load PathFindData(%s) type(%d) Fail!!", sScene.c_str(), iSizeType);
        return;
    }
    // The lookup needs the local point, since the data belongs to the space. The matrix is handed
    // to the view below for the way back into the world.
    SPathFindBaseData* pData = pGroup->GetDataByPoint(afLocal[0], afLocal[1], afLocal[2]);
    // Deleted and set to null before the data is tested, so a point without base data leaves no
    // view and no stale pointer for GetPathFindVisual.
    delete m_pPathFindVisual;
    m_pPathFindVisual = nullptr;
    if (!pData)
    {
        sReply = "load pathfind data fail, can't find base data";
        return;
    }
    m_pPathFindVisual = GUtCheckNewPtr<SPathFindBaseVisualData>(
        new SPathFindBaseVisualData(m_pScene->GetSceneID(), *pData, afMatrix),
        "SPathFindBaseVisualData( pScene->SceneID(), basedata, m12 )", __FILE__, __LINE__);
}

// Uses the path-find group the player already holds, so nothing is loaded and no size type is
// needed.
void TCtGameStage::_OnSectorID(int iPlayerID, GUtString& sReply)
{
    TCtMe* pMe = m_pPlayerSystem ? m_pPlayerSystem->GetMe() : nullptr;
    SPathFindDataGroup* pGroup = pMe ? pMe->GetPathFindData() : nullptr;
    if (!pGroup)
    {
        sReply = "can't find pathfind datagroup";
        return;
    }
    GUtString sScene;
    float afMatrix[12];
    float afLocal[3];
    if (!_GetOwnSpace(iPlayerID, sScene, afMatrix, afLocal))
        return;
    SPathFindBaseData* pData = pGroup->GetDataByPoint(afLocal[0], afLocal[1], afLocal[2]);
    SPathSector* pSector = nullptr;
    if (pData)
    {
        // A player standing where no sector matches still gets an answer: the nearest sector's id.
        pSector = pData->FindSector(afLocal[0], afLocal[1]);
        if (!pSector)
            pSector = pData->FindNearestSector(afLocal[0], afLocal[1], nullptr);
    }
    if (!pSector)
    {
        sReply = "can't find sector";
        return;
    }
    sReply.Printf("SectorID=%d", (int)pSector->id);
}

int TCtGameStage::OnParseCommand(int iPlayerID, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                                 GUtString& sReply)
{
    // The 3D control sees the command as it was typed and wins over an equal name below. Any
    // answer but 1 lets the search go on.
    if (m_p3DControl && m_p3DControl->OnParseCommand(iPlayerID, sCommand, iArgc, pArgs, sReply) == 1)
        return 1;
    // From here a positive count also means a usable array, so the tests of iArgc below are enough
    // to protect pArgs[0].
    if (!pArgs || iArgc < 0)
        iArgc = 0;
    const GUtString s = sCommand.ToUpper();

    if (s == "SCENESHOW")
    {
        if (m_pScene)
        {
            if (m_pScene->IsUniverseShown())
                m_pScene->HideUniverse();
            else
                m_pScene->ReInitialSwitch(m_pPlayerSystem ? m_pPlayerSystem->GetMe() : nullptr);
        }
        return 1;
    }
    if (s == "PATHDATA")
    {
        _OnPathData(iPlayerID, iArgc, pArgs, sReply);
        return 1;
    }
    if (s == "SECTORID")
    {
        _OnSectorID(iPlayerID, sReply);
        return 1;
    }
    if (s == "RUINLOCK")
    {
        // Any state other than 1 is turned to 1, and 1 to 0.
        const int iOn = m_p3DControl ? m_p3DControl->IsRoomLimitOn() : 0;
        if (m_p3DControl)
            m_p3DControl->SetRoomLimit(iOn != 1 ? 1 : 0);
        return 1;
    }
    if (s == "HOVER3D")
    {
        if (iArgc > 0)
            if (m_p3DControl)
                m_p3DControl->SetHoverAbility(pArgs[0].ToInteger());
        return 1;
    }
    if (s == "BLOCK3D")
    {
        if (iArgc > 0)
            if (m_p3DControl)
                m_p3DControl->SetBlockFade(pArgs[0].ToInteger());
        return 1;
    }
    if (s == "DEBUGINFO")
    {
        // The switch is a global, so it keeps its value when this stage is deleted and another one
        // is built.
        g_iShowStatistics = g_iShowStatistics ? 0 : 1;
        return 1;
    }
    if (s == "ANI")
    {
        m_bAnimateEnabled = m_bAnimateEnabled == 1 ? FALSE : TRUE;
        return 1;
    }
    if (s == "MEMINFO")
        return 1;
    if (s == "SIMSMOOTH")
    {
        if (iArgc > 0)
            g_iSimMoveSmoothMode = pArgs[0].ToInteger();
        return 1;
    }
    if (s == "DELTS")
    {
        TGarbageCollector* pCollector = TGarbageCollector::Instance();
        // With an argument the collector is set first; without one its state is only reported. The
        // reply reads the state back instead of echoing the argument.
        if (iArgc > 0)
            pCollector->Enable(pArgs[0].ToInteger());
        sReply = pCollector->IsEnabled() == 1 ? "Delete time share ON" : "Delete time share OFF";
        return 1;
    }
    // One rank check covers all three names: attribute 0 of the own player must be above 0. A
    // refusal is logged but still answers 1, as the name itself is known.
    if (s == "EXE" || s == "EXESCRIPT" || s == "RELOADCS")
    {
        // Code from the console: a game master's only, whoever hands the command over.
        if (m_Hooks.GetOwnPlayerAttr(0) <= 0)
        {
            debug_out.DisplayMsg(1, "TCtGameStage", "%s refused: not a game master", s.c_str());
            return 1;
        }
        if (s == "EXE")
        {
            if (iArgc < 1)
                return 1;
            // The arguments are put together again with one space between them, so "x", "=", "1"
            // runs as "x = 1".
            GUtString sText = pArgs[0];
            for (int i = 1; i < iArgc; ++i)
            {
                sText += " ";
                sText += pArgs[i];
            }
            m_Hooks.RunStr(sText);
            return 1;
        }
        if (s == "EXESCRIPT")
        {
            if (iArgc < 1)
                return 1;
            std::string sPath;
            const std::string sName = pArgs[0].c_str();
            // The name is checked before it is joined, and sPath is used only when both steps
            // succeed.
            if (!IsPlainFileName(sName) || !Pf::JoinInsideFolder(m_Hooks.GetScriptPath().c_str(), sName, sPath))
            {
                debug_out.DisplayMsg(1, "TCtGameStage", "EXESCRIPT refused the name %s: not a file of the script folder",
                                     sName.c_str());
                return 1;
            }
            // Information lines reach the chat while the script runs.
            SetInfoLogFilter(FALSE);
            m_Hooks.RunPyFile(sPath.c_str());
            // The flag is static, so if it were left off it would outlast this command and this
            // stage.
            SetInfoLogFilter(TRUE);
            sReply.Printf("%s is executed.", sPath.c_str());
            return 1;
        }
        // Only RELOADCS gets this far; both other names have returned above.
        if (TCtClient* pClient = GetClient())
            pClient->RunClientMain();
        sReply = "reload client script finish";
        return 1;
    }
    if (s == "UPDATEMSG")
    {
        if (iArgc < 1)
        {
            sReply = "UPDATEMSG sStr";
            return 1;
        }
        // Only the first argument is posted. Each call uses the same group number.
        if (TCtUiMsgBoard* pBoard = m_pUISystem ? m_pUISystem->GetMessageBoard() : nullptr)
            pBoard->SetGroupMessage(kUpdateMsgGroup, pArgs[0]);
        return 1;
    }
    return 0;
}

// Lines are appended to the caller's list, those of the 3D control first. Nothing ties this list
// to OnParseCommand, so a new command needs its own line here.
void TCtGameStage::OnHelpCommand(std::deque<GUtString>& help)
{
    if (m_p3DControl)
        m_p3DControl->OnHelpCommand(help);
    help.push_back("<SCENESHOW> Show/Hide Scene");
    help.push_back("<PATHDATA [SizeType(0,1,2)]> Show/Hide PathFind Data");
    help.push_back("<SECTORID> get player's sector id");
    help.push_back("<RUINLOCK> UnLock/Lock Camera Room In/Out Range Limit");
    help.push_back("<HOVER3D> 0/1 Disable/Enable hover 3D object ability");
    help.push_back("<BLOCK3D> 0/1 Disable/Enable fade out the object blocking player");
}
