#pragma once
// The node every placed scene object derives from: a kind (node-ex number) with registration in its
// universe's per-kind list, visibility flags and fades, level of detail, a name, the normal and the swim
// bound with the step and bound heights that place them, a render-show box, movement abilities and the
// callbacks through which the game hears of status and space changes.
#include "KLib/Utility/GUtString.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnNode.h"
#include "WLib/MSnNodeExRelatedTriggerData.h"
#include "WLib/MSnNodeExTypes.h"

#include <functional>

class MSnCtlParam;
class MSnObjPtrListData;

enum
{
    MCLSNUM_NODEEX = 0,
    MCLSNUM_GHOST = 1,
    MCLSNUM_TRIGGER = 2,
    MCLSNUM_GATE = 3,
    MCLSNUM_LIGHT = 4,
    MCLSNUM_CAMERA = 5,
    MCLSNUM_3DAUDIO = 6,
    MCLSNUM_MODEL = 7,
    MCLSNUM_CREATURE = 8,
    MCLSNUM_SPACE = 9,
    MCLSNUM_UNIVERSE = 10,
    MCLSNUM_SFX = 11,
};

enum : uint32_t
{
    MCLSID_NODEEX = 0x04010000,
};

class MSnNodeEx : public MSnNode, public MSnNodeExRelatedTriggerData
{
  public:
    explicit MSnNodeEx(int iUniverseIdx = 0, int iNodeExNumber = 0);
    MSnNodeEx(MSnSpace* pSpace, const float* pfPos, const float* pfFace, const float* pfUp, BOOL bFloor,
              int iUniverseIdx = 0, int iNodeExNumber = 0);
    ~MSnNodeEx() override;

    uint32_t ClassID() const override { return MCLSID_NODEEX; }
    void OnPostParentSpaceChange(MSnSpace* pOldSpace) override;
    using MSnNode::Bound;
    using MSnNode::ParentNode;
    // With notify the node's space and room registration follows its new place.
    void ParentNode(MSnNode* pParent, bool bAutoDeleteByParent = false, int iParentTransformationMode = 1,
                    BOOL bNotify = TRUE) override;

    virtual void JumpAbility(bool bAbility) { m_bJumpAbility = bAbility; }
    virtual void SlipAbility(bool bAbility) { m_bSlipAbility = bAbility; }
    virtual void SwimAbility(bool bAbility) { m_bSwimAbility = bAbility; }
    // One step of the fall or jump, the slide down a slope and the float at the water surface.
    virtual void JumppingProcess(int iFrames);
    virtual void SlippingProcess(int iFrames);
    virtual void SwimmingProcess(int iFrames);
    virtual void BSPShow(BOOL bShow);
    virtual void Show(BOOL bShow, int iA = -1, int iB = 2);
    virtual void SetLODFactor(float fFactor, BOOL bClamp = TRUE);
    virtual void RPPTransform();
    virtual void SetRenderMode(DWORD) {}
    virtual void OnMovedOK() {}
    virtual void OnStatusChange(int iStatus);
    virtual void OnWaterStatusChange(int iWaterStatus);
    virtual void OnFadeOutFinished() {}
    virtual void OnFadeInFinished() {}
    virtual int ApplyBSPShow();
    virtual void FadeProcess() {}

    void Registry();
    void UnRegistry();
    static GUtLList* RegistryList(int iUniverseIdx, int iNodeExNumber);

    int NodeExNumber() const { return m_iNodeExNumber; }
    const GUtString& Name() const { return m_sName; }
    void Name(const GUtString& sName) { m_sName = sName; }
    void SetAutoDeleteFlag(bool bAutoDelete) { m_bAutoDelete = bAutoDelete; }
    bool GetAutoDeleteFlag() const { return m_bAutoDelete; }
    MSnCtlParam* CtlParam() const { return m_pCtlParam; }
    // Takes ownership.
    void CtlParam(MSnCtlParam* pCtlParam);
    bool MustDoMe() const { return m_bMustDoMe; }
    void MustDoMe(bool bMustDoMe) { m_bMustDoMe = bMustDoMe; }

    // The casts to the other kinds come with their classes.
    MSnUniverse* CastToMSnUniverse();
    MSnSpace* CastToMSnSpace();
    MSnNodeEx* GetFirstChildNodeEx();
    MSnNodeEx* GetNextChildNodeEx();

    BOOL ShowFlag() const { return m_bShowFlag; }
    void ShowFlag(BOOL bShow, BOOL bApply = TRUE, BOOL bByRoom = TRUE);
    BOOL IsShow() const { return m_bShow; }
    BOOL IsBSPShow() const { return m_bBSPShow; }
    void FadeIn(int iStart, int iEnd, BOOL bRecursive = TRUE);
    void FadeOut(int iStart, int iEnd, BOOL bRecursive = TRUE);
    int FadeDelay() const { return m_iFadeDelay; }
    int FadeFrames() const { return m_iFadeFrames; }
    int FadeMode() const { return m_iFadeMode; }
    float FadeStep() const { return m_fFadeStep; }
    bool NeedRPPTransform();
    bool RPPTransformPending() const { return m_bRPPTransform; }

    float GetLODFactor() const { return m_fLODFactor; }
    // The current factor is raised to the new base when it is below it.
    void SetBaseLODFactor(float fFactor, BOOL = TRUE)
    {
        m_fBaseLODFactor = fFactor;
        SetLODFactor(m_fLODFactor, TRUE);
    }
    float GetBaseLODFactor() const { return m_fBaseLODFactor; }

    void StepHeight(float fHeight);
    float StepHeight() const { return m_fStepHeight; }
    void BoundHeight(float fHeight);
    float BoundHeight() const { return m_fBoundHeight; }
    void SetBound(int iType, float fSx, float fSy, float fSz, float fStepHeight, int iMode = 1);
    void SetBound(int iType, float fSx, float fSy, float fSz, const float* pfCentre, int iMode = 1);
    MSnBound* SubstituteBound(MSnBound* pBound, BOOL bAutoDelete = FALSE, int iMode = 1);
    void SetSwimBound(int iType, float fSx, float fSy, float fSz, float fStepHeight, int iMode = 1);
    void SetSwimBound(int iType, float fSx, float fSy, float fSz, const float* pfCentre, int iMode = 1);
    MSnBound* SwimBound() const { return m_pSwimBound; }
    int BoundStatus() const { return m_iBoundStatus; }
    void SetRenderShowBound(float fHx, float fHy, float fHz, const float* pfShift);
    void QueryRenderShowBound(float& rfHx, float& rfHy, float& rfHz, float* pfShift) const;
    BOOL GetRenderShowBound(float (*pfCorners)[3]);

    float DistanceSqr(MSnNodeEx* pTarget);
    float Distance(MSnNodeEx* pTarget);
    float BoundDistanceSqr(MSnNodeEx* pTarget);
    float DistanceSqrWithBound(MSnNodeEx* pTarget);

    int Status() const { return m_iStatus; }
    // Reports the change, stores it and sets the jump fields and the bound that go with the new status.
    void Status(int iStatus);
    BOOL CanJump() const;
    void Jump(float fSpeed, int iDelay = 1);
    // Status and water status decided at the current place.
    void ResetStatus();
    // Swaps the normal and the swim bound; with bCheck only where the new bound is free.
    BOOL SwitchSwimmingBound(BOOL bCheck = TRUE);
    float VerticalSpeed() const { return m_fVerticalSpeed; }
    void VerticalSpeed(float fSpeed) { m_fVerticalSpeed = fSpeed; }
    int Blocked() const { return m_iBlocked; }

    // Movement: TRUE moved; a failure leaves the node in place and its reason in the universe.
    void QueryFaceDir(float* pfOut);
    void QueryRightDir(float* pfOut);
    BOOL Move(const float* pfDelta);
    BOOL Move(const float* pfDelta, BOOL bCollide, BOOL bFloor);
    BOOL MoveTo(const float* pfPos);
    BOOL MoveTo(float fX, float fY, float fZ);
    BOOL MoveTo(const float* pfPos, const float* pfFace, const float* pfUp);
    BOOL MoveTo(const float* pfPos, BOOL bCollide, BOOL bFloor);
    BOOL MoveForward(float fDistance);
    BOOL MoveForward(float fDistance, BOOL bCollide, BOOL bFloor, float fSlide = 0.0f);
    BOOL MoveRight(float fDistance);
    BOOL MoveRight(float fDistance, BOOL bCollide, BOOL bFloor, float fSlide = 0.0f);
    BOOL MoveUp(float fDistance);
    BOOL MoveUp(float fDistance, BOOL bCollide, float fSlide = 0.0f);
    BOOL GMove(const float* pfDelta);
    BOOL GMove(const float* pfDelta, BOOL bCollide, BOOL bFloor, float fSlide = 0.0f);
    BOOL GMoveTo(const float* pfPos);
    BOOL GMoveTo(const float* pfPos, BOOL bCollide, BOOL bFloor);
    BOOL MoveU(float fDistance);
    BOOL MoveV(float fDistance);
    BOOL MoveW(float fDistance);
    BOOL TurnRight(float fAngle, BOOL bCollide, BOOL bTurnBound = TRUE);
    // The plain rotations of the node stay reachable beside the checked ones.
    using MSnNode::Pitch;
    using MSnNode::Roll;
    using MSnNode::Yaw;
    BOOL Pitch(float fAngle, BOOL bCollide);
    BOOL Roll(float fAngle, BOOL bCollide);
    BOOL Yaw(float fAngle, BOOL bCollide);
    // Checked turns: with collide a bound that would hit the parent space keeps the old facing. The dir
    // forms take the direction to look along, the face forms the face row itself.
    using MSnNode::FaceTo;
    using MSnNode::GFaceTo;
    BOOL FaceTo(const float* pfFace, const float* pfUp, BOOL bCollide);
    BOOL FaceTo(const float* pfFace, const float* pfUp, const float* pfRight, BOOL bCollide);
    BOOL GFaceTo(const float* pfFace, const float* pfUp, BOOL bCollide);
    BOOL GFaceTo(const float* pfFace, const float* pfUp, const float* pfRight, BOOL bCollide);
    BOOL FaceDirTo(const float* pfDir, const float* pfUp, BOOL bCollide = FALSE);
    BOOL FaceDirTo(const float* pfDir, const float* pfUp, const float* pfRight, BOOL bCollide = FALSE);
    BOOL GFaceDirTo(const float* pfDir, const float* pfUp, BOOL bCollide);
    BOOL GFaceDirTo(const float* pfDir, const float* pfUp, const float* pfRight, BOOL bCollide);
    // Turns to look at the target: mode 2 level, mode 3 along the target's up.
    void FaceToTarget(MSnNodeEx* pTarget, int iMode = 3);
    BOOL GTeleportTo(const float* pfPos, float fReach, BOOL bCollide, BOOL bFloor, float fLift = 0.0f);
    BOOL TeleportForward(float fDistance, float fReach, BOOL bCollide, BOOL bFloor, float fLift = 0.0f);
    BOOL TeleportRight(float fDistance, float fReach, BOOL bCollide, BOOL bFloor, float fLift = 0.0f);

    // Membership of the space's and rooms' object and trigger lists.
    void PutToSpaceObjectList(BOOL bByRoom = TRUE);
    void UnPutToSpaceObjectList();
    // Follows a move into another room or space; also the water status after the move.
    void BelongRoomProcess();

  private:
    BOOL _CheckedFace(const float* pfFace, const float* pfUp, const float* pfRight, BOOL bGlobal, BOOL bCollide);

  public:
    void BelongRoomParam(BYTE ucListType, int iSpaceID, int iRoomNumber, MSnObjPtrListData* pList);
    MSnSpace* BelongSpace() const;
    int WaterStatus() const { return m_iWaterStatus; }
    void WaterStatus(int iWaterStatus);
    bool IsJumpping() const { return m_bIsJumpping; }
    float JumpHighestPoint() const { return m_fJumpHighestPoint; }
    void JumpHighestPoint(float fZ) { m_fJumpHighestPoint = fZ; }
    int JumpDelay() const { return m_iJumpDelay; }
    void JumpDelay(int iFrames) { m_iJumpDelay = iFrames; }
    float Gravity() const { return m_fGravity; }
    void Gravity(float fGravity) { m_fGravity = fGravity; }
    float Floatage() const { return m_fFloatage; }
    void Floatage(float fFloatage) { m_fFloatage = fFloatage; }
    bool MoveAbility() const { return m_bMoveAbility; }
    void MoveAbility(bool bAbility) { m_bMoveAbility = bAbility; }
    bool MoveToNonTerrainAbility() const { return m_bMoveToNonTerrainAbility; }
    void MoveToNonTerrainAbility(bool bAbility) { m_bMoveToNonTerrainAbility = bAbility; }
    bool JumpAbility() const { return m_bJumpAbility; }
    bool SlipAbility() const { return m_bSlipAbility; }
    bool SwimAbility() const { return m_bSwimAbility; }
    MSnObjPtrListData* BelongRoomList() const { return m_pBelongRoomList; }
    int BelongSpaceID() const { return m_iBelongSpaceID; }
    int BelongRoomNumber() const { return m_iBelongRoomNumber; }
    BYTE BelongListType() const { return m_ucBelongListType; }

    static void ControlProcess(int iFrames, int iUniverseIdx);

  protected:
    void _OnLMChange() override { m_bRPPTransform = true; }
    // The common result handling of the movement family.
    BOOL _AfterMove(int iResult, const float* pfSlideDir, float fDistance, BOOL bCollide, BOOL bFloor,
                    float fSlide, bool bFloorForm, const std::function<int(BOOL)>& retryWithoutFloor);
    BOOL _WallSlide(const float* pfDir, float fLength, BOOL bCollide, BOOL bFloor, float fSlide);
    BOOL _DepthLimitedGMove(const float* pfDelta, BOOL bCollide, BOOL bFloor, float fSlide);
    void _WallPush();
    void _RecordReason(int iReason);
    int _WaterStatusAt(float fWater, float fReference) const;
    void _FollowVisibility(MSnSpace* pSpace, int iRoom);
    // Makes a bound of a bound class id, or null for any other id.
    MSnBound* _MakeBound(int iType, float fSx, float fSy, float fSz);
    // The current bound when it is of iType and could be resized, else a new one; null when none is made.
    MSnBound* _MakeOrResize(MSnBound* pCurrent, int iType, float fSx, float fSy, float fSz, bool& rbReplaced);
    void _PlaceBound(MSnBound* pBound, float fHalfHeight, float fBase);

    GUtString m_sName;
    int m_iStatus;
    int m_iBlocked;
    int m_iWaterStatus;
    float m_fVerticalSpeed;
    float m_fJumpHighestPoint;
    int m_iJumpDelay;
    float m_fGravity;
    float m_fFloatage;
    int m_iFadeDelay;
    int m_iFadeFrames;
    int m_iFadeMode;
    float m_fFadeStep;
    float m_fBoundHeight;
    float m_fLODFactor;
    float m_fBaseLODFactor;
    float m_fRenderShowHalf[3];
    float m_fRenderShowShift[3];
    MSnObjPtrListData* m_pBelongRoomList;
    MSnCtlParam* m_pCtlParam;
    MSnBound* m_pSwimBound;
    int m_iBoundStatus;
    int m_iNodeExNumber;
    BOOL m_bShowFlag;
    BOOL m_bBSPShow;
    BOOL m_bShow;
    int m_iBelongSpaceID;
    int m_iBelongRoomNumber;
    BYTE m_ucBelongListType;
    bool m_bAutoDelete;
    bool m_bMoveAbility;
    bool m_bJumpAbility;
    bool m_bSlipAbility;
    bool m_bSwimAbility;
    bool m_bMoveToNonTerrainAbility;
    bool m_bIsJumpping;
    bool m_bAirPhaseStarted;
    bool m_bMustDoMe;
    bool m_bRPPTransform;
};
