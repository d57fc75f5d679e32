/*
 * Connects the quest state to the running client. Queries go through the owning quest system to
 * the own player, the inventory, the clock or the quest definitions, and fall back to a neutral
 * value while any of these is absent. In the other direction, messages registered in one table
 * reach the On... methods, which write the containers inherited from CBookkeeper. Set messages
 * bring many entries and keep those already present; the update messages for counters, records and
 * achievements carry one entry and overwrite it. Record messages also settle the owner's pending
 * accept and abandon sets.
 */
#include "Brookfen/Quest/CCtBookkeeper.h"

#include "Brookfen/Quest/CCtQuestDefinition.h"
#include "Brookfen/Quest/CQsMsg.h"
#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Player/TPrPlayer.h"

namespace Quest
{

// Counts live bookkeepers of the process, whatever their owner; the constructor and destructor use
// it to register and unregister just once.
int CCtBookkeeper::s_iInstanceCount = 0;

namespace
{
struct HandlerEntry
{
    int iMsgID;
    TCtQuestSystem::BookkeeperOp pOp;
};

// Constructor and destructor both walk this table, so a message added here is registered and
// removed alike. The entries name methods, not an object. Each handler casts the message to its
// class unchecked, so id and method must belong together.
const HandlerEntry kHandlers[] = {
    {CQsBkMsgSetQuestCounter::GetStaticTypeID(), &CCtBookkeeper::OnSetQuestCounter},
    {CQsBkMsgUpdateQuestCounter::GetStaticTypeID(), &CCtBookkeeper::OnUpdateQuestCounter},
    {CQsBkMsgRemoveQuestCounter::GetStaticTypeID(), &CCtBookkeeper::OnRemoveQuestCounter},
    {CQsBkMsgSetQuestRecord::GetStaticTypeID(), &CCtBookkeeper::OnSetQuestRecord},
    {CQsBkMsgUpdateQuestRecord::GetStaticTypeID(), &CCtBookkeeper::OnUpdateQuestRecord},
    {CQsBkMsgRemoveQuestRecord::GetStaticTypeID(), &CCtBookkeeper::OnRemoveQuestRecord},
    {CQsBkMsgAddQuestAchievement::GetStaticTypeID(), &CCtBookkeeper::OnAddQuestAchievement},
    {CQsBkMsgRemoveQuestAchievement::GetStaticTypeID(), &CCtBookkeeper::OnRemoveQuestAchievement},
    {CQsBkMsgUpdateQuestAchievement::GetStaticTypeID(), &CCtBookkeeper::OnUpdateQuestAchievement},
    {CQsBkMsgSetQuestAchievement::GetStaticTypeID(), &CCtBookkeeper::OnSetQuestAchievement},
    {CQsBkMsgCleanUpQuestAchievement::GetStaticTypeID(), &CCtBookkeeper::OnCleanUpQuestAchievement},
    {CQsBkMsgUpdateQuestClose::GetStaticTypeID(), &CCtBookkeeper::OnUpdateQuestClose},
    {CQsBkMsgAddQuestClose::GetStaticTypeID(), &CCtBookkeeper::OnAddQuestClose},
    {CQsBkMsgRemoveQuestClose::GetStaticTypeID(), &CCtBookkeeper::OnRemoveQuestClose},
};

// The two reserved fields keep their zero defaults, and the record starts out marked as changed.
SQuestRecord RecordFrom(int iCheck, int iAction, int iData, const SQsMsgTime& time)
{
    SQuestRecord record;
    record.Check = iCheck;
    record.Action = iAction;
    record.Data = iData;
    record.Time = time.ToQuestTime();
    record.Changed = true;
    return record;
}
} // namespace

// Registration comes before the count goes up, since a count of 0 is what identifies the first
// instance.
CCtBookkeeper::CCtBookkeeper(TCtQuestSystem* pOwner) : m_pOwner(pOwner)
{
    if (s_iInstanceCount == 0 && m_pOwner)
        for (const HandlerEntry& e : kHandlers)
            m_pOwner->RegisterBookkeeperHandler(e.iMsgID, e.pOp);
    ++s_iInstanceCount;
}

// The count still includes this object here, so 1 means that it is the last.
CCtBookkeeper::~CCtBookkeeper()
{
    if (s_iInstanceCount == 1 && m_pOwner)
        for (const HandlerEntry& e : kHandlers)
            m_pOwner->UnregisterBookkeeperHandler(e.iMsgID, e.pOp);
    --s_iInstanceCount;
}

// Null until the own player exists, so each query that uses it tests the result first.
TPrPlayer* CCtBookkeeper::_Me()
{
    return m_pOwner ? m_pOwner->GetOwnPlayer() : nullptr;
}

// Adds up every stack of the item: stacks of 20 and 5 give 25.
int CCtBookkeeper::GetItemCount(int iItemNo)
{
    const TIsItemList* pItems = m_pOwner ? m_pOwner->GetOwnInventory() : nullptr;
    if (!pItems)
        return 0;
    int iCount = 0;
    // Just the low 16 bits of a stack's count are used, read as unsigned, so a stack cannot lower
    // the sum.
    for (const TIsItemRecord& item : *pItems)
        if (item.m_iItemNo == iItemNo)
            iCount += (int)(unsigned short)item.m_iCount;
    return iCount;
}

int CCtBookkeeper::GetPlayerLevel()
{
    TPrPlayer* pMe = _Me();
    return pMe ? pMe->GetBasicAttr(0) : 0;
}

int CCtBookkeeper::GetPlayerHP()
{
    TPrPlayer* pMe = _Me();
    return pMe ? pMe->GetHP() : 0;
}

int CCtBookkeeper::GetPlayerJob()
{
    TPrPlayer* pMe = _Me();
    return pMe ? pMe->GetAttr(1) : 0;
}

int CCtBookkeeper::GetRobotLevel()
{
    TPrPlayer* pMe = _Me();
    return pMe ? pMe->GetAttr(11) : 0;
}

int CCtBookkeeper::GetPlayerForm()
{
    TPrPlayer* pMe = _Me();
    return pMe ? pMe->GetFormType() : 0;
}

// Index 0 is refused although the player has it: that is the level, which GetPlayerLevel reads.
int CCtBookkeeper::GetPlayerAttr(int iIndex)
{
    TPrPlayer* pMe = _Me();
    if (!pMe || iIndex < 1 || iIndex > 6)
        return 0;
    return pMe->GetBasicAttr(iIndex);
}

int CCtBookkeeper::GetPlayerSex()
{
    TPrPlayer* pMe = _Me();
    return pMe ? pMe->GetSex() : 0;
}

int CCtBookkeeper::GetPlayerCountry()
{
    TPrPlayer* pMe = _Me();
    return pMe ? pMe->GetAttr(5) : 0;
}

int CCtBookkeeper::GetPlayerFame()
{
    TPrPlayer* pMe = _Me();
    return pMe ? pMe->GetAttr(13) : 0;
}

// The checks dereference the result without a test, so a zero time stands in when there is no
// owner. It is static because the pointer outlives the call.
const SQuestTime* CCtBookkeeper::GetCurrentTime()
{
    static const SQuestTime s_Zero;
    return m_pOwner ? m_pOwner->GetClientTime() : &s_Zero;
}

int CCtBookkeeper::GetQuestType(int iQuestID)
{
    CCtQuestDefinition* pQuest = m_pOwner ? m_pOwner->FindQuest(iQuestID) : nullptr;
    return pQuest ? pQuest->m_iType : 0;
}

// An unknown quest answers false, the same as a known one without the flag.
bool CCtBookkeeper::GetQuestPeriodFlag(int iQuestID)
{
    CCtQuestDefinition* pQuest = m_pOwner ? m_pOwner->FindQuest(iQuestID) : nullptr;
    return pQuest && pQuest->m_bPeriodFlag;
}

GUtString CCtBookkeeper::GetPlayerName()
{
    TPrPlayer* pMe = _Me();
    return pMe ? pMe->GetName() : GUtString("");
}

// Counters already known keep their value, because AddQuestCounter does not overwrite. A quest
// listed without counters creates no set.
void CCtBookkeeper::OnSetQuestCounter(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<CQsBkMsgSetQuestCounter*>(pMsg);
    for (const auto& quest : p->m_mapCounters)
        for (const auto& counter : quest.second)
            AddQuestCounter(quest.first, counter.first, counter.second);
}

// Unlike the set message, this one wins over an existing value. The counter ends up with the
// message's value whether the quest, the counter or neither was known.
void CCtBookkeeper::OnUpdateQuestCounter(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<CQsBkMsgUpdateQuestCounter*>(pMsg);
    auto it = m_Counters.find(p->m_iQuestID);
    if (it == m_Counters.end())
    {
        AddQuestCounter(p->m_iQuestID, p->m_iCounterID, p->m_iValue);
        return;
    }
    if (it->second.Counters.count(p->m_iCounterID))
        it->second.Set(p->m_iCounterID, p->m_iValue);
    else
        it->second.Insert(p->m_iCounterID, p->m_iValue);
}

void CCtBookkeeper::OnRemoveQuestCounter(GUtMsg* pMsg, GUtMsgSource)
{
    RemoveQuestCounters(static_cast<CQsBkMsgRemoveQuestCounter*>(pMsg)->m_iQuestID);
}

// Emplace leaves a known quest's record as it is; if a quest appears twice in one message, the
// first entry stays.
void CCtBookkeeper::OnSetQuestRecord(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<CQsBkMsgSetQuestRecord*>(pMsg);
    for (const SQsRecordEntry& e : p->m_vRecords)
        m_Records.emplace(e.m_iQuestID, RecordFrom(e.m_iCheck, e.m_iAction, e.m_iData, e.m_Time));
}

void CCtBookkeeper::OnUpdateQuestRecord(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<CQsBkMsgUpdateQuestRecord*>(pMsg);
    auto it = m_Records.find(p->m_iQuestID);
    // A known record keeps its Time, so a count-down measured from it does not start over with
    // each update.
    if (it != m_Records.end())
    {
        it->second.Check = p->m_iCheck;
        it->second.Action = p->m_iAction;
        it->second.Data = p->m_iData;
        it->second.Changed = true;
        return;
    }
    // A record for a new quest means that the quest was taken, which settles the pending accept.
    // Only this path uses the message's time.
    m_Records.emplace(p->m_iQuestID, RecordFrom(p->m_iCheck, p->m_iAction, p->m_iData, p->m_Time));
    if (m_pOwner)
        m_pOwner->m_setPendingAccept.erase(p->m_iQuestID);
}

// The pending abandon is settled even if no record was held, so it cannot linger for a quest
// already gone.
void CCtBookkeeper::OnRemoveQuestRecord(GUtMsg* pMsg, GUtMsgSource)
{
    const int iQuestID = static_cast<CQsBkMsgRemoveQuestRecord*>(pMsg)->m_iQuestID;
    m_Records.erase(iQuestID);
    if (m_pOwner)
        m_pOwner->m_setPendingAbandon.erase(iQuestID);
}

// A quest that already has an achievement keeps its old count; changing it takes the update
// message.
void CCtBookkeeper::OnAddQuestAchievement(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<CQsBkMsgAddQuestAchievement*>(pMsg);
    SQuestAchievement achievement;
    achievement.Count = p->m_uCount;
    achievement.Changed = true;
    AddAchievement(p->m_iQuestID, achievement);
}

void CCtBookkeeper::OnRemoveQuestAchievement(GUtMsg* pMsg, GUtMsgSource)
{
    RemoveAchievement(static_cast<CQsBkMsgRemoveQuestAchievement*>(pMsg)->m_iQuestID);
}

void CCtBookkeeper::OnUpdateQuestAchievement(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<CQsBkMsgUpdateQuestAchievement*>(pMsg);
    UpdateAchievement(p->m_iQuestID, p->m_uCount);
}

// Merges into the present achievements rather than replacing them: a quest at 3 stays at 3 if the
// message says 5.
void CCtBookkeeper::OnSetQuestAchievement(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<CQsBkMsgSetQuestAchievement*>(pMsg);
    for (const auto& kv : p->m_mapAchievements)
    {
        SQuestAchievement achievement;
        achievement.Count = kv.second;
        achievement.Changed = true;
        AddAchievement(kv.first, achievement);
    }
}

void CCtBookkeeper::OnCleanUpQuestAchievement(GUtMsg*, GUtMsgSource)
{
    m_Achievements.clear();
}

// Adds to the closed quests and removes none; reopening a quest takes OnRemoveQuestClose.
void CCtBookkeeper::OnUpdateQuestClose(GUtMsg* pMsg, GUtMsgSource)
{
    auto* p = static_cast<CQsBkMsgUpdateQuestClose*>(pMsg);
    m_ClosedQuests.insert(p->m_setQuests.begin(), p->m_setQuests.end());
}

void CCtBookkeeper::OnAddQuestClose(GUtMsg* pMsg, GUtMsgSource)
{
    m_ClosedQuests.insert(static_cast<CQsBkMsgAddQuestClose*>(pMsg)->m_iQuestID);
}

void CCtBookkeeper::OnRemoveQuestClose(GUtMsg* pMsg, GUtMsgSource)
{
    m_ClosedQuests.erase(static_cast<CQsBkMsgRemoveQuestClose*>(pMsg)->m_iQuestID);
}

} // namespace Quest
