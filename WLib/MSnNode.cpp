/*
 * Implements the scene-graph node: parent and child links, lazily computed matrices, movement with
 * floor and collision tests, and the hand-over of a node between nested spaces. The local matrix
 * is the one stored transform; the global, inverse and in-space matrices are derived from it on
 * demand through dirty bits, so changes go through SetLM. The moves end in MoveTo, which tries the
 * new position, lets TranslateToCorrespondentSpace pick the space and room, and puts the old state
 * back if a test refuses it. Floor height and terrain flags pass through data shared by the whole
 * universe, so they describe the latest query and not a particular node.
 */
#include "WLib/MSnNode.h"

#include "KLib/Utility/GUtAssert.h"
#include "WLib/MSnBound.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnNodeEx.h"
#include "WLib/MSnUniverse.h"

#include <vector>

namespace
{
GMhM12 RotationOf(char cAxis, float fDegrees)
{
    GMhM12 m;
    if (cAxis == 'X')
        m.FillRotateX(fDegrees);
    else if (cAxis == 'Y')
        m.FillRotateY(fDegrees);
    else
        m.FillRotateZ(fDegrees);
    return m;
}

// The rotation part only: position row zero.
GMhM12 RotationPart(const GMhM12& m)
{
    // With the position row at zero the matrix can turn directions without shifting them.
    GMhM12 r(m);
    r[9] = r[10] = r[11] = 0.0f;
    return r;
}
} // namespace

// All four dirty bits start set (15), so each derived matrix is computed at its first use. The
// child cursor starts at the end, which makes GetNextChildNode return null until GetFirstChildNode
// has begun a walk.
MSnNode::MSnNode(int iUniverseIdx)
    : m_fStepHeight(0.0f), m_iUniverseIdx(iUniverseIdx), m_iParentTransformationMode(1), m_pBound(nullptr),
      m_bCollidable(TRUE), m_uDirty(15), m_pParent(nullptr), m_iCurBelongRoom(-1), m_bAutoDeleteByParent(false),
      m_bSpeedLineCheck(false), m_bAutoSwitchSpace(true), m_bCheckStepHeight(true)
{
    GUT_ASSERT(MSnDominator::IsInitialized());
    m_ChildCursor = m_ChildList.end();
    m_bCursorAdvanced = false;
    for (int i = 0; i < 3; ++i)
        m_fRight[i] = m_fFace[i] = m_fUp[i] = 0.0f;
}

// Takes over just the local matrix. Parent, children, bound, step height and flags get the
// defaults of the delegated constructor, so a clone starts detached and without a bound.
MSnNode::MSnNode(const MSnNode& source, int iUniverseIdx) : MSnNode(iUniverseIdx)
{
    m_LM = source.m_LM;
}

MSnNode* MSnNode::Clone()
{
    return new MSnNode(*this, m_iUniverseIdx);
}

MSnNode::~MSnNode()
{
    // ParentNode erases from m_ChildList, so the children to delete are gathered first; detaching
    // them while walking the list would invalidate the iterator.
    std::vector<MSnNode*> autoDelete;
    for (MSnNode* pChild : m_ChildList)
        if (pChild->m_bAutoDeleteByParent)
            autoDelete.push_back(pChild);
    for (MSnNode* pChild : autoDelete)
    {
        // Detached before deletion, so the child's own destructor finds no parent and does not
        // reach back into this half-destroyed node.
        pChild->ParentNode(nullptr, false, 1, TRUE);
        if (pChild == m_pBound)
            m_pBound = nullptr;
        delete pChild;
    }
    MSnNode::ParentNode(nullptr, false, 1, TRUE);
    // Children without the auto-delete flag outlive this node as roots. The copy is needed because
    // each detach shrinks the member list.
    std::vector<MSnNode*> rest(m_ChildList.begin(), m_ChildList.end());
    for (MSnNode* pChild : rest)
        pChild->ParentNode(nullptr, false, 1, TRUE);
    m_ChildList.clear();
}

MSnNodeEx* MSnNode::CastToMSnNodeEx()
{
    // The cast is unchecked and relies on ClassType giving MCLSTP_NODEEX for nothing but real
    // MSnNodeEx objects.
    return ClassType() == MCLSTP_NODEEX ? static_cast<MSnNodeEx*>(this) : nullptr;
}

void MSnNode::_RemoveChild(MSnNode* pChild)
{
    for (auto it = m_ChildList.begin(); it != m_ChildList.end(); ++it)
    {
        if (*it != pChild)
            continue;
        // A walk in progress goes on with the next child.
        if (m_ChildCursor == it)
        {
            // The cursor must leave the element before it is erased. With children A, B, C and the
            // cursor on B, removing B puts it on C and sets the flag; the next GetNextChildNode
            // then returns C instead of stepping past it.
            ++m_ChildCursor;
            m_bCursorAdvanced = true;
        }
        m_ChildList.erase(it);
        return;
    }
}

// Moves the node to another parent, or makes it a root when null is passed. The local matrix stays
// as it is, so the global position changes with the parent unless the caller sets a converted
// matrix afterwards. A call with the current parent returns at once and leaves the auto-delete
// flag and transformation mode unchanged too.
void MSnNode::ParentNode(MSnNode* pParent, bool bAutoDeleteByParent, int iParentTransformationMode, BOOL bNotify)
{
    if (pParent == m_pParent)
        return;
    MSnNode* pOld = m_pParent;
    if (pOld)
        pOld->_RemoveChild(this);
    m_bAutoDeleteByParent = bAutoDeleteByParent;
    m_pParent = pParent;
    m_iParentTransformationMode = iParentTransformationMode;
    _SetDirtyAll();
    if (pParent)
    {
        pParent->m_ChildList.push_back(this);
        GUT_ASSERT(BelongUniverseIndex() == pParent->BelongUniverseIndex());
        // The room is looked up in the coordinates of the nearest space: the local position serves
        // when the parent is that space, otherwise the position accumulated up to it. This needs
        // the new parent and the dirty bits to be set already.
        if (pParent->IsSpace())
            m_iCurBelongRoom = static_cast<MSnSpace*>(pParent)->QueryRoom(LPosition());
        else if (MSnSpace* pSpace = pParent->QueryAncestorSpace())
            m_iCurBelongRoom = pSpace->QueryRoom(LSPosition());
        else
            m_iCurBelongRoom = -1;
    }
    else
        m_iCurBelongRoom = -1;
    if (!bNotify)
        return;
    // Leaving a space reports that old space, even if the new parent is a space as well. Null is
    // reported when a space is entered from a parent that was not one.
    if (pOld && pOld->IsSpace())
        OnPostParentSpaceChange(static_cast<MSnSpace*>(pOld));
    else if (pParent && pParent->IsSpace())
        OnPostParentSpaceChange(nullptr);
}

void MSnNode::_SetParentQuiet(MSnNode* pParent)
{
    // Keeps the ownership flag and mode and sends no notification, so MoveTo can change spaces
    // several times, or go back, and report one final change.
    ParentNode(pParent, m_bAutoDeleteByParent, m_iParentTransformationMode, FALSE);
}

void MSnNode::EnableParentTransformation(int iMode)
{
    if (iMode == m_iParentTransformationMode)
        return;
    m_iParentTransformationMode = iMode;
    _SetDirtyAll();
}

// Each node has a single cursor, so a second walk over the same node's children restarts the
// first. Removing the current child during a walk is allowed, see _RemoveChild.
MSnNode* MSnNode::GetFirstChildNode()
{
    m_ChildCursor = m_ChildList.begin();
    m_bCursorAdvanced = false;
    return m_ChildCursor == m_ChildList.end() ? nullptr : *m_ChildCursor;
}

MSnNode* MSnNode::GetNextChildNode()
{
    if (m_ChildCursor == m_ChildList.end())
        return nullptr;
    // After the current child was removed the cursor already stands on the following one, so this
    // call uses up the flag instead of stepping.
    if (m_bCursorAdvanced)
        m_bCursorAdvanced = false;
    else
        ++m_ChildCursor;
    return m_ChildCursor == m_ChildList.end() ? nullptr : *m_ChildCursor;
}

// Spaces.

MSnSpace* MSnNode::QueryParentSpace() const
{
    return m_pParent && m_pParent->IsSpace() ? static_cast<MSnSpace*>(m_pParent) : nullptr;
}

int MSnNode::QueryParentSpaceID() const
{
    MSnSpace* pSpace = QueryParentSpace();
    return pSpace ? pSpace->GetSpaceID() : -1;
}

MSnSpace* MSnNode::QueryAncestorSpace() const
{
    // Starts at the parent, so a space does not find itself. QueryRootSpace differs: it starts at
    // the node and can return it.
    for (MSnNode* p = m_pParent; p; p = p->m_pParent)
        if (p->IsSpace())
            return static_cast<MSnSpace*>(p);
    return nullptr;
}

int MSnNode::QueryAncestorSpaceID() const
{
    MSnSpace* pSpace = QueryAncestorSpace();
    return pSpace ? pSpace->GetSpaceID() : -1;
}

MSnSpace* MSnNode::QueryRootSpace() const
{
    const MSnNode* p = this;
    while (p->m_pParent)
        p = p->m_pParent;
    return p->IsSpace() ? static_cast<MSnSpace*>(const_cast<MSnNode*>(p)) : nullptr;
}

int MSnNode::QueryRootSpaceID() const
{
    MSnSpace* pSpace = QueryRootSpace();
    return pSpace ? pSpace->GetSpaceID() : -1;
}

BOOL MSnNode::IsOutOfParentSpace()
{
    MSnSpace* pSpace = QueryParentSpace();
    // A node whose direct parent is not a space counts as outside.
    return !pSpace || pSpace->QueryRoom(LPosition()) < 0;
}

// Finds the space that contains the node and makes the node its direct child without moving it in
// the world. It first climbs until a space has a room for the node, then descends into child
// spaces as deep as they contain it. The tests use a point raised by the step height.
void MSnNode::TranslateToCorrespondentSpace()
{
    if (!m_bAutoSwitchSpace)
        return;
    MSnSpace* pSpace = QueryAncestorSpace();
    if (!pSpace)
        return;
    auto probe = [this](const float* pfPoint) {
        GMhVector p(pfPoint);
        p[2] += m_fStepHeight;
        return p;
    };
    GMhVector p = probe(LSPosition());
    int iRoom = pSpace->QueryRoom(p);
    while (iRoom < 0)
    {
        MSnSpace* pUp = pSpace->QueryParentSpace();
        if (!pUp || pUp == static_cast<MSnNode*>(this))
            break;
        // Expresses the transform in the outer space's coordinates. It must be computed before the
        // parent changes, because LSM depends on the current parent chain.
        GMhM12 m = LSM() * pSpace->LM();
        _SetParentQuiet(pUp);
        SetLM(m);
        pSpace = pUp;
        p = probe(LSPosition());
        iRoom = pSpace->QueryRoom(p);
    }
    // ParentNode looked the room up before the converted matrix was set, so its value is replaced
    // here. It stays -1 if even the outermost space reached has no room for the point.
    m_iCurBelongRoom = iRoom;
    bool bEntered = false;
    int iEnteredRoom = -1;
    for (int i = 0; i < pSpace->CountChildSpace();)
    {
        // A node that is itself a space can turn up among the children and must not become its own
        // parent.
        MSnSpace* pChild = pSpace->GetChildSpace(i);
        if (!pChild || pChild == static_cast<MSnNode*>(this))
        {
            ++i;
            continue;
        }
        GMhVector q;
        // The child's inverse local matrix brings the position into its coordinates; the step
        // height is added after that, along the child's own Z.
        GMtV3MultiplyM12(q, LSPosition(), pChild->LIM());
        q[2] += m_fStepHeight;
        int iChildRoom = pChild->QueryRoom(q);
        if (iChildRoom < 0)
        {
            ++i;
            continue;
        }
        GMhM12 m = LSM() * pChild->LIM();
        _SetParentQuiet(pChild);
        SetLM(m);
        pSpace = pChild;
        bEntered = true;
        iEnteredRoom = iChildRoom;
        // The search starts over with the children of the space just entered, so nested spaces are
        // followed to the innermost match.
        i = 0;
    }
    if (bEntered)
        m_iCurBelongRoom = iEnteredRoom;
}

// Lazy matrices.

void MSnNode::_DirtyChildren()
{
    // Sets all four bits although one matrix was recomputed. The return value of _Update reaches
    // just the child that asked, so the siblings learn of the change through their bits.
    for (MSnNode* pChild : m_ChildList)
        if (pChild->m_iParentTransformationMode != 0)
            pChild->m_uDirty = 15;
}

// Brings one derived matrix up to date: bit 0 is the global matrix, 1 the local inverse, 2 the
// global inverse, 3 the matrix relative to the nearest space. The parent is updated first, up to
// the root, and the node recomputes if the parent did or its own bit is set. Returns true when it
// recomputed.
bool MSnNode::_Update(int iBit)
{
    const uint32_t uBit = 1u << iBit;
    if (!m_pParent)
    {
        if (!(m_uDirty & uBit))
            return false;
        switch (iBit)
        {
        case 0:
            m_GM = m_LM;
            break;
        case 1:
            // For a root, local and global inverse are equal, so one inversion serves both. With
            // 15 dirty, the first LIM call inverts and leaves 13; a GIM call then finds bit 1
            // clear and copies m_LIM.
            m_LIM = (m_uDirty & 4) ? m_LM.Inverse() : m_GIM;
            break;
        case 2:
            m_GIM = (m_uDirty & 2) ? m_LM.Inverse() : m_LIM;
            break;
        case 3:
            m_LSM = m_LM;
            break;
        default:
            GUT_ASSERT(0);
        }
    }
    else
    {
        bool bParent = m_pParent->_Update(iBit);
        if (!bParent && !(m_uDirty & uBit))
            return false;
        if (m_iParentTransformationMode != 1 && m_iParentTransformationMode != 2)
            GUT_ASSERT(0);
        switch (iBit)
        {
        case 0:
            if (m_iParentTransformationMode == 1)
                m_GM = m_LM * m_pParent->m_GM;
            else
            {
                // Mode 2 inherits the parent's position but not its rotation: a local position of
                // (1, 2, 0) under a parent at (5, 0, 0) gives (6, 2, 0), however the parent is
                // turned.
                m_GM = m_LM;
                for (int i = 9; i < 12; ++i)
                    m_GM[i] += m_pParent->m_GM[i];
            }
            break;
        case 1:
            m_LIM = m_LM.Inverse();
            break;
        case 2:
            m_GIM = GM().Inverse();
            break;
        case 3:
            // The product stops below the nearest space, so LSM gives coordinates inside that
            // space; without any space above it runs up to the root.
            m_LSM = m_pParent->IsSpace() ? m_LM : m_LM * m_pParent->m_LSM;
            break;
        default:
            GUT_ASSERT(0);
        }
    }
    m_uDirty &= ~uBit;
    _DirtyChildren();
    return true;
}

const GMhM12& MSnNode::GM()
{
    _Update(0);
    return m_GM;
}

const GMhM12& MSnNode::LIM()
{
    _Update(1);
    return m_LIM;
}

const GMhM12& MSnNode::GIM()
{
    _Update(2);
    return m_GIM;
}

const GMhM12& MSnNode::LSM()
{
    _Update(3);
    return m_LSM;
}

const float* MSnNode::Right()
{
    // Normalized because the global matrix can carry scale. The returned pointer refers to a
    // member that the next call overwrites.
    GVtAssign(m_fRight, GM().U());
    GVtNormalize(m_fRight);
    return m_fRight;
}

const float* MSnNode::Face()
{
    GVtAssign(m_fFace, GM().V());
    GVtNormalize(m_fFace);
    return m_fFace;
}

const float* MSnNode::Up()
{
    GVtAssign(m_fUp, GM().W());
    GVtNormalize(m_fUp);
    return m_fUp;
}

void MSnNode::GetPosition(float* pfPos, float* pfFace, float* pfUp)
{
    if (pfPos)
        GVtAssign(pfPos, Position());
    if (pfFace)
        GVtAssign(pfFace, Face());
    if (pfUp)
        GVtAssign(pfUp, Up());
}

// Builds a perpendicular right and up direction for a facing; Z stands in for a missing up. Face
// (0, 1, 0) gives right (1, 0, 0) and up (0, 0, 1). When face and reference up are parallel the
// cross product is zero: the function returns FALSE, with pfOutRight zeroed if given and pfOutUp
// not written.
BOOL MSnNode::GetSuggestUpAndRightDir(const float* pfFace, const float* pfUp, float* pfOutUp, float* pfOutRight,
                                      BOOL bNormalize)
{
    GUT_ASSERT(pfFace[0] != 0.0f || pfFace[1] != 0.0f || pfFace[2] != 0.0f);
    static const float s_fZ[3] = {0.0f, 0.0f, 1.0f};
    const float* pfRefUp = pfUp ? pfUp : s_fZ;
    float fLocalRight[3];
    float* pfRight = pfOutRight ? pfOutRight : fLocalRight;
    GVtCross(pfRight, pfFace, pfRefUp);
    if (pfRight[0] == 0.0f && pfRight[1] == 0.0f && pfRight[2] == 0.0f)
        return FALSE;
    if (pfOutUp)
        GVtCross(pfOutUp, pfRight, pfFace);
    if (bNormalize)
    {
        if (pfOutRight)
            GVtNormalize(pfOutRight);
        if (pfOutUp)
            GVtNormalize(pfOutUp);
    }
    return TRUE;
}

// Setting the transform.

void MSnNode::SetLM(const GMhM12& m)
{
    // Called before the assignment, so m_LM still holds the old transform while the hook runs.
    _OnLMChange();
    m_LM = m;
    _SetDirtyAll();
}

MSnUniverse* MSnNode::_Universe() const
{
    return MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
}

void MSnNode::_ClearTerrainFlags(uint32_t uMask)
{
    if (MSnUniverse* pUniverse = _Universe())
        pUniverse->TerrainData()->m_uFlags &= ~uMask;
}

void MSnNode::_RefreshBound()
{
    if (m_pBound)
        m_pBound->UpdateBoundMatrix();
}

void MSnNode::FaceTo(const float* pfFace, const float* pfUp, const float* pfRight)
{
    // Starts from the current matrix so that the position in elements 9 to 11 is kept. Elements 0,
    // 3 and 6 begin the right, face and up rows.
    GMhM12 m(m_LM);
    GVtAssign(&m[0], pfRight);
    GVtAssign(&m[3], pfFace);
    GVtAssign(&m[6], pfUp);
    m.OrientationNormalize();
    SetLM(m);
    _RefreshBound();
    _ClearTerrainFlags(0x10);
}

void MSnNode::FaceTo(const float* pfFace, const float* pfUp)
{
    float fRight[3];
    GVtCross(fRight, pfFace, pfUp);
    FaceTo(pfFace, pfUp, fRight);
}

int MSnNode::MoveTo(float fX, float fY, float fZ)
{
    const float fPos[3] = {fX, fY, fZ};
    return MoveTo(fPos, FALSE, FALSE);
}

int MSnNode::MoveTo(const float* pfPos, const float* pfFace, const float* pfUp)
{
    // The facing is applied after the move and whatever its result.
    int iResult = MoveTo(pfPos);
    FaceTo(pfFace, pfUp);
    return iResult;
}

// Moves to a position in the parent's coordinates. The move is carried out first and tested
// afterwards, so any result other than MX_MOVE_OK has to restore parent, matrix and room. Without
// a space as direct parent, neither floor nor collision is tested and the move succeeds.
int MSnNode::MoveTo(const float* pfPos, BOOL bCollide, BOOL bFloor)
{
    MSnSpace* pS0 = QueryParentSpace();
    GMhM12 m(m_LM);
    GVtAssign(&m[9], pfPos);
    if (!pS0)
    {
        SetLM(m);
        TranslateToCorrespondentSpace();
        _RefreshBound();
        _ClearTerrainFlags(0xFF);
        return MX_MOVE_OK;
    }
    const GMhM12 savedLM(m_LM);
    const int iSavedRoom = m_iCurBelongRoom;
    const GMhVector old(savedLM.Position());
    SetLM(m);
    TranslateToCorrespondentSpace();
    _RefreshBound();
    MSnSpace* pS1 = QueryParentSpace();
    MSnUniverse* pUniverse = _Universe();
    auto floorHeight = [pUniverse]() { return pUniverse ? pUniverse->TerrainData()->m_fFloorHeight : 0.0f; };
    int iResult = MX_MOVE_OK;
    if (bFloor && pS1)
    {
        // With the step check on, the floor is looked for within the step height; with it off,
        // within the full height of the space.
        const float fReach = m_bCheckStepHeight ? m_fStepHeight : pS1->TopHeight() - pS1->BottomHeight();
        iResult = pS1->QueryFloor(LPosition(), fReach);
        if (iResult == 0)
        {
            // QueryFloor leaves the height it found in the shared terrain data. With a step height
            // of 0.5 and the node at 2.0, a floor at 1.2 is refused because 0.8 exceeds 0.5, while
            // a floor at 1.6 is accepted and the node set down on it.
            if (m_bCheckStepHeight && LPosition()[2] - floorHeight() > m_fStepHeight)
                iResult = MX_MOVE_STEP_TOO_HIGH;
            else
            {
                GMhM12 snapped(m_LM);
                snapped[11] = floorHeight();
                SetLM(snapped);
            }
        }
        else if (MSnSpace* pSa = pS1->QueryParentSpace())
        {
            // No floor in this space, so the enclosing one is asked, with the position converted
            // to its coordinates.
            GMhVector q;
            GMtV3MultiplyM12(q, LPosition(), pS1->LM());
            iResult = pSa->QueryFloor(q, fReach);
            if (iResult == 0)
            {
                // Computed while the node still belongs to the inner space; after the parent
                // change m_LM would be read in the wrong frame.
                GMhM12 up = m_LM * pS1->LM();
                _SetParentQuiet(pSa);
                SetLM(up);
                if (m_bCheckStepHeight && q[2] - floorHeight() > m_fStepHeight)
                    iResult = MX_MOVE_STEP_TOO_HIGH;
                else
                {
                    GMhM12 snapped(m_LM);
                    snapped[11] = floorHeight();
                    SetLM(snapped);
                    // The height has changed, so the innermost space and the room are determined
                    // again.
                    TranslateToCorrespondentSpace();
                }
            }
        }
        // The floor step can have changed the parent, and the collision test below needs the
        // current one.
        pS1 = QueryParentSpace();
    }
    else
        _ClearTerrainFlags(0x0F);
    if (iResult == 0 && bCollide && m_pBound && pS1)
    {
        const GMhVector b(m_pBound->LPosition());
        const GMhVector d = GMhVector(pfPos) - old;
        BOOL bHit = FALSE;
        MSnSpace* pAncestor = pS1->QueryAncestorSpace();
        // The enclosing space is tested as well if it is shown, unless the node came from it.
        const bool bAncestor = pAncestor && pAncestor->IsShow() && pAncestor != pS0;
        GMhVector dA;
        if (bAncestor)
            GMtV3MultiplyM9(dA, d, pS1->LSM());
        if (!m_bSpeedLineCheck)
        {
            bHit = pS1->QueryCollision(d, m_pBound, nullptr, nullptr);
            if (!bHit && bAncestor)
                bHit = pAncestor->QueryCollision(dA, m_pBound, nullptr, nullptr);
        }
        else
        {
            // The speed-line check hands over the path of the bound's position from old to new,
            // besides the movement itself.
            GMhVector start = old + b;
            GMhVector end = GMhVector(pfPos) + b;
            if (pS1 == pS0)
                bHit = pS0->QueryCollision(d, m_pBound, start, end);
            else
            {
                bHit = pS0->QueryCollision(d, m_pBound, start, end);
                if (!bHit)
                {
                    GMhVector w;
                    // The start point goes through global coordinates into the new space, which
                    // works however the two spaces are nested.
                    GMtV3MultiplyM12(w, start, pS0->GM());
                    GMtV3MultiplyM12(start, w, pS1->GIM());
                    end = GMhVector(LPosition()) + b;
                    bHit = pS1->QueryCollision(d, m_pBound, start, end);
                }
            }
            if (!bHit && bAncestor)
            {
                GMhVector startA, endA;
                GMtV3MultiplyM12(startA, start, pS1->LSM());
                GMtV3MultiplyM12(endA, end, pS1->LSM());
                bHit = pAncestor->QueryCollision(dA, m_pBound, startA, endA);
            }
        }
        if (bHit)
            iResult = MX_MOVE_COLLISION;
    }
    else
        _ClearTerrainFlags(0x10);
    if (iResult == 0)
    {
        _RefreshBound();
        // One notification for the whole move, sent after the tests have passed, with the space
        // that was left.
        if (pS1 != pS0)
            OnPostParentSpaceChange(pS0);
        return MX_MOVE_OK;
    }
    // The order matters: the old matrix belongs to the old parent, and ParentNode overwrites the
    // room, so the saved room is put back last.
    _SetParentQuiet(pS0);
    SetLM(savedLM);
    _RefreshBound();
    m_iCurBelongRoom = iSavedRoom;
    return iResult;
}

int MSnNode::Move(const float* pfDelta, BOOL bCollide, BOOL bFloor)
{
    // The offset is in the parent's coordinates, like the local position; GMove takes a global
    // one.
    GMhVector p = GMhVector(LPosition()) + pfDelta;
    return MoveTo(p, bCollide, bFloor);
}

int MSnNode::MoveU(float fDistance)
{
    GMhVector p = GMhVector(LPosition()) + GMhVector(LU()) * fDistance;
    return MoveTo(p);
}

int MSnNode::MoveV(float fDistance)
{
    GMhVector p = GMhVector(LPosition()) + GMhVector(LV()) * fDistance;
    return MoveTo(p);
}

int MSnNode::MoveW(float fDistance)
{
    GMhVector p = GMhVector(LPosition()) + GMhVector(LW()) * fDistance;
    return MoveTo(p);
}

int MSnNode::MoveForward(float fDistance, BOOL bCollide, BOOL bFloor)
{
    GMhVector p = GMhVector(LPosition()) + GMhVector(LV()) * fDistance;
    return MoveTo(p, bCollide, bFloor);
}

int MSnNode::MoveRight(float fDistance, BOOL bCollide, BOOL bFloor)
{
    GMhVector p = GMhVector(LPosition()) + GMhVector(LU()) * fDistance;
    return MoveTo(p, bCollide, bFloor);
}

int MSnNode::MoveUp(float fDistance, BOOL bCollide)
{
    GMhVector p = GMhVector(LPosition()) + GMhVector(LW()) * fDistance;
    // The floor test is left off because snapping to the floor would undo the rise.
    return MoveTo(p, bCollide, FALSE);
}

void MSnNode::Scale(const float* pfScale)
{
    GMhM12 m(m_LM);
    m[0] *= pfScale[0];
    m[4] *= pfScale[1];
    m[8] *= pfScale[2];
    SetLM(m);
}

void MSnNode::TurnRight(float fAngle)
{
    TurnRight(fAngle, FALSE, TRUE);
}

int MSnNode::TurnRight(float fAngle, BOOL bCollide, BOOL bTurnBound)
{
    const GMhM12 saved(m_LM);
    GMhM12 savedBound;
    // The bound keeps its direction by being turned back. That makes sense just for a separate
    // bound in mode 1: a node that is its own bound has turned itself, and in mode 2 no rotation
    // is inherited.
    const bool bKeepBound = !bTurnBound && m_pBound && m_pBound != this && m_pBound->ParentTransformationMode() == 1;
    if (m_pBound)
        savedBound = m_pBound->LM();
    GMhM12 m(m_LM);
    // The rotation is applied after the local matrix, about the parent's Z axis. Clearing the
    // position first makes the node turn on the spot instead of circling the parent's origin.
    m[9] = m[10] = m[11] = 0.0f;
    m = m * RotationOf('Z', -fAngle);
    GVtAssign(&m[9], saved.Position());
    SetLM(m);
    // The opposite angle: a turn by 30 rotates the node by -30 and the bound by +30.
    if (bKeepBound)
        m_pBound->SetLM(m_pBound->LM() * RotationOf('Z', fAngle));
    if (bCollide && m_pBound)
    {
        MSnSpace* pSpace = QueryParentSpace();
        // A null movement asks for a collision at the place where the bound now stands.
        if (pSpace && pSpace->QueryCollision(nullptr, m_pBound, nullptr, nullptr))
        {
            SetLM(saved);
            if (bKeepBound)
                m_pBound->SetLM(savedBound);
            _RefreshBound();
            return MX_MOVE_COLLISION;
        }
    }
    _RefreshBound();
    return MX_MOVE_OK;
}

int MSnNode::_RotateWithCollide(const GMhM12& rotation, BOOL bPre, BOOL bCollide)
{
    const GMhM12 saved(m_LM);
    // With the rotation in front the node turns about its own axes and its position is unchanged,
    // as the rotation has no translation. Behind, it turns about the parent's axes and the
    // position swings round the parent's origin.
    SetLM(bPre ? rotation * m_LM : m_LM * rotation);
    if (bCollide && m_pBound)
    {
        // Without a bound or a space as direct parent the test is skipped and the rotation stands.
        MSnSpace* pSpace = QueryParentSpace();
        if (pSpace && pSpace->QueryCollision(nullptr, m_pBound, nullptr, nullptr))
        {
            SetLM(saved);
            _RefreshBound();
            return MX_MOVE_COLLISION;
        }
    }
    _RefreshBound();
    return MX_MOVE_OK;
}

void MSnNode::Pitch(float fAngle)
{
    _RotateWithCollide(RotationOf('X', fAngle), TRUE, FALSE);
}

void MSnNode::Roll(float fAngle)
{
    _RotateWithCollide(RotationOf('Y', fAngle), TRUE, FALSE);
}

void MSnNode::Yaw(float fAngle)
{
    // Turns about the node's own Z, unlike TurnRight, which uses the parent's Z and the opposite
    // sign.
    _RotateWithCollide(RotationOf('Z', fAngle), TRUE, FALSE);
}

int MSnNode::Pitch(float fAngle, BOOL bCollide)
{
    return _RotateWithCollide(RotationOf('X', fAngle), TRUE, bCollide);
}

int MSnNode::Roll(float fAngle, BOOL bCollide)
{
    return _RotateWithCollide(RotationOf('Y', fAngle), TRUE, bCollide);
}

int MSnNode::Yaw(float fAngle, BOOL bCollide)
{
    return _RotateWithCollide(RotationOf('Z', fAngle), TRUE, bCollide);
}

void MSnNode::GFaceTo(const float* pfFace, const float* pfUp)
{
    if (!m_pParent)
    {
        FaceTo(pfFace, pfUp);
        return;
    }
    const GMhM12 r = RotationPart(m_pParent->GIM());
    GMhVector face, up;
    GMtV3MultiplyM9(face, pfFace, r);
    GMtV3MultiplyM9(up, pfUp, r);
    FaceTo(face, up);
}

int MSnNode::GMove(const float* pfDelta, BOOL bCollide, BOOL bFloor)
{
    if (!m_pParent)
        return Move(pfDelta, bCollide, bFloor);
    GMhVector d;
    // A movement is a direction, so the parent's position must not enter; GMoveTo converts a point
    // and needs it. Under an unrotated parent at (10, 0, 0), GMoveTo with (12, 0, 0) gives local
    // (2, 0, 0), while GMove with (2, 0, 0) leaves it as it is.
    GMtV3MultiplyM9(d, pfDelta, m_pParent->GIM());
    return Move(d, bCollide, bFloor);
}

int MSnNode::GMoveTo(const float* pfPos, BOOL bCollide, BOOL bFloor)
{
    if (!m_pParent)
        return MoveTo(pfPos, bCollide, bFloor);
    GMhVector p;
    GMtV3MultiplyM12(p, pfPos, m_pParent->GIM());
    return MoveTo(p, bCollide, bFloor);
}

// Bounds and collision.

void MSnNode::Bound(MSnBound* pBound, BOOL bAutoDeleteByParent, int iParentTransformationMode)
{
    MSnBound* pOld = m_pBound;
    // An old bound flagged for auto-deletion is destroyed when replaced, unless it is this node
    // itself or is being set again. One without the flag is neither deleted nor detached here.
    if (pOld && pOld->AutoDeleteByParent() && static_cast<MSnNode*>(pOld) != this && pOld != pBound)
    {
        m_pBound = nullptr;
        delete pOld;
    }
    m_pBound = pBound;
    if (pBound)
        pBound->ParentNode(this, bAutoDeleteByParent != FALSE, iParentTransformationMode, TRUE);
}

BOOL MSnNode::IsCollideSpace(const float* pfMove)
{
    // Uses the nearest space at any height above, so it also works for a node attached to another
    // node, where the tests in MoveTo do not apply.
    MSnSpace* pSpace = m_pBound ? QueryAncestorSpace() : nullptr;
    return pSpace ? pSpace->QueryCollision(pfMove, m_pBound, nullptr, nullptr) : FALSE;
}

BOOL MSnNode::IsCollideTriangle(float* pfTriangle)
{
    return m_pBound ? m_pBound->IsCollideTriangle(pfTriangle) : FALSE;
}

BOOL MSnNode::IsCollideNode(MSnNode& node)
{
    return m_pBound && node.m_pBound ? m_pBound->IsCollideBound(*node.m_pBound) : FALSE;
}

BOOL MSnNode::IsCollideBound(MSnBound& bound)
{
    return m_pBound ? m_pBound->IsCollideBound(bound) : FALSE;
}

// Does nothing here; derived classes override it to react to a change of space. The argument is
// the space left, or null when there was none.
void MSnNode::OnPostParentSpaceChange(MSnSpace*) {}

void MSnNode::SetLastCollideNode(MSnNode* pNode)
{
    // The last collided node is kept per universe and shared by its nodes; without a universe the
    // call has no effect.
    if (MSnUniverse* pUniverse = _Universe())
        pUniverse->SetLastCollideNode(pNode);
}

MSnNode* MSnNode::GetLastCollideNode()
{
    MSnUniverse* pUniverse = _Universe();
    return pUniverse ? pUniverse->GetLastCollideNode() : nullptr;
}
