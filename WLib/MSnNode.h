/*
 * Keeps where a node stands and what it hangs from. Moves and turns act on the local matrix, while
 * the inverse, global and space-relative matrices are marked stale and brought up to date when a
 * getter next asks for them. This is why getters of derived values are not const, although those
 * that read the local matrix are. A global matrix builds on the parent chain, so a change has to
 * make the children's matrices stale too. The child list is walked through a cursor stored in the
 * node, which every walk over the same parent shares.
 */
#pragma once
// Base of every scene object: a local transform relative to the parent node with lazily derived global,
// inverse and space-relative transforms, a parent link with an ordered child list, the universe the node
// belongs to and an optional bound that stands for its volume in collision tests.
#include "KLib/Math/GMhMatrix.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>
#include <list>

class MSnBound;
class MSnNodeEx;
class MSnSpace;
class MSnUniverse;

// An id is built from masks: the top byte is the type, the next byte the subtype, and the low 16
// bits tell ids apart within them. MCLSTS_SPACE is MCLSTP_NODEEX and MCLSSTP_SPACE joined,
// 0x04000000 + 0x00020000.
enum : uint32_t
{
    MCLSTP_NODE = 0x01000000,
    MCLSTP_BOUND = 0x02000000,
    MCLSTP_NODEEX = 0x04000000,
    MCLSSTP_OBJECT = 0x00010000,
    MCLSSTP_SPACE = 0x00020000,
    MCLSTS_SPACE = 0x04020000,
    MCLSID_NODE = 0x01000001,
};

// Movement results shared by the move family.
enum
{
    // Success is zero and the failures are negative, so a result must be compared with MX_MOVE_OK
    // and not tested as a BOOL.
    MX_MOVE_OK = 0,
    MX_MOVE_FAILED = -1,
    MX_MOVE_NO_FLOOR = -2,
    MX_MOVE_STEP_TOO_HIGH = -3,
    MX_MOVE_NO_BLOCK_ROOM = -4,
    MX_MOVE_COLLISION = -5,
    MX_MOVE_DISABLED = -7,
};

class MSnNode
{
  public:
    explicit MSnNode(int iUniverseIdx = 0);
    // Copies only the local matrix.
    MSnNode(const MSnNode& source, int iUniverseIdx);
    // A member-wise copy would list the same children under two parents and carry over a cursor
    // that points into the source's list.
    MSnNode(const MSnNode&) = delete;
    MSnNode& operator=(const MSnNode&) = delete;

    virtual MSnNode* Clone();
    virtual ~MSnNode();
    // While a base constructor or destructor runs, this virtual call gives that base's id, and so
    // do the type tests built on it.
    virtual uint32_t ClassID() const { return MCLSID_NODE; }
    virtual void ParentNode(MSnNode* pParent, bool bAutoDeleteByParent = false, int iParentTransformationMode = 1,
                            BOOL bNotify = TRUE);
    virtual BOOL IsCollideSpace(const float* pfMove);
    virtual BOOL IsCollideTriangle(float* pfTriangle);
    virtual BOOL IsCollideNode(MSnNode& node);
    virtual BOOL IsCollideBound(MSnBound& bound);
    virtual void Bound(MSnBound* pBound, BOOL bAutoDeleteByParent = FALSE, int iParentTransformationMode = 1);
    virtual void OnPostParentSpaceChange(MSnSpace* pOldSpace);

    // For the id 0x04010000 this gives 0x04000000, ClassSubType gives 0x00010000 and ClassTSType
    // gives both together.
    uint32_t ClassType() const { return ClassID() & 0xFF000000u; }
    uint32_t ClassSubType() const { return ClassID() & 0x00FF0000u; }
    uint32_t ClassTSType() const { return ClassID() & 0xFFFF0000u; }
    // Type and subtype must both match; the space subtype under another type does not count.
    BOOL IsSpace() const { return ClassTSType() == MCLSTS_SPACE; }
    MSnNodeEx* CastToMSnNodeEx();
    int BelongUniverseIndex() const { return m_iUniverseIdx; }

    MSnNode* ParentNode() const { return m_pParent; }
    void EnableParentTransformation(int iMode);
    bool AutoDeleteByParent() const { return m_bAutoDeleteByParent; }
    int ParentTransformationMode() const { return m_iParentTransformationMode; }
    // Starts the walk that GetNextChildNode continues. Both use the one cursor of this node, so
    // code that may start another walk over the same children should collect them first.
    MSnNode* GetFirstChildNode();
    MSnNode* GetNextChildNode();
    int CountChildNode() const { return static_cast<int>(m_ChildList.size()); }

    void EnableSpeedLineCheck(bool bEnable) { m_bSpeedLineCheck = bEnable; }
    bool EnableSpeedLineCheck() const { return m_bSpeedLineCheck; }
    void CheckStepHeightWhenMoveTo(bool bCheck) { m_bCheckStepHeight = bCheck; }
    bool CheckStepHeightWhenMoveTo() const { return m_bCheckStepHeight; }
    void EnableAutoSwitchSpace(bool bEnable) { m_bAutoSwitchSpace = bEnable; }
    bool EnableAutoSwitchSpace() const { return m_bAutoSwitchSpace; }
    void Collidable(BOOL bCollidable) { m_bCollidable = bCollidable; }
    BOOL Collidable() const { return m_bCollidable; }
    // Not virtual: called through an MSnNode it stores the value only, while the function of the
    // same name in MSnNodeEx also resizes and moves the bound.
    void StepHeight(float fHeight) { m_fStepHeight = fHeight; }
    float StepHeight() const { return m_fStepHeight; }

    MSnSpace* QueryParentSpace() const;
    int QueryParentSpaceID() const;
    MSnSpace* QueryAncestorSpace() const;
    int QueryAncestorSpaceID() const;
    MSnSpace* QueryRootSpace() const;
    int QueryRootSpaceID() const;
    BOOL IsOutOfParentSpace();
    int CurBelongRoom() const { return m_iCurBelongRoom; }
    void TranslateToCorrespondentSpace();

    const GMhM12& LM() const { return m_LM; }
    const GMhM12& LIM();
    const GMhM12& GM();
    const GMhM12& GIM();
    const GMhM12& LSM();
    // The position takes elements 9 to 11 of the twelve.
    float LX() const { return m_LM[9]; }
    float LY() const { return m_LM[10]; }
    float LZ() const { return m_LM[11]; }
    const float* LPosition() const { return m_LM.Position(); }
    const float* LU() const { return m_LM.U(); }
    const float* LV() const { return m_LM.V(); }
    const float* LW() const { return m_LM.W(); }
    // The axis convention of the class: U is right, V is the facing and W is up, so moving forward
    // means moving along V.
    const float* LRight() const { return m_LM.U(); }
    const float* LFace() const { return m_LM.V(); }
    const float* LUp() const { return m_LM.W(); }
    const float* U() { return GM().U(); }
    const float* V() { return GM().V(); }
    const float* W() { return GM().W(); }
    // Points into a matrix the node keeps, so copy the values if they must outlast a later change
    // of the node or its parents.
    const float* Position() { return GM().Position(); }
    const float* Right();
    const float* Face();
    const float* Up();
    const float* LSPosition() { return LSM().Position(); }
    const float* LSRight() { return LSM().U(); }
    const float* LSFace() { return LSM().V(); }
    const float* LSUp() { return LSM().W(); }
    void GetPosition(float* pfPos, float* pfFace, float* pfUp);
    static BOOL GetSuggestUpAndRightDir(const float* pfFace, const float* pfUp, float* pfOutUp, float* pfOutRight,
                                        BOOL bNormalize);

    // Replaces the local matrix; the derived matrices follow on demand.
    void SetLM(const GMhM12& m);
    void FaceTo(const float* pfFace, const float* pfUp, const float* pfRight);
    void FaceTo(const float* pfFace, const float* pfUp);
    int MoveTo(const float* pfPos, BOOL bCollide, BOOL bFloor);
    int MoveTo(const float* pfPos) { return MoveTo(pfPos, FALSE, FALSE); }
    int MoveTo(float fX, float fY, float fZ);
    int MoveTo(const float* pfPos, const float* pfFace, const float* pfUp);
    int Move(const float* pfDelta, BOOL bCollide = FALSE, BOOL bFloor = FALSE);
    int MoveU(float fDistance);
    int MoveV(float fDistance);
    int MoveW(float fDistance);
    int MoveForward(float fDistance) { return MoveV(fDistance); }
    int MoveRight(float fDistance) { return MoveU(fDistance); }
    int MoveUp(float fDistance) { return MoveW(fDistance); }
    int MoveForward(float fDistance, BOOL bCollide, BOOL bFloor);
    int MoveRight(float fDistance, BOOL bCollide, BOOL bFloor);
    int MoveUp(float fDistance, BOOL bCollide);
    void Scale(const float* pfScale);
    void TurnRight(float fAngle);
    int TurnRight(float fAngle, BOOL bCollide, BOOL bTurnBound = TRUE);
    void Pitch(float fAngle);
    void Roll(float fAngle);
    void Yaw(float fAngle);
    int Pitch(float fAngle, BOOL bCollide);
    int Roll(float fAngle, BOOL bCollide);
    int Yaw(float fAngle, BOOL bCollide);
    void GFaceTo(const float* pfFace, const float* pfUp);
    int GMove(const float* pfDelta, BOOL bCollide = FALSE, BOOL bFloor = FALSE);
    int GMoveTo(const float* pfPos, BOOL bCollide = FALSE, BOOL bFloor = FALSE);

    MSnBound* Bound() const { return m_pBound; }
    BOOL IsCollideSpace() { return IsCollideSpace(nullptr); }
    void SetLastCollideNode(MSnNode* pNode);
    MSnNode* GetLastCollideNode();

  protected:
    // Called before any write to the local matrix (the extended node marks its render transform).
    virtual void _OnLMChange() {}
    // 15 sets the four lowest bits, one for each of the four derived matrices.
    void _SetDirtyAll() { m_uDirty = 15; }
    // Hands the bound's new global matrix to its display.
    void _RefreshBound();
    MSnUniverse* _Universe() const;
    void _ClearTerrainFlags(uint32_t uMask);
    void _SetParentQuiet(MSnNode* pParent);
    int _RotateWithCollide(const GMhM12& rotation, BOOL bPre, BOOL bCollide);

    // The source of the other four matrices; changing it without marking them stale would leave
    // them describing the old place.
    GMhM12 m_LM;
    GMhM12 m_LIM;
    GMhM12 m_GM;
    GMhM12 m_GIM;
    GMhM12 m_LSM;
    float m_fRight[3];
    float m_fFace[3];
    float m_fUp[3];
    float m_fStepHeight;
    int m_iUniverseIdx;
    // With 0 the node does not follow its parent's transform.
    int m_iParentTransformationMode;
    MSnBound* m_pBound;
    BOOL m_bCollidable;
    uint32_t m_uDirty;
    std::list<MSnNode*> m_ChildList;
    // A std::list iterator survives insertions and the removal of other elements, so only removing
    // the child under the cursor needs special care.
    std::list<MSnNode*>::iterator m_ChildCursor;
    // The current child was removed and the cursor already stands on the next one.
    bool m_bCursorAdvanced;
    MSnNode* m_pParent;
    int m_iCurBelongRoom;
    bool m_bAutoDeleteByParent;
    bool m_bSpeedLineCheck;
    bool m_bAutoSwitchSpace;
    bool m_bCheckStepHeight;

  private:
    // Brings matrix bit iBit up to date; TRUE when it (or an ancestor's) was recomputed.
    bool _Update(int iBit);
    // Needed because a child that follows this node has a global matrix computed from this node's
    // old one.
    void _DirtyChildren();
    void _RemoveChild(MSnNode* pChild);
};
