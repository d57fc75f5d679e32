// The node handle's curve and surface builders: each forwards to the node of the id (stale: nothing).
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnNode.h"

// The id is resolved anew on each call and the pointer is dropped at the end, so the handle keeps
// no node pointer from one call to the next. The curve is uniform and cubic, which is why neither
// knots nor a degree are passed.
void LFnNode::CubicUBSpline(const float* pPoints, int iCount, MATERIALid iMaterial, int bOpen,
                            int bUpdateBounds, int iSteps)
{
    if (iL3DNode* p = KxFindNode(m_uObjectID))
        p->CubicUBSpline(pPoints, iCount, iMaterial, bOpen, bUpdateBounds, iSteps);
}

// No knot count is passed, so the length of pKnots has to agree with iDegree and iCount; nothing
// here checks it.
void LFnNode::BSpline(int iDegree, const float* pPoints, int iCount, const float* pKnots,
                      MATERIALid iMaterial, int bUpdateBounds, int iSteps)
{
    if (iL3DNode* p = KxFindNode(m_uObjectID))
        p->BSpline(iDegree, pPoints, iCount, pKnots, iMaterial, bUpdateBounds, iSteps);
}

// As BSpline, with pWeights added: a NURBS curve has one weight for each control point, so iCount
// covers both arrays.
void LFnNode::NURBSpline(int iDegree, const float* pPoints, int iCount, const float* pKnots,
                         const float* pWeights, MATERIALid iMaterial, int bUpdateBounds, int iSteps)
{
    if (iL3DNode* p = KxFindNode(m_uObjectID))
        p->NURBSpline(iDegree, pPoints, iCount, pKnots, pWeights, iMaterial, bUpdateBounds, iSteps);
}

// Takes points only; material, openness and step count are not part of this call.
void LFnNode::ModifyCubicUBSpline(const float* pPoints, int iCount)
{
    if (iL3DNode* p = KxFindNode(m_uObjectID))
        p->ModifyCubicUBSpline(pPoints, iCount);
}

// The knots come before the count here, while BSpline takes the count first. No degree is passed.
void LFnNode::ModifyBSpline(const float* pPoints, const float* pKnots, int iCount)
{
    if (iL3DNode* p = KxFindNode(m_uObjectID))
        p->ModifyBSpline(pPoints, pKnots, iCount);
}

void LFnNode::ModifyNURBSpline(const float* pPoints, const float* pKnots, const float* pWeights, int iCount)
{
    if (iL3DNode* p = KxFindNode(m_uObjectID))
        p->ModifyNURBSpline(pPoints, pKnots, pWeights, iCount);
}

// The control points form a grid, so pPoints holds iCountU * iCountV points: 4 by 5 is 20 points,
// or 60 floats.
void LFnNode::CubicUBSplineSurface(const float* pPoints, int iCountU, int iCountV, MATERIALid iMaterial,
                                   int bTwoSided, int bUpdateBounds, int iStepsU, int iStepsV)
{
    if (iL3DNode* p = KxFindNode(m_uObjectID))
        p->CubicUBSplineSurface(pPoints, iCountU, iCountV, iMaterial, bTwoSided, bUpdateBounds, iStepsU,
                                iStepsV);
}

// U and V each have their own degree, count, knots and steps, so the two directions may differ.
void LFnNode::BSplineSurface(int iDegreeU, int iDegreeV, const float* pPoints, int iCountU, int iCountV,
                             const float* pKnotsU, const float* pKnotsV, MATERIALid iMaterial, int bTwoSided,
                             int bUpdateBounds, int iStepsU, int iStepsV)
{
    if (iL3DNode* p = KxFindNode(m_uObjectID))
        p->BSplineSurface(iDegreeU, iDegreeV, pPoints, iCountU, iCountV, pKnotsU, pKnotsV, iMaterial,
                          bTwoSided, bUpdateBounds, iStepsU, iStepsV);
}

// One weight goes with each grid point, iCountU * iCountV in all.
void LFnNode::NURBSplineSurface(int iDegreeU, int iDegreeV, const float* pPoints, int iCountU, int iCountV,
                                const float* pKnotsU, const float* pKnotsV, const float* pWeights,
                                MATERIALid iMaterial, int bTwoSided, int bUpdateBounds, int iStepsU,
                                int iStepsV)
{
    if (iL3DNode* p = KxFindNode(m_uObjectID))
        p->NURBSplineSurface(iDegreeU, iDegreeV, pPoints, iCountU, iCountV, pKnotsU, pKnotsV, pWeights,
                             iMaterial, bTwoSided, bUpdateBounds, iStepsU, iStepsV);
}
