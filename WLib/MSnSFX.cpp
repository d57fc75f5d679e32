/*
 * Places an effect node in a space as a model and controls when it is visible and moving. The
 * constructor registers the animation step for the effect class, creates the node and either
 * starts or hides it. From then on the step advances the effects of one universe, passing over
 * those that are not shown.
 */
#include "WLib/MSnSFX.h"

#include "KLib/3D/G3DSFXNode.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnGxSlots.h"

namespace
{
void RunAnimationStep(int iUniverseIdx, int iFrames, int)
{
    MSnSFX::AnimationProcess(iUniverseIdx, iFrames);
}
} // namespace

MSnSFX::MSnSFX(const char* pFile, int iPlayMode, MSnSpace* pSpace, const float* pfPos, const float* pfFace,
               const float* pfUp, BOOL bFloor, int iUniverseIdx, int iNodeExNumber)
    : MSnModel(static_cast<G3DNode*>(nullptr), pSpace, pfPos, pfFace, pfUp, bFloor, iUniverseIdx,
               iNodeExNumber)
{
    MSnDominator::SetAnimationStep(MCLSNUM_SFX, &RunAnimationStep);
    G3DSFXNode* pEffect = new G3DSFXNode(pFile, TRUE, MSnGxGameWorldIdx(m_iUniverseIdx),
                                         MSnGxSceneIdx(m_iUniverseIdx), nullptr);
    Object(pEffect, true, false);
    Filename(pFile ? pFile : "");
    // An effect whose violent flag is set starts hidden whatever play mode was asked for.
    if (pEffect->IGetViolentShowFlag() || iPlayMode == 0)
    {
        Show(FALSE, -1, 2);
        return;
    }
    pEffect->ITransform(GM(), 0);
    pEffect->IShow(iPlayMode);
}

MSnSFX::~MSnSFX() = default;

G3DSFXNode* MSnSFX::EffectNode() const
{
    // The constructor puts the effect node in; nothing replaces it.
    return static_cast<G3DSFXNode*>(Object());
}

void MSnSFX::Show(BOOL bShow, int, int iMode)
{
    G3DNode* pEffect = Object();
    // While m_bShowFlag is off, even a request to show ends with the effect hidden.
    if (!m_bShowFlag)
    {
        m_bShow = FALSE;
        pEffect->IShow(0);
        return;
    }
    bShow = bShow ? TRUE : FALSE;
    // A repeated request stops here, so a different iMode for an effect already shown is ignored
    // until it has been hidden.
    if (bShow == m_bShow)
        return;
    m_bShow = bShow;
    pEffect->IShow(bShow ? iMode : 0);
}

void MSnSFX::AnimationNextFrame(int iFrames, DWORD uMode)
{
    Object()->INextVertexArray(iFrames, uMode);
}

void MSnSFX::AnimationProcess(int iUniverseIdx, int iFrames)
{
    for (MSnNodeEx* p : MSnRegisteredNodes(iUniverseIdx, MCLSNUM_SFX))
        if (p->IsShow())
            static_cast<MSnSFX*>(p)->AnimationNextFrame(iFrames, 2);
}

void MSnSFX::RenderPreProcess(int iUniverseIdx, int iCamera, int)
{
    MSnModel::RenderPreProcess(iUniverseIdx, iCamera, MCLSNUM_SFX);
}
