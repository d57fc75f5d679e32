/*
 * Runs one stay in a game region, from the loading screen to the way back to login. The
 * constructor builds the UI, the game sub-systems and the scene; Update then advances the loading
 * step by step until nothing is waited for, and from there drives the systems, followed by
 * LateUpdate for animation and Render for the picture. The host classes answer the systems'
 * questions from the stage's own members. The destructor detaches the systems from the client
 * before it deletes them, and the UI may outlive the stage through the common data.
 */
#include "Brookfen/Stage/TCtGameStage.h"

#include "Brookfen/Social/Qm_GroupSystemCT.h"
#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Quest/TCtAiTalkSystem.h"
#include "Brookfen/Client/TCtAutoTip.h"
#include "Brookfen/Item/TCtBlinkControl.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Event/TCtEventSystem.h"
#include "Brookfen/Social/TCtFactionSystem.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Item/TCtFortuneSystem.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Ui/Character/TCtUiAutoGM.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Social/TCtGroupSystem.h"
#include "Brookfen/Social/TCtGuildSystem.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Social/TCtIMSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Login/TCtLoginStage.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Item/TCtMarketSystem.h"
#include "Brookfen/Creature/TCtMonster.h"
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Creature/TCtNPC.h"
#include "Brookfen/Social/TCtNGuildSystem.h"
#include "Brookfen/Creature/TCtNPCSystem.h"
#include "Brookfen/Event/TCtNewPlayerTipSystem.h"
#include "Brookfen/Fight/TCtPKSystem.h"
#include "Brookfen/Item/TCtPayBankSystem.h"
#include "Brookfen/Creature/TCtPetSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCtAudioCenter.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Item/TCtTradeSystem.h"
#include "Brookfen/Client/TGarbageCollector.h"
#include "Brookfen/Stage/TPathFindDataManager.h"
#include "Brookfen/Player/TScSyncObj.h"
#include "VLib/Pathfind/SPathFindBaseVisualData.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtEventSystem.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfCallStack.h"
#include "Platform/PfStepTrace.h"
#include "Platform/PfWindow.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <typeinfo>

// Set before the build starts and cleared last in the destructor, so functions outside the class
// reach the stage during both.
TCtGameStage* TCtGameStage::ms_pGameStage = nullptr;
// While TRUE, DisplayLog drops lines of type 0, such as the timings from LogUsedTime.
BOOL TCtGameStage::ms_bInfoLogFilter = TRUE;

namespace
{
// kIONotifyFrame is the amount of reported loading work that presents one frame. kHalfSecond and
// kTenthSecond are counted in the steps that Update receives.
enum
{
    kIONotifyFrame = 30,
    kHalfSecond = 15,
    kTenthSecond = 3,
    kMaxShadowTexture = 512,
    kStageKindGame = 4,
};

// While this is off OnIONotify ignores its calls, so loading code can report progress without
// asking whether a loading screen is up.
bool s_bIONotify = false;
int s_iIONotifyCount = 0;

// Presents the loading frames while there is no stage to draw with.
TCtGameScene s_FrameScene;

// The stage's own scene is preferred. The fallback is enough for loading frames, as drawing the 2D
// world and swapping the buffers need no universe.
TCtGameScene& CurrentFrameScene()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage && pStage->GetScene() ? *pStage->GetScene() : s_FrameScene;
}

void LogUsedTime(const char* pName, const GUtTimer& timer)
{
    GUtString sFormat;
    // The doubled percent sign survives this first formatting as %.5f, and DisplayMsg fills in the
    // time. pName becomes part of that format, so it must hold no percent sign itself.
    sFormat.Printf("%s used time: %%.5f seconds", pName);
    debug_out.DisplayMsg(0, "", sFormat.c_str(), (double)timer.GetElapsedTime());
}

// Every game sub-system attached to the client; none without a client.
template <class Fn> void ForEachGameSubSystem(TCtClient* pClient, Fn fn)
{
    // During shutdown or without a connection there may be no client; the walk then visits
    // nothing.
    if (!pClient)
        return;
    // A system's step may attach or detach: walk a copy.
    const std::vector<GDsSystem*> vSystems = pClient->GetSystems();
    for (GDsSystem* pSystem : vSystems)
    {
        // Other kinds of system can be attached to the same client, so the type is tested before
        // the cast.
        if (!pSystem || pSystem->GetSystemType() != TNwSubSystem::kGameSubSystem)
            continue;
        if (TNwSubSystem* pSub = dynamic_cast<TNwSubSystem*>(pSystem))
            if (!fn(pSub))
                return;
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// IO notify.

void EnableIONotify(bool bOn)
{
    s_bIONotify = bOn;
    // Work left over from an earlier loading must not bring the first frame of this one forward.
    s_iIONotifyCount = 0;
    TCtGameStage* pStage = TCtGameStage::GameStage();
    // The switch above is already set, so a call without a stage or UI still turns the
    // notifications on or off.
    if (!pStage || !pStage->GetUISystem())
        return;
    TCtGameUiSystem* pUi = pStage->GetUISystem();
    if (bOn)
    {
        if (pUi->HasLoadingUi())
        {
            pUi->ShowLoadingUi();
            pUi->BringLoadingUiToTop();
            debug_out.DisplayMsg(0, "", "show loading ui");
            Pf::TraceScreen("loading");
        }
        // The foreground UI is hidden while the loading screen is up and shown again by the other
        // branch.
        pUi->ShowForegroundUI(FALSE);
    }
    else
    {
        if (pUi->HasLoadingUi())
        {
            pUi->CloseLoadingUi();
            debug_out.DisplayMsg(0, "", "close loading ui");
        }
        pUi->ShowForegroundUI(TRUE);
    }
}

void OnIONotify(int iAmount)
{
    if (!s_bIONotify)
        return;
    if (TCtGameStage* pStage = TCtGameStage::GameStage())
        pStage->OnIONotify(iAmount);
    // Amounts add up until they reach 30: three calls with 10 present one frame. One call presents
    // at most one frame, and the rest stays in the count.
    s_iIONotifyCount += iAmount;
    if (s_iIONotifyCount >= kIONotifyFrame)
    {
        TCtGameScene& scene = CurrentFrameScene();
        // The loading code holds up the normal frame loop, so the picture is drawn and swapped
        // right here; without it the loading screen would stand still.
        scene.Render2DGameWorld(TRUE);
        scene.SwapBuffers();
        s_iIONotifyCount -= kIONotifyFrame;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Tickets.

TCtStage* TCtGameStageTicket::CreateStage()
{
    return GUtCheckNewPtr<TCtStage>(new TCtGameStage(g_iResolutionX, g_iResolutionY),
                                    "TCtGameStage( g_iResolutionX, g_iResolutionY )",
                                    "Brookfen/TCtStageTicket", __LINE__);
}

TCtStage* TCtLoginStageTicket::CreateStage()
{
    return GUtCheckNewPtr<TCtStage>(new TCtLoginStage(g_iResolutionX, g_iResolutionY),
                                    "TCtLoginStage( g_iResolutionX, g_iResolutionY )",
                                    "Brookfen/TCtStageTicket", __LINE__);
}

TCtNextStageTicket* TCtGameStage::GetNextStageTicket()
{
    return GUtCheckNewPtr<TCtNextStageTicket>(new TCtGameStageTicket(), "TCtGameStageTicket()", __FILE__,
                                              __LINE__);
}

TCtNextStageTicket* TCtGameStage::GetBackStageTicket()
{
    // Automatic fighting ends as soon as the way back is taken, before the next stage exists.
    if (m_pFightingSystem)
        m_pFightingSystem->ClearAutoFight();
    // Leaving for login gives up the UI: the destructor deletes it instead of keeping it for the
    // next game stage.
    m_bReleaseUIOnExit = TRUE;
    // Passes the wish to return to the selection on through the common data, which outlives this
    // stage.
    if (g_pCommonData && g_pCommonData->m_bReturnToSelect == 1)
        g_pCommonData->m_bReturningToSelect = 1;
    return GUtCheckNewPtr<TCtNextStageTicket>(new TCtLoginStageTicket(), "TCtLoginStageTicket()", __FILE__,
                                              __LINE__);
}

// ---------------------------------------------------------------------------------------------------------
// Hosts.

int TCtGameStage::Hooks::GetCurrentStageKind()
{
    return kStageKindGame;
}

void TCtGameStage::Hooks::OnMLSConnected(GDsStub* p)
{
    // These hooks take the place of the ones installed before the stage, so connection events are
    // handed on to them.
    if (m_pPrevious)
        m_pPrevious->OnMLSConnected(p);
}

void TCtGameStage::Hooks::OnMLSDisconnected(GDsStub* p)
{
    if (m_pPrevious)
        m_pPrevious->OnMLSDisconnected(p);
}

BOOL TCtGameStage::Hooks::HasOwnPlayer()
{
    // The player system is missing until _Build has made it, and it may have no own player yet;
    // both count as no player.
    return m_Stage.m_pPlayerSystem && m_Stage.m_pPlayerSystem->GetMe() ? TRUE : FALSE;
}

int TCtGameStage::Hooks::GetOwnPlayerAttr(int i)
{
    TCtMe* pMe = m_Stage.m_pPlayerSystem ? m_Stage.m_pPlayerSystem->GetMe() : nullptr;
    return pMe ? pMe->GetAttr(i) : 0;
}

void TCtGameStage::Hooks::OnSyncStubDisconnected(GUtMsg* pMsg, GDsStub* pStub)
{
    if (TScSyncObjUpdater* pUpdater = m_Stage.GetSyncUpdater())
        pUpdater->OnStubDisconnected(pMsg, pStub);
}

void TCtGameStage::Hooks::RefreshItemRemainingTime()
{
    TCtGameUiSystem* pUi = m_Stage.GetUISystem();
    // The document is looked up on each call, so a screen that does not exist is simply skipped.
    if (auto* pDoc = pUi ? dynamic_cast<TCtUiItemDoc*>(pUi->Get(TCTGAMEUISYSTEM_ITEMDOCUMENT)) : nullptr)
        pDoc->RefreshItemDoc();
}

GUtString TCtGameStage::Hooks::GetGameString(int iID, const char* pDefault)
{
    // Without earlier hooks there is no string table to ask, so the default text is used.
    return m_pPrevious ? m_pPrevious->GetGameString(iID, pDefault) : SystemText(pDefault);
}

GUtString TCtGameStage::Hooks::GetScriptPath()
{
    return m_pPrevious ? m_pPrevious->GetScriptPath() : GUtString();
}

int TCtGameStage::Hooks::RunPyFile(const GUtString& sPath)
{
    // -1 stands for a script that could not be run because no earlier hooks exist.
    return m_pPrevious ? m_pPrevious->RunPyFile(sPath) : -1;
}

int TCtGameStage::Hooks::RunStr(const GUtString& sText)
{
    return m_pPrevious ? m_pPrevious->RunStr(sText) : -1;
}

TCtUiMsgBoard* TCtGameStage::ChatHost::FindMessageBoard()
{
    return m_Stage.m_pUISystem ? m_Stage.m_pUISystem->GetMessageBoard() : nullptr;
}

GUtString TCtGameStage::ChatHost::GameString(int iID, const char* pDefault)
{
    return m_Stage.m_Hooks.GetGameString(iID, pDefault);
}

// Looks the creature up in the system of its kind, giving null when that system is missing or does
// not know the id.
TCtCreature* TCtGameStage::ChatHost::_Find(int iKind, int iOID)
{
    TCtCreature* p = nullptr;
    if (iKind == kPlayer)
        p = m_Stage.m_pPlayerSystem ? m_Stage.m_pPlayerSystem->GetPlayer(iOID) : nullptr;
    else if (iKind == kMonster)
        p = m_Stage.m_pMonsterSystem ? m_Stage.m_pMonsterSystem->GetMonster(iOID) : nullptr;
    else if (iKind == kNPC)
        p = m_Stage.m_pNPCSystem ? m_Stage.m_pNPCSystem->GetNPC(iOID) : nullptr;
    // The set remembers each kind and id pair, and insert reports true only the first time, so a
    // creature that keeps talking unseen is logged once and not at every line.
    if (!p && m_Unknown.insert({iKind, iOID}).second)
        debug_out << "TCtGameStage, chat for " << (iKind == kPlayer ? "player" : iKind == kMonster ? "monster" : "NPC")
                  << " " << iOID << ", whom no system knows: not shown\n";
    return p;
}

BOOL TCtGameStage::ChatHost::GetCreatureName(int iKind, int iOID, GUtString& sName)
{
    TCtCreature* p = _Find(iKind, iOID);
    if (!p)
        return FALSE;
    // _Find took the creature from the system of this kind, so the cast back to the concrete type
    // follows the same choice.
    if (iKind == kPlayer)
        sName = dynamic_cast<TCtPlayer&>(*p).GetName();
    else if (iKind == kMonster)
        sName = dynamic_cast<TCtMonster&>(*p).GetName();
    else
        sName = dynamic_cast<TCtNPC&>(*p).GetName();
    return TRUE;
}

void TCtGameStage::ChatHost::ShowMsgBubble(int iKind, int iOID, const GUtString& sText)
{
    if (TCtCreature* p = _Find(iKind, iOID))
    {
        // The bubble call gets a copy, which leaves the caller's text unchanged.
        GUtString s = sText;
        p->ShowMsgBubble(s);
    }
}

void TCtGameStage::ChatHost::ShowEmotion(int iKind, int iOID, int iMotion, int iEmotion, const GUtString& sPhrase)
{
    TCtCreature* p = _Find(iKind, iOID);
    if (!p)
        return;
    if (iKind == kPlayer)
        dynamic_cast<TCtPlayer&>(*p).PlayEmotion(iMotion, iEmotion, sPhrase);
    else if (iKind == kMonster)
        dynamic_cast<TCtMonster&>(*p).Act(iMotion, iEmotion, sPhrase);
    else
        dynamic_cast<TCtNPC&>(*p).Act(iMotion, iEmotion, sPhrase);
}

void TCtGameStage::ChatHost::OnPetChat(const GUtString& sText)
{
    if (m_Stage.m_pPetSystem)
        m_Stage.m_pPetSystem->OnHandleChatMessage(sText);
}

GUtString TCtGameStage::PlayerHost::GameString(int iID, const char* pDefault)
{
    return m_Stage.m_Hooks.GetGameString(iID, pDefault);
}

void TCtGameStage::PlayerHost::PlaySoundAt(int iSound, const float* pfPos)
{
    // Nothing plays without a position, since a 3D sound has to be placed somewhere.
    if (TCtAudioCenter* pAudio = GetAudioCenter(); pAudio && pfPos)
        pAudio->Play3DSound(iSound, pfPos);
}

BOOL TCtGameStage::ChatHost::SendToServer(GUtMsg* pMsg)
{
    TCtClient* pClient = m_Stage.GetClient();
    GDsStub* pStub = pClient ? pClient->GetCurrentStub() : nullptr;
    // FALSE covers no client, no current connection and a null message alike.
    return pStub && pMsg ? pStub->SendMsg(pMsg, TRUE) : FALSE;
}

BOOL TCtGameStage::GmHost::GetMe(Player& me)
{
    TCtMe* pMe = m_Stage.m_pPlayerSystem ? m_Stage.m_pPlayerSystem->GetMe() : nullptr;
    if (!pMe)
        return FALSE;
    me.iOID = pMe->GetOID();
    // Attribute 0 is the game-master level, the same one DisplayLog tests before it shows log
    // lines.
    me.iGMLevel = pMe->GetAttr(0);
    me.sName = pMe->GetName();
    return TRUE;
}

GUtString TCtGameStage::GmHost::GetJobName(int iJob)
{
    return TCtGetJobName(iJob);
}

void TCtGameStage::GmHost::SendInstantMessage(int iTargetOID, const GUtString& text, int, int,
                                              const GUtString& sFromName)
{
    if (m_Stage.m_pIMSystem)
        m_Stage.m_pIMSystem->SendIMMessage(sFromName, iTargetOID, text);
}

GUtString TCtGameStage::GmHost::GameString(int iID, const char* pDefault)
{
    return m_Stage.m_Hooks.GetGameString(iID, pDefault);
}

BOOL TCtGameStage::ToolHost::TellHelpScreen(int iAccepted)
{
    TCtGameUiSystem* pUi = m_Stage.GetUISystem();
    auto* pHelp = pUi ? dynamic_cast<TCtUiAutoGM*>(pUi->Get(TCTGAMEUISYSTEM_AUTOGM)) : nullptr;
    // FALSE tells the caller that no help screen took the answer.
    if (!pHelp)
        return FALSE;
    pHelp->OnPetitionResult(iAccepted ? TRUE : FALSE);
    return TRUE;
}

GUtString TCtGameStage::ToolHost::GameString(int iID, const char* pDefault)
{
    return m_Stage.m_Hooks.GetGameString(iID, pDefault);
}

// ---------------------------------------------------------------------------------------------------------
// Construction.

TCtGameStage::TCtGameStage(int iWidth, int iHeight)
    : m_pFactory(&GetGameStageFactory()),
      m_Hooks(*this, ::GetClient() ? ::GetClient()->GetStageHooks() : nullptr), m_ChatHost(*this),
      m_PlayerHost(*this), m_pPreviousPlayerHost(TCtPlayerHost::Installed()), m_GmHost(*this), m_ToolHost(*this), m_SkillHost(*this), m_PKHost(*this), m_StatisticsTimer(-1.0f)
{
    // Has to precede _Build: the progress calls made there find the stage and its UI through this
    // pointer.
    ms_pGameStage = this;
    // The host installed before was saved in the initialiser list, and the destructor puts it
    // back.
    TCtPlayerHost::Set(&m_PlayerHost);
    if (GetClient())
        GetClient()->SetStageHooks(&m_Hooks);
    // Made before _Build, because the loading frames and _LoadScene draw and load through it.
    m_pScene = m_pFactory->CreateScene();
    GUtTimer total(-1.0f);
    _Build(iWidth, iHeight);
    // Set after the build, so messages logged while building do not go through DisplayLog. The
    // destructor takes it out again before the player system is deleted.
    debug_out.SetDisplayCallback(&TCtGameStage::DisplayLog);
    LogUsedTime("TCtGameStage", total);
}

void TCtGameStage::_Attach(GDsSystem* pSystem)
{
    TCtClient* pClient = GetClient();
    if (!pSystem || !pClient)
        return;
    // Attaching and merging the system's messages belong together; _Detach undoes them in the
    // opposite order. A null system or client is ignored, so _Build can pass on what the factory
    // returned unchecked.
    pClient->_AttachSystem(pSystem);
    pClient->GetRegionFactory().Merge(pSystem->GetMsgFactory(), FALSE);
}

void TCtGameStage::_Detach(GDsSystem* pSystem)
{
    TCtClient* pClient = GetClient();
    if (!pSystem || !pClient)
        return;
    // The message factory is withdrawn while the system is still attached, so the client keeps no
    // link to the messages of a system about to be deleted.
    pClient->GetRegionFactory().Unmerge(pSystem->GetMsgFactory());
    pClient->_DetachSystem(pSystem);
}

void TCtGameStage::_Fail()
{
    // Stops Update at its first line and keeps the destructor from saving UI positions and options
    // of a stage that never ran.
    m_bFailed = TRUE;
    SetBack();
}

void TCtGameStage::_Build(int iWidth, int iHeight)
{
    TCtClient* pClient = GetClient();
    TCtGameStageFactory& f = *m_pFactory;

    {
        GUtTimer timer(-1.0f);
        // A UI left by an earlier game stage is taken over, which saves building the screens again
        // when the region changes.
        TCtGameUiSystem* pKept = g_pCommonData ? g_pCommonData->m_pGameUiSystem : nullptr;
        if (pKept)
        {
            m_pUISystem = pKept;
            // The kept UI was given a null stage by the previous destructor, so it needs this one
            // before the loading screen is used.
            m_pUISystem->SetGameStage(this);
            ::EnableIONotify(true);
            ::OnIONotify(kIONotifyFrame);
        }
        else
        {
            // Built in two parts: CreateAllUI(0) comes before the notifications are switched on,
            // so the loading screen can appear and cover the longer CreateAllUI(1).
            m_pUISystem = f.CreateUiSystem(this, iWidth, iHeight);
            if (m_pUISystem)
                m_pUISystem->CreateAllUI(0);
            if (g_pCommonData)
                g_pCommonData->m_pGameUiSystem = m_pUISystem;
            // Remembered until the end of the build, where only a new UI loads its window
            // positions.
            m_bNewUISystem = TRUE;
            ::EnableIONotify(true);
            ::OnIONotify(kIONotifyFrame);
            if (m_pUISystem)
            {
                m_pUISystem->CreateAllUI(1);
                // Screens made by the second part may lie above the loading screen, so it is
                // raised again before the next frame is drawn.
                m_pUISystem->BringLoadingUiToTop();
            }
            ::OnIONotify(kIONotifyFrame);
        }
        LogUsedTime("TCtGameUiSystem", timer);
    }

    if (pClient)
    {
        // The common data carries the address of the region across the stage change; without it an
        // empty address and port 0 are used.
        GDsAddress address(g_pCommonData ? g_pCommonData->m_sRegionAddress.c_str() : "",
                           g_pCommonData ? g_pCommonData->m_iRegionPort : 0);
        // Announced before the reconnect, so the client already knows that a change of connection
        // is expected.
        pClient->SetServerSwitching(TRUE);
        if (pClient->GetMultConnectorManager())
            pClient->GetMultConnectorManager()->ReconnectToStubType(TSvRegionStub::kStubType, &address);
    }
    ::OnIONotify(kIONotifyFrame);

    // Creates a system and logs how long it took. The pointer comes back with the type the factory
    // gave, so one helper serves different systems.
    auto timed = [](const char* pName, auto fnCreate)
    {
        GUtTimer timer(-1.0f);
        auto* p = fnCreate();
        LogUsedTime(pName, timer);
        return p;
    };

    // The updater is attached first, so it is in place before the systems that follow.
    m_pSyncUpdater = timed("TScSyncObjUpdater", [&] { return f.CreateSyncUpdater(pClient); });
    _Attach(m_pSyncUpdater);

    m_pItemSystem = timed("TCtItemSystem", [&] { return f.CreateItemSystem(pClient); });
    _Attach(m_pItemSystem);
    m_pFightingSystem = timed("TCtFightingSystem", [&] { return f.CreateFightingSystem(pClient); });
    _Attach(m_pFightingSystem);
    m_pPlayerSystem = timed("TCtPlayerSystem", [&] { return f.CreatePlayerSystem(pClient); });
    _Attach(m_pPlayerSystem);
    m_pMonsterSystem = timed("TCtMonsterSystem", [&] { return f.CreateMonsterSystem(pClient); });
    _Attach(m_pMonsterSystem);
    m_pNPCSystem = timed("TCtNPCSystem", [&] { return f.CreateNPCSystem(pClient); });
    _Attach(m_pNPCSystem);
    m_pPetSystem = timed("TCtPetSystem", [&] { return f.CreatePetSystem(pClient); });
    _Attach(m_pPetSystem);
    m_pChatSystem = timed("TCtChatSystem", [&] { return f.CreateChatSystem(pClient, &m_ChatHost); });
    _Attach(m_pChatSystem);
    m_pIMSystem = timed("TCtIMSystem", [&] { return f.CreateIMSystem(pClient); });
    _Attach(m_pIMSystem);
    // Instant messages travel over the region connection, which exists only with a client.
    if (m_pIMSystem && pClient)
        m_pIMSystem->SetStubManager(pClient->GetRegionConnector());
    m_pAiTalkSystem = f.CreateAiTalkSystem(pClient);
    _Attach(m_pAiTalkSystem);
    m_pGmCommandSystem = f.CreateGmCommandSystem(pClient, &m_GmHost);
    _Attach(m_pGmCommandSystem);
    m_pGuildSystem = timed("TCtGuildSystem", [&] { return f.CreateGuildSystem(pClient); });
    _Attach(m_pGuildSystem);
    m_pNGuildSystem = timed("TCtNGuildSystem", [&] { return f.CreateNGuildSystem(pClient); });
    _Attach(m_pNGuildSystem);
    m_pFactionSystem = timed("TCtFactionSystem", [&] { return f.CreateFactionSystem(pClient); });
    _Attach(m_pFactionSystem);
    m_pSkillSystem = timed("TCtSkillSystem", [&] { return f.CreateSkillSystem(pClient); });
    // The host is set before attaching, so the system can ask the stage from its first message on.
    if (m_pSkillSystem)
        m_pSkillSystem->SetHost(&m_SkillHost);
    _Attach(m_pSkillSystem);
    m_pTradeSystem = timed("TCtTradeSystem", [&] { return f.CreateTradeSystem(pClient); });
    _Attach(m_pTradeSystem);
    m_pGroupSystem = timed("TCtGroupSystem", [&] { return f.CreateGroupSystem(pClient); });
    _Attach(m_pGroupSystem);
    m_pGMToolSystem = timed("TCtGMToolSystem", [&] { return f.CreateGMToolSystem(pClient, &m_ToolHost); });
    _Attach(m_pGMToolSystem);
    m_pPKSystem = timed("TCtPKSystem", [&] { return f.CreatePKSystem(pClient); });
    if (m_pPKSystem)
        m_pPKSystem->SetHost(&m_PKHost);
    _Attach(m_pPKSystem);
    m_pMarketSystem = timed("TCtMarketSystem", [&] { return f.CreateMarketSystem(pClient); });
    _Attach(m_pMarketSystem);
    m_pQuestSystem = timed("TCtQuestSystem", [&] { return f.CreateQuestSystem(pClient); });
    _Attach(m_pQuestSystem);
    m_pEventSystem = timed("TCtEventSystem", [&] { return f.CreateEventSystem(pClient); });
    _Attach(m_pEventSystem);
    m_pNewPlayerTipSystem =
        timed("TCtNewPlayerTipSystem", [&] { return f.CreateNewPlayerTipSystem(pClient); });
    _Attach(m_pNewPlayerTipSystem);
    m_pRecruitGroupSystem = timed("Qm_CGroupSystemCT", [&] { return f.CreateRecruitGroupSystem(pClient); });
    _Attach(m_pRecruitGroupSystem);
    m_pPayBankSystem = timed("TCtPayBankSystem", [&] { return f.CreatePayBankSystem(pClient); });
    _Attach(m_pPayBankSystem);
    m_pFortuneSystem = timed("TCtFortuneSystem", [&] { return f.CreateFortuneSystem(pClient); });
    _Attach(m_pFortuneSystem);
    ::OnIONotify(kIONotifyFrame);

    // -1 when there is no common data; _LoadScene then finds no row and sends the stage back.
    const int iRgnID = g_pCommonData ? g_pCommonData->m_iRegionID : -1;
    // On failure the members set below stay unset; Update does nothing from then on, and the
    // destructor copes with the null pointers.
    if (!_LoadScene(iRgnID))
        return;

    m_pPathFindDataManager = f.CreatePathFindDataManager();
    if (m_pPathFindDataManager)
        m_pPathFindDataManager->SetDeleteBeforeLoadNew(FALSE);
    m_p3DControl = f.Create3DControl(g_iResolutionX, g_iResolutionY);

    // _LoadScene has just found this row, so neither the common data nor the row can be null here.
    TSnSceneFNTableEntry* pRow = g_pCommonData->GetSceneFNEntry(iRgnID);
    if (m_pScene)
    {
        // Comes after the scene is loaded, since the listener is the active camera's node.
        m_pScene->AttachSoundListener();
        // Only selects the region's music; ApplySoundSwitches starts it once loading is finished.
        m_pScene->SetMP3(pRow->m_iValue1);
    }
    ::OnIONotify(kIONotifyFrame);

    m_pHouseSystem = timed("TCtHouseSystem", [&] { return f.CreateHouseSystem(pClient); });
    _Attach(m_pHouseSystem);
    // Both sides must exist first, which is why the house screens are bound here and not when the
    // UI is made. The destructor unbinds them again.
    if (m_pHouseSystem && m_pUISystem)
        m_pUISystem->BindHouseScreens(m_pHouseSystem);

    if (m_pScene)
        m_pScene->GetSPSBound(m_faSceneBound);
    // The bound holds minimum and maximum in pairs: -500, 500, -300, 300 gives a map of 1000 by
    // 600.
    if (m_pUISystem)
        m_pUISystem->SetMapSize(m_faSceneBound[1] - m_faSceneBound[0], m_faSceneBound[3] - m_faSceneBound[2]);

    // A UI kept from the stage before already has the player's layout. A new one takes the default
    // positions first, so anything the player's file does not set still has a place.
    if (m_bNewUISystem && m_pUISystem)
    {
        m_pUISystem->LoadDefaultUiPos();
        if (m_pUISystem->UsePlayerUiPos())
            m_pUISystem->LoadPlayerUiPos();
    }
}

BOOL TCtGameStage::_LoadScene(int iRgnID)
{
    // The region id is the server's: a region without a row goes back instead of ending the program.
    TSnSceneFNTableEntry* pRow = g_pCommonData ? g_pCommonData->GetSceneFNEntry(iRgnID) : nullptr;
    if (!pRow)
    {
        debug_out.DisplayMsg(1, "Error !",
                             "TCtGameStage::TCtGameStage(), can't find Region's FileName from SceneFNTable "
                             "RegionId = %d\n",
                             iRgnID);
        _Fail();
        return FALSE;
    }
    const GUtString sScene = pRow->m_saSceneName[0];
    const GUtString sSecondary = pRow->m_saSceneName[1];

    GUtTimer timer(-1.0f);
    BOOL bLoaded = FALSE;
    if (m_pScene)
    {
        int iWidth = 0;
        int iHeight = 0;
        m_pScene->GetMaxTextureSize(iWidth, iHeight);
        // The shadow map takes the largest texture the device allows but at most 512 a side: 4096
        // becomes 512, while 256 stays.
        if (iWidth > kMaxShadowTexture)
            iWidth = kMaxShadowTexture;
        if (iHeight > kMaxShadowTexture)
            iHeight = kMaxShadowTexture;
        m_pScene->SetParticleFactor(g_pCommonData->m_fParticleScale);
        m_pScene->CreateUniverse(iWidth, iHeight);
        // Needs the universe made just above; without one LoadSPS returns FALSE.
        bLoaded = m_pScene->LoadSPS(sScene, g_pCommonData->m_iSceneLoading, sSecondary);
    }
    // A missing scene object ends here as well, because bLoaded is then still FALSE. Past this
    // point m_pScene is known to exist.
    if (!bLoaded)
    {
        debug_out.DisplayMsg(1, 1, "TCtGameStage::TCtGameStage() error !", "Load Scene Error! (%s)",
                             sScene.c_str());
        _Fail();
        return FALSE;
    }
    ::OnIONotify(kIONotifyFrame);
    // Applied after loading, so the settings meet a universe that already holds its scene.
    m_pScene->ApplySceneSettings(g_pCommonData->m_iShadow, g_pCommonData->m_iPerfType);
    LogUsedTime("LoadSPS", timer);

    GUtTimer shadowTimer(-1.0f);
    InsertShadowMap(iRgnID, pRow);
    LogUsedTime("InsertShadowMap", shadowTimer);
    return TRUE;
}

// Registers the region's four shadow images under names made from the scene name. A missing image
// is logged and the others are still tried.
void TCtGameStage::InsertShadowMap(int iRgnID, const TSnSceneFNTableEntry* pRow)
{
    if (iRgnID < 0 || !pRow || !m_pScene)
        return;
    const GUtString& sScene = pRow->m_saSceneName[0];
    GUtString sStem = "sdw";
    // The stem takes three characters from the third on: a scene called ab123 gives sdw123_00 to
    // sdw123_03. Names of four characters or fewer have no such part and give sdw_00 to sdw_03.
    if (sScene.Length() > 4)
    {
        GUtString sPart;
        sPart.Assign(sScene.c_str() + 2, 3);
        sStem += sPart.c_str();
    }
    sStem += "_";
    for (int i = 0; i < 4; ++i)
    {
        GUtString sName;
        sName.Printf("%s%02d", sStem.c_str(), i);
        // Element i of each area array describes image i, so the loop count must match the length
        // of these arrays.
        if (m_pScene->AddShadowImage(pRow->m_faAreaA[i], pRow->m_faAreaB[i], pRow->m_faAreaC[i],
                                     pRow->m_faAreaD[i], sName, pRow->m_iaAreaE[i], pRow->m_iaAreaF[i]) == -1)
            debug_out.DisplayMsg(0, "TCtGameStage::TCtGameStage() message !",
                                 "No shadow image-%s. in scene %s", sName.c_str(), sScene.c_str());
    }
}

// ---------------------------------------------------------------------------------------------------------
// Destruction.

TCtGameStage::~TCtGameStage()
{
    GUtTimer total(-1.0f);
    TCtClient* pClient = GetClient();
    TCtMe* pMe = m_pPlayerSystem ? m_pPlayerSystem->GetMe() : nullptr;
    // Has to happen while the player system still exists. The larger of the two values, each held
    // between 1 and 255, is left for the next loading screen: 300 and 40 give 255.
    if (pMe && g_pCommonData)
    {
        auto clamp = [](int i) { return i < 1 ? 1 : (i > 255 ? 255 : i); };
        const int a = clamp(pMe->GetBasicAttr(0));
        const int b = clamp(pMe->GetAttr(11));
        g_pCommonData->SetLoadingImageLevel(a > b ? a : b);
    }
    // Runs the event system once more while the game systems still exist; it is destroyed further
    // down.
    GUtEventSystem::Inst()->Update();
    // From here on log lines bypass DisplayLog, which would otherwise look for the own player in a
    // system that is being deleted.
    debug_out.SetDefaultDisplayCallback();

    delete m_p3DControl;
    m_p3DControl = nullptr;
    // Its nodes live in the scene, which goes with the universe below.
    delete m_pPathFindVisual;
    m_pPathFindVisual = nullptr;
    delete m_pAutoTip;
    m_pAutoTip = nullptr;
    // The listener is a camera node of this scene and must not stay set when the universe goes.
    if (m_pScene)
        m_pScene->ClearSoundListener();
    // A failed stage may not have loaded its UI positions, so saving them now could replace good
    // settings with unfinished ones.
    if (m_pUISystem && !m_bFailed)
        m_pUISystem->SavePlayerUiPos();
    if (g_pCommonData && !m_bFailed)
    {
        g_pCommonData->m_UserConfig.Save();
        g_pCommonData->SaveGameOptionCfg();
    }

    GDsSystem* apDetach[] = {
        m_pHouseSystem,        m_pPlayerSystem,  m_pFightingSystem, m_pMonsterSystem, m_pNPCSystem,
        m_pPetSystem,          m_pItemSystem,    m_pChatSystem,     m_pIMSystem,      m_pAiTalkSystem,
        m_pGmCommandSystem,    m_pGuildSystem,   m_pSkillSystem,    m_pTradeSystem,   m_pGroupSystem,
        m_pGMToolSystem,       m_pPKSystem,      m_pNGuildSystem,   m_pFactionSystem, m_pSyncUpdater,
        m_pMarketSystem,       m_pFortuneSystem, m_pQuestSystem,    m_pEventSystem,   m_pNewPlayerTipSystem,
        m_pRecruitGroupSystem, m_pPayBankSystem};
    // The whole set is detached before the first one is deleted, so the client cannot reach a
    // system whose neighbours are already gone. Systems that were not created are null and are
    // skipped.
    for (GDsSystem* p : apDetach)
        _Detach(p);

    {
        GUtTimer timer(-1.0f);
        TGarbageCollector* pCollector = TGarbageCollector::Instance();
        // With a collector the path data is handed over and no longer belongs to the stage;
        // without one it is deleted here. The pointer is cleared in both cases.
        if (m_pPathFindDataManager && pCollector)
            pCollector->Add(m_pPathFindDataManager);
        else
            delete m_pPathFindDataManager;
        m_pPathFindDataManager = nullptr;
        if (pCollector)
            pCollector->Pause(TRUE);
        LogUsedTime("TGarbageCollector", timer);
    }

    // Sets the pointer to null after deleting, so the null checks in later steps, such as the
    // progress call further down, see a missing system instead of a dead one.
    auto drop = [](auto*& p)
    {
        delete p;
        p = nullptr;
    };
    // A UI kept past the stage closes its house screens on its reset: they must not reach the house system
    // deleted here.
    if (m_pUISystem)
        m_pUISystem->BindHouseScreens(nullptr);
    drop(m_pHouseSystem);
    drop(m_pFightingSystem);
    drop(m_pPlayerSystem);
    drop(m_pItemSystem);
    drop(m_pMonsterSystem);
    drop(m_pNPCSystem);
    drop(m_pPetSystem);
    drop(m_pCityViewer);
    drop(m_pChatSystem);
    drop(m_pIMSystem);
    drop(m_pAiTalkSystem);
    drop(m_pGmCommandSystem);
    drop(m_pGuildSystem);
    drop(m_pNGuildSystem);
    drop(m_pFactionSystem);
    drop(m_pSkillSystem);
    ::OnIONotify(kIONotifyFrame);
    drop(m_pTradeSystem);
    drop(m_pGroupSystem);
    drop(m_pGMToolSystem);
    drop(m_pPKSystem);
    drop(m_pMarketSystem);
    drop(m_pQuestSystem);
    drop(m_pEventSystem);
    drop(m_pSyncUpdater);
    drop(m_pNewPlayerTipSystem);
    drop(m_pRecruitGroupSystem);
    drop(m_pPayBankSystem);
    drop(m_pFortuneSystem);

    // The bubbles are removed from the UI after their creatures are gone, as the UI itself may
    // live on.
    if (m_pUISystem)
        m_pUISystem->RemoveAllBubbles();
    if (m_pScene)
        m_pScene->ClearSounds();
    GDsStub* pCurrent = pClient ? pClient->GetCurrentStub() : nullptr;
    // The connection is closed after the systems are detached and deleted, so none of them sees it
    // go.
    if (pCurrent)
        pCurrent->Disconnect();
    GUtEventSystem::Destroy();
    ::OnIONotify(kIONotifyFrame);
    ::EnableIONotify(false);

    // The loading screen was closed just above, while the UI still existed; only now may the UI be
    // deleted.
    if (m_bReleaseUIOnExit)
    {
        // The common data must forget the UI first, or the next game stage would take over a
        // deleted one.
        if (g_pCommonData && g_pCommonData->m_pGameUiSystem == m_pUISystem)
            g_pCommonData->m_pGameUiSystem = nullptr;
        drop(m_pUISystem);
    }
    else if (m_pUISystem)
    {
        // Reset comes while the stage is still set; after that the UI loses its link to it. Input
        // stays disabled until the next stage is ready and enables it again.
        m_pUISystem->ResetUI();
        m_pUISystem->SetGameStage(nullptr);
        GUiSystem::EnableAll(FALSE);
    }

    // The scene goes this late because the progress calls above may still present frames through
    // it.
    if (m_pScene)
        m_pScene->DeleteUniverse();
    drop(m_pScene);
    // Put back only if these hooks are still the installed ones, so hooks set by somebody else in
    // the meantime are kept. The player host below follows the same rule.
    if (pClient && pClient->GetStageHooks() == &m_Hooks)
        pClient->SetStageHooks(m_Hooks.GetPrevious());
    if (TCtPlayerHost::Installed() == &m_PlayerHost)
        TCtPlayerHost::Set(m_pPreviousPlayerHost);
    // Cleared last, because the progress calls above still look the stage up.
    ms_pGameStage = nullptr;
    LogUsedTime("TCtGameStage_Destructor", total);
}

// ---------------------------------------------------------------------------------------------------------
// Per frame.

MSnUniverse* TCtGameStage::Universe()
{
    return TCtGameScene::Universe();
}

BOOL TCtGameStage::_GetOwnPosition(GMhVector& position, float& fFacing)
{
    TCtMe* pMe = m_pPlayerSystem ? m_pPlayerSystem->GetMe() : nullptr;
    if (!pMe)
        return FALSE;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    pMe->TPrPlayer::GetPosition(x, y, z);
    position = GMhVector(x, y, z);
    // The facing is reported as 0; Update takes its direction from the camera instead.
    fFacing = 0.0f;
    return TRUE;
}

void TCtGameStage::_HalfSecondTick(int iSteps)
{
    // Runs during loading as well, since the synchronised objects also change before the client is
    // ready.
    if (m_pSyncUpdater)
        m_pSyncUpdater->UpdateChanged(1);
    // Until the stage is ready just the player system gets its tick; houses and tips wait.
    if (!m_bClientReady)
    {
        if (m_pPlayerSystem)
            m_pPlayerSystem->OnPreReadyTick();
        return;
    }
    GMhVector position;
    float fFacing = 0.0f;
    // Which houses are shown depends on the own position, so this is skipped while there is no own
    // player.
    if (m_pHouseSystem && _GetOwnPosition(position, fFacing))
        m_pHouseSystem->UpdateVisibleHouses(position);
    if (m_pHouseSystem)
        m_pHouseSystem->ClearBuildAreaUpdates();
    (void)iSteps;
    if (m_pAutoTip)
        m_pAutoTip->Tick();
}

void TCtGameStage::Update(int iSteps)
{
    // A failed stage has no scene to run and just waits for the change back that _Fail asked for.
    if (m_bFailed)
        return;
    m_iHalfSecondCounter += iSteps;
    if (m_iHalfSecondCounter >= kHalfSecond)
    {
        _HalfSecondTick(iSteps);
        // The surplus is kept, so uneven steps do not slow the tick: a count of 17 leaves 2. A
        // call runs the tick at most once.
        m_iHalfSecondCounter -= kHalfSecond;
    }
    m_iTenthSecondCounter += iSteps;
    if (m_iTenthSecondCounter >= kTenthSecond)
    {
        TCtBlinkControlBase::StepAll(1);
        m_iTenthSecondCounter -= kTenthSecond;
    }
    // While loading, each call makes one loading step and none of the normal frame work below
    // runs.
    if (!m_bClientReady)
    {
        // Its count-downs (a refused login code ends the game) run before the stage is ready too.
        if (m_pPlayerSystem)
            m_pPlayerSystem->Update(iSteps);
        _LoadingStep();
        return;
    }

    // The attached systems come first; the calls after it are for work that needs a method or an
    // order of its own.
    ForEachGameSubSystem(GetClient(),
                         [&](TNwSubSystem* p)
                         {
                             p->OnFrameUpdate(iSteps);
                             return true;
                         });
    if (m_pIMSystem)
        m_pIMSystem->Update(iSteps);
    if (m_pChatSystem)
        m_pChatSystem->UpdateSendTimers(iSteps);
    if (m_p3DControl)
        m_p3DControl->OnFrame(iSteps);
    if (m_pHouseSystem)
        m_pHouseSystem->OnHouseFrame(iSteps);
    if (m_pUISystem)
        m_pUISystem->OnControl(iSteps);

    // The open city view replaces the game world: the bubbles, the pets' control, the events and
    // the whole scene step below are skipped until it is closed.
    if (m_pCityViewer && m_pCityViewer->IsShown())
    {
        m_pCityViewer->OnTick(iSteps);
        return;
    }

    if (m_pUISystem)
        m_pUISystem->UpdateBubbles(iSteps);
    if (m_pPetSystem)
        m_pPetSystem->OnControl(iSteps);
    GUtEventSystem::Inst()->Update();
    if (m_pUISystem)
        m_pUISystem->UpdateTickers(iSteps);
    if (m_pScene)
        m_pScene->ControlProcess(iSteps);

    GMhVector position;
    float fFacing = 0.0f;
    // The visible part of the scene follows the own player's position and the camera's direction,
    // so it is switched after ControlProcess.
    if (m_pScene && _GetOwnPosition(position, fFacing))
    {
        GMhVector facing;
        if (m_pScene->GetCameraFacing(facing))
        {
            // Only the horizontal direction counts, so the height is dropped and the rest is
            // brought back to length 1: (3, 4, -2) becomes (0.6, 0.8, 0).
            facing = GMhVector(facing.x, facing.y, 0.0f);
            // A camera looking straight down or up has no horizontal part; passing null then
            // avoids a division by zero.
            if (facing.x != 0.0f || facing.y != 0.0f)
            {
                const float fLength = std::sqrt(facing.x * facing.x + facing.y * facing.y);
                facing = GMhVector(facing.x / fLength, facing.y / fLength, 0.0f);
                m_pScene->BSPSwitch(position, &facing);
            }
            else
                m_pScene->BSPSwitch(position, nullptr);
        }
        else
            m_pScene->BSPSwitch(position, nullptr);
    }
    if (m_pScene)
        m_pScene->RenderPreProcess();
}

// Names the first thing the loading still waits for, as a label or as a system; both null means
// that it is complete. The tests follow the order of _LoadingStep, so the two must be changed
// together.
TCtGameStage::LoadingWait TCtGameStage::_LoadingWait()
{
    LoadingWait wait;
    if (m_pItemSystem && !m_pItemSystem->IsEnabled())
        wait.pLabel = "item system";
    else if (m_pPlayerSystem && !m_pPlayerSystem->IsEnabled())
        wait.pLabel = "player system";
    else if (m_p3DControl && !m_p3DControl->IsReady())
        wait.pLabel = "3D control";
    else if ((m_pIMSystem && !m_pIMSystem->IsReady()) || (m_pChatSystem && !m_pChatSystem->IsReady()))
        wait.pLabel = "message screens";
    else
        ForEachGameSubSystem(GetClient(),
                             [&](TNwSubSystem* p)
                             {
                                 if (p->IsEnabled())
                                     return true;
                                 wait.pSystem = p;
                                 return false;
                             });
    return wait;
}

void TCtGameStage::_TraceLoadingWait(const LoadingWait& wait)
{
    // Traced when it changes.
    const std::string sWait = wait.pLabel ? wait.pLabel : wait.pSystem ? Pf::DemangledName(typeid(*wait.pSystem).name()) : "";
    if (sWait == m_sTracedLoadingWait)
        return;
    // The last wait is remembered, so a step that is repeated over many frames gives one trace
    // line. Systems are named by their dynamic type.
    m_sTracedLoadingWait = sWait;
    Pf::TraceStep("loading waits for %s", sWait.empty() ? "nothing" : sWait.c_str());
}

// Does one stage of the loading per call, in a fixed order: items, player, 3D control, then the
// message screens with the remaining systems. When nothing is left it announces the client and
// opens the game.
void TCtGameStage::_LoadingStep()
{
    TCtClient* pClient = GetClient();
    // Each branch is repeated until its system reports itself enabled, and the later ones do not
    // start before that.
    if (m_pItemSystem && !m_pItemSystem->IsEnabled())
        m_pItemSystem->OnInitialize();
    else if (m_pPlayerSystem && !m_pPlayerSystem->IsEnabled())
    {
        m_pPlayerSystem->OnInitialize();
        GMhVector position;
        float fFacing = 0.0f;
        // The first switch needs the own position, so it is made once, in the call in which the
        // player system becomes enabled.
        if (m_pPlayerSystem->IsEnabled())
        {
            GUtTimer timer(-1.0f);
            if (m_pScene && _GetOwnPosition(position, fFacing))
                m_pScene->InitialSwitch(position, fFacing);
            LogUsedTime("InitialSwitch", timer);
        }
    }
    else if (m_p3DControl && !m_p3DControl->IsReady())
        m_p3DControl->Initialize();
    else
    {
        if (m_pIMSystem && !m_pIMSystem->IsReady())
            m_pIMSystem->BindScreens();
        if (m_pChatSystem && !m_pChatSystem->IsReady())
            m_pChatSystem->BindMessageBoard();
        // The remaining systems do not wait for one another: each one not yet enabled is tried on
        // every call.
        ForEachGameSubSystem(pClient,
                             [](TNwSubSystem* p)
                             {
                                 if (!p->IsEnabled())
                                     p->OnInitialize();
                                 return true;
                             });
    }

    // Asked after the step, so the call that completes the last system also finishes the loading.
    const LoadingWait wait = _LoadingWait();

    // The tips need an enabled player system. Testing the pointer makes sure that they are created
    // and loaded once, though this line is passed on many calls.
    if (m_pPlayerSystem && m_pPlayerSystem->IsEnabled() && !m_pAutoTip)
    {
        m_pAutoTip = m_pFactory->CreateAutoTip(m_pPlayerSystem, &m_Hooks);
        if (m_pAutoTip)
            m_pAutoTip->Load();
    }

    if (Pf::StepTraceOn())
        _TraceLoadingWait(wait);
    // Everything below runs once per stage: SetClientReady(TRUE) at the end keeps Update from
    // coming back here.
    if (wait.pLabel || wait.pSystem)
        return;

    GDsStub* pStub = pClient ? pClient->GetCurrentStub() : nullptr;
    // Tells the server that loading is done. Without a connection the stage still opens.
    if (pStub)
    {
        MsgClientReady msg;
        pStub->SendMsg(&msg, TRUE);
    }
    if (m_pPlayerSystem)
        m_pPlayerSystem->SendChannelSetting();
    if (m_pScene)
    {
        // Starts the music that _Build selected, if its display switch is on, and sets the effect
        // sounds.
        m_pScene->ApplySoundSwitches();
        m_pScene->RenderPreProcess();
        // Ends the silence in which CreateUniverse left the 3D sounds.
        m_pScene->Set3DMasterVolume(1.0f);
    }
    if (TGarbageCollector* pCollector = TGarbageCollector::Instance())
        pCollector->Pause(FALSE);
    GUiSystem::EnableAll(TRUE);
    if (m_pUISystem)
        m_pUISystem->OnStageReady();
    ::EnableIONotify(false);
    // Set after the UI is open and the loading screen closed, so the next Update is the first full
    // frame.
    SetClientReady(TRUE);
    Pf::TraceScreen("game ready");
}

void TCtGameStage::LateUpdate(int iSteps)
{
    if (!m_bClientReady || !m_bAnimateEnabled)
        return;
    // The scene is animated before the creatures, ground items and houses.
    if (m_pScene)
        m_pScene->AnimationProcess(iSteps);
    if (m_pPlayerSystem)
        m_pPlayerSystem->Animate(iSteps);
    if (m_pMonsterSystem)
        m_pMonsterSystem->AnimateMonsters(iSteps);
    if (m_pNPCSystem)
        m_pNPCSystem->AnimateNPCs(iSteps);
    if (m_pPetSystem)
        m_pPetSystem->OnAnimate(iSteps);
    if (m_pItemSystem)
        m_pItemSystem->UpdateGroundItems(iSteps);
    if (m_pHouseSystem)
        m_pHouseSystem->Animate(iSteps);
}

void TCtGameStage::Render(int)
{
    if (!m_bClientReady || !m_pScene)
        return;
    TCtMe* pMe = m_pPlayerSystem ? m_pPlayerSystem->GetMe() : nullptr;
    // The 3D world is drawn when there is no own player or when bit 0x10 of the player's state is
    // set; with an own player whose bit is clear only the 2D screens appear.
    m_bPlayerVisible = pMe && (pMe->GetStateFlags() & 0x10) == 0 ? FALSE : TRUE;
    if (m_bPlayerVisible)
    {
        m_pScene->Render3DGameWorld();
        // FALSE keeps the 3D picture underneath. The other branch passes TRUE, since no 3D picture
        // was drawn there to cover the old frame.
        m_pScene->Render2DGameWorld(FALSE);
    }
    else
        m_pScene->Render2DGameWorld(TRUE);
    if (g_iShowStatistics)
        ShowStatistics();
    // Swapped last, so the statistics appear in the same frame.
    m_pScene->SwapBuffers();
}

// ---------------------------------------------------------------------------------------------------------
// Services.

void TCtGameStage::OnIONotify(int iAmount)
{
    if (!m_pUISystem)
        return;
    m_pUISystem->StepLoadingUi(iAmount);
    // Raised after every step, since a screen created during loading could otherwise cover it.
    m_pUISystem->BringLoadingUiToTop();
}

void TCtGameStage::OnOK()
{
    if (m_pUISystem)
        m_pUISystem->ClearMessages();
    SetBack();
}

void TCtGameStage::GetSPSBound(float& fMinX, float& fMaxX, float& fMinY, float& fMaxY) const
{
    fMinX = m_faSceneBound[0];
    fMaxX = m_faSceneBound[1];
    fMinY = m_faSceneBound[2];
    fMaxY = m_faSceneBound[3];
}

// The id range decides which system is asked: below 0x1000000 players, below 0x1800000 monsters,
// below 0x1A00000 NPCs. So 0x1000005 is looked up as a monster; ids of 0 or less or beyond the
// ranges give null.
TCtCreature* TCtGameStage::GetCreature(int iOID)
{
    if (iOID <= 0)
        return nullptr;
    if (iOID < 0x1000000)
        return m_pPlayerSystem ? m_pPlayerSystem->GetPlayer(iOID) : nullptr;
    if (iOID < 0x1800000)
        return m_pMonsterSystem ? m_pMonsterSystem->GetCreature(iOID) : nullptr;
    if (iOID < 0x1A00000)
        return m_pNPCSystem ? m_pNPCSystem->GetCreature(iOID) : nullptr;
    return nullptr;
}

int TCtGameStage::AddMessage(const GUtString& sText, int iType)
{
    // 0 when there is no UI to show the message.
    return m_pUISystem ? m_pUISystem->AddMessage(sText, iType) : 0;
}

bool TCtGameStage::bIsEditHaveWord()
{
    return m_pUISystem && m_pUISystem->IsEditHaveWord();
}

bool TCtGameStage::IsInMyVisibleRange(float fX, float fY, float fRange)
{
    GMhVector position;
    float fFacing = 0.0f;
    if (!_GetOwnPosition(position, fFacing))
        return false;
    // 0 asks for the default range and so cannot mean an empty one.
    if (fRange == 0.0f)
        fRange = 750.0f;
    // Adds the distances along both axes instead of measuring a straight line. From 0, 0 the point
    // 400, 300 counts as 700 and lies within 750; 400, 400 counts as 800 and does not. The limit
    // itself is outside.
    return fRange > std::fabs(fX - position.x) + std::fabs(fY - position.y);
}

void TCtGameStage::SaveChangeRgnInfo(int iNumber, const GUtString& sText, int iValue)
{
    m_iChangeRgnNumber = iNumber;
    m_sChangeRgnText = sText;
    m_iChangeRgnValue = iValue;
}

// Receives the log lines: type 0 is dropped while the filter is on, types up to 1 go to the chat,
// and higher ones open a message box.
void TCtGameStage::DisplayLog(int iType, const char* pTitle, const char* pText)
{
    if (ms_bInfoLogFilter && iType == 0)
        return;
    if (iType <= 1)
    {
        // Attribute 0 is the game-master level: only a game master sees log lines in the chat.
        TCtGameStage* pStage = ms_pGameStage;
        // Lines can arrive while there is no stage, player system or own player; they are then
        // dropped.
        TCtMe* pMe = pStage && pStage->m_pPlayerSystem ? pStage->m_pPlayerSystem->GetMe() : nullptr;
        if (!pMe || pMe->GetAttr(0) <= 0)
            return;
        GUtString sLine;
        sLine.Printf("%s:%s", pTitle ? pTitle : "", pText ? pText : "");
        pStage->AddMessage(sLine, 3);
        return;
    }
    Pf::WindowSystem& windows = Pf::GetWindowSystem();
    // Null texts become empty ones, since the box and the line above are built from plain strings.
    windows.MessageBox(windows.GetMainWindow(), pText ? pText : "", pTitle ? pTitle : "", 0);
}
