/*
 * Turns a field's placement, type and strength into a push on one particle, and moves fields
 * between their scene's global list and the local lists. A first-generation field works from a
 * bare position and adds to the caller's force vector; a second-generation one looks the particle
 * up in its emitter, adds to that record's force sum and then reports to a callback. Both Apply
 * methods accumulate, so clearing the sum between steps is left to the caller.
 */
#include "engine/objects/iL3DForceField.h"

#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/iL3DEmitter2.h"
#include "engine/objects/iLSyList.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"

namespace
{
// Deletes the list entry only; the field it points to lives on. A null list or an unlisted item
// changes nothing.
void RemoveFrom(iLSyList* pList, const void* pItem)
{
    if (!pList)
        return;
    if (iLSyListNode* e = pList->Find(pItem))
    {
        pList->Remove(e);
        delete e;
    }
}

void AddScaled(float* pForce, float fForce, const float* d)
{
    for (int k = 0; k < 3; ++k)
        pForce[k] += fForce * d[k];
}
} // namespace

iL3DForceField::iL3DForceField(iL3DScene* pScene) : iL3DNode(pScene)
{
    m_iKind = KX_NODE_FORCEFIELD;
    m_iFrontAxis = NEG_Z_AXIS;
    m_iUpAxis = Y_AXIS;
}

void iL3DForceField::SetScope(int iScope)
{
    iL3DNodeList* pList = m_pScene ? m_pScene->GetForceFieldList() : nullptr;
    if (iScope == 1)
    {
        m_iScope = 0;
        RemoveFrom(pList, this);
        return;
    }
    m_iScope = 1;
    // Membership of the list decides here, not m_iScope, which already starts at 1 in a new field
    // before anything lists it.
    if (!pList || pList->Find(this))
        return;
    // A global field acts everywhere, so no node keeps it as a local force.
    for (iL3DRenderGroup* g = m_pScene->FindRenderGroup(0); g; g = g->m_pNext)
        for (iLSyList* pNodes :
             {static_cast<iLSyList*>(&g->m_NodeList), static_cast<iLSyList*>(&g->m_ObjectList)})
            for (iLSyListNode* e = pNodes->GetHead(); e; e = e->GetNext())
                RemoveFrom(static_cast<iL3DNode*>(e->GetItem())->m_pLocalForceFields, this);
    pList->Append(new iLSyListNode(this));
}

void iL3DForceField::Apply(const float* x, float* pForce)
{
    if (!x || !pForce || m_iType == 0)
        return;
    float P[3], F[3], U[3], d[3];
    GetGlobalFrame(P, F, U);
    // A range bit wins over whatever shape the rest of the type word names: the push is then along
    // F, whatever the distance.
    if ((m_iType & FORCEFIELD_RANGE) || m_iType == FORCEFIELD_PARALLEL)
    {
        AddScaled(pForce, m_fForce, F);
        return;
    }
    switch (m_iType)
    {
    case FORCEFIELD_SPHERE:
        // Points towards the field's origin for a positive force; the second-generation sphere
        // uses the opposite sign and pushes away.
        for (int k = 0; k < 3; ++k)
            d[k] = P[k] - x[k];
        KxNormalizeVector3(d);
        break;
    case FORCEFIELD_SINK:
    case FORCEFIELD_VORTEX:
    {
        float n[3] = {U[0], U[1], U[2]};
        KxNormalizeVector3(n);
        const float o[3] = {x[0] - P[0], x[1] - P[1], x[2] - P[2]};
        const float fAlong = n[0] * o[0] + n[1] * o[1] + n[2] * o[2];
        float r[3];
        // What is left is the offset at right angles to the up axis. With P at the origin, n =
        // (0,1,0) and x = (3,5,0), fAlong is 5 and r is (3,0,0), so a sink pushes along (-1,0,0),
        // straight to the axis.
        for (int k = 0; k < 3; ++k)
            r[k] = o[k] - fAlong * n[k];
        if (m_iType == FORCEFIELD_SINK)
        {
            for (int k = 0; k < 3; ++k)
                d[k] = -r[k];
            KxNormalizeVector3(d);
        }
        else
        {
            KxNormalizeVector3(r);
            KxCross(d, r, n);
        }
        break;
    }
    default:
        d[0] = F[0];
        d[1] = F[1];
        d[2] = F[2];
        break;
    }
    AddScaled(pForce, m_fForce, d);
}

iL3DForceField2::iL3DForceField2(iL3DScene* pScene) : iL3DNode(pScene)
{
    m_iKind = KX_NODE_FORCEFIELD2;
}

void iL3DForceField2::BindCallBack(KxForceField2CallBack pCallBack)
{
    if (pCallBack)
        m_pCallBack = pCallBack;
}

void iL3DForceField2::SetScope(int iScope)
{
    if (iScope == m_iScope)
        return;
    m_iScope = iScope;
    iL3DNodeList* pList = m_pScene ? m_pScene->GetForceField2List() : nullptr;
    if (!pList)
        return;
    if (iScope == 0)
    {
        RemoveFrom(pList, this);
        return;
    }
    for (iLSyListNode* e = m_pScene->GetEmitter2List()->GetHead(); e; e = e->GetNext())
        static_cast<iL3DEmitter2*>(e->GetItem())->RemoveLocalForceField(this);
    // One global word for another (1 to 2) must not list the field twice.
    if (!pList->Find(this))
        pList->Append(new iLSyListNode(this));
}

void iL3DForceField2::Apply(iL3DEmitter2* pEmitter, int iParticle)
{
    iL3DEmitter2::Particle* p = pEmitter ? pEmitter->GetParticle(iParticle) : nullptr;
    if (!p)
        return;
    float P[3], F[3], d[3] = {};
    GetGlobalFrame(P, F, nullptr);
    const float o[3] = {p->m_afPosition[0] - P[0], p->m_afPosition[1] - P[1], p->m_afPosition[2] - P[2]};
    switch (m_iType)
    {
    case 0:
        break;
    case FORCEFIELD_SPHERE:
        d[0] = o[0];
        d[1] = o[1];
        d[2] = o[2];
        KxNormalizeVector3(d);
        break;
    case FORCEFIELD_CONCENTRIC:
        // Not normalised, so the push grows with the distance from the axis along F: twice as far
        // out, twice as strong.
        KxCross(d, F, o);
        break;
    default:
        d[0] = F[0];
        d[1] = F[1];
        d[2] = F[2];
        break;
    }
    if (m_iType != 0)
        AddScaled(p->m_afForce, m_fForce, d);
    // Runs for type 0 as well, which adds no force.
    if (m_pCallBack)
        m_pCallBack(static_cast<int32_t>(KxGetNodeID(pEmitter)), static_cast<int32_t>(KxGetNodeID(this)),
                    iParticle);
}
