/*
 * Turns the region's marker ghosts into plot records and answers lookups by plot index. Init is
 * the one place that fills the map and the per-type counts; the getters and setters then go
 * through GetBuildArea, which searches that map. The map owns the records, so a pointer obtained
 * from it lasts only until the next Init or the destructor. The house rate stands apart: it is one
 * value shared by every instance, and Init leaves it alone.
 */
#include "Brookfen/House/THsBuildAreaSystem.h"

#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnGhost.h"
#include "WLib/MSnSpace.h"

namespace
{
const char* const kSourcePath = "Brookfen/House/THsBuildAreaSystem.cpp";
// Multiplies a plot's price base: a base of 1000 gives 70 at this starting rate.
float s_fHouseRate = 0.07f;
} // namespace

void THsBuildArea::SetPosition(const float* pfPos)
{
    for (int i = 0; i < 3; ++i)
        m_vPosition[i] = pfPos[i];
}

void THsBuildArea::SetFace(const float* pfFace)
{
    for (int i = 0; i < 3; ++i)
        m_vFace[i] = pfFace[i];
}

int THsBuildAreaSystem::GhostWord(const MSnGhost* pGhost, int iWord)
{
    // A null ghost or a word outside the array reads as 0. Init relies on this: an index of 0
    // fails its index1 <= 0 test, so such a marker makes no plot.
    return pGhost && iWord >= 0 && iWord < MSnGhost::kWords ? pGhost->GhostWords()[iWord] : 0;
}

void THsBuildAreaSystem::SetHouseRate(float fRate)
{
    s_fHouseRate = fRate;
}

float THsBuildAreaSystem::GetHouseRate()
{
    return s_fHouseRate;
}

THsBuildAreaSystem::~THsBuildAreaSystem()
{
    _Clear();
}

// Counts are zeroed along with the map because Init only increments them; leftovers would add up
// over repeated Inits.
void THsBuildAreaSystem::_Clear()
{
    for (auto& entry : m_mapArea)
        delete entry.second;
    m_mapArea.clear();
    for (int& i : m_iAreaCount)
        i = 0;
}

THsBuildArea* THsBuildAreaSystem::CreateBuildArea()
{
    // Virtual, so a derived system can supply its own record type; Init fills in the fields
    // afterwards.
    return GUtCheckNewPtr(new THsBuildArea, "THsBuildArea", kSourcePath, __LINE__);
}

void THsBuildAreaSystem::Init(int, MSnSpace* pRegion)
{
    _Clear();
    if (pRegion)
        for (MSnNodeEx* pNode = pRegion->GetFirstObject(MCLSNUM_GHOST); pNode;
             pNode = pRegion->GetNextObject(MCLSNUM_GHOST))
        {
            auto* ghost = dynamic_cast<MSnGhost*>(pNode);
            if (!ghost || GhostWord(ghost, kGhostKindWord) != kBuildAreaKind)
                continue;
            const int index1 = GhostWord(ghost, kGhostIndexWord);
            const int iType = GhostWord(ghost, kGhostHouseTypeWord);
            // Scene data: a bad marker is skipped, never asserted.
            if (index1 <= 0 || iType < 0 || iType >= HT_MAX)
            {
                debug_out.DisplayMsg(0, 1, "HOUSE",
                                     "THsBuildAreaSystem::Init BuildAreaIndex %d type %d is invalid, skip it",
                                     index1, iType);
                continue;
            }
            // The first marker with an index wins. Testing before creation means a duplicate
            // neither replaces the owned record nor raises a count.
            if (m_mapArea.count(index1))
            {
                debug_out.DisplayMsg(0, 1, "HOUSE",
                                     "THsBuildAreaSystem::Init BuildAreaIndex %d should be unique, skip it",
                                     index1);
                continue;
            }
            THsBuildArea* pArea = CreateBuildArea();
            if (!pArea)
                continue;
            m_mapArea[index1] = pArea;
            pArea->m_iIndex = index1;
            pArea->SetPosition(ghost->LPosition());
            const float* pfFace = ghost->LFace();
            // The plot faces opposite to its marker: a marker facing (0, -1, 0) gives a plot
            // facing (0, 1, 0).
            const float afFace[3] = {-pfFace[0], -pfFace[1], -pfFace[2]};
            pArea->SetFace(afFace);
            pArea->m_iParam = GhostWord(ghost, kGhostParamWord);
            pArea->m_iHouseType = iType;
            // The range check on iType above keeps this inside the HT_MAX slots.
            ++m_iAreaCount[iType];
        }
    debug_out.DisplayMsg(0, "Buildarea Num", "%d %d %d %d", m_iAreaCount[0], m_iAreaCount[1], m_iAreaCount[2],
                         m_iAreaCount[3]);
}

// A new plot starts in state 1, so setting 1 on it returns 1 and setting 2 returns 0.
int THsBuildAreaSystem::SetState(int iIndex, int iState)
{
    THsBuildArea* pArea = GetBuildArea(iIndex);
    if (!pArea)
    {
        debug_out.DisplayMsg(0, 1, "THsBuildAreaSystem::SetState", "can't get buildarea %d", iIndex);
        return -1;
    }
    if (pArea->GetState() == iState)
        return 1;
    pArea->SetState(iState);
    return 0;
}

int THsBuildAreaSystem::GetState(int iIndex) const
{
    THsBuildArea* pArea = GetBuildArea(iIndex);
    if (!pArea)
    {
        debug_out.DisplayMsg(0, 1, "THsBuildAreaSystem::GetState", "can't get buildarea %d", iIndex);
        return 0;
    }
    return pArea->GetState();
}

int THsBuildAreaSystem::GetAreaSize(int iIndex) const
{
    THsBuildArea* pArea = GetBuildArea(iIndex);
    if (!pArea)
    {
        debug_out.DisplayMsg(0, 1, "THsBuildAreaSystem::GetAreaSize", "can't get buildarea %d", iIndex);
        // 0 is also a valid house type; a caller that must tell the two apart asks GetBuildArea
        // for null.
        return 0;
    }
    return pArea->GetHouseType();
}

int THsBuildAreaSystem::SetAreaSize(int iIndex, int iHouseType)
{
    THsBuildArea* pArea = GetBuildArea(iIndex);
    if (!pArea)
    {
        debug_out.DisplayMsg(0, 1, "THsBuildAreaSystem::SetAreaSize", "can't get buildarea %d", iIndex);
        return -1;
    }
    pArea->SetHouseType(iHouseType);
    return 0;
}

THsBuildArea* THsBuildAreaSystem::GetBuildArea(int iIndex) const
{
    // Uses find because operator[] would insert a null record for an unknown index, which
    // GetAreaNum would then count.
    auto it = m_mapArea.find(iIndex);
    return it == m_mapArea.end() ? nullptr : it->second;
}

int THsBuildAreaSystem::GetAreaCount(int iHouseType) const
{
    return iHouseType >= 0 && iHouseType < HT_MAX ? m_iAreaCount[iHouseType] : 0;
}
