#pragma once
// A recording stand-in for an engine 3D sound: it keeps the last volume it was given.
#include "KLib/3D/G3DAudioNode.h"

namespace qmtest
{
class FakeG3DAudioNode : public G3DAudioNode
{
  public:
    FakeG3DAudioNode() { m_iNodeType = G3D_NODE_TYPE_AUDIO; }

    float fVolume = -1.0f;
    int iVolumeCalls = 0;
    bool bPlaying = false;

    BOOL IIsPlaying() override { return bPlaying ? TRUE : FALSE; }
    BOOL IIsLoop() override { return FALSE; }
    void ISetVolume(float f, BOOL) override { ISetVolume(f); }
    void ISetVolume(float f) override
    {
        fVolume = f;
        ++iVolumeCalls;
    }
    void ISetSoundCone(float, float, float) override {}
    void ISetRange(float, float) override {}

    G3DNode* IClone() override { return new FakeG3DAudioNode; }
    BOOL IIsEmpty() override { return FALSE; }
    BOOL IXOPose(int, int) override { return FALSE; }
    void IXOFrame(int) override {}
    BOOL IXONextFrame(int, BOOL) override { return FALSE; }
    BOOL IXOGetMatrix(float*) override { return FALSE; }
    BOOL IXOGetPosition(float*) override { return FALSE; }
    void ISetOpaque(float) override {}
    float IGetOpaque() override { return 1.0f; }
    void ISetUVMove(float, float) override {}
    BOOL IMoveUV(float) override { return TRUE; }
    BOOL IMoveUVTo(float) override { return TRUE; }
    BOOL INextTexture(int, DWORD) override { return TRUE; }
    int INextVertexArray(int, DWORD) override { return 0; }
    BOOL IIsNodeID(NODEid) override { return FALSE; }
    void ITransform(const float*, DWORD) override {}
    void ITranslate(const float*, DWORD) override {}
    void IGetGlobalMatrix(float*) override {}
    void IShow(int iShow) override { bPlaying = iShow == 1 || iShow == 2; }
    void ISetLODFactor(float, BOOL) override {}
    void IViolentShow(int, int) override {}
    void IShowBoundingBox(BOOL) override {}
    void ISetRenderMode(DWORD) override {}
    void IQueryLocalBoundCorners(float*) override {}
    void IQueryLocalBoundBox(float*, float*, float*, float*, float*, float*) override {}
    void IQueryGlobalBoundCorners(float*) override {}
    void IQueryGlobalBoundBox(float*, float*, float*, float*, float*, float*) override {}
    void IComputeUVW(float*, float*, float*, float*) override {}
    void ISetViewingCheck(BOOL) override {}
    void ISetRenderOption(DWORD, DWORD) override {}
    void ISetMaterialBasicData(const float*, const float*, const float*, const float*, const float*,
                               int) override
    {
    }
    void IGetMaterialBasicData(float*, float*, float*, float*, float*, int) override {}
};
} // namespace qmtest
