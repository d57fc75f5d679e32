/*
 * Keeps a ghost's parameter words and the one bound it may own. SetGhostBound is the single place
 * where a bound is replaced or removed during the ghost's life, and ResizeGhostBound decides
 * whether to make, resize, exchange or drop it.
 */
#include "WLib/MSnGhost.h"

#include "WLib/MSnBound.h"
#include "WLib/MSnObjectListData.h"

#include <new>

MSnGhost::MSnGhost(MSnSpace* pSpace, const float* pfPos, const float* pfFace, const float* pfUp, BOOL bFloor,
                   int iUniverseIdx, int iNodeExNumber)
    : MSnNodeEx(pSpace, pfPos, pfFace, pfUp, bFloor, iUniverseIdx, iNodeExNumber), m_iGhostWords{},
      m_pGhostBound(nullptr)
{
    m_iGhostWords[0] = -1;
}

MSnGhost::~MSnGhost()
{
    delete m_pGhostBound;
    m_pGhostBound = nullptr;
}

void MSnGhost::SetGhostWords(const MSnGhostListData* pRecord)
{
    if (!pRecord)
        return;
    m_iGhostWords[0] = pRecord->m_iGhostType;
    // Shifted by one because word 0 holds the kind: word 1 takes parameter 0 and word 10 takes
    // parameter 9.
    for (int i = 1; i < kWords; ++i)
        m_iGhostWords[i] = pRecord->m_iParam[i - 1];
}

void MSnGhost::SetGhostBound(MSnBound* pBound)
{
    // Handing in the current bound must change nothing, or it would be deleted and then stored
    // again.
    if (pBound == m_pGhostBound)
        return;
    delete m_pGhostBound;
    m_pGhostBound = pBound;
    if (m_pGhostBound)
        m_pGhostBound->ParentNode(this, false, 1, TRUE);
}

namespace
{
MSnBound* MakeBound(uint32_t uKind, float fX, float fY, float fZ, int iUniverseIdx)
{
    switch (uKind)
    {
    case MCLSID_BOUND_CUBE:
        return new (std::nothrow) MSnBoundCube(fX, fY, fZ, iUniverseIdx);
    case MCLSID_BOUND_AA:
        return new (std::nothrow) MSnBoundAA(fX, fY, fZ, iUniverseIdx);
    case MCLSID_BOUND_SPHERE:
        return new (std::nothrow) MSnBoundSphere(fX, iUniverseIdx);
    default:
        return nullptr;
    }
}

bool IsGhostBoundKind(uint32_t uKind)
{
    return uKind == MCLSID_BOUND_CUBE || uKind == MCLSID_BOUND_AA || uKind == MCLSID_BOUND_SPHERE;
}
} // namespace

int MSnGhost::ResizeGhostBound(int iKind, float fX, float fY, float fZ, float fOffset)
{
    const uint32_t uKind = static_cast<uint32_t>(iKind);
    // All three sizes must be above 0, even for a sphere, which is built from fX alone.
    const bool bValid = fX > 0.0f && fY > 0.0f && fZ > 0.0f;
    if (!m_pGhostBound)
    {
        if (bValid)
            SetGhostBound(MakeBound(uKind, fX, fY, fZ, m_iUniverseIdx));
    }
    else if (!bValid)
        SetGhostBound(nullptr);
    else if (m_pGhostBound->ClassID() == uKind)
        m_pGhostBound->SetSize(fX, fY, fZ);
    else if (IsGhostBoundKind(m_pGhostBound->ClassID()) && IsGhostBoundKind(uKind))
        SetGhostBound(MakeBound(uKind, fX, fY, fZ, m_iUniverseIdx));
    if (!m_pGhostBound)
        return 0;
    // The height is measured from the ghost's origin: a half height of 2 with an offset of 0.5
    // puts the bound at z 2.5.
    return m_pGhostBound->MoveTo(0.0f, 0.0f, fZ + fOffset);
}
