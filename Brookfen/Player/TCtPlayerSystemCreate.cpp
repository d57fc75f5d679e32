// Avatars coming into view and leaving it: the own player at once, the others one by one or queued,
// the leaving ones hidden and kept for a quick return, then removed one per half second.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Creature/TCtNPCSystem.h"
#include "Brookfen/Event/TCtNewPlayerTipSystem.h"
#include "Brookfen/Creature/TCtPetSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Character/TCtUiEquipment.h"
#include "Brookfen/Ui/Craft/TCtUiRobot.h"
#include "Brookfen/Ui/Hud/TCtUiDeskView.h"
#include "Brookfen/Player/TPrMsg.h"
#include "KLib/Utility/GUtEventSystem.h"
#include "KLib/Utility/GUtLog.h"

namespace
{
int OwnOID()
{
    return g_pCommonData ? g_pCommonData->m_iOID : 0;
}

void StartSync(GScSyncObj& obj, unsigned int uID)
{
    // Without the updater there is nothing to synchronise with (tools, tests).
    if (!GScSyncObjUpdater::SyncUpdater())
        return;
    obj.SetID(uID);
    obj.SetSyncFlags(GSC_SYNC_DEST);
    obj.BeginSync(FALSE);
}
} // namespace

TCtPlayer* TCtPlayerSystem::_NewPlayer(int iOID, BOOL bMe, const char* pText, int iLine)
{
    // The appearance object's id is the player id with the appearance bit flipped: an id that already
    // carries the bit would give id 0 or another object's id (and deletions read such ids as appearance ids).
    if (iOID < 0 || iOID >= kAppearanceSyncBit)
    {
        debug_out.DisplayMsg(0, "Warning", "TCtPlayerSystem::_NewPlayer(), %d is no player id, refused\n", iOID);
        return nullptr;
    }
    TCtPlayer* p = bMe ? new TCtMe() : new TCtPlayer();
    if (!p)
    {
        debug_out << "GUtCheckNewPtr(), " << pText << " at line " << iLine << " failed\n";
        return nullptr;
    }
    p->GetAppearanceAttrObj()->m_iPlayerOID = iOID;
    p->SetPlayerSystem(this);
    StartSync(*p->GetAppearanceAttrObj(), (unsigned int)(iOID ^ kAppearanceSyncBit));
    if (bMe)
        StartSync(*p->GetPersonalAttrObj(), (unsigned int)(iOID ^ kPersonalSyncBit));
    return p;
}

void TCtPlayerSystem::_Revive(TCtPlayer* p)
{
    // A returning player is reachable and visible again and ages from the start when it leaves again.
    p->m_bRemoveMark = 0;
    p->m_iHiddenSteps = 0;
    --m_iCacheCount;
    p->ShowFlag(TRUE, TRUE, TRUE);
}

BOOL TCtPlayerSystem::_RemoveFromRegistry(int iOID)
{
    // The avatar's own id is a synchronised value: what the registry holds under iOID decides. The next
    // own avatar reports afresh, even one made at the same address.
    if (m_pMe && (m_pMe->GetOID() == iOID || m_Players.Find(iOID) == m_pMe))
    {
        _SetMe(nullptr);
        m_pReportedMe = nullptr;
    }
    return m_Players.Remove(iOID);
}

void TCtPlayerSystem::OnCreatePlayer(GUtMsg* pMsg, GUtMsgSource)
{
    const int iOID = static_cast<TPrMsgCreatePlayer*>(pMsg)->m_iOID;
    if (TCtPlayer* pHeld = m_Players.Find(iOID))
    {
        // Never a second avatar; a cached one comes back as a queued creation would bring it.
        if (pHeld->m_bRemoveMark && !m_setRemoveQueue.count(iOID))
            _Revive(pHeld);
        else
            ++m_iReuseCount;
        return;
    }
    if (iOID == OwnOID())
    {
        auto* pMe = static_cast<TCtMe*>(_NewPlayer(iOID, TRUE, "TCtMe", 603));
        if (!pMe)
            return;
        _SetMe(pMe);
        TMegGetData data;
        data.m_iOID = iOID;
        data.m_iBasicAttr0 = pMe->GetBasicAttr(0);
        _Send(&data);
        if (TCtNewPlayerTipSystem* pTips = _GameStage() ? _GameStage()->GetNewPlayTipSystem() : nullptr)
            pTips->SetPlayerID(iOID);
        m_Players.Add(iOID, pMe);
        if (g_pCommonData && !g_pCommonData->IsLoginBonusRefreshed())
        {
            // Once per program run, at the first own-player creation.
            g_pCommonData->SetLoginBonusRefreshed(1);
            RefleshLoginBonus();
        }
        return;
    }
    if (TCtPlayer* p = _NewPlayer(iOID, FALSE, "TCtPlayer", 641))
        m_Players.Add(iOID, p);
}

void TCtPlayerSystem::OnBatchCreateCreature(GUtMsg* pMsg, GUtMsgSource)
{
    // Monsters, NPCs and pets go to their own systems, which queue them themselves.
    auto* p = static_cast<TPrMsgBatchCreateCreature*>(pMsg);
    for (int iOID : p->m_setPlayer)
        m_setCreateQueue.insert(iOID);
    if (TCtMonsterSystem* pMonsters = _MonsterSystem())
        for (int iOID : p->m_setMonster)
            pMonsters->AddToCreateList(iOID);
    TCtNPCSystem::OnBatch(_NPCSystem(), p->m_setNPC, TRUE);
    TCtPetSystem::OnBatchCreate(TCtPetSystem::StagePetSystem(), p->m_mapPet);
}

void TCtPlayerSystem::OnBatchDeleteCreature(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TPrMsgBatchDeleteCreature*>(pMsg);
    for (int iOID : p->m_setPlayer)
        DeletePlayer(iOID, 0);
    if (TCtMonsterSystem* pMonsters = _MonsterSystem())
        for (int iOID : p->m_setMonster)
            pMonsters->AddToDeleteList(iOID);
    TCtNPCSystem::OnBatch(_NPCSystem(), p->m_setNPC, FALSE);
    TCtPetSystem::OnBatchDelete(TCtPetSystem::StagePetSystem(), p->m_setPet);
}

void TCtPlayerSystem::OnDeletePlayer(GUtMsg* pMsg, GUtMsgSource)
{
    const int iOID = static_cast<TPrMsgDeletePlayer*>(pMsg)->m_iOID;
    if (iOID == OwnOID())
    {
        _AddMessage(GameString(173, "UnConnected"), 0);
        ArmBackCountdown(kCountdownSteps);
        return;
    }
    DeletePlayer(iOID, 1);
}

void TCtPlayerSystem::DeletePlayer(int iOID, int bImmediate)
{
    if (iOID >= kAppearanceSyncBit)
    {
        // Only the appearance ids of player ids: anything above names no player.
        if (iOID >= 2 * kAppearanceSyncBit)
        {
            debug_out.DisplayMsg(0, "Warning", "TCtPlayerSystem::DeletePlayer(), %d is no player id, refused\n",
                                 iOID);
            return;
        }
        iOID -= kAppearanceSyncBit;
        bImmediate = 1;
    }
    // The avatar held as our own is never deleted by the region, whatever id the common data holds.
    if (iOID == OwnOID() || (m_pMe && iOID == m_pMe->GetOID()))
        return;
    // A player that leaves before its queued creation came is never built.
    m_setCreateQueue.erase(iOID);
    TCtPlayer* p = GetPlayer(iOID);
    // Nor under the id it was registered with, once a synchronised record gave it another.
    if (!p || p == m_pMe)
        return;
    p->m_bRemoveMark = 1;
    if (bImmediate)
    {
        p->ReleaseBubbles();
        m_setRemoveQueue.insert(iOID);
        return;
    }
    p->ShowFlag(FALSE, TRUE, TRUE);
    p->m_bShopSign = 0;
    if (auto* pDesk = dynamic_cast<TCtUiDeskView*>(_GetScreen(kDeskViewScreen)))
        pDesk->RemoveShopSign(iOID);
    ++m_iCacheCount;
}

void TCtPlayerSystem::HalfSecondPass()
{
    SendPosFace();
    int iSlot = -1;
    for (TCtPlayer* p = m_Players.First(iSlot); p; p = m_Players.Next(iSlot))
        if (!p->m_bRemoveMark)
            p->Update(1);
    m_Players.End(iSlot);

    if (!m_setRemoveQueue.empty())
    {
        const int iOID = *m_setRemoveQueue.begin();
        m_setRemoveQueue.erase(m_setRemoveQueue.begin());
        _RemoveFromRegistry(iOID);
        ++m_iDeletedCount;
    }
    AgeCachedPlayers(kHalfSecondSteps);
    if (!m_setCreateQueue.empty())
    {
        const int iOID = *m_setCreateQueue.begin();
        m_setCreateQueue.erase(m_setCreateQueue.begin());
        CreateQueuedPlayer(iOID);
    }
}

void TCtPlayerSystem::AgeCachedPlayers(int iSteps)
{
    int iPurge = 0;
    BOOL bPurged = FALSE;
    int iSlot = -1;
    for (TCtPlayer* p = m_Players.First(iSlot); p; p = m_Players.Next(iSlot))
    {
        if (!p->m_bRemoveMark || m_setRemoveQueue.count(p->GetOID()))
            continue;
        if (!bPurged && p->m_iHiddenSteps > kCacheSteps)
        {
            bPurged = TRUE;
            iPurge = p->GetOID();
            p->ReleaseBubbles();
        }
        else
            p->m_iHiddenSteps += iSteps;
    }
    m_Players.End(iSlot);
    if (bPurged)
    {
        _RemoveFromRegistry(iPurge);
        ++m_iDeletedCount;
        --m_iCacheCount;
    }
}

void TCtPlayerSystem::CreateQueuedPlayer(int iOID)
{
    if (TCtPlayer* p = m_Players.Find(iOID))
    {
        if (!p->m_bRemoveMark || m_setRemoveQueue.count(iOID))
            ++m_iReuseCount;
        else
            _Revive(p);
        return;
    }
    if (TCtPlayer* p = _NewPlayer(iOID, FALSE, "TCtPlayer", 579))
    {
        m_Players.Add(iOID, p);
        ++m_iCreatedCount;
    }
}

void TCtPlayerSystem::OnPlayerSyncObjConnectFail(int iOID)
{
    debug_out.DisplayMsg(0, 1, "TCtPlayerSystem::OnPlayerSyncObjConnectFail()", "SyncObj connect Fail !!");
    if (iOID == OwnOID())
        ArmBackCountdown(kCountdownSteps);
    else if (TCtPlayer* p = m_Players.Find(iOID))
        p->m_bRemoveMark = 1;
}

void TCtPlayerSystem::NotifyPlayerCreated(int iOID)
{
    GUtEvent event(kEventPlayerCreated);
    event.argu0 = (DWORD)iOID;
    GUtEventSystem::Inst()->SendEvent(&event);
    if (auto* pRoom = dynamic_cast<TCtUiRobotRoom*>(_GetScreen(kRobotRoomScreen)))
        pRoom->RefreshExtraCount();
    if (auto* pFashion = dynamic_cast<TCtUiFashion*>(_GetScreen(kFashionScreen)))
        pFashion->RefreshExtraCount();
}
