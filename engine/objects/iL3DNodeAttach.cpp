// What a node wears beside its elements: its shaders and the force fields that act on it alone.
#include "engine/device/Kx2KRenderState.h"
#include "engine/objects/iL3DNode.h"
#include "engine/objects/iLSyList.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"
#include "engine/world/iLSyShader.h"

namespace
{
// A binding a node got through ApplyVertexShader/ApplyPixelShader is always a live world shader: deleting
// a shader takes it off every node first.
iLSyShader* Worn(iL3DShaderBinding* pBinding)
{
    return static_cast<iLSyShader*>(pBinding);
}

void TakeOff(iL3DShaderBinding*& pWorn, int bPixel)
{
    iLSyShader* pShader = Worn(pWorn);
    pWorn = nullptr;
    if (!pShader || --pShader->m_iRefCount > 0)
        return;
    iLSyGameWorld* pOwner = pShader->m_pOwner;
    const uint32_t uID = pShader->GetID();
    if (!pOwner)
        return;
    if (bPixel)
        pOwner->DeletePixelShader(uID);
    else
    {
        pOwner->DeleteVertexShader(uID);
        Kx2KResetShaderCaches(pOwner->GetGraphicDevice());
    }
}

void PutOn(iL3DShaderBinding*& pWorn, iLSyShader* pShader, int bPixel)
{
    // The shader the node already wears stays on with its one reference.
    if (pShader && pWorn == pShader)
        return;
    TakeOff(pWorn, bPixel);
    if (!pShader || pShader->m_bPixel != bPixel || !pShader->GetID())
        return;
    ++pShader->m_iRefCount;
    pWorn = pShader;
}
} // namespace

void iL3DNode::ApplyVertexShader(iLSyShader* pShader)
{
    PutOn(m_pVertexShader, pShader, 0);
}

void iL3DNode::TakeOffVertexShader()
{
    TakeOff(m_pVertexShader, 0);
}

void iL3DNode::ApplyPixelShader(iLSyShader* pShader)
{
    PutOn(m_pPixelShader, pShader, 1);
}

void iL3DNode::TakeOffPixelShader()
{
    TakeOff(m_pPixelShader, 1);
}

void iL3DNode::ApplyLocalForce(iL3DNode* pForceField)
{
    if (!pForceField || !m_pLocalForceFields)
        return;
    if (pForceField->m_pScene && pForceField->m_pScene->GetForceFieldList()->Find(pForceField))
        return; // acts on the whole scene already
    if (m_pLocalForceFields->Find(pForceField))
        return;
    m_pLocalForceFields->Append(new iLSyListNode(pForceField));
}

void iL3DNode::RemoveLocalForce(iL3DNode* pForceField)
{
    if (!pForceField || !m_pLocalForceFields)
        return;
    if (pForceField->m_pScene && pForceField->m_pScene->GetForceFieldList()->Find(pForceField))
        return;
    if (iLSyListNode* pEntry = m_pLocalForceFields->Find(pForceField))
    {
        m_pLocalForceFields->Remove(pEntry);
        delete pEntry;
    }
}
