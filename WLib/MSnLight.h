#pragma once
// A dynamic engine light placed in a space: point, directional or spot. Lit lights hold one of the
// universe's light slots; a light can flicker towards random intensities at a fixed period.
#include "WLib/GxInterface/GxIMSnLight.h"
#include "WLib/MSnModel.h"

enum
{
    MX_LIGHT_POINT = 1,
    MX_LIGHT_DIRECTIONAL = 2,
    MX_LIGHT_SPOT = 3,
};

enum : uint32_t
{
    MCLSID_LIGHT = 0x04010004,
};

class MSnLight : public MSnModel, public GxIMSnLight
{
  public:
    MSnLight(int iType, int iUniverseIdx, int iNodeExNumber = MCLSNUM_LIGHT);
    MSnLight(int iType, MSnSpace* pSpace, const float* pfPos, const float* pfFace, const float* pfUp,
             BOOL bFloor, int iUniverseIdx = 0, int iNodeExNumber = MCLSNUM_LIGHT);
    // The node is not owned.
    MSnLight(int iType, G3DNode* p3DModel, MSnSpace* pSpace, const float* pfPos, const float* pfFace,
             const float* pfUp, BOOL bFloor, int iUniverseIdx = 0, int iNodeExNumber = MCLSNUM_LIGHT);
    ~MSnLight() override;

    uint32_t ClassID() const override { return MCLSID_LIGHT; }
    void Show(BOOL bShow, int iA = -1, int iB = 2) override;
    int ApplyBSPShow() override { return MSnNodeEx::ApplyBSPShow(); }

    // Creates and lights the engine light; the result is whether it got a slot.
    BOOL SetupLight(const float* pfColour, float fIntensity, float fRange, float fConeA, float fConeB,
                    float fConeC);
    void SetFlicker(int iPeriod, float fMin, float fMax, int iDuration);
    void BecomeMajorLight();
    void FlickerNextFrame(int iFrames);

    int LightType() const { return m_iLightType; }
    const float* Colour() const { return m_fColour; }
    float Intensity() const { return m_fIntensity; }
    // Stores the intensity and hands it to the engine light.
    void Intensity(float fIntensity);
    float Range() const { return m_fRange; }
    // Inner angle, outer angle and falloff of a spot light.
    const float* SpotCone() const { return m_fCone; }
    int FlickerDuration() const { return m_iFlickerDuration; }
    float FlickerStep() const { return m_fFlickerStep; }

    static void AnimationProcess(int iFrames, int iUniverseIdx);
    static void RenderPreProcess(int iUniverseIdx, int iCamera, int iClassNumber);

  protected:
    G3DNode* _GxILightObject() const override { return m_p3DModel; }
    void _AttachEmptyNode();
    // Takes a slot (dropping one when the budget is used up) and switches the light on.
    void _Light();

    int m_iLightType;
    float m_fColour[3];
    float m_fIntensity;
    float m_fRange;
    float m_fCone[3];
    int m_iFlickerPeriod;
    int m_iFlickerElapsed;
    int m_iFlickerDuration;
    float m_fFlickerMin;
    float m_fFlickerMax;
    float m_fFlickerStep;
};
