#pragma once
// The engine side of a model node: the engine node of its 3D node, its vertex-colour flag and the default
// exported-model node.
#include "KLib/Utility/GUtTypes.h"
#include "engine/objects/LFnFunction.h"

class G3DNode;
class G3DXoNode;

class GxIMSnModel
{
  public:
    virtual ~GxIMSnModel() {}

    // Model and exported-model nodes give their engine node, audio nodes theirs, any other kind 0.
    NODEid GxINodeID();
    BYTE GxIIsVertexColor();
    // Null when the node cannot be made.
    static G3DXoNode* GxICreateXoNode(const char* pFile, BOOL bLoadNow, int iGameWorldIdx, int iSceneIdx,
                                      BOOL bShare);

  protected:
    // The model's 3D node.
    virtual G3DNode* _GxINode() const = 0;
};
