// The game world's pose sets, blend tree sets and blend nodes.
#include "engine/objects/iL3DBlendTree.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iLSyGameWorld.h"

int iLSyGameWorld::ReferencePoseSet(uint32_t uPoseSet)
{
    iLSyPoseSet* pSet = KxFindPoseSet(uPoseSet);
    if (!pSet)
        return 0;
    ++pSet->m_iRefCount;
    return 1;
}

int iLSyGameWorld::ReferenceBlendTreeSet(uint32_t uBlendTreeSet)
{
    iLSyBlendTreeSet* pSet = KxFindBlendTreeSet(uBlendTreeSet);
    if (!pSet)
        return 0;
    ++pSet->m_iRefCount;
    return 1;
}

void iLSyGameWorld::DeletePoseSet(uint32_t uPoseSet)
{
    KxReleasePoseSet(uPoseSet);
}

void iLSyGameWorld::DeleteBlendTreeSet(uint32_t uBlendTreeSet)
{
    KxReleaseBlendTreeSet(uBlendTreeSet);
}

uint32_t iLSyGameWorld::CreatePoseSet()
{
    return KxCreatePoseSet(this);
}

uint32_t iLSyGameWorld::CreateBlendTreeSet()
{
    return KxCreateBlendTreeSet(this);
}

uint32_t iLSyGameWorld::CreateBlendNode()
{
    return KxCreateBlendNode(this);
}

void iLSyGameWorld::ReleaseBlendNode(uint32_t uBlendNode)
{
    KxReleaseBlendNode(uBlendNode);
}
