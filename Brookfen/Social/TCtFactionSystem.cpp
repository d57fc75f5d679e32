#include "Brookfen/Social/TCtFactionSystem.h"

#include "Brookfen/Data/TCtCommonData.h"

#include "KLib/Utility/GUtLog.h"

void TFactionRelationTableBase::_AddElement(GScInteger& element, int iIndex, int iMin, int iMax, BOOL bClamp)
{
    element.SetRange(iMin, iMax, FALSE);
    element.SetClamp(bClamp);
    element.SetIndex(iIndex);
    AddElement(&element);
}

// ---------------------------------------------------------------------------------------------------------

TNGUnionRelationTableUnit::TNGUnionRelationTableUnit(int iUnionID)
{
    for (int i = 0; i < kFactionCount; ++i)
        _AddElement(m_aElements[i], i + 1, 0, 2, TRUE);
    _AddElement(m_aElements[kFactionCount], kFactionCount + 1, 0, 65535, TRUE);
    m_aElements[kFactionCount] = iUnionID;
}

TNGUnionRelationTableUnit::~TNGUnionRelationTableUnit() = default;

int TNGUnionRelationTableUnit::GetRelation(int iFaction) const
{
    if (iFaction < 0 || iFaction >= kFactionCount)
        return 0;
    return m_aElements[iFaction].GetValue();
}

BOOL TNGUnionRelationTableUnit::SetRelation(int iFaction, int iValue)
{
    if (iFaction < 0 || iFaction >= kFactionCount)
        return FALSE;
    m_aElements[iFaction] = iValue;
    return TRUE;
}

void TNGUnionRelationTableUnit::CopyRelations(int* piRelations, BOOL bToTable)
{
    if (bToTable)
    {
        for (int i = 0; i < kFactionCount; ++i)
            m_aElements[i] = piRelations[i];
        OnChanged(0, nullptr);
        return;
    }
    for (int i = 0; i < kFactionCount; ++i)
        piRelations[i] = m_aElements[i].GetValue();
}

void TNGUnionRelationTableUnit::OnFirstTimeReceiveCompleteData()
{
    debug_out << "TNGUnionRelationTableUnit::OnFirstTimeReceiveCompleteData"
              << "\n";
}

void TNGUnionRelationTableUnit::OnChanged(int iIndex, GScElement*)
{
    debug_out << "TNGUnionRelationTableUnit::OnChanged" << iIndex << "\n";
}

// ---------------------------------------------------------------------------------------------------------

TNGGuildRelationTableUnit::TNGGuildRelationTableUnit(int iGuildID)
{
    for (int i = 0; i < kPairCount; ++i)
    {
        _AddElement(m_aElements[2 * i], 2 * i + 1, 0, 65535, FALSE);
        _AddElement(m_aElements[2 * i + 1], 2 * i + 2, 0, 2, FALSE);
    }
    _AddElement(m_aElements[kElementCount - 1], kElementCount, 0, 65535, FALSE);
    // An id outside the element's range would end the program: such a table keeps id 0.
    if (iGuildID >= 0 && iGuildID <= 65535)
        m_aElements[kElementCount - 1] = iGuildID;
}

TNGGuildRelationTableUnit::~TNGGuildRelationTableUnit() = default;

int TNGGuildRelationTableUnit::GetPairFaction(int iPair) const
{
    return iPair >= 0 && iPair < kPairCount ? m_aElements[2 * iPair].GetValue() : 0;
}

int TNGGuildRelationTableUnit::GetPairRelation(int iPair) const
{
    return iPair >= 0 && iPair < kPairCount ? m_aElements[2 * iPair + 1].GetValue() : 0;
}

int TNGGuildRelationTableUnit::FindRelation(int iFactionID) const
{
    for (int i = 0; i < kPairCount; ++i)
        if (m_aElements[2 * i].GetValue() == iFactionID)
            return m_aElements[2 * i + 1].GetValue();
    return 0;
}

BOOL TNGGuildRelationTableUnit::SetPair(int iPair, int iFactionID, int iRelation)
{
    if (iPair < 0 || iPair >= kPairCount)
        return FALSE;
    GScInteger& faction = m_aElements[2 * iPair];
    GScInteger& relation = m_aElements[2 * iPair + 1];
    // A value the element cannot hold leaves the pair as it was rather than half written.
    if (iFactionID < faction.MinValue() || iFactionID > faction.MaxValue() ||
        iRelation < relation.MinValue() || iRelation > relation.MaxValue())
        return FALSE;
    faction = iFactionID;
    relation = iRelation;
    return TRUE;
}

int TNGGuildRelationTableUnit::SetRelationById(int iFactionID, int iRelation)
{
    if (iFactionID < 0 || iFactionID > 65535 || iRelation < 0 || iRelation > 2)
        return -1;
    for (int i = 0; i < kPairCount; ++i)
    {
        if (m_aElements[2 * i].GetValue() == iFactionID)
        {
            m_aElements[2 * i + 1] = iRelation;
            return i;
        }
        if (m_aElements[2 * i].GetValue() == 0)
        {
            SetPair(i, iFactionID, iRelation);
            return i;
        }
    }
    SetPair(0, iFactionID, iRelation);
    return 0;
}

void TNGGuildRelationTableUnit::CopyPairs(int* piPairs, BOOL bToTable)
{
    if (bToTable)
    {
        for (int i = 0; i < kPairCount; ++i)
            SetPair(i, piPairs[2 * i], piPairs[2 * i + 1]);
        OnChanged(0, nullptr);
        return;
    }
    for (int i = 0; i < kPairCount; ++i)
    {
        piPairs[2 * i] = m_aElements[2 * i].GetValue();
        piPairs[2 * i + 1] = m_aElements[2 * i + 1].GetValue();
    }
}

void TNGGuildRelationTableUnit::OnFirstTimeReceiveCompleteData()
{
    debug_out << "TNGGuildRelationTableUnit::OnFirstTimeReceiveCompleteData"
              << "\n";
}

void TNGGuildRelationTableUnit::OnChanged(int iIndex, GScElement*)
{
    debug_out << "TNGGuildRelationTableUnit::OnChanged" << iIndex << "\n";
}

// ---------------------------------------------------------------------------------------------------------

TFactionSystem::TFactionSystem(GDsApp* pApp)
    : TNwSubSystem(pApp, kFirstMsgID, kLastMsgID), m_RelationUnits(TRUE), m_FactionUnits(TRUE),
      m_UnionTables(TRUE), m_GuildTables(TRUE)
{
}

TFactionSystem::~TFactionSystem() = default;

void TFactionSystem::AddMemberRelationTables(int, int iGuildID, int iUnionID)
{
    AddGuildRelationTable(iGuildID, iUnionID, nullptr);
    AddUnionRelationTable(iUnionID, nullptr);
}

int TFactionSystem::IsFactionInQuadrant(int, int)
{
    return 0;
}

int TFactionSystem::GetUnionFactionRelation(int iQuadrant, int iUnionID, int iFaction)
{
    if (!IsFactionInQuadrant(iQuadrant, iFaction))
        return 1;
    TNGUnionRelationTableUnit* pTable = FindUnionRelationTable(iUnionID);
    if (!pTable || iFaction < 0 || iFaction >= TNGUnionRelationTableUnit::kFactionCount)
        return 0;
    return pTable->GetRelation(iFaction);
}

int TFactionSystem::GetGuildFactionRelation(int iQuadrant, int iGuildID, int iFaction)
{
    if (!IsFactionInQuadrant(iQuadrant, iFaction))
        return 1;
    TNGGuildRelationTableUnit* pTable = FindGuildRelationTable(iGuildID);
    if (!pTable || iFaction < 0 || iFaction >= TNGGuildRelationTableUnit::kPairCount)
        return 0;
    return pTable->FindRelation(iFaction);
}

int TFactionSystem::SetUnionFactionRelation(int iUnionID, int iFaction, int iRelation)
{
    TNGUnionRelationTableUnit* pTable = FindUnionRelationTable(iUnionID);
    if (!pTable || !pTable->SetRelation(iFaction, iRelation))
        return -1;
    return iFaction;
}

int TFactionSystem::SetGuildRelation(int iGuildID, int iPair, int iFactionID, int iRelation)
{
    if (iGuildID <= 0)
        return -1;
    if (iFactionID < 0)
    {
        debug_out.DisplayMsg(0, 1, "FACTIONSYS", "TFactionSystem::SetGuildRelation FID < 0!");
        return -1;
    }
    // The index may come from server data: a pair outside 0-4 is refused like a bad union faction.
    if (iPair < 0 || iPair >= TNGGuildRelationTableUnit::kPairCount)
        return -1;
    TNGGuildRelationTableUnit* pTable = FindGuildRelationTable(iGuildID);
    if (!pTable)
        return 0;
    if (!pTable->SetPair(iPair, iFactionID, iRelation))
        return -1;
    return iPair;
}

int TFactionSystem::SetGuildFactionRelation(int iGuildID, int iFactionID, int iRelation)
{
    if (iGuildID <= 0)
        return -1;
    TNGGuildRelationTableUnit* pTable = FindGuildRelationTable(iGuildID);
    if (!pTable || iFactionID < 0)
        return 0;
    return pTable->SetRelationById(iFactionID, iRelation);
}

int TFactionSystem::GetGuildGuildRelation(int iQuadrant, int iGuildA, int iGuildB)
{
    TNGGuildRelationTableUnit* pA = FindGuildRelationTable(iGuildA);
    TNGGuildRelationTableUnit* pB = FindGuildRelationTable(iGuildB);
    if (!pA || !pB)
        return 0;
    int iResult = 0;
    for (int i = 0; i < TNGGuildRelationTableUnit::kPairCount; ++i)
    {
        int iFaction = pA->GetPairFaction(i);
        int iRelation = pA->GetPairRelation(i);
        if (iFaction <= 0 || iRelation <= 0 || !IsFactionInQuadrant(iQuadrant, iFaction))
            continue;
        int iOther = pB->FindRelation(iFaction);
        if (iRelation == 2)
        {
            if (iOther == 1)
                return 1;
            if (iOther == 2)
                iResult = 2;
        }
        else if (iRelation == 1 && iOther == 2)
            return 1;
    }
    return iResult;
}

int TFactionSystem::GetUnionUnionRelation(int iQuadrant, int iUnionA, int iUnionB)
{
    TNGUnionRelationTableUnit* pA = FindUnionRelationTable(iUnionA);
    TNGUnionRelationTableUnit* pB = FindUnionRelationTable(iUnionB);
    if (!pA || !pB)
        return 0;
    int iResult = 0;
    for (int i = 0; i < TNGUnionRelationTableUnit::kFactionCount; ++i)
    {
        if (!IsFactionInQuadrant(iQuadrant, i))
            continue;
        int iProduct = pA->GetRelation(i) * pB->GetRelation(i);
        if (iProduct == 2)
            return 1;
        if (iProduct == 4)
            iResult = 2;
    }
    return iResult;
}

TNGGuildRelationTableUnit* TFactionSystem::FindGuildRelationTable(int iGuildID)
{
    return iGuildID > 0 ? m_GuildTables.Find(iGuildID) : nullptr;
}

TNGUnionRelationTableUnit* TFactionSystem::FindUnionRelationTable(int iUnionID)
{
    return iUnionID > 0 ? m_UnionTables.Find(iUnionID) : nullptr;
}

int TFactionSystem::AddUnionRelationTable(int iUnionID, const int* piRelations)
{
    if (iUnionID < 1)
        return -1;
    // The table's object id holds the id in its upper 16 bits: a larger id, or the one that gives id 0,
    // would name another object or none.
    if (iUnionID > 0xFFFF || TNGUnionRelationTableUnit::SyncIDFor(iUnionID) == 0)
    {
        debug_out.DisplayMsg(0, "Warning", "TFactionSystem::AddUnionRelationTable(), union %d refused\n", iUnionID);
        return -1;
    }
    if (m_UnionTables.Find(iUnionID))
        return iUnionID;
    TNGUnionRelationTableUnit* pTable = new TNGUnionRelationTableUnit(iUnionID);
    if (piRelations)
        for (int i = 0; i < TNGUnionRelationTableUnit::kFactionCount; ++i)
            pTable->SetRelation(i, piRelations[i]);
    pTable->SetID(TNGUnionRelationTableUnit::SyncIDFor(iUnionID));
    pTable->SetSyncFlags(2);
    pTable->BeginSync(FALSE);
    m_UnionTables.Insert(iUnionID, pTable);
    return iUnionID;
}

int TFactionSystem::AddGuildRelationTable(int iGuildID, int, const int* piPairs)
{
    if (iGuildID < 1)
        return -1;
    if (iGuildID > 0xFFFF || TNGGuildRelationTableUnit::SyncIDFor(iGuildID) == 0)
    {
        debug_out.DisplayMsg(0, "Warning", "TFactionSystem::AddGuildRelationTable(), guild %d refused\n", iGuildID);
        return -1;
    }
    if (m_GuildTables.Find(iGuildID))
        return iGuildID;
    TNGGuildRelationTableUnit* pTable = new TNGGuildRelationTableUnit(iGuildID);
    if (piPairs)
        for (int i = 0; i < TNGGuildRelationTableUnit::kPairCount; ++i)
            pTable->SetPair(i, piPairs[2 * i], piPairs[2 * i + 1]);
    pTable->SetID(TNGGuildRelationTableUnit::SyncIDFor(iGuildID));
    pTable->SetSyncFlags(2);
    pTable->BeginSync(FALSE);
    m_GuildTables.Insert(iGuildID, pTable);
    return iGuildID;
}

int TFactionSystem::RemoveUnionRelationTable(int iUnionID)
{
    return m_UnionTables.Erase(iUnionID) ? 1 : 0;
}

int TFactionSystem::RemoveGuildRelationTable(int iGuildID)
{
    return m_GuildTables.Erase(iGuildID) ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------------------

TFactionQuadrantRow::TFactionQuadrantRow(const int aiFirst[4])
{
    for (int q = 0; q < 4; ++q)
    {
        aiSlots[q][0] = aiFirst[q];
        for (int s = 1; s < 5; ++s)
            aiSlots[q][s] = -1;
    }
}

int TFactionQuadrantRow::HasQuadrantFaction(int iQuadrant, int iFaction) const
{
    if (iQuadrant < 0 || iQuadrant > 3)
        return 0;
    for (int s = 0; s < 5; ++s)
        if (aiSlots[iQuadrant][s] == iFaction)
            return 1;
    return 0;
}

TCtFactionSystem::CurrentRowFn TCtFactionSystem::ms_pfnCurrentRow = nullptr;

TCtFactionSystem::TCtFactionSystem(GDsApp* pApp) : TFactionSystem(pApp) {}

TCtFactionSystem::~TCtFactionSystem() = default;

void TCtFactionSystem::OnInitialize()
{
    Enable();
}

int TCtFactionSystem::IsFactionInQuadrant(int iQuadrant, int iFaction)
{
    // The guild system asks with quadrant -1 for a table's own value: outside 0-3 every faction counts.
    if (iQuadrant < 0 || iQuadrant > 3)
        return 1;
    if (ms_pfnCurrentRow)
    {
        const TFactionQuadrantRow* pRow = ms_pfnCurrentRow();
        return pRow ? pRow->HasQuadrantFaction(iQuadrant, iFaction) : 0;
    }
    const TSnSceneFNTableEntry* pEntry =
        g_pCommonData ? g_pCommonData->GetSceneFNEntry(g_pCommonData->m_iRegionID) : nullptr;
    return pEntry ? pEntry->IsInAreaList(iQuadrant, iFaction) : 0;
}
