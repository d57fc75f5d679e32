/*
 * Finds the engine node id and vertex-colour flag of a model's 3D node by its reported kind, and
 * makes exported-model nodes.
 */
#include "WLib/GxInterface/GxIMSnModel.h"

#include "KLib/3D/G3DDfAudioNode.h"
#include "KLib/3D/G3DXoNode.h"

#include <new>

NODEid GxIMSnModel::GxINodeID()
{
    G3DNode* pNode = _GxINode();
    if (!pNode)
        return 0;
    // The static casts check nothing, so the reported kind must match the real class.
    switch (pNode->IGetNodeType())
    {
    case G3D_NODE_TYPE_MODEL:
    case G3D_NODE_TYPE_XO:
        return static_cast<G3DDfNode*>(pNode)->GetNodeID();
    case G3D_NODE_TYPE_AUDIO:
        return static_cast<G3DDfAudioNode*>(pNode)->GetNodeID();
    default:
        return 0;
    }
}

BYTE GxIMSnModel::GxIIsVertexColor()
{
    G3DNode* pNode = _GxINode();
    if (!pNode || pNode->IGetNodeType() != G3D_NODE_TYPE_XO)
        return 0;
    return static_cast<G3DXoNode*>(pNode)->HasVertexColourFlag() ? 1 : 0;
}

G3DXoNode* GxIMSnModel::GxICreateXoNode(const char* pFile, BOOL bLoadNow, int iGameWorldIdx, int iSceneIdx,
                                        BOOL bShare)
{
    // The nothrow form turns a failed allocation into null instead of an exception.
    return new (std::nothrow) G3DXoNode(pFile, bLoadNow, iGameWorldIdx, iSceneIdx, nullptr, FALSE, bShare);
}
