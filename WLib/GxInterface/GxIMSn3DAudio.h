#pragma once
// The engine side of a 3D sound node: it makes the on-demand audio node and gives its engine id.
#include "KLib/Utility/GUtTypes.h"
#include "engine/objects/LFnFunction.h"

class G3DDfAudioNode;
class G3DNode;

class GxIMSn3DAudio
{
  public:
    virtual ~GxIMSn3DAudio() {}

    // Made at once with bCreateNow, else at its first show.
    static G3DDfAudioNode* CreateAudioNode(const char* pFile, BOOL bCreateNow, int iGameWorldIdx,
                                           int iSceneIdx);
    // The engine 3D audio of the node's object, which must be an audio node.
    NODEid AudioNodeID();

  protected:
    virtual G3DNode* _GxIAudioNode() const = 0;
};
