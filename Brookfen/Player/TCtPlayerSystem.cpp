/*
 * Keeps the registry of player avatars, drives them each frame and takes the client from the login
 * code to a running region. A connected stub gets the login code; OnInitialize then polls until
 * the replicated player data is complete, starts the ticker and visibility objects and enables the
 * system. Handlers and sync callbacks mostly leave a flag or a countdown behind, and Update acts
 * on it later, including the calls that end the stage. The own avatar is in the registry like the
 * others and also in m_pMe, which must change through _SetMe so that other systems drop their
 * pointers to the old one.
 */
#include "Brookfen/Player/TCtPlayerSystem.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "WLib/MSnUniverse.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/Character/TCtUiRunHorse.h"
#include "Brookfen/Ui/Hud/TCtUiLimitGauge.h"
#include "Brookfen/Player/TPrMsg.h"
#include "KLib/GDS/GDsStub.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfStepTrace.h"
#include "WLib/MSnSpace.h"
#include "WLib/MSnTrigger.h"
#include "engine/world/LFnGameWorld.h"

#include <cstdio>

namespace
{
// Type of the region server's stub.
const int kRegionStubType = 8;
// Type under which _ApplyShowFlag looks up the scene object in the universe.
const int kRegionObjectType = 11;
// Triggers of this action name the scene object a show flag controls.
const int kShowTriggerAction = 8;
} // namespace

// Handlers receive the base message and may cast it without a check, as OnSendLoginRslt does, so
// an id must stay paired with the handler written for its message type.
GUT_BEGIN_MSG_MAP(TCtPlayerSystem)
GUT_MSG_MAP_ENTRY_ID(11388, &TCtPlayerSystem::OnSystemErrorMsg)
GUT_MSG_MAP_ENTRY_ID(11389, &TCtPlayerSystem::OnCreatePlayer)
GUT_MSG_MAP_ENTRY_ID(11392, &TCtPlayerSystem::OnDeletePlayer)
GUT_MSG_MAP_ENTRY_ID(11474, &TCtPlayerSystem::OnPlayerPosFace)
GUT_MSG_MAP_ENTRY_ID(11394, &TCtPlayerSystem::OnReviveResult)
GUT_MSG_MAP_ENTRY_ID(11395, &TCtPlayerSystem::OnBecomeRobot)
GUT_MSG_MAP_ENTRY_ID(11396, &TCtPlayerSystem::OnBecomeHuman)
GUT_MSG_MAP_ENTRY_ID(11405, &TCtPlayerSystem::OnWearEquipmentResult)
GUT_MSG_MAP_ENTRY_ID(11407, &TCtPlayerSystem::OnTakeOffEquipmentResult)
GUT_MSG_MAP_ENTRY_ID(11410, &TCtPlayerSystem::OnShowEffect)
GUT_MSG_MAP_ENTRY_ID(11411, &TCtPlayerSystem::OnOpenRobotRoomUi)
GUT_MSG_MAP_ENTRY_ID(11401, &TCtPlayerSystem::OnSendLoginRslt)
GUT_MSG_MAP_ENTRY_ID(11403, &TCtPlayerSystem::OnChangeRgnRsltStep1)
GUT_MSG_MAP_ENTRY_ID(11404, &TCtPlayerSystem::OnChangeRgnRsltStep2)
GUT_MSG_MAP_ENTRY_ID(11415, &TCtPlayerSystem::OnCallClientMediaPlayer)
GUT_MSG_MAP_ENTRY_ID(11390, &TCtPlayerSystem::OnBatchCreateCreature)
GUT_MSG_MAP_ENTRY_ID(11391, &TCtPlayerSystem::OnBatchDeleteCreature)
GUT_MSG_MAP_ENTRY_ID(11420, &TCtPlayerSystem::OnFixRobotResult)
GUT_MSG_MAP_ENTRY_ID(11421, &TCtPlayerSystem::OnNotifyItemRecord)
GUT_MSG_MAP_ENTRY_ID(11422, &TCtPlayerSystem::OnBanPlayerInfo)
GUT_MSG_MAP_ENTRY_ID(11430, &TCtPlayerSystem::OnOldPlayerDataList)
GUT_MSG_MAP_ENTRY_ID(11433, &TCtPlayerSystem::OnOpenResetAttrUi)
GUT_MSG_MAP_ENTRY_ID(11440, &TCtPlayerSystem::OnRecvFightingParams)
GUT_MSG_MAP_ENTRY_ID(11441, &TCtPlayerSystem::OnRecvAddEffect)
GUT_MSG_MAP_ENTRY_ID(11442, &TCtPlayerSystem::OnRecvDelEffect)
GUT_MSG_MAP_ENTRY_ID(11443, &TCtPlayerSystem::OnChatFilterData)
GUT_MSG_MAP_ENTRY_ID(11445, &TCtPlayerSystem::OnSubLoadSkillRecastTime)
GUT_MSG_MAP_ENTRY_ID(11446, &TCtPlayerSystem::OnSubLoadItemRecastTime)
GUT_MSG_MAP_ENTRY_ID(11447, &TCtPlayerSystem::OnOpenChangeFormUI)
GUT_MSG_MAP_ENTRY_ID(11449, &TCtPlayerSystem::OnResultChangeForm)
GUT_MSG_MAP_ENTRY_ID(11455, &TCtPlayerSystem::OnOpenFormatting)
GUT_MSG_MAP_ENTRY_ID(11457, &TCtPlayerSystem::OnResultFormatting)
GUT_MSG_MAP_ENTRY_ID(11458, &TCtPlayerSystem::OnOpenMoneyBank)
GUT_MSG_MAP_ENTRY_ID(11460, &TCtPlayerSystem::OnDepositResult)
GUT_MSG_MAP_ENTRY_ID(11462, &TCtPlayerSystem::OnWithdrawResult)
GUT_MSG_MAP_ENTRY_ID(11464, &TCtPlayerSystem::OnRefleshLoginBonusResult)
GUT_MSG_MAP_ENTRY_ID(11466, &TCtPlayerSystem::OnAskLoginBonusResult)
GUT_MSG_MAP_ENTRY_ID(11468, &TCtPlayerSystem::OnReceiveLoginBonusResult)
GUT_MSG_MAP_ENTRY_ID(11469, &TCtPlayerSystem::OnOpenSynthesis)
GUT_MSG_MAP_ENTRY_ID(11470, &TCtPlayerSystem::OnResultSynthesis)
GUT_MSG_MAP_ENTRY_ID(11450, &TCtPlayerSystem::OnOpenOptionUI)
GUT_MSG_MAP_ENTRY_ID(11452, &TCtPlayerSystem::OnResultSetLimitOverSkill)
GUT_END_MSG_MAP()

TCtPlayerSystem::TCtPlayerSystem(GDsApp* pApp)
    : TPrPlayerSystem(pApp), m_iCreatedCount(0), m_iDeletedCount(0), m_iReuseCount(0), m_iCacheCount(0),
      m_iHalfSecondSteps(0), m_iDoneCountdown(0), m_iBackCountdown(0), m_iLoginCodeRetries(kLoginCodeRetries),
      m_iLoginCodeResendDelay(0), m_bAllPlayerDataReady(FALSE), m_iReadyPollCount(0), m_pMe(nullptr),
      m_iRunHorseSteps(0), m_iRunHorsePeriod(kRunHorsePeriod), m_bRunHorseDirty(FALSE), m_pReportedMe(nullptr),
      m_bRobotAreaHinted(0), m_bPosFaceFlag(0)
{
    debug_out << "TCtPlayerSystem constructor called.\n";
    TPrRegisterPlayerMsgs(GetMsgFactory());
    // Both receive their values from the server.
    if (GScSyncObjUpdater::SyncUpdater())
    {
        // The flags are set under the same updater test that guards BeginSync in OnInitialize;
        // without an updater neither object takes part in replication.
        m_RunHorse.SetSyncFlags(GSC_SYNC_DEST);
        m_OtherSync.SetSyncFlags(GSC_SYNC_DEST);
    }
}

TCtPlayerSystem::~TCtPlayerSystem()
{
    debug_out << "TCtPlayerSystem distructor called.\n";
    // Makes the other systems let go of the own avatar while the registry still exists. Virtual
    // calls made from here reach this class's versions, not those of a derived class.
    _SetMe(nullptr);
}

// Changes the own avatar, or clears it with null. The order matters: the old pointer is needed for
// the comparisons and the ForgetPlayer calls, so m_pMe is overwritten last.
void TCtPlayerSystem::_SetMe(TCtMe* pMe)
{
    // Clearing takes back the items' own player only while it is still our avatar; one set by
    // someone else in the meantime is left alone.
    if (pMe)
        TIsItemRecordEx::SetOwnPlayer(pMe);
    else if (m_pMe && TIsItemRecordEx::GetOwnPlayer() == m_pMe)
        TIsItemRecordEx::SetOwnPlayer(nullptr);
    // Those that keep the own avatar let go of one that is no longer ours.
    if (m_pMe && m_pMe != pMe)
    {
        if (TCt3DControl* pControl = _3DControl())
            pControl->ForgetPlayer(m_pMe);
        if (auto* pGauge = dynamic_cast<TCtUiLimitGauge*>(_GetScreen(kLimitGaugeScreen)))
            pGauge->ForgetPlayer(m_pMe);
        // The skill system answers for the own avatar it took at its start: the next one, or none.
        TCtGameStage* pStage = _GameStage();
        // The skill system is switched only if it holds the old avatar. On the first SetMe there
        // is no old one, so this block is not entered.
        if (TCtSkillSystem* pSkills = pStage ? pStage->GetSkillSystem() : nullptr)
            if (pSkills->GetPlayer() == m_pMe)
                pSkills->SetPlayer(pMe);
    }
    m_pMe = pMe;
}

// ---------------------------------------------------------------------------------------------------------
// Reaching the stage.

TCtGameStage* TCtPlayerSystem::_GameStage()
{
    return TCtGameStage::GameStage();
}

MSnSpace* TCtPlayerSystem::_Universe()
{
    return TCtGameStage::Universe();
}

// Null when the stage, its UI system or the screen is absent. Callers can cast the result
// directly, as dynamic_cast of null gives null.
TCtUiBase* TCtPlayerSystem::_GetScreen(int iID)
{
    TCtGameStage* pStage = _GameStage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    return pUI ? pUI->Get(iID) : nullptr;
}

void TCtPlayerSystem::_AddMessage(const GUtString& sText, int iType)
{
    if (TCtGameStage* pStage = _GameStage())
        pStage->AddMessage(sText, iType);
}

// Without a given stub the message goes through the current stub of the client's connector
// manager. FALSE if a link of that chain or the message itself is missing.
BOOL TCtPlayerSystem::_Send(GUtMsg* pMsg, GDsStub* pStub)
{
    if (!pStub)
    {
        auto* pClient = dynamic_cast<TCtClient*>(GetApp());
        GDsMultConnectorManager* pManager = pClient ? pClient->GetMultConnectorManager() : nullptr;
        pStub = pManager ? pManager->GetCurrentStub() : nullptr;
    }
    return pStub && pMsg ? pStub->SendMsg(pMsg, TRUE) : FALSE;
}

// ---------------------------------------------------------------------------------------------------------
// Registry.

TCtPlayer* TCtPlayerSystem::GetPlayer(int iOID)
{
    TCtPlayer* p = m_Players.Find(iOID);
    // A marked player stays registered for a while, so Find still returns it and this test hides
    // it from callers.
    return p && !p->m_bRemoveMark ? p : nullptr;
}

BOOL TCtPlayerSystem::AddPlayer(TCtPlayer* pPlayer)
{
    if (!pPlayer)
        return FALSE;
    // Set before the add, so a player refused for a known id has the back pointer as well.
    pPlayer->SetPlayerSystem(this);
    return m_Players.Add(pPlayer->GetOID(), pPlayer);
}

BOOL TCtPlayerSystem::SetMe(TCtMe* pMe)
{
    // An existing own avatar is tested first, so a second one is refused before it can enter the
    // registry. A null avatar fails in AddPlayer.
    if (m_pMe || !AddPlayer(pMe))
        return FALSE;
    _SetMe(pMe);
    return TRUE;
}

BOOL TCtPlayerSystem::RemovePlayer(int iOID)
{
    return _RemoveFromRegistry(iOID);
}

GUtString TCtPlayerSystem::GetStatisticsText() const
{
    // Room for the worst case: 37 characters of fixed text, four numbers of up to 11 characters
    // and the end mark make 82. The created and deleted counts are the registry's own, and the
    // cache figure is the length of the remove queue.
    char aText[96];
    std::snprintf(aText, sizeof(aText), "PlayerSize:%d  Created:%d Deleted:%d Cache:%d", m_Players.GetCount(),
                  m_Players.GetCreatedCount(), m_Players.GetDeletedCount(), (int)m_setRemoveQueue.size());
    return GUtString(aText);
}

void TCtPlayerSystem::PrintStatistics()
{
    if (!IsEnabled())
        return;
    GUiSystem::GetGameWorld().MessageOnScreen(5, 305, GetStatisticsText().c_str(), 255, 255, 255);
}

// ---------------------------------------------------------------------------------------------------------
// Per frame.

void TCtPlayerSystem::Update(int iSteps)
{
    // Marked players get no control step. A walk through the registry is closed with End.
    int iSlot = -1;
    for (TCtPlayer* p = m_Players.First(iSlot); p; p = m_Players.Next(iSlot))
        if (!p->m_bRemoveMark)
            p->OnControl(iSteps);
    m_Players.End(iSlot);

    m_iHalfSecondSteps += iSteps;
    // One pass per call at most, with the surplus kept: 14 steps plus 3 make 17, which runs the
    // pass and leaves 2. After a call of 40 steps, 25 remain and the next call runs another pass.
    if (m_iHalfSecondSteps > kHalfSecondSteps - 1)
    {
        HalfSecondPass();
        m_iHalfSecondSteps -= kHalfSecondSteps;
    }
    if (m_pMe)
        CheckTriggers(m_pMe, nullptr);

    TCtGameStage* pStage = _GameStage();
    // Zero means not armed. Armed with 5 and updated by 2 steps a frame, it goes 5, 3, 1, -1 and
    // fires in the third frame. The new id is stored before SetDone, so it is in place once the
    // stage is told to finish.
    if (m_iDoneCountdown > 0)
    {
        m_iDoneCountdown -= iSteps;
        if (m_iDoneCountdown < 1)
        {
            // The own id of the new region belongs to the stage that connects there.
            if (m_iNextOID && g_pCommonData)
                g_pCommonData->m_iOID = m_iNextOID;
            m_iNextOID = 0;
            if (pStage)
                pStage->SetDone();
            m_iDoneCountdown = 0;
        }
    }
    // Works like the countdown above. If both run out in the same Update, SetDone comes first and
    // SetBack after it. The quit request is raised even when there is no stage.
    if (m_iBackCountdown > 0)
    {
        m_iBackCountdown -= iSteps;
        if (m_iBackCountdown < 1)
        {
            g_bQuitRequested = TRUE;
            if (pStage)
                pStage->SetBack();
            m_iBackCountdown = 0;
        }
    }

    m_iRunHorseSteps += iSteps;
    // Ticker changes are collected and handed over together, so several within one period give a
    // single task. The comparison is strict: at one step a call the period of 150 ends on the
    // 151st, and the surplus is dropped.
    if (m_iRunHorsePeriod < m_iRunHorseSteps)
    {
        if (m_bRunHorseDirty)
        {
            if (auto* pTicker = dynamic_cast<TCtUiRunHorse*>(_GetScreen(kRunHorseScreen)))
            {
                // A play count below 1 is the order to stop: it empties the ticker instead of
                // adding a task.
                if (m_RunHorse.m_iPlayCount.GetValue() < 1)
                    pTicker->ClearAllTask();
                else
                    pTicker->AddTask(m_RunHorse.m_sContent.GetValue(), m_RunHorse.m_iPlayCount.GetValue(),
                                     m_RunHorse.m_iInterval.GetValue());
            }
            // Cleared even when the ticker screen is absent, so that notice is not shown later.
            m_bRunHorseDirty = FALSE;
        }
        m_iRunHorseSteps = 0;
    }
}

void TCtPlayerSystem::Animate(int iSteps)
{
    int iSlot = -1;
    // Hidden avatars are left out here, while Update still controls them.
    for (TCtPlayer* p = m_Players.First(iSlot); p; p = m_Players.Next(iSlot))
        if (!p->m_bRemoveMark && p->IsShow())
            p->OnAnimate(iSteps);
    m_Players.End(iSlot);
}

// With 3 steps left, arming with 5 keeps 3, and arming with 2 shortens it to 2. Arming with 0
// stops a running countdown without firing it, since Update acts only on values above 0.
void TCtPlayerSystem::ArmBackCountdown(int iSteps)
{
    if (m_iBackCountdown == 0 || m_iBackCountdown > iSteps)
        m_iBackCountdown = iSteps;
}

void TCtPlayerSystem::ArmDoneCountdown(int iSteps)
{
    // Same rule as ArmBackCountdown: the shorter time wins, and 0 disarms.
    if (m_iDoneCountdown == 0 || m_iDoneCountdown > iSteps)
        m_iDoneCountdown = iSteps;
}

// ---------------------------------------------------------------------------------------------------------
// Start-up.

BOOL TCtPlayerSystem::_IsAllPlayerDataReady()
{
    debug_out << "TCtPlayerSystem's _IsAllPlayerDataReady() called.\n";
    int iSlot = -1;
    int iCount = 0;
    BOOL bReady = TRUE;
    for (TCtPlayer* p = m_Players.First(iSlot); p; p = m_Players.Next(iSlot))
    {
        if (p->m_bRemoveMark)
            continue;
        ++iCount;
        // Every unmarked player must have its complete appearance, so a single avatar still
        // loading holds the start back. The personal data is asked further down, for the own
        // player alone.
        if (p->GetAppearanceAttrObj()->GetConnectionMode() != GSC_CONNECTION_MODE_COMPLETE)
        {
            bReady = FALSE;
            break;
        }
    }
    // Reached after the early break too, so the walk is closed on both paths.
    m_Players.End(iSlot);
    if (!iCount || !bReady || !m_pMe || m_pMe->GetOID() == 0)
        return FALSE;
    // The id in the common data comes first; the avatar's own id serves when there is no common
    // data.
    const int iOwn = g_pCommonData ? g_pCommonData->m_iOID : m_pMe->GetOID();
    TCtPlayer* pOwn = m_Players.Find(iOwn);
    if (pOwn && pOwn->GetPersonalAttrObj()->GetConnectionMode() != GSC_CONNECTION_MODE_COMPLETE)
        return FALSE;
    return TRUE;
}

// Runs the start-up gate in steps; an early return leaves the system not enabled, and a later call
// tries again. Enable comes last, after the scene objects are collected and replication has begun.
void TCtPlayerSystem::OnInitialize()
{
    // The walk over all players is made on every 31st call, when the counter passes 30. A positive
    // answer is kept, so the walk is not repeated after it.
    if (++m_iReadyPollCount > kReadyPollCalls)
    {
        m_iReadyPollCount = 0;
        if (!m_bAllPlayerDataReady)
        {
            m_bAllPlayerDataReady = _IsAllPlayerDataReady();
            Pf::TraceStep("player data %s", m_bAllPlayerDataReady ? "ready" : "not ready");
        }
    }
    if (!m_bAllPlayerDataReady || !m_pMe)
        return;

    MSnSpace* pSpace = m_pMe->QueryAncestorSpace();
    if (!pSpace)
    {
        // Data that arrive in an unlucky order are no reason to end the program: asked again next poll.
        debug_out.DisplayMsg(1, 1, "TCtPlayerSystem", "TCtPlayerSystem::OnInitialize() player(%d) can't get AcentorSpace!!!",
                             m_pMe->GetOID());
        // Without this reset the next call would come straight back here and log again; with it,
        // another 31 calls pass before the data is checked.
        m_bAllPlayerDataReady = FALSE;
        return;
    }
    // The avatar's path-find data for the space it stands in and its bound size.
    m_pMe->OnBoundSizeChange_(m_pMe->GetBoundSizeID());

    MSnSpace* pUniverse = _Universe();
    int iStored = 0;
    // The place in this walk pairs an object with its flag: the third matching trigger fills id 2
    // and is ruled by show flag 2. The ids must be stored before BeginSync, because the callbacks
    // read them, and the walk stops when the table is full.
    for (MSnNode* p = pUniverse ? pUniverse->GetFirstObject(2) : nullptr;
         p && iStored < TPrOtherSyncObj::kObjectCount; p = pUniverse->GetNextObject(2))
    {
        auto* pTrigger = dynamic_cast<MSnTrigger*>(p);
        if (pTrigger && pTrigger->m_iParam1 == kShowTriggerAction)
            m_OtherSync.m_aiObjectID[iStored++] = pTrigger->m_iParam6; // the object it shows or hides
    }

    if (GScSyncObjUpdater::SyncUpdater())
    {
        m_RunHorse.BeginSync(FALSE);
        m_OtherSync.BeginSync(FALSE);
    }
    // The filter is kept in the common data, so one that is already filled is not requested again.
    if (g_pCommonData && g_pCommonData->m_BadWordFilter.IsEmpty())
        RequestChatFilterData();
    Enable();
}

// ---------------------------------------------------------------------------------------------------------
// Login code.

void TCtPlayerSystem::_SendLoginCode(GDsStub* pStub)
{
    TPrMsgSendLoginCodeInfo info;
    info.m_iOID = g_pCommonData ? g_pCommonData->m_iOID : 0;
    info.m_iLoginCode = g_pCommonData ? g_pCommonData->m_iSessionKey : 0;
    // 65535 still passes, 65536 and -1 do not. Without common data both values are 0, which passes
    // and is sent.
    if (info.m_iLoginCode < 0 || info.m_iLoginCode > 0xFFFF)
    {
        // The code travels in 16 unsigned bits: a cut one would only be refused by the region later.
        debug_out.DisplayMsg(1, "TCtPlayerSystem::_SendLoginCode() ", "login code %d does not fit its 16 bits, not sent",
                             info.m_iLoginCode);
        _AddMessage(GameString(172, "Data Error, Please login again"), 0);
        ArmBackCountdown(kCountdownSteps);
        return;
    }
    _Send(&info, pStub);
}

// The code goes out on the stub that has just connected, not on whichever one is current.
void TCtPlayerSystem::OnStubConnected(GDsStub* pStub)
{
    if (pStub)
        _SendLoginCode(pStub);
}

// Result 1 ends the session at once. Results 2 and 3 are retried, as the server may not have the
// code or the player yet; other values need no action here.
void TCtPlayerSystem::OnSendLoginRslt(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPrMsgSendLoginCodeRslt*>(pMsg);
    const char* pTitle = "TCtPlayerSystem::OnSendLoginRslt() ";
    switch (p->m_iResult)
    {
    case 1:
        debug_out.DisplayMsg(1, pTitle, "%s", GameString(172, "Data Error, Please login again").c_str());
        ArmBackCountdown(kCountdownSteps);
        break;
    case 2:
    case 3:
        // Five retries are allowed, and the sixth such answer starts the way back. The count is
        // not refilled here.
        if (m_iLoginCodeRetries < 1)
        {
            debug_out.DisplayMsg(1, pTitle, "%s",
                                 p->m_iResult == 2 ? "No Login code in server!" : "player not exist in server!");
            ArmBackCountdown(kCountdownSteps);
        }
        else
        {
            --m_iLoginCodeRetries;
            // Counted down by ResendLoginCodeStep: the first call takes 2 to 1, the second sends.
            // With a call every half second the code goes out between half a second and a second
            // later.
            m_iLoginCodeResendDelay = 2;
        }
        break;
    default:
        break;
    }
}

void TCtPlayerSystem::ResendLoginCodeStep()
{
    if (m_iLoginCodeResendDelay <= 0)
        return;
    // The comparison sees the value before the decrement, so the call that takes 1 to 0 sends,
    // once. The null stub selects the current connection.
    if (m_iLoginCodeResendDelay-- == 1)
        _SendLoginCode(nullptr);
}

void TCtPlayerSystem::OnStubDisconnected(GDsStub* pStub)
{
    // Only the loss of the region connection counts, and only once an own avatar exists. During a
    // region change the old connection is expected to close, so nothing is reported then.
    if (!pStub || pStub->StubType() != kRegionStubType || !m_pMe || m_pMe->m_bChangingRegion)
        return;
    _AddMessage(GameString(175, "Disconnect!!!"), 0);
    ArmBackCountdown(kCountdownSteps);
}

// ---------------------------------------------------------------------------------------------------------
// Ticker and visibility list.

void TCtPlayerSystem::OnRunHorseDataComplete()
{
    // An empty text on the first transfer means there is nothing to show. Later changes always set
    // the flag, so that a play count of 0 can also stop a running ticker.
    m_bRunHorseDirty = m_RunHorse.m_sContent.GetValue().Length() > 0 ? TRUE : FALSE;
}

void TCtPlayerSystem::OnRunHorseChanged(int, GScElement*)
{
    m_bRunHorseDirty = TRUE;
}

void TCtPlayerSystem::_ApplyShowFlag(int iIndex)
{
    // The index may come from a replicated element, so its range is checked before the table is
    // read. An id of 0 or below is a place no trigger filled.
    if (iIndex < 0 || iIndex >= TPrOtherSyncObj::kObjectCount || m_OtherSync.m_aiObjectID[iIndex] <= 0)
        return;
    MSnSpace* pUniverse = _Universe();
    MSnNode* pNode = pUniverse ? pUniverse->FindObject(kRegionObjectType, m_OtherSync.m_aiObjectID[iIndex], FALSE)
                               : nullptr;
    if (auto* pObject = dynamic_cast<MSnNodeEx*>(pNode))
        pObject->ShowFlag(m_OtherSync.m_iShowFlag[iIndex].GetValue() ? TRUE : FALSE, TRUE, TRUE);
}

void TCtPlayerSystem::OnOtherSyncDataComplete()
{
    for (int i = 0; i < TPrOtherSyncObj::kObjectCount; ++i)
        if (m_OtherSync.m_iShowFlag[i].GetValue() == 0)
            _ApplyShowFlag(i);
}

void TCtPlayerSystem::OnOtherSyncChanged(int, GScElement* pElement)
{
    if (pElement)
        _ApplyShowFlag(pElement->GetIndex());
}
