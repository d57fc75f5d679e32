/*
 * Keeps the NPC map in step with announcements and tells two listeners about it. An accepted id
 * goes into a set and straight to the quest system as an event; the avatar itself is made or
 * removed later by Update. Removal goes through RemoveNPC, so the quest dialog can drop its
 * pointer first. Pose and effect messages and the hit-bound settings reach the NPCs that are in
 * the map at that moment.
 */
#include "Brookfen/Creature/TCtNPCSystem.h"

#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Quest/TCtUiQuestDialog.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "KLib/Utility/GUtEventSystem.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"

GUT_BEGIN_MSG_MAP(TCtNPCSystem)
GUT_MSG_MAP_ENTRY_ID(12038, &TCtNPCSystem::OnNPCPose)
GUT_MSG_MAP_ENTRY_ID(12039, &TCtNPCSystem::OnNPCEffect)
GUT_END_MSG_MAP()

TCtNPCSystem::TCtNPCSystem(GDsApp* pApp) : TMbNPCSystem(pApp) {}

TCtNPCSystem::~TCtNPCSystem() = default;

void TCtNPCSystem::OnInitialize()
{
    Enable();
}

// 0 at any missing link, stage or quest system, and _TellQuestSystem then sends nothing.
DWORD TCtNPCSystem::_QuestHandlerID()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    Quest::TCtQuestSystem* pQuests = pStage ? pStage->GetQuestSystem() : nullptr;
    return pQuests ? pQuests->EventHandlerID() : 0;
}

// The dynamic_cast also gives null when the window under that id is of another kind, so callers
// have one case to test.
TCtUiQuestDialog* TCtNPCSystem::_QuestDialog()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGameUiSystem* pUI = pStage ? pStage->GetUISystem() : nullptr;
    return pUI ? dynamic_cast<TCtUiQuestDialog*>(pUI->Get(TCTGAMEUISYSTEM_QUEST_DIALOG)) : nullptr;
}

// Queued deletions come through here as well, so both ways out inform the dialog. An unknown id
// skips the dialog and leaves the result to Remove.
BOOL TCtNPCSystem::RemoveNPC(int iOID)
{
    // Whoever keeps the NPC hears of it before it goes.
    TCtNPC* p = m_NPCs.Find(iOID);
    TCtUiQuestDialog* pDialog = p ? _QuestDialog() : nullptr;
    if (pDialog)
        pDialog->ForgetNPC(p);
    return m_NPCs.Remove(iOID);
}

// The event carries just the object id, in argu0; the receiver cannot count on an avatar behind
// it.
void TCtNPCSystem::_TellQuestSystem(DWORD uEvent, int iOID)
{
    const DWORD uReceiver = _QuestHandlerID();
    if (!uReceiver)
        return;
    GUtEvent event(uEvent, GUtEvent::ID_NONE, uReceiver);
    event.argu0 = (DWORD)iOID;
    GUtEventSystem::Inst()->SendEvent(&event);
}

void TCtNPCSystem::AddToCreateList(int iOID)
{
    if (!_IsNPCOID(iOID))
    {
        debug_out.DisplayMsg(0, "Warning", "TCtNPCSystem::AddToCreateList(), %d is no NPC id, refused\n", iOID);
        return;
    }
    m_CreateList.insert(iOID);
    // Sent for each accepted announcement, also when the id was already in the set.
    _TellQuestSystem(kEventNPCAdded, iOID);
}

void TCtNPCSystem::AddToDeleteList(int iOID)
{
    if (!_IsNPCOID(iOID))
    {
        debug_out.DisplayMsg(0, "Warning", "TCtNPCSystem::AddToDeleteList(), %d is no NPC id, refused\n", iOID);
        return;
    }
    // Leaving before its creation was served: it is never built.
    m_CreateList.erase(iOID);
    // Queued even if the creation was just cancelled; RemoveNPC then finds no avatar and the entry
    // is simply used up.
    m_DeleteList.insert(iOID);
    _TellQuestSystem(kEventNPCRemoved, iOID);
}

// The set must not be this system's own create list: with bCreate off, AddToDeleteList erases from
// that list while the loop is walking it.
void TCtNPCSystem::OnBatch(TCtNPCSystem* pSystem, const std::set<int>& setOIDs, BOOL bCreate)
{
    if (!pSystem)
        return;
    for (int iOID : setOIDs)
        if (bCreate)
            pSystem->AddToCreateList(iOID);
        else
            pSystem->AddToDeleteList(iOID);
}

// Compared for equality with kConnectedMode; NPCs in another mode are passed over by Update and
// AnimateNPCs.
BOOL TCtNPCSystem::_IsConnected(TCtNPC* p)
{
    return p->GetAppearanceAttrObj()->GetConnectionMode() == kConnectedMode;
}

// An NPC created in this call is added after the control loop, so its first OnControl comes in a
// later update at the earliest.
void TCtNPCSystem::Update(int iSteps)
{
    if (!m_DeleteList.empty())
    {
        // RemoveNPC takes the id by value, so the list entry can be erased afterwards.
        RemoveNPC(*m_DeleteList.begin());
        m_DeleteList.erase(m_DeleteList.begin());
    }
    int iSlot = 0;
    for (TCtNPC* p = m_NPCs.First(iSlot); p; p = m_NPCs.Next(iSlot))
        if (_IsConnected(p))
            p->OnControl(iSteps);
    m_NPCs.End(iSlot);
    if (!m_CreateList.empty())
    {
        const int iOID = *m_CreateList.begin();
        // Taken off the list before the attempt, so a failed creation is not repeated each update.
        m_CreateList.erase(m_CreateList.begin());
        _CreateNPC(iOID);
    }
}

// An id that already has an avatar is skipped without a log line or a count.
void TCtNPCSystem::_CreateNPC(int iOID)
{
    if (m_NPCs.Find(iOID))
        return;
    TCtNPC* p = _NewNPC();
    if (!p)
    {
        debug_out << "GUtCheckNewPtr(), TCtNPC failed\n";
        return;
    }
    p->SetOID(iOID);
    // Without the updater there is nothing to synchronise with (tools, tests).
    if (GScSyncObjUpdater::SyncUpdater())
    {
        TMbNPCAppearanceAttrObj* pObj = p->GetAppearanceAttrObj();
        // Sync id and flags are set before BeginSync, so the synchronisation starts with both in
        // place. The XOR is its own inverse: applied twice it returns the object id.
        pObj->SetID((unsigned int)(iOID ^ MB_NPC_APPEARANCE_SYNC_BIT));
        pObj->SetSyncFlags(GSC_SYNC_DEST);
        pObj->BeginSync(FALSE);
    }
    m_NPCs.Add(iOID, p);
}

// Hidden NPCs are animated too; the connection is the sole condition here.
void TCtNPCSystem::AnimateNPCs(int iSteps)
{
    int iSlot = 0;
    for (TCtNPC* p = m_NPCs.First(iSlot); p; p = m_NPCs.Next(iSlot))
        if (_IsConnected(p))
            p->OnAnimate(iSteps);
    m_NPCs.End(iSlot);
}

void TCtNPCSystem::ShowNPCHitBounds(BOOL bShow)
{
    // The pick boxes' show switch is one for every creature.
    TCtCreature::ShowHitBoundFlag(bShow);
}

// Not remembered by the system: NPCs created afterwards are untouched until it is called again.
void TCtNPCSystem::SetNPCHitBoundRatio(float fRatio)
{
    int iSlot = 0;
    for (TCtNPC* p = m_NPCs.First(iSlot); p; p = m_NPCs.Next(iSlot))
        p->SetHitBoundRatio(fRatio);
    m_NPCs.End(iSlot);
}

void TCtNPCSystem::SetNPCHitBoundOffset(float fOffset)
{
    int iSlot = 0;
    for (TCtNPC* p = m_NPCs.First(iSlot); p; p = m_NPCs.Next(iSlot))
        p->SetHitBoundOffset(fOffset);
    m_NPCs.End(iSlot);
}

// Files the NPC under the id it already carries, so SetOID must come first. The quest system gets
// no event on this path.
BOOL TCtNPCSystem::AddNPC(TCtNPC* pNPC)
{
    return pNPC ? m_NPCs.Add(pNPC->GetOID(), pNPC) : FALSE;
}

int TCtNPCSystem::OnParseCommand(int, const GUtString& sCommand, int iArgc, const GUtString* pArgs, GUtString&)
{
    if (sCommand != GUtString("MOVEMODENPC"))
        return 0;
    // Without an argument the flag is 0; the command still counts as handled and returns 1.
    const BOOL bFlag = (iArgc > 0 && pArgs && pArgs[0].ToInteger() != 0) ? 1 : 0;
    int iSlot = 0;
    for (TCtNPC* p = m_NPCs.First(iSlot); p; p = m_NPCs.Next(iSlot))
        p->SetMoveMode(bFlag);
    m_NPCs.End(iSlot);
    return 1;
}

void TCtNPCSystem::OnNPCPose(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TMbNPCPose*>(pMsg);
    if (TCtNPC* pNPC = GetNPC(p->m_iOID))
        pNPC->ChangePoseState(p->m_iPoseState, 1, 0, 1);
}

void TCtNPCSystem::OnNPCEffect(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<TMbMsgNPCEffect*>(pMsg);
    // Looked up first, so an effect for an NPC that has gone is dropped quietly, while a refused
    // name is logged.
    TCtNPC* pNPC = GetNPC(p->m_iOID);
    if (!pNPC)
        return;
    // The server names a file: only a plain name inside the effect folder is taken.
    if (!Pf::IsNameInsideFolder(p->m_sEffect.c_str()))
    {
        debug_out.DisplayMsg(1, "Error", "TCtNPCSystem::OnNPCEffect(), effect name %s refused\n",
                             p->m_sEffect.c_str());
        return;
    }
    pNPC->SetSFX(p->m_sEffect, 0, 1);
}
