/*
 * Supplies a fighting test with creatures, item rows and skill tables, and turns what the fighting
 * system sends or shows into comparable records. The add calls store a creature in a map that owns
 * it, and the find calls hand it back by object id. Range checks go through the installed world,
 * so the system's own creature must be added there first. Item rows and skill tables are reached
 * through static members, which makes them shared beyond one object.
 */
#include "support/FightingFixtures.h"

#include <cstdio>

#include "Brookfen/Fight/TFsFightingMsg.h"
#include "KLib/Utility/GUtTable.h"
#include "support/RowWriter.h"

namespace qmtest
{
namespace
{
// Ownership stays with the caller: the add methods hand the returned pointer to a map's
// unique_ptr.
template <class T> T* Placed(T* p, const GMhVector& at)
{
    p->MoveTo(at);
    p->Show(TRUE);
    return p;
}

// Takes the pointer by reference so that the static member itself changes. Rows fetched from the
// old table dangle afterwards. The list data is needed only for the load and is freed on return.
template <class Table> void Replace(Table*& pTable, const std::vector<RowWriter>& rows)
{
    delete pTable;
    pTable = new Table;
    std::unique_ptr<GUtTableListData> pData(MakeRowTable(0, rows));
    pTable->LoadTable(pData.get());
}
} // namespace

// A second player with the same id destroys the first, so pointers from the earlier call become
// invalid. With bCreature false, FindPlayer still finds the player but FindCreature gives null.
TCtPlayer* FakeFightWorld::AddPlayer(int iOID, const GMhVector& at, bool bCreature)
{
    auto* p = Placed(new TCtPlayer, at);
    p->GetAppearanceAttrObj()->m_iPlayerOID = iOID;
    p->GetAppearanceAttrObj()->m_iHPPercent = 31;
    m_Players[iOID].reset(p);
    if (!bCreature)
        m_NoCreature[iOID] = true;
    return p;
}

// Takes ownership of pMe, which must therefore come from new; null makes a plain TCtMe. It shares
// the player map, so FindPlayer finds it too.
TCtMe* FakeFightWorld::AddMe(int iOID, const GMhVector& at, TCtMe* pMe)
{
    auto* p = Placed(pMe ? pMe : new TCtMe, at);
    p->GetAppearanceAttrObj()->m_iPlayerOID = iOID;
    p->GetAppearanceAttrObj()->m_iHPPercent = 31;
    m_Players[iOID].reset(p);
    return p;
}

TCtMonster* FakeFightWorld::AddMonster(int iOID, const GMhVector& at)
{
    auto* p = Placed(new TCtMonster(iOID), at);
    m_Monsters[iOID].reset(p);
    return p;
}

TCtNPC* FakeFightWorld::AddNPC(int iOID, const GMhVector& at)
{
    auto* p = Placed(new TCtNPC(iOID, 1, FALSE), at);
    m_NPCs[iOID].reset(p);
    return p;
}

TPrPlayer* FakeFightWorld::FindPlayer(int iOID)
{
    auto it = m_Players.find(iOID);
    return it == m_Players.end() ? nullptr : it->second.get();
}

TMbMonster* FakeFightWorld::FindMonster(int iOID)
{
    auto it = m_Monsters.find(iOID);
    return it == m_Monsters.end() ? nullptr : it->second.get();
}

TMbNPC* FakeFightWorld::FindNPC(int iOID)
{
    auto it = m_NPCs.find(iOID);
    return it == m_NPCs.end() ? nullptr : it->second.get();
}

TCtCreature* FakeFightWorld::FindCreature(int iOID)
{
    // Only the presence of the id counts, and nothing removes it, so adding a creature again under
    // that id does not bring it back here. If maps share an id, players win over monsters and
    // monsters over NPCs.
    if (m_NoCreature.count(iOID))
        return nullptr;
    if (auto it = m_Players.find(iOID); it != m_Players.end())
        return it->second.get();
    if (auto it = m_Monsters.find(iOID); it != m_Monsters.end())
        return it->second.get();
    if (auto it = m_NPCs.find(iOID); it != m_NPCs.end())
        return it->second.get();
    return nullptr;
}

FakeItemRows::FakeItemRows() : m_pOld(TPrPlayer::GetTables())
{
    TPrPlayer::SetTables(this);
}

FakeItemRows::~FakeItemRows()
{
    // The saved pointer can equal this object if it was already installed; null then avoids
    // leaving a pointer to a destroyed object.
    TPrPlayer::SetTables(m_pOld == this ? nullptr : m_pOld);
}

// Adding a number again replaces its row with a fresh one and invalidates the earlier reference.
TIsItemTableEntry& FakeItemRows::Add(int iItemNo)
{
    auto& p = m_Rows[iItemNo];
    p = std::make_unique<TIsItemTableEntry>();
    return *p;
}

const TIsItemTableEntry* FakeItemRows::GetItemRow(int iItemNo)
{
    auto it = m_Rows.find(iItemNo);
    return it == m_Rows.end() ? nullptr : it->second.get();
}

BOOL RecordingFighting::_Send(GUtMsg* pMsg)
{
    SentMsg s;
    s.iID = pMsg->GetTypeID();
    // A message of another type is recorded with its type id alone, the other fields staying zero.
    if (auto* p = dynamic_cast<TFsMsgAttack*>(pMsg))
        s.iA = p->m_iAttackerOID, s.iB = p->m_iTargetOID, s.iC = p->m_iSkillID;
    else if (auto* p = dynamic_cast<TFsMsgCancel*>(pMsg))
        s.iA = p->m_iAttackerOID;
    else if (auto* p = dynamic_cast<TFsMsgSwitchAttackMode*>(pMsg))
        s.iA = p->m_iAttackMode;
    else if (auto* p = dynamic_cast<TFsMsgAttackRange*>(pMsg))
        s.iA = p->m_iAttackerOID, s.iC = p->m_iSkillID, s.fX = p->m_fAimX, s.fY = p->m_fAimY;
    m_Sent.push_back(s);
    return TRUE;
}

BOOL RecordingFighting::_IsInVisibleRange(TCtCreature* pCreature, float fRange)
{
    TCtCreature* pOwn = TFsWorld::Get().FindCreature(m_iOwnOID);
    if (!pCreature || !pOwn)
        return FALSE;
    const float dx = pCreature->Position()[0] - pOwn->Position()[0];
    const float dy = pCreature->Position()[1] - pOwn->Position()[1];
    // Comparing squares avoids a root, and the edge counts as inside: offsets 3 and 4 with range 5
    // give 25 <= 25. Only components 0 and 1 matter.
    return dx * dx + dy * dy <= fRange * fRange;
}

BOOL RecordingFighting::_ShowCastBar(int a, float b, int c)
{
    char ac[32];
    // %g keeps the text short: 1.5 is logged as "1.5", where to_string would give "1.500000". The
    // call is logged even without a HUD, unlike the aim caption.
    std::snprintf(ac, sizeof ac, "%g", b);
    m_Calls.push_back("castbar " + std::to_string(a) + " " + ac + " " + std::to_string(c));
    return m_bHud;
}

BOOL RecordingFighting::_ShowAimCaption(int bShow, const GUtString& s)
{
    if (!m_bHud)
        return FALSE;
    m_Calls.push_back("aim " + std::to_string(bShow) + " " + s.c_str());
    return TRUE;
}

void LoadSkillRows(const std::vector<SkillRowSpec>& specs)
{
    // Each spec becomes one row in each table under the same id, so the three tables stay in step.
    std::vector<RowWriter> one, two, three;
    for (const SkillRowSpec& s : specs)
    {
        RowWriter r1(Keyed(TFsSkillTable1Entry::CELL_COUNT));
        r1.Id(s.iID)
            .Set(5, "1")
            .Set(9, "1")
            .Set(6, std::to_string(s.iUseType))
            .Set(7, std::to_string(s.iTargetUseable));
        r1.Set(24, std::to_string(s.iTargetType))
            .Set(25, std::to_string(s.fRadius))
            .Set(46, std::to_string(s.iTrigger));
        r1.Set(2, "aim here");
        one.push_back(r1);
        RowWriter r2(Keyed(TFsSkillTable2Entry::CELL_COUNT));
        r2.Id(s.iID).Set(2, std::to_string(s.iRange)).Set(13, std::to_string(s.iWeapon));
        // Items and counts alternate: i = 0 fills cells 3 and 4, i = 4 fills 11 and 12, just short
        // of the weapon in cell 13.
        for (int i = 0; i < 5; ++i)
            r2.Set(3 + 2 * i, std::to_string(s.aItem[i])).Set(4 + 2 * i, std::to_string(s.aCount[i]));
        r2.Set(14, s.sPHp).Set(15, s.sMp).Set(16, s.sRHp).Set(17, s.sEp).Set(18, std::to_string(s.iBean));
        two.push_back(r2);
        RowWriter r3(Keyed(TFsSkillTable3Entry::CELL_COUNT));
        r3.Id(s.iID).Set(13, "1-2").Set(15, std::to_string(s.fRezHp));
        three.push_back(r3);
    }
    Replace(TFsFightingSystem::ms_pSkillTable1, one);
    Replace(TFsFightingSystem::ms_pSkillTable2, two);
    Replace(TFsFightingSystem::ms_pSkillTable3, three);
}
} // namespace qmtest
