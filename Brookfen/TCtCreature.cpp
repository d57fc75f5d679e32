/*
 * Measures squared distances, which need no square root, and builds the hit-test object.
 */
#include "Brookfen/TCtCreature.h"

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
    // Frees any earlier object, so pointers taken from GetHitTestObj go stale.
    m_pHitTestObj = std::make_unique<TCtHitTestObj>(halfSize);
}
