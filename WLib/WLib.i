// Scene node movement constants for scripts.
%{
#include "WLib/MSnNodeExTypes.h"
%}
%ignore MX_MAX_BACKPLANE_ERROR;
%ignore MX_MAX_ALLOW_TF_ERROR;
%ignore MX_MAX_ALLOW_VECTOR_ERROR;
%ignore MX_MAX_ALLOW_HEIGHT_ERROR;
%ignore NODEEX_SLIP_FORCE;
%ignore NEX_DEFAULT_GRAVITY;
%ignore NEX_DEFAULT_FLOATAGE;
%include "WLib/MSnNodeExTypes.h"
QM_FLOAT_CONSTANT(MX_MAX_BACKPLANE_ERROR)
QM_FLOAT_CONSTANT(MX_MAX_ALLOW_TF_ERROR)
QM_FLOAT_CONSTANT(MX_MAX_ALLOW_VECTOR_ERROR)
QM_FLOAT_CONSTANT(MX_MAX_ALLOW_HEIGHT_ERROR)
QM_FLOAT_CONSTANT(NODEEX_SLIP_FORCE)
QM_FLOAT_CONSTANT(NEX_DEFAULT_GRAVITY)
QM_FLOAT_CONSTANT(NEX_DEFAULT_FLOATAGE)

// The scene nodes scripts build and drive: plain and extended nodes, spaces and the universe, creatures,
// models and cameras, with the small records they hand out. Scripts own the nodes they build; nodes they
// reach through others stay native. Only the calls scripts use are offered.
%{
#include "WLib/MSn3DAudioData.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnCreature.h"
#include "WLib/MSnModel.h"
#include "WLib/MSnNode.h"
#include "WLib/MSnNodeEx.h"
#include "WLib/MSnNodeExRelatedTriggerData.h"
#include "WLib/MSnSpace.h"
#include "WLib/MSnUniverse.h"
%}
// Positions and directions come back as three numbers.
%define QM_VECTOR3_RESULT(NAME)
%typemap(out) const float* NAME
{
    $result = $1 ? Py_BuildValue("(ddd)", (double)$1[0], (double)$1[1], (double)$1[2]) : SWIG_Py_Void();
}
%enddef
QM_VECTOR3_RESULT(Position)
QM_VECTOR3_RESULT(Face)
QM_VECTOR3_RESULT(Up)
QM_VECTOR3_RESULT(Right)
QM_VECTOR3_RESULT(LPosition)
QM_VECTOR3_RESULT(LFace)
QM_VECTOR3_RESULT(LUp)
QM_VECTOR3_RESULT(LRight)
%typemap(out) const GUtString&
{
    $result = SWIG_NewPointerObj(new GUtString(*$1), $descriptor(GUtString*), SWIG_POINTER_OWN);
}
// Arrays a node reads or writes (three or four numbers) must be there; a new node's place and a camera's
// target offset may be None.
%typemap(check) float*, const float*, int*
{
    if (!$1)
        SWIG_exception_fail(SWIG_ValueError, "in method '$symname', argument $argnum is a null array");
}
%typemap(check) const float* pfOffset, const float* pfAtPos, const float* pfAtFace, const float* pfAtUp ""
// Universe, kind and slot numbers outside their tables are script errors, never stray reads.
%typemap(check) int iUniverseIdx
{
    if ($1 < 0 || $1 >= MX_MAX_UNIVERSE)
        SWIG_exception_fail(SWIG_IndexError, "in method '$symname', argument $argnum is not a universe");
}
%typemap(check) int iNodeExNumber
{
    if ($1 < 0 || $1 >= MCLSTP_NODEEX_NUM)
        SWIG_exception_fail(SWIG_IndexError, "in method '$symname', argument $argnum is not a node kind");
}
%typemap(check) int iGameWorldIdx
{
    if ($1 < 0 || $1 >= G3DUniverse::kUniverses)
        SWIG_exception_fail(SWIG_IndexError, "in method '$symname', argument $argnum is not a universe slot");
}
%typemap(check) int iSceneIdx
{
    if ($1 < 0 || $1 >= G3DGameWorld::kScenes)
        SWIG_exception_fail(SWIG_IndexError, "in method '$symname', argument $argnum is not a scene slot");
}
%typemap(check) int iViewportIdx
{
    if ($1 < 0 || $1 >= G3DGameWorld::kViewports)
        SWIG_exception_fail(SWIG_IndexError, "in method '$symname', argument $argnum is not a viewport slot");
}
// A record reached through its node keeps the node's proxy alive.
%typemap(ret) const _MSn3DAudioData& CreatureAudio, const _MSn3DAudioData& PlugInAudio
{
    if (PyObject_SetAttrString($result, "_qm_owner", obj0) != 0)
        PyErr_Clear();
}

// Nodes exist only once the scene library is up: before that a script's node is refused.
%define QM_SCENE_NODE_CONSTRUCTOR(TYPE)
%exception TYPE::TYPE
{
    if (!MSnDominator::IsInitialized())
        SWIG_exception_fail(SWIG_RuntimeError, "in method '$symname', the scene library is not initialised");
    $action
}
%enddef
QM_SCENE_NODE_CONSTRUCTOR(MSnNode)
QM_SCENE_NODE_CONSTRUCTOR(MSnNodeEx)
QM_SCENE_NODE_CONSTRUCTOR(MSnSpace)
QM_SCENE_NODE_CONSTRUCTOR(MSnUniverse)
QM_SCENE_NODE_CONSTRUCTOR(MSnCreature)
QM_SCENE_NODE_CONSTRUCTOR(MSnModel)
QM_SCENE_NODE_CONSTRUCTOR(MSnCamera)

// A script's parent must be one the node may have: in its universe, not below the node itself, a space
// for a space and none for a universe. The parent does not take the node over: whoever made it deletes it.
%exception MSnNode::ParentNode
{
    try
    {
        $action
    }
    catch (const std::invalid_argument& e)
    {
        SWIG_exception_fail(SWIG_ValueError, e.what());
    }
}
%extend MSnNode
{
    void ParentNode(MSnNode* pParent)
    {
        if (pParent)
        {
            if (pParent->BelongUniverseIndex() != $self->BelongUniverseIndex())
                throw std::invalid_argument("the parent belongs to another universe");
            if ($self->ClassID() == MCLSID_UNIVERSE)
                throw std::invalid_argument("a universe has no parent");
            if ($self->IsSpace() && !pParent->IsSpace())
                throw std::invalid_argument("the parent of a space is a space");
            for (const MSnNode* p = pParent; p; p = p->ParentNode())
                if (p == $self)
                    throw std::invalid_argument("the parent is the node or one below it");
        }
        $self->ParentNode(pParent);
    }
}
%typemap(check) MSnNodeEx* pTarget
{
    if (!$1)
        SWIG_exception_fail(SWIG_ValueError, "in method '$symname', argument $argnum is no node");
}
%typemap(check) int iFaceMode
{
    if ($1 != 2 && $1 != 3)
        SWIG_exception_fail(SWIG_ValueError, "in method '$symname', argument $argnum is neither 2 nor 3");
}

class MSnSpace;
class MSnUniverse;
class MSnNodeEx;
class MSnCamera;

class MSnNode
{
  public:
    MSnNode(int iUniverseIdx = 0);
    virtual ~MSnNode();
    uint32_t ClassID() const;
    uint32_t ClassType() const;
    BOOL IsSpace() const;
    MSnNodeEx* CastToMSnNodeEx();
    int BelongUniverseIndex() const;
    MSnNode* ParentNode() const;
    MSnNode* GetFirstChildNode();
    MSnNode* GetNextChildNode();
    int CountChildNode() const;
    void Collidable(BOOL bCollidable);
    BOOL Collidable() const;
    void StepHeight(float fHeight);
    float StepHeight() const;
    MSnSpace* QueryParentSpace() const;
    MSnSpace* QueryRootSpace() const;
    int CurBelongRoom() const;
    float LX() const;
    float LY() const;
    float LZ() const;
    const float* LPosition() const;
    const float* LRight() const;
    const float* LFace() const;
    const float* LUp() const;
    const float* Position();
    const float* Right();
    const float* Face();
    const float* Up();
    void FaceTo(const float* pfFace, const float* pfUp);
    int MoveTo(float fX, float fY, float fZ);
    int MoveTo(const float* pfPos);
    int Move(const float* pfDelta, BOOL bCollide = FALSE, BOOL bFloor = FALSE);
    int MoveForward(float fDistance);
    int MoveRight(float fDistance);
    int MoveUp(float fDistance);
    void TurnRight(float fAngle);
    void Pitch(float fAngle);
    void Roll(float fAngle);
    void Yaw(float fAngle);
    int GMoveTo(const float* pfPos, BOOL bCollide = FALSE, BOOL bFloor = FALSE);
};

class _MSnNodeExRegListData
{
  public:
    _MSnNodeExRegListData(MSnNodeEx* pNodeEx = nullptr);
    ~_MSnNodeExRegListData();
    %immutable;
    MSnNodeEx* m_pNodeEx;
    int m_IsAutoDelete;
    %mutable;
};

%ignore _MSnNEXRegistryList::GetList;
%extend _MSnNEXRegistryList {
    // The registered nodes of one kind in one universe.
    int CountList(int iUniverseIdx, int iNodeExNumber)
    {
        GUtLList* pList = $self->GetList(iUniverseIdx, iNodeExNumber);
        return pList ? pList->GetCount() : 0;
    }
}
class _MSnNEXRegistryList
{
  public:
    _MSnNEXRegistryList();
    ~_MSnNEXRegistryList();
};

class MSnNodeEx : public MSnNode
{
  public:
    MSnNodeEx(int iUniverseIdx = 0, int iNodeExNumber = 0);
    ~MSnNodeEx();
    int NodeExNumber() const;
    const GUtString& Name() const;
    void Name(const GUtString& sName);
    void Registry();
    void UnRegistry();
    MSnUniverse* CastToMSnUniverse();
    MSnSpace* CastToMSnSpace();
    MSnNodeEx* GetFirstChildNodeEx();
    MSnNodeEx* GetNextChildNodeEx();
    virtual void Show(BOOL bShow, int iA = -1, int iB = 2);
    BOOL IsShow() const;
    BOOL ShowFlag() const;
    void FadeIn(int iStart, int iEnd, BOOL bRecursive = TRUE);
    void FadeOut(int iStart, int iEnd, BOOL bRecursive = TRUE);
    virtual void SetLODFactor(float fFactor, BOOL bClamp = TRUE);
    float GetLODFactor() const;
    virtual void JumpAbility(bool bAbility);
    virtual void SlipAbility(bool bAbility);
    virtual void SwimAbility(bool bAbility);
    void BoundHeight(float fHeight);
    float BoundHeight() const;
    void SetBound(int iType, float fSx, float fSy, float fSz, float fStepHeight, int iMode = 1);
    float Distance(MSnNodeEx* pTarget);
    float DistanceSqr(MSnNodeEx* pTarget);
    int Status() const;
    BOOL CanJump() const;
    void Jump(float fSpeed, int iDelay = 1);
    void FaceToTarget(MSnNodeEx* pTarget, int iFaceMode = 3);
};

class _MSn3DAudioData
{
  public:
    _MSn3DAudioData();
    virtual ~_MSn3DAudioData();
    void Reset();
    int Index() const;
    int UnUsedCount() const;
    BOOL IsInUsed() const;
    BOOL IsPlaying() const;
    BOOL IsLooping() const;
    void Show(BOOL bShow, int iMode = 2);
};

class MSnSpace : public MSnNodeEx
{
  public:
    MSnSpace(int iUniverseIdx = 0, int iNodeExNumber = MCLSNUM_SPACE);
    ~MSnSpace();
    int GetSpaceID() const;
    const char* GetSceneName() const;
    void SetSceneName(const char* pName);
    float RoomBandUnit() const;
    int GetNumRoom() const;
    int GetNumBlockRoom() const;
};

class MSnUniverse : public MSnSpace
{
  public:
    MSnUniverse(int iUniverseIdx = 0, int iGameWorldIdx = 0, int iSceneIdx = 0, int iViewportIdx = 0,
                int iNodeExNumber = MCLSNUM_UNIVERSE);
    ~MSnUniverse();
    void SetSPSPath(const char* pPath);
    const char* SPSPath() const;
    void SetBackgroundColor(float fR, float fG, float fB);
    void EnableFog(BOOL bEnable);
    BOOL CurEnableFog() const;
    void SetFogColor(float fR, float fG, float fB);
    float CurFogColorR() const;
    float CurFogColorG() const;
    float CurFogColorB() const;
    void SetFogRange(float fNear, float fFar);
    float CurFogNearDistance() const;
    float CurFogFarDistance() const;
    float Time() const;
    void MaxDistanceRender(float fDistance);
    float MaxDistanceRender() const;
    MSnNodeEx* MajorPlayer() const;
    void SetMajorPlayer(MSnNodeEx* pNode, BOOL bRefresh = TRUE);
    MSnCamera* ActiveCamera(int iIndex = 0) const;
    void SetActiveCamera(MSnCamera* pCamera, int iIndex = 0);
    void Set3DMasterVolume(float fVolume);
    float Get3DMasterVolume() const;
};

class _PoseListData
{
  public:
    int m_iPose;
    int m_iMode;
    float m_fStartFrame;
    int m_iCountdown;
};

class MSnCreature : public MSnNodeEx
{
  public:
    MSnCreature(int iUniverseIdx = 0, int iNodeExNumber = MCLSNUM_CREATURE);
    MSnCreature(const G3DMSData* pData, MSnSpace* pSpace, const float* pfAtPos, const float* pfAtFace,
                const float* pfAtUp, BOOL bFloor, BOOL bLoadNow = TRUE, int iUniverseIdx = 0);
    ~MSnCreature();
    G3DCreature* Object() const;
    // A part the creature does not have changes nothing.
    void SwitchSkin(int iPart, const char* pFile);
    virtual void Pose(int iPose, int iMode = 2, int iCountdown = 0, bool bNow = true, bool bForce = false);
    void SetNextPose(int iPose, int iMode = 2, int iCountdown = 0, float fStartFrame = 0.0f);
    void DeleteNextPose(bool bAll = false);
    int NumNextPoses() const;
    void Frame(float fFrame);
    void SetIdlePose(int iStanding, int iJumping, int iSwimming, int iSlipping);
    int CurrentIdlePose() const;
    bool IsAnimate() const;
    void IsAnimate(bool bOn);
    void SetPoseMultiplier(float fMultiplier);
    int CurrentPose() const;
    int CurrentPoseMode() const;
    float CurrentFrame() const;
    BOOL MoveForward(float fDistance, int iPose = -1, BOOL bCollide = FALSE, BOOL bFloor = FALSE);
    BOOL MoveRight(float fDistance, int iPose = -1, BOOL bCollide = FALSE, BOOL bFloor = FALSE);
    BOOL TurnRight(float fAngle, int iPose = -1, BOOL bCollide = FALSE);
    float Opaque();
    void Opaque(float fOpaque);
    void SetViewingCheck(BOOL bCheck);
    void Play3DAudio(int iSound, int iMode);
    void Stop3DAudio(int iUnused = -1);
    const _MSn3DAudioData& CreatureAudio() const;
    const _MSn3DAudioData& PlugInAudio() const;
};

class MSnModel : public MSnNodeEx
{
  public:
    MSnModel(int iUniverseIdx = 0, int iNodeExNumber = MCLSNUM_MODEL);
    MSnModel(const char* pFile, MSnSpace* pSpace, const float* pfAtPos, const float* pfAtFace,
             const float* pfAtUp, BOOL bFloor, BOOL bLoadNow = TRUE, int iUniverseIdx = 0);
    ~MSnModel();
    const GUtString& Filename() const;
    int ModelType() const;
    float Opaque();
    void Opaque(float fOpaque);
    void SetXOAnimation(BOOL bAnimate, int iPose, int iPoseMode, int iLoopMode);
    int XOPose();
    int XOFrame();
    int FaceToCamera() const;
    void FaceToCamera(int iMode);
    void SetViewingCheck(BOOL bCheck);
};

class GxIMSnCamera
{
  public:
    GxIMSnCamera();
    virtual ~GxIMSnCamera();
    NODEid CameraNode() const;
    NODEid CameraBoardNode() const;
    int CameraMaterial() const;
    float CameraBoardOpacity() const;
    MSnNodeEx* ViewNode() const;
};

class MSnCamera : public MSnModel, public GxIMSnCamera
{
  public:
    MSnCamera(int iUniverseIdx = 0, int iNodeExNumber = MCLSNUM_CAMERA);
    ~MSnCamera();
    void Create(float fAspect = 1.33f, float fLengthOfFocus = 50.0f, float fAperture = 0.86f,
                float fNear = 10.0f, float fFar = 10000.0f);
    void Perspective(float fAspect, float fLengthOfFocus, float fAperture);
    void NearFarPlane(float fNear, float fFar);
    void SetFOV(float fDegrees);
    float ComputeCurrentFOV() const;
    void SetProjection(int iMode);
    float AspectRatio() const;
    float LengthOfFocus() const;
    float Aperture() const;
    float NearPlane() const;
    float FarPlane() const;
    const float* Face();
    const float* Up();
    MSnNodeEx* MxCameraNode() const;
    MSnNodeEx* MxTargetNode() const;
    void SetTarget(MSnNodeEx* pSource, BOOL bPositionOnly, const float* pfOffset = nullptr);
    void FaceToTarget();
    void SetActive(int iIndex = 0);
    static MSnCamera* ActiveCamera(int iIndex = 0, int iUniverseIdx = 0);
    int ScreenToSceneVector(int iX, int iY, float* pfOut, BOOL bNormalize = FALSE);
    int ScenePositionToScreen(const float* pfPosition, int* piOut);
    void Shake(int iFrames, float fAmplitude);
    int ShakeCount() const;
};

%clear float*, const float*, int*;
%clear const float* pfOffset, const float* pfAtPos, const float* pfAtFace, const float* pfAtUp;
%clear int iUniverseIdx, int iNodeExNumber, int iGameWorldIdx, int iSceneIdx, int iViewportIdx;
%clear const GUtString&;
%clear const float* Position, const float* Face, const float* Up, const float* Right;
%clear const float* LPosition, const float* LFace, const float* LUp, const float* LRight;
%clear const _MSn3DAudioData& CreatureAudio, const _MSn3DAudioData& PlugInAudio;
%clear MSnNodeEx* pTarget, int iFaceMode;
