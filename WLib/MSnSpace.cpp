#include "WLib/MSnSpace.h"

#include <vector>

MSnSpace::MSnSpace(int iUniverseIdx, int iNodeExNumber) : MSnNodeEx(iUniverseIdx, iNodeExNumber), m_iSpaceID(-1) {}

MSnSpace::~MSnSpace() = default;

int MSnSpace::QueryRoom(const float*)
{
    return -1;
}

int MSnSpace::QueryFloor(const float*, float)
{
    return MX_MOVE_NO_FLOOR;
}

BOOL MSnSpace::QueryCollision(const float*, MSnBound*, const float*, const float*)
{
    return FALSE;
}

BOOL MSnSpace::IsRoomVisible(int)
{
    return FALSE;
}

BOOL MSnSpace::IsRoomBSPVisible(int)
{
    return FALSE;
}

int MSnSpace::CountChildSpace()
{
    int iCount = 0;
    for (MSnNode* p : m_ChildList)
        if (p->IsSpace())
            ++iCount;
    return iCount;
}

MSnSpace* MSnSpace::GetChildSpace(int iIndex)
{
    for (MSnNode* p : m_ChildList)
        if (p->IsSpace() && iIndex-- == 0)
            return static_cast<MSnSpace*>(p);
    return nullptr;
}

void MSnSpace::RenderPreProcess(int iUniverseIdx, int, int iClassNumber)
{
    GUtLList* pList = RegistryList(iUniverseIdx, iClassNumber);
    std::vector<MSnNodeEx*> nodes;
    for (GUtListData* p = pList->GetFirst(); p; p = pList->GetNext())
        nodes.push_back(static_cast<_MSnNodeExRegListData*>(p)->m_pNodeEx);
    for (MSnNodeEx* pNode : nodes)
    {
        pNode->ApplyBSPShow();
        if ((pNode->IsShow() || pNode->MustDoMe()) && pNode->NeedRPPTransform())
            pNode->RPPTransform();
    }
}
