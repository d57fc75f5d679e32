/*
 * Builds and shows the creature's pick box and measures squared distances. Each new box replaces
 * the last and takes its visibility from the program-wide flag, which ShowHitBound can then
 * override for this one creature.
 */
#include "Brookfen/Creature/TCtCreature.h"

#include "KLib/Utility/GUtCheckNewPtr.h"

TCtCreature::TCtCreature()
    : TCtCreature(0)
{
}

TCtCreature::~TCtCreature() = default;

float TCtCreature::ComputeSquareDistance(const GMhVector& point)
{
    const GMhVector position(Position());
    float fX = point[0] - position[0];
    float fY = point[1] - position[1];
    float fZ = point[2] - position[2];
    return fX * fX + fY * fY + fZ * fZ;
}

void TCtCreature::SetHitTestBound(const GMhVector& halfSize)
{
    m_pHitTestObj.reset();
    m_pHitTestObj.reset(GUtCheckNewPtr(new TCtHitTestObj(halfSize, BelongUniverseIndex()),
                                       "TCtHitTestObj(xlen ,ylen ,zlen, BelongUniverseIndex() )",
                                       "Brookfen/TCtCreature", __LINE__));
    if (!m_pHitTestObj)
        return;
    // The box hangs from the creature's node with its bottom at the creature's feet.
    m_pHitTestObj->ParentNode(this, false, 1, TRUE);
    // halfSize holds half lengths, so raising the box by its half height brings the bottom to 0: a
    // value of 22.5 spans 0 to 45.
    m_pHitTestObj->MoveTo(0.0f, 0.0f, halfSize[2]);
    m_pHitTestObj->MustDoMe(true);
    m_pHitTestObj->ShowFlag(ShowHitBoundFlag(), TRUE, TRUE);
}

void TCtCreature::ShowHitBound(BOOL bShow)
{
    if (m_pHitTestObj)
        m_pHitTestObj->ShowFlag(bShow, TRUE, TRUE);
}
