#pragma once
// The engine side of a creature node: the skeletal object's parts, skins, skeleton and character node,
// and the textured quad that serves as a simple shadow under the creature.
#include "KLib/Utility/GUtTypes.h"
#include "engine/objects/LFnFunction.h"

class G3DDfNode;
class G3DMSCreature;

class GxIMSnCreature
{
  public:
    virtual ~GxIMSnCreature() {}

    // -1 without an object.
    int GxICreatureType();
    // Parts and nodes for creature kinds 0 and 1, 0 otherwise.
    int GxIGetNumPart();
    NODEid GxIGetPart(int iIndex);
    NODEid GxIGetPartByName(const char* pName);
    NODEid GxICreatureNode();
    CHARACTERid GxISkeletonID();
    // Skins for creature kind 0 only.
    int GxINumCurrentSkin();
    const NODEid* GxISkinArray();
    // A quad of half sizes fW by fH with its own material, owned by the caller; null for creature kinds
    // other than 0 and 1. Deleting the node gives the material back.
    G3DDfNode* GxICreateShadowNode(float fW, float fH, const char* pTexture, int iA, int iB);

  private:
    // The skeletal object of kinds 0 and 1, else null.
    G3DMSCreature* _GxISkeletal();
};
