/*
 * Answers questions about the 3D object behind a creature node and builds the flat quad used as
 * its shadow. The part, node and skin queries go through _GxISkeletal, so a missing object or
 * another creature kind gives 0 or null. GxICreateShadowNode takes world and scene from the same
 * object, then makes material, engine node, mesh and wrapper in that order, giving back the
 * earlier pieces when a later one fails.
 */
#include "WLib/GxInterface/GxIMSnCreature.h"

#include "KLib/3D/G3DDfNode.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/3D/G3DUniverse.h"
#include "WLib/MSnCreature.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/LFnGameWorld.h"
#include "engine/world/LFnScene.h"

#include <new>

namespace
{
bool IsSkeletalKind(int iKind)
{
    return iKind == G3D_CREATURE_TYPE_BONESKIN || iKind == G3D_CREATURE_TYPE_KXCREATURE;
}
} // namespace

G3DMSCreature* GxIMSnCreature::_GxISkeletal()
{
    // The downcast is unchecked: this half must be the base part of an MSnCreature.
    G3DCreature* pObject = static_cast<MSnCreature*>(this)->Object();
    if (!pObject || !IsSkeletalKind(pObject->ICreatureType()))
        return nullptr;
    // The cast tests the class as well, so an object that merely reports a skeletal kind gives
    // null.
    return dynamic_cast<G3DMSCreature*>(pObject);
}

int GxIMSnCreature::GxICreatureType()
{
    G3DCreature* pObject = static_cast<MSnCreature*>(this)->Object();
    return pObject ? pObject->ICreatureType() : -1;
}

int GxIMSnCreature::GxIGetNumPart()
{
    G3DMSCreature* p = _GxISkeletal();
    return p ? p->IGetNumPart() : 0;
}

NODEid GxIMSnCreature::GxIGetPart(int iIndex)
{
    G3DMSCreature* p = _GxISkeletal();
    return p ? p->IGetPart(iIndex) : 0;
}

NODEid GxIMSnCreature::GxIGetPartByName(const char* pName)
{
    G3DMSCreature* p = _GxISkeletal();
    return p && pName ? p->IGetPart(pName) : 0;
}

NODEid GxIMSnCreature::GxICreatureNode()
{
    G3DMSCreature* p = _GxISkeletal();
    return p ? p->ICreatureNode() : 0;
}

CHARACTERid GxIMSnCreature::GxISkeletonID()
{
    G3DMSCreature* p = _GxISkeletal();
    return p ? p->ISkeletonID() : 0;
}

int GxIMSnCreature::GxINumCurrentSkin()
{
    G3DMSCreature* p = _GxISkeletal();
    // _GxISkeletal also lets G3D_CREATURE_TYPE_KXCREATURE through, so the kind is tested again
    // before the skins are read.
    return p && p->ICreatureType() == G3D_CREATURE_TYPE_BONESKIN ? p->INumCurrentSkin() : 0;
}

const NODEid* GxIMSnCreature::GxISkinArray()
{
    G3DMSCreature* p = _GxISkeletal();
    return p && p->ICreatureType() == G3D_CREATURE_TYPE_BONESKIN ? p->ISkinArray() : nullptr;
}

G3DDfNode* GxIMSnCreature::GxICreateShadowNode(float fW, float fH, const char* pTexture, int, int)
{
    G3DMSCreature* pCreature = _GxISkeletal();
    if (!pCreature)
        return nullptr;
    const int iWorld = pCreature->IGetGWIdx();
    const int iScene = pCreature->IGetSceneIdx();
    G3DGameWorld* pSlot = G3DUniverse::FindSlot(iWorld);
    G3DScene& scene = G3DGetScene(iWorld, iScene);
    // Tested before anything is made, so this return has nothing to free.
    if (!pSlot || !pSlot->GetGameWorldID() || !scene.GetSceneID())
        return nullptr;
    const float afAmbient[3] = {0.7f, 0.7f, 0.6f};
    const float afBlack[3] = {0.0f, 0.0f, 0.0f};
    const MATERIALid idMaterial = pSlot->GetHandle().CreateMaterial(pTexture, 0, afAmbient, afBlack, afBlack,
                                                                    32.0f, afBlack, 0, 0, 0, 0);
    const NODEid idNode = scene.GetHandle().CreateNode(0);
    if (!idNode)
    {
        // No face holds the material yet, so it has to be deleted by hand here.
        pSlot->GetHandle().DeleteMaterial(idMaterial);
        return nullptr;
    }
    // Eight floats per corner: position, normal, uv. With fW 2 and fH 3 the quad spans 4 by 6 at z
    // 1, its normal along +z.
    const float afVertices[4 * 8] = {fW,  fH,  1, 0, 0, 1, 1, 1, -fW, fH,  1, 0, 0, 1, 0, 1,
                                     -fW, -fH, 1, 0, 0, 1, 0, 0, fW,  -fH, 1, 0, 0, 1, 1, 0};
    const int32_t aiTriangles[2 * 5] = {idMaterial, 0, 0, 1, 2, idMaterial, 0, 0, 2, 3};
    LFnNode node;
    node.SetObjectID(idNode);
    node.IndexedTriangles(afVertices, 4, 1, aiTriangles, 2, FALSE, TRUE, NORMAL);
    // The faces hold the material from here on and give it back when the node goes; without a mesh
    // nobody would.
    if (node.GetMaterials() == 0)
        pSlot->GetHandle().DeleteMaterial(idMaterial);
    node.SetOpaque(0.2f);
    node.SetRenderOption(11, 1);
    node.SetRenderOption(12, 4);
    node.SetRenderOption(5, 0);
    node.SetRenderOption(2, 0);
    G3DDfNode* pNode = new (std::nothrow) G3DDfNode(idNode, iWorld, iScene, FALSE, nullptr);
    // Without the wrapper nobody would own the engine node; deleting it also releases the material
    // its faces hold.
    if (!pNode)
        scene.GetHandle().DeleteNode(idNode);
    return pNode;
}
