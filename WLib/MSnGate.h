#pragma once
// The doorway between a child space and the space around it: shown or hidden with the rooms seen
// through it.
#include "WLib/MSnNodeEx.h"

enum : uint32_t
{
    MCLSID_GATE = 0x04010003,
};

class MSnGate : public MSnNodeEx
{
  public:
    MSnGate(MSnSpace* pSpace, const float* pfPos, const float* pfFace, const float* pfUp, BOOL bFloor,
            int iUniverseIdx = 0, int iNodeExNumber = MCLSNUM_GATE);

    uint32_t ClassID() const override { return MCLSID_GATE; }
    void Show(BOOL bShow, int iA = -1, int iB = 2) override;

    static void RenderPreProcess(int iUniverseIdx, int iCamera, int iClassNumber);

    // Filled by the builder after construction; the space is not owned.
    MSnSpace* m_pInnerSpace;
    int m_iInnerRoom;
};
