#pragma once
// The G3DUniverse slot and scene slot a scene universe draws into; 0 and 0 while the universe does not
// exist, so nodes made before it still have somewhere to live.
#include "WLib/MSnUniverse.h"

#include <vector>

inline int MSnGxGameWorldIdx(int iUniverseIdx)
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(iUniverseIdx, FALSE);
    return pUniverse ? pUniverse->GxGameWorldIdx() : 0;
}

inline int MSnGxSceneIdx(int iUniverseIdx)
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(iUniverseIdx, FALSE);
    return pUniverse ? pUniverse->GxSceneIdx() : 0;
}

// The registered nodes of a class, taken before any of them runs a step that may change the list.
inline std::vector<MSnNodeEx*> MSnRegisteredNodes(int iUniverseIdx, int iClassNumber)
{
    std::vector<MSnNodeEx*> nodes;
    GUtLList* pList = MSnNodeEx::RegistryList(iUniverseIdx, iClassNumber);
    for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
        nodes.push_back(static_cast<_MSnNodeExRegListData*>(p)->m_pNodeEx);
    return nodes;
}
