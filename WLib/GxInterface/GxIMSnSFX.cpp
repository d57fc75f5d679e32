#include "WLib/GxInterface/GxIMSnSFX.h"

#include "KLib/3D/G3DSFXNode.h"
#include "WLib/MSnSFX.h"

MSnSFX* GxIMSnSFX::_Owner()
{
    // The half is a base of every effect node.
    return static_cast<MSnSFX*>(this);
}

CChannelManager* GxIMSnSFX::GxIGetEffect()
{
    G3DSFXNode* pNode = _Owner()->EffectNode();
    return pNode ? &pNode->GetEffect() : nullptr;
}
