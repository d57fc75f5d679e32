#pragma once
// The scene node that shows a KLib 3D node: it keeps the node's transform equal to its own, switches it
// with its visibility, drives its key-frame, UV, texture and vertex-array animation, turns it towards the
// active camera when asked, and gives back the engine data of on-demand nodes that stay hidden.
#include "KLib/Utility/GUtString.h"
#include "WLib/GxInterface/GxIMSnModel.h"
#include "WLib/MSnNodeEx.h"

enum : uint32_t
{
    MCLSID_MODEL = 0x04010007,
};

class MSnModel : public MSnNodeEx, public GxIMSnModel
{
  public:
    explicit MSnModel(int iUniverseIdx = 0, int iNodeExNumber = MCLSNUM_MODEL);
    MSnModel(const char* pFile, MSnSpace* pSpace, const float* pfPos, const float* pfFace, const float* pfUp,
             BOOL bFloor, BOOL bLoadNow = TRUE, int iUniverseIdx = 0, BOOL bShare = TRUE,
             int iNodeExNumber = MCLSNUM_MODEL);
    // The node is not owned; a null node gives an empty owned one.
    MSnModel(G3DNode* p3DModel, int iUniverseIdx = 0, int iNodeExNumber = MCLSNUM_MODEL);
    MSnModel(G3DNode* p3DModel, MSnSpace* pSpace, const float* pfPos, const float* pfFace, const float* pfUp,
             BOOL bFloor, int iUniverseIdx = 0, int iNodeExNumber = MCLSNUM_MODEL);
    ~MSnModel() override;

    uint32_t ClassID() const override { return MCLSID_MODEL; }

    void Show(BOOL bShow, int iA = -1, int iB = 2) override;
    void SetLODFactor(float fFactor, BOOL bClamp = TRUE) override;
    void RPPTransform() override;
    void SetRenderMode(DWORD uMode) override;
    int ApplyBSPShow() override { return MSnNodeEx::ApplyBSPShow(); }
    virtual void OnObjectLoaded();
    virtual void OnXONextFrame();
    virtual void OnXOAnimationStop();
    virtual void OnObjectChanged() {}

    G3DNode* Object() const { return m_p3DModel; }
    // Returns the old node, or null when it was owned, not kept and not the new one (then it is deleted).
    G3DNode* Object(G3DNode* p3DModel, bool bOwn, bool bKeepOld);
    const GUtString& Filename() const { return m_sFilename; }
    void Filename(const GUtString& sFile) { m_sFilename = sFile; }
    int ModelType() const { return m_iModelType; }
    void ModelType(int iType) { m_iModelType = iType; }
    float Opaque();
    void Opaque(float fOpaque);
    BYTE EnableViolentShow() const { return m_bViolentShow; }
    void EnableViolentShow(BOOL bEnable, BOOL bNonBlocking = FALSE);
    BYTE IsNonBlockingMode() const { return m_bNonBlocking; }
    BYTE IsXOAnimation() const { return m_bXOAnimation; }
    BYTE IsUVAnimation() const { return m_bUVAnimation; }
    BYTE IsTextureAnimation() const { return m_bTextureAnimation; }
    void SetUVAnimation(bool bOn) { m_bUVAnimation = bOn ? 1 : 0; }
    void SetTextureAnimation(bool bOn) { m_bTextureAnimation = bOn ? 1 : 0; }
    int FaceToCamera() const { return m_iFaceToCamera; }
    void FaceToCamera(int iMode) { m_iFaceToCamera = iMode; }
    BYTE IsVertexColor() { return GxIIsVertexColor(); }
    int ReleaseCount() const { return m_iReleaseCount; }
    void SetXOAnimation(BOOL bAnimate, int iPose, int iPoseMode, int iLoopMode);
    int XOPose();
    int XOFrame();
    int ComputeUVW(float& rfHalfX, float& rfHalfY, float& rfHalfZ, float* pfCentre = nullptr);
    void SetViewingCheck(BOOL bCheck);
    void SetRenderOption(DWORD uOption, DWORD uValue);
    void AnimationNextFrame(int iFrames, DWORD uMode);

    static void SetAllModelViewingCheck(BOOL bCheck, int iUniverseIdx);
    static void SetAllModelRenderOption(DWORD uOption, DWORD uValue, int iUniverseIdx);
    static void AnimationProcess(int iFrames, int iUniverseIdx);
    static void Animation1FPSProcess(int iFrames, int iUniverseIdx);
    static void RenderPreProcess(int iUniverseIdx, int iCamera, int iClassNumber);

  protected:
    G3DNode* _GxINode() const override { return m_p3DModel; }
    // The universe's empty exported-model node, owned.
    void _AttachEmptyXoNode();
    // Hides an on-demand node at once, else reports it loaded.
    void _FinishConstruction();
    void _ApplyXOMatrix(const float* pM12);

    GUtString m_sFilename;
    int m_iModelType;
    G3DNode* m_p3DModel;
    int m_iXOLoopMode;
    int m_iFaceToCamera;
    int m_iTextureFrameCount;
    int m_iReleaseCount;
    BYTE m_bXOAnimation;
    BYTE m_bViolentShow;
    BYTE m_bNonBlocking;
    BYTE m_bUVAnimation;
    BYTE m_bTextureAnimation;
};
