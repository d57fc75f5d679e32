#pragma once
// The interface of every skeletal creature of the 3D layer, and the probe that tells a creature file's
// kind from its name.
#include "KLib/3D/G3DCreatureTypes.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"
#include "engine/objects/LFnFunction.h"

#include <cstdint>

class G3DCreature
{
  public:
    G3DCreature() = default;
    G3DCreature(const G3DCreature&) = delete;
    G3DCreature& operator=(const G3DCreature&) = delete;

    virtual G3DCreature* IClone() = 0;
    virtual ~G3DCreature() {}
    virtual BOOL IHaveObject() = 0;
    virtual BOOL IIsCreaturePart(NODEid idNode, BOOL bIncludeParts) = 0;
    virtual void IPose(int iPose, float fFrame, BOOL bDeform) = 0;
    virtual BOOL INextFrame(float fSteps, int iMode, BOOL bDeform) = 0;
    virtual void ITransform(const float* pM12, DWORD dwMode) = 0;
    virtual void ITranslate(const float* pV3, DWORD dwMode) = 0;
    virtual void IGetGlobalMatrix(float* pM16) = 0;
    virtual void IShow(BOOL bShow) = 0;
    virtual void ISetLODFactor(float fFactor, BOOL bFlag) = 0;
    virtual void IViolentShow(BOOL bShow) = 0;
    virtual void IShowBoundingBox(BOOL bShow) = 0;
    virtual NODEid IGetCreaturePart(const GUtString& sName) = 0;
    virtual CHARACTERid IGetCharacter() = 0;
    virtual void ISetRenderMode(DWORD dwMode) = 0;
    virtual void ISetOpaque(float fOpacity) = 0;
    virtual float IGetOpaque() = 0;
    virtual void IQueryLocalBoundBox(float* pCorners24) = 0;
    virtual void IQueryLocalBoundBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
                                     float* pMaxZ) = 0;
    virtual void IQueryGlobalBoundBox(float* pCorners24) = 0;
    virtual void IQueryGlobalBoundBox(float* pMinX, float* pMaxX, float* pMinY, float* pMaxY, float* pMinZ,
                                      float* pMaxZ) = 0;
    virtual void IComputeUVW(float* pHalfX, float* pHalfY, float* pHalfZ, float* pCentre = nullptr) = 0;
    virtual void ISetViewingCheck(bool bOn) = 0;
    virtual void ISetRenderOption(DWORD dwOption, DWORD dwValue) = 0;
    virtual int ICurrentPoseInfo(int* pPose, float* pFrame, int* pA, int* pB, int* pC, int* pD) = 0;
    virtual int IQueryPoseInfo(int iPose, int* pA, int* pB, int* pC, int* pD) = 0;
    virtual int IQueryOriginalPoseInfo(int iPose, int* p1, int* p2, int* p3, int* p4, int* p5, int* p6,
                                       int* p7, int* p8, float* p9, int* p10) = 0;
    virtual void ISwitchSkin(int iIndex, const GUtString& sFile, BOOL bShow = TRUE) = 0;
    virtual void ISetMaterialBasicData(const float* p1, const float* p2, const float* p3, const float* p4,
                                       const float* p5, int iIndex) = 0;
    virtual bool IIsUVMove() = 0;
    virtual void IIsUVMove(bool bOn) = 0;
    virtual void IAddUVMoveData(bool bSkin, int iIndex, int iTexLayer, bool bEnvMap = true) = 0;
    virtual void IRemoveUVMoveData(bool bSkin, int iIndex) = 0;
    virtual void IUpdateUVMoveData(const float* pUAxis, const float* pVAxis) = 0;
    virtual void IGetMaterialBasicData(float* p1, float* p2, float* p3, float* p4, float* p5, int iIndex) = 0;

    int ICreatureType() const { return m_iCreatureType; }
    BYTE IGetViolentDeleteFlag() const { return m_bWaiting; }
    void ISetViolentShowPose(int iPose, float fFrame)
    {
        m_iViolentShowPose = iPose;
        m_fViolentShowFrame = fFrame;
    }

    // The creature type of a file: by its extension without touching the disk, or, for a name without
    // one, by the first of name.lss, .lsk, .lbc and .kxc that opens (in pFolder unless the name begins
    // with '.').
    static int ICheckFileType(const char* pFileName, const char* pFolder);

  protected:
    int m_iCreatureType = G3D_CREATURE_TYPE_BONESKIN;
    int m_iViolentShowPose = 0;
    float m_fViolentShowFrame = 0.0f;
    BYTE m_bWaiting = 1; // 1: no engine objects
    BYTE m_bShare = 1;   // 1: a cached character is cloned (or used itself), 0: copied
};
