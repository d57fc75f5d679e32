/*
 * Builds G3DDfAudioNode objects and reads the engine id back from the node that the derived class
 * supplies through _GxIAudioNode.
 */
#include "WLib/GxInterface/GxIMSn3DAudio.h"

#include "KLib/3D/G3DDfAudioNode.h"
#include "KLib/Utility/GUtAssert.h"

G3DDfAudioNode* GxIMSn3DAudio::CreateAudioNode(const char* pFile, BOOL bCreateNow, int iGameWorldIdx,
                                               int iSceneIdx)
{
    return new G3DDfAudioNode(pFile, bCreateNow, iGameWorldIdx, iSceneIdx, FALSE, TRUE);
}

NODEid GxIMSn3DAudio::AudioNodeID()
{
    G3DNode* pNode = _GxIAudioNode();
    // A null node trips the assert too; if execution goes on, it gives id 0.
    if (!pNode || pNode->IGetNodeType() != G3D_NODE_TYPE_AUDIO)
        GUT_ASSERT(0);
    return pNode ? static_cast<G3DDfAudioNode*>(pNode)->GetNodeID() : 0;
}
