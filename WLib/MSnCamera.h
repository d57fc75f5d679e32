#pragma once
// The node a universe is seen through: a model node over an empty engine node that carries the engine
// camera, with a camera node that orients it, an optional target it follows, a shake, a full-viewport
// board, and conversions between screen pixels and scene coordinates on a thin-lens model (length of
// focus in millimetres, aperture in inches).
#include "KLib/Math/GMhMatrix.h"
#include "WLib/GxInterface/GxIMSnCamera.h"
#include "WLib/MSnModel.h"

class MSnBound;

enum : uint32_t
{
    MCLSID_CAMERA = 0x04010005,
};

class MSnCamera : public MSnModel, public GxIMSnCamera
{
  public:
    static const int kShakeRows = 30;
    static const float s_fShakeTable[kShakeRows][3];

    explicit MSnCamera(int iUniverseIdx = 0, int iNodeExNumber = MCLSNUM_CAMERA);
    MSnCamera(MSnSpace* pSpace, const float* pfPos, const float* pfFace, const float* pfUp, BOOL bFloor,
              int iUniverseIdx = 0, int iNodeExNumber = MCLSNUM_CAMERA);
    ~MSnCamera() override;

    uint32_t ClassID() const override { return MCLSID_CAMERA; }
    void JumpAbility(bool bAbility) override;
    void SlipAbility(bool bAbility) override;
    void SwimAbility(bool bAbility) override;
    void Show(BOOL bShow, int iA = -1, int iB = 2) override;
    void RPPTransform() override;
    int ApplyBSPShow() override { return MSnNodeEx::ApplyBSPShow(); }
    void FadeProcess() override;
    using MSnNodeEx::JumpAbility;
    using MSnNodeEx::SlipAbility;
    using MSnNodeEx::SwimAbility;

    void Create(float fAspect = 1.33f, float fLengthOfFocus = 50.0f, float fAperture = 0.86f,
                float fNear = 10.0f, float fFar = 10000.0f);
    void Perspective(float fAspect, float fLengthOfFocus, float fAperture);
    void NearFarPlane(float fNear, float fFar);
    void SetFOV(float fDegrees);
    float ComputeCurrentFOV() const;
    void ScreenRange(float fX = -1.0f, float fY = -1.0f, float fWidth = 2.0f, float fHeight = 2.0f);
    void SetProjection(int iMode);
    void CalculateProjectionMatrix(float* pM16) const;

    float AspectRatio() const { return m_fAspect; }
    float LengthOfFocus() const { return m_fLengthOfFocus; }
    float Aperture() const { return m_fAperture; }
    float NearPlane() const { return m_fNear; }
    float FarPlane() const { return m_fFar; }
    float ViewX() const { return m_fScreenRange[0]; }
    float ViewY() const { return m_fScreenRange[1]; }
    float ViewW() const { return m_fScreenRange[2]; }
    float ViewH() const { return m_fScreenRange[3]; }

    const float* Face() { return m_pCameraNode->Face(); }
    const float* Up() { return m_pCameraNode->Up(); }
    MSnNodeEx* MxCameraNode() const { return m_pCameraNode; }
    MSnNodeEx* MxTargetNode() const { return m_pTargetNode; }
    MSnNodeEx* MxSrcTargetNode() const { return m_pSrcTargetNode; }
    void SetTarget(MSnNodeEx* pSource, BOOL bPositionOnly, const float* pfOffset = nullptr,
                   const float* pfFace = nullptr, const float* pfUp = nullptr);
    void FaceToTarget();
    void FaceToTarget(BOOL bFace) { m_bFaceToTarget = bFace ? 1 : 0; }
    BYTE IsFaceToTarget() const { return m_bFaceToTarget; }
    void CameraNodeFaceToTarget();
    void ShiftCameraNode(const float* pfVector);
    void PitchCameraNode(float fAngle);

    void SetActive(int iIndex = 0);
    static MSnCamera* ActiveCamera(int iIndex = 0, int iUniverseIdx = 0);

    int ScreenToSceneVector(int iX, int iY, float* pfOut, BOOL bNormalize = FALSE);
    // A point in the camera's plane has no screen position: 0, and the output is left alone.
    int ScenePositionToScreen(const float* pfPosition, int* piOut);
    int SceneVectorToScreen(const float* pfVector, float* pfOut, BOOL bNormalize = FALSE);
    int IsVertexInViewRange(const float* pfPosition, float* pfX, float* pfY, float* pfDepth);
    // The ground under a screen point: the pixel's ray from the camera node tested against the block rooms
    // of the camera's ancestor space (the universe without one), the reference point choosing where the
    // search starts. FALSE when nothing is hit.
    BOOL HitTestBlockRoomTriangle(int iX, int iY, const float* pfReference, BOOL bTestFloor, BOOL bTestSlope,
                                  BOOL bTestBox, float* pfHit);
    BOOL IsGlobalOBBInViewRange(const float (*pfCorners)[3]);
    BOOL IsBoundInViewRange(MSnBound* pBound);

    void SetCameraBoard(const char* pTexture, int iFrames, const float* pfValues, BYTE bFlag,
                        const BYTE* pKey);
    void Shake(int iFrames, float fAmplitude);
    int ShakeCount() const { return m_iShakeCount; }
    int ShakeIndex() const { return m_iShakeIndex; }
    float ShakeAmplitude() const { return m_fShakeAmplitude; }
    void AnimationNextFrame(int iFrames);

    static void AnimationProcess(int iFrames, int iUniverseIdx);
    static void RenderPreProcess(int iUniverseIdx, int iCamera, int iClassNumber);

  protected:
    void _Init();
    // Turns pNode so that it looks from the target node towards itself.
    void _FaceNodeToTarget(MSnNodeEx* pNode);
    void _CreateEngineCamera();
    void _ApplyLens();
    void _BuildBoard();
    // Viewport rectangle of the universe; FALSE without a viewport.
    BOOL _Viewport(int& riX, int& riY, int& riW, int& riH);

    MSnNodeEx* m_pCameraNode;
    MSnNodeEx* m_pTargetNode;
    MSnNodeEx* m_pSrcTargetNode;
    float m_fAspect;
    float m_fLengthOfFocus;
    float m_fAperture;
    float m_fNear;
    float m_fFar;
    float m_fTargetOffset[3];
    float m_fScreenRange[4];
    BYTE m_bFaceToTarget;
    BYTE m_bCreated;
    int m_iShakeTotal;
    int m_iShakeCount;
    int m_iShakeIndex;
    float m_fShakeAmplitude;
    float m_fShakeDecay;
    BYTE m_bBoardFlag;
    BYTE m_ucBoardKey[3];
    int m_iBoardFrames;
    float m_fBoardValues[3];
    GUtString m_sBoardTexture;
};
