#pragma once
// The interface of every KLib 3D object a scene places (model, exported model, effect, 3D sound). The scene
// nodes call these without knowing what stands behind them. On-demand objects keep only names until their
// first show and create their engine objects then (the "violent show"); IViolentShow(FALSE) gives the
// engine objects back, a plain IShow(FALSE) only hides them.
#include "KLib/Utility/GUtTypes.h"
#include "engine/objects/LFnFunction.h"

#include <cstdint>

// Node kinds.
enum
{
    G3D_NODE_TYPE_BASE = 0,
    G3D_NODE_TYPE_MODEL = 1,
    G3D_NODE_TYPE_AUDIO = 2,
    G3D_NODE_TYPE_XO = 3,
    G3D_NODE_TYPE_SFX = 4,
};

class G3DNode
{
  public:
    G3DNode() = default;
    G3DNode(const G3DNode&) = delete;
    G3DNode& operator=(const G3DNode&) = delete;

    // A new node the caller owns.
    virtual G3DNode* IClone() = 0;
    virtual ~G3DNode() {}
    virtual BOOL IIsEmpty() = 0;

    // Exported node animation.
    virtual BOOL IXOPose(int iPose, int iMode) = 0;
    virtual void IXOFrame(int iFrame) = 0;
    // FALSE once the animation has stopped.
    virtual BOOL IXONextFrame(int iSteps, BOOL bLoop) = 0;
    // 12 floats (GMhM12 rows); FALSE leaves the output untouched.
    virtual BOOL IXOGetMatrix(float* pM12) = 0;
    virtual BOOL IXOGetPosition(float* pV3) = 0;

    virtual void ISetOpaque(float fOpaque) = 0;
    virtual float IGetOpaque() = 0;
    // Texture-coordinate scrolling: speeds per step, a move by steps, a move to an absolute time.
    virtual void ISetUVMove(float fUSpeed, float fVSpeed) = 0;
    virtual BOOL IMoveUV(float fSteps) = 0;
    virtual BOOL IMoveUVTo(float fTime) = 0;
    virtual BOOL INextTexture(int iSteps, DWORD uMode) = 0;
    virtual int INextVertexArray(int iSteps, DWORD uMode) = 0;
    virtual BOOL IIsNodeID(NODEid idNode) = 0;

    // 12 floats, the engine's combine mode.
    virtual void ITransform(const float* pM12, DWORD uMode) = 0;
    virtual void ITranslate(const float* pV3, DWORD uMode) = 0;
    // 16 floats.
    virtual void IGetGlobalMatrix(float* pM16) = 0;
    // A sound plays (1 once, 2 looped) or stops (other values).
    virtual void IShow(int iShow) = 0;
    virtual void ISetLODFactor(float fFactor, BOOL bMode) = 0;
    // Show 0 releases the engine objects; otherwise a waiting node creates them (the load mode is the
    // creation's), any other node shows.
    virtual void IViolentShow(int iShow, int iLoadMode) = 0;
    virtual void IShowBoundingBox(BOOL bShow) = 0;
    virtual void ISetRenderMode(DWORD uMode) = 0;

    // Boxes: six values min x, max x, min y, max y, min z, max z; corners: 24 floats, the four corners
    // at minimum y, then the same four at maximum y.
    virtual void IQueryLocalBoundCorners(float* pCorners24) = 0;
    virtual void IQueryLocalBoundBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
                                     float* pMaxZ) = 0;
    virtual void IQueryGlobalBoundCorners(float* pCorners24) = 0;
    virtual void IQueryGlobalBoundBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
                                      float* pMaxZ) = 0;
    // Half extents of the local box and, when pCentre is not null, its centre (3 floats).
    virtual void IComputeUVW(float* pHalfX, float* pHalfY, float* pHalfZ, float* pCentre) = 0;

    virtual void ISetViewingCheck(BOOL bCheck) = 0;
    virtual void ISetRenderOption(DWORD uOption, DWORD uValue) = 0;
    // Colours c1..c5 go to the engine as (c1, c2, c4, c5, c3); index -1 sets every material.
    virtual void ISetMaterialBasicData(const float* pC1, const float* pC2, const float* pC3, const float* pC4,
                                       const float* pC5, int iMaterial) = 0;
    virtual void IGetMaterialBasicData(float* pC1, float* pC2, float* pC3, float* pC4, float* pC5,
                                       int iMaterial) = 0;

    // 1 while the engine objects do not exist and are made at the next show.
    BOOL IGetViolentShowFlag() const { return m_bViolentShow; }
    int IGetNodeType() const { return m_iNodeType; }

  protected:
    int m_iNodeType = G3D_NODE_TYPE_BASE;
    int m_iReserved0 = 0;
    int m_iReserved1 = 0;
    BYTE m_bViolentShow = 0;
    // 1: nodes made from a cached master clone it (sharing its data); 0: they copy it.
    BYTE m_bShare = 1;
};
