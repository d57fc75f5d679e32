/*
 * Ties an engine light to a model node and to the light slots of its universe. SetupLight creates
 * the engine light, switches it on and registers it; from then on Show gives the slot back or
 * takes one again as visibility changes. The per-frame process moves the intensity of shown lights
 * in straight lines towards random targets, and the render step reuses the model's.
 */
#include "WLib/MSnLight.h"

#include "KLib/3D/G3DDfNode.h"
#include "KLib/Math/GMhScalar.h"
#include "WLib/MSnGxSlots.h"

#include <new>

namespace
{
const float kWhite[3] = {1.0f, 1.0f, 1.0f};
} // namespace

#define MSN_LIGHT_FIELDS(type)                                                                               \
    m_iLightType(type), m_fColour{1.0f, 1.0f, 1.0f}, m_fIntensity(0.0f), m_fRange(0.0f), m_fCone{},          \
        m_iFlickerPeriod(0), m_iFlickerElapsed(0), m_iFlickerDuration(-1), m_fFlickerMin(0.0f),              \
        m_fFlickerMax(0.0f), m_fFlickerStep(0.0f)

MSnLight::MSnLight(int iType, int iUniverseIdx, int iNodeExNumber)
    : MSnModel(iUniverseIdx, iNodeExNumber), MSN_LIGHT_FIELDS(iType)
{
    // The MSnModel constructor has already attached an empty node of its own kind; this call
    // replaces it and deletes the old one.
    _AttachEmptyNode();
}

MSnLight::MSnLight(int iType, MSnSpace* pSpace, const float* pfPos, const float* pfFace, const float* pfUp,
                   BOOL bFloor, int iUniverseIdx, int iNodeExNumber)
    : MSnModel(nullptr, pSpace, pfPos, pfFace, pfUp, bFloor, TRUE, iUniverseIdx, TRUE, iNodeExNumber),
      MSN_LIGHT_FIELDS(iType)
{
    _AttachEmptyNode();
}

MSnLight::MSnLight(int iType, G3DNode* p3DModel, MSnSpace* pSpace, const float* pfPos, const float* pfFace,
                   const float* pfUp, BOOL bFloor, int iUniverseIdx, int iNodeExNumber)
    : MSnModel(p3DModel, pSpace, pfPos, pfFace, pfUp, bFloor, iUniverseIdx, iNodeExNumber),
      MSN_LIGHT_FIELDS(iType)
{
}

#undef MSN_LIGHT_FIELDS

MSnLight::~MSnLight()
{
    if (m_bShow)
        MSnDominator::RemoveLight(m_iUniverseIdx, this);
    // The universe may still point at this light as its major light, so the pointer is cleared
    // before the object goes.
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    if (pUniverse && pUniverse->MajorLight() == this)
        pUniverse->SetMajorLight(nullptr, TRUE);
}

void MSnLight::_AttachEmptyNode()
{
    G3DNode* pNode = new (std::nothrow) G3DDfNode(nullptr, TRUE, MSnGxGameWorldIdx(m_iUniverseIdx),
                                                  MSnGxSceneIdx(m_iUniverseIdx), TRUE, TRUE);
    // If the allocation fails, the light keeps the node that MSnModel gave it.
    if (!pNode)
        return;
    Object(pNode, true, false);
}

void MSnLight::Intensity(float fIntensity)
{
    m_fIntensity = fIntensity;
    GxIIntensity(fIntensity);
}

void MSnLight::_Light()
{
    // This only makes room. The slot itself is taken by the AddLight call that follows in
    // SetupLight and Show.
    if (MSnDominator::NumLight(m_iUniverseIdx) >= MSnDominator::MaxLight(m_iUniverseIdx))
        MSnDominator::DropOneLight(m_iUniverseIdx);
    GxISwitch(TRUE);
}

BOOL MSnLight::SetupLight(const float* pfColour, float fIntensity, float fRange, float fConeA, float fConeB,
                          float fConeC)
{
    const float* pfC = pfColour ? pfColour : kWhite;
    for (int i = 0; i < 3; ++i)
        m_fColour[i] = pfC[i];
    m_fIntensity = fIntensity;
    m_fRange = fRange;
    m_fCone[0] = fConeA;
    m_fCone[1] = fConeB;
    m_fCone[2] = fConeC;
    GxICreateLight(m_iLightType, MSnGxGameWorldIdx(m_iUniverseIdx), MSnGxSceneIdx(m_iUniverseIdx));
    GxISpotCone(fConeA, fConeB, fConeC);
    GxIRange(fRange);
    GxIAttach();
    _Light();
    // From here on Show and the destructor treat the light as lit and call RemoveLight for it,
    // even if AddLight reports that it got no slot.
    m_bShow = TRUE;
    return MSnDominator::AddLight(m_iUniverseIdx, this);
}

void MSnLight::Show(BOOL bShow, int, int)
{
    bShow = bShow ? TRUE : FALSE;
    if (m_bShowFlag)
    {
        if (bShow == m_bShow)
            return;
        MSnModel::Show(bShow, -1, 2);
        if (m_bShow)
        {
            _Light();
            MSnDominator::AddLight(m_iUniverseIdx, this);
        }
        else
        {
            GxISwitch(FALSE);
            MSnDominator::RemoveLight(m_iUniverseIdx, this);
        }
        return;
    }
    // The slot must be given back before MSnModel::Show, which clears m_bShow while the show flag
    // is off.
    if (m_bShow)
        MSnDominator::RemoveLight(m_iUniverseIdx, this);
    GxISwitch(FALSE);
    MSnModel::Show(bShow, -1, 2);
}

void MSnLight::SetFlicker(int iPeriod, float fMin, float fMax, int iDuration)
{
    m_iFlickerPeriod = iPeriod;
    m_fFlickerMin = fMin;
    m_fFlickerMax = fMax;
    m_iFlickerDuration = iDuration;
    m_iFlickerElapsed = 0;
}

void MSnLight::BecomeMajorLight()
{
    if (MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE))
        pUniverse->SetMajorLight(this, TRUE);
}

void MSnLight::FlickerNextFrame(int iFrames)
{
    if (m_iFlickerPeriod == 0 || m_iFlickerDuration == 0)
        return;
    m_iFlickerElapsed += iFrames;
    // The countdown stops at 0 because a negative duration means no end: 3 frames left minus 5
    // gives 0, not -2.
    if (m_iFlickerDuration > 0)
        m_iFlickerDuration = GMhMax(m_iFlickerDuration - iFrames, 0);
    if (m_fFlickerStep != 0.0f)
        Intensity(GMhMax(0.0f, m_fIntensity + static_cast<float>(iFrames) * m_fFlickerStep));
    if (m_iFlickerElapsed >= m_iFlickerPeriod)
    {
        // The centre lies outside the range, so the draw is the plain uniform one.
        const int r = GMhRand(0, 100, -1, 60, 5);
        const float fTarget =
            m_fFlickerMin + (m_fFlickerMax - m_fFlickerMin) / 100.0f * static_cast<float>(r);
        // The step spreads the way to the target over one period. With range 0 to 2, a draw of 50
        // and period 10, the target is 1; from intensity 0.5 the step is 0.05 per frame.
        m_fFlickerStep = (fTarget - m_fIntensity) / static_cast<float>(m_iFlickerPeriod);
        m_iFlickerElapsed = 0;
    }
}

void MSnLight::AnimationProcess(int iFrames, int iUniverseIdx)
{
    for (MSnNodeEx* p : MSnRegisteredNodes(iUniverseIdx, MCLSNUM_LIGHT))
        if (p->IsShow())
            static_cast<MSnLight*>(p)->FlickerNextFrame(iFrames);
}

void MSnLight::RenderPreProcess(int iUniverseIdx, int iCamera, int)
{
    MSnModel::RenderPreProcess(iUniverseIdx, iCamera, MCLSNUM_LIGHT);
}
