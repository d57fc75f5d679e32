#pragma once
// One special effect placed in a space: a model node whose 3D node is an effect node loaded from an effect
// file. It plays once or looped while it is shown and is stepped every frame while shown.
#include "WLib/GxInterface/GxIMSnSFX.h"
#include "WLib/MSnModel.h"

class G3DSFXNode;

enum : uint32_t
{
    MCLSID_SFX = 0x0401000B,
};

class MSnSFX : public MSnModel, public GxIMSnSFX
{
  public:
    // Play mode 1 plays once, 2 looped, 0 starts hidden.
    MSnSFX(const char* pFile, int iPlayMode, MSnSpace* pSpace, const float* pfPos,
           const float* pfFace = nullptr, const float* pfUp = nullptr, BOOL bFloor = FALSE,
           int iUniverseIdx = 0, int iNodeExNumber = MCLSNUM_SFX);
    ~MSnSFX() override;

    uint32_t ClassID() const override { return MCLSID_SFX; }
    void Show(BOOL bShow, int iUnused = -1, int iMode = 2) override;
    int ApplyBSPShow() override { return MSnNodeEx::ApplyBSPShow(); }

    G3DSFXNode* EffectNode() const;
    // The effect node's frame step.
    void AnimationNextFrame(int iFrames, DWORD uMode);
    // The every-frame step of class 11: the shown effects of the universe.
    static void AnimationProcess(int iUniverseIdx, int iFrames);
    // The render preparation of class 11: the model steps on the universe's effects.
    static void RenderPreProcess(int iUniverseIdx, int iCamera, int iClassNumber);
};
