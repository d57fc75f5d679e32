// How an extended node moves: the movement family with abilities and fail reasons, wall slides,
// teleports; the jump, slip and swim processes; and its membership of the space's and rooms' lists.
#include "KLib/Math/GMhMath.h"
#include "KLib/Math/GMhMatrix.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnBound.h"
#include "WLib/MSnNodeEx.h"
#include "WLib/MSnObjPtrListData.h"
#include "WLib/MSnUniverse.h"

#include <cmath>

namespace
{
// Wall slides in progress per universe; a slide inside a slide goes at most this deep.
int s_aiSlideDepth[MX_MAX_UNIVERSE] = {};
// The check in _DepthLimitedGMove comes before the count is raised, so four nested moves can run
// (depths 0 to 3 on entry) and a fifth is refused. Without a limit, two facing walls could send a
// slide back and forth without end.
constexpr int MX_MAX_SLIDE_DEPTH = 4;

// Raises the depth for one scope and puts the old value back on every return path. Copying is
// deleted because a second destructor would write the saved depth back at the wrong time.
class SlideDepthGuard
{
  public:
    explicit SlideDepthGuard(int iUniverse) : m_piDepth(&s_aiSlideDepth[iUniverse]), m_iOld(*m_piDepth)
    {
        ++*m_piDepth;
    }
    ~SlideDepthGuard() { *m_piDepth = m_iOld; }
    SlideDepthGuard(const SlideDepthGuard&) = delete;
    SlideDepthGuard& operator=(const SlideDepthGuard&) = delete;

  private:
    int* m_piDepth;
    int m_iOld;
};

// Keeps the depth array in bounds: an index below 0 or past the last universe falls back to slot 0
// and shares its counter with universe 0.
int UniverseSlot(int i)
{
    return i >= 0 && i < MX_MAX_UNIVERSE ? i : 0;
}
} // namespace

// The reason lives on the universe, not on the node, so the next failing node in the same universe
// overwrites it. Without a universe the reason is dropped.
void MSnNodeEx::_RecordReason(int iReason)
{
    if (MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE))
        pUniverse->SetLastMoveFailReason(iReason);
}

// The node looks along the negative of its face axis. This is why the forward moves hand
// -fDistance to MSnNode while slides and teleports use this direction with +fDistance.
void MSnNodeEx::QueryFaceDir(float* pfOut)
{
    GUT_ASSERT(pfOut);
    const float* f = Face();
    pfOut[0] = -f[0];
    pfOut[1] = -f[1];
    pfOut[2] = -f[2];
}

// Same convention as QueryFaceDir: the travel direction is the negated right axis. The up axis is
// not negated, and MoveUp passes its distance unchanged.
void MSnNodeEx::QueryRightDir(float* pfOut)
{
    GUT_ASSERT(pfOut);
    const float* r = Right();
    pfOut[0] = -r[0];
    pfOut[1] = -r[1];
    pfOut[2] = -r[2];
}

// The family rule after the plain move ran.
BOOL MSnNodeEx::_AfterMove(int iResult, const float* pfSlideDir, float fDistance, BOOL bCollide, BOOL bFloor,
                           float fSlide, bool bFloorForm, const std::function<int(BOOL)>& retryWithoutFloor)
{
    // A good move ends in BelongRoomProcess, which refreshes water status and list membership.
    // Code that calls the MSnNode moves directly has to make that call itself.
    if (iResult == MX_MOVE_OK)
    {
        BelongRoomProcess();
        return TRUE;
    }
    // The collision is recorded before the slide is tried, and a slide that succeeds does not
    // clear it. Callers should look at the return value first and read the reason after a FALSE.
    if (iResult == MX_MOVE_COLLISION)
    {
        _RecordReason(MX_MOVE_COLLISION);
        if (pfSlideDir && fSlide != 0.0f)
            return _WallSlide(pfSlideDir, fDistance, bCollide, bFloor, fSlide);
        return FALSE;
    }
    // With the non-terrain ability, a move refused by the floor rule is run again with the floor
    // off, which lets the node walk off an edge. A collision in that second run gets no wall
    // slide; its result is just recorded.
    if (iResult == MX_MOVE_NO_FLOOR || iResult == MX_MOVE_STEP_TOO_HIGH || iResult == MX_MOVE_NO_BLOCK_ROOM)
    {
        if (bFloorForm && m_bMoveToNonTerrainAbility && retryWithoutFloor)
        {
            const int r = retryWithoutFloor(FALSE);
            if (r == MX_MOVE_OK)
            {
                BelongRoomProcess();
                // Starts a fall with vertical speed 0. It comes after BelongRoomProcess because
                // that call may have set the node swimming, and Jump then does nothing.
                Jump(0.0f, 1);
                return TRUE;
            }
            _RecordReason(r);
            return FALSE;
        }
        _RecordReason(iResult);
        return FALSE;
    }
    _RecordReason(MX_MOVE_FAILED);
    return FALSE;
}

// Returns from the enclosing function, so it belongs at the top of a BOOL method, before anything
// has been changed.
#define MSN_MOVE_ABILITY()                                                                                      \
    if (!m_bMoveAbility)                                                                                       \
    {                                                                                                          \
        _RecordReason(MX_MOVE_DISABLED);                                                                       \
        return FALSE;                                                                                          \
    }

BOOL MSnNodeEx::Move(const float* pfDelta)
{
    MSN_MOVE_ABILITY();
    return _AfterMove(MSnNode::Move(pfDelta), nullptr, 0, FALSE, FALSE, 0, false, nullptr);
}

BOOL MSnNodeEx::Move(const float* pfDelta, BOOL bCollide, BOOL bFloor)
{
    MSN_MOVE_ABILITY();
    // A jump-capable node whose status is not 0 is off the ground, so the floor rule would refuse
    // or bend its move. With bFloor cleared, bFloorForm below is false as well and no second run
    // takes place.
    if (m_bJumpAbility && m_iStatus != 0)
        bFloor = FALSE;
    // A local copy, so that the second run in the lambda uses the same delta as the first even if
    // the caller's pointer leads into data that the move changes.
    const GMhVector d(pfDelta);
    return _AfterMove(MSnNode::Move(d, bCollide, bFloor), nullptr, 0, bCollide, bFloor, 0, bFloor != FALSE,
                      [&](BOOL f) { return MSnNode::Move(d, bCollide, f); });
}

BOOL MSnNodeEx::MoveTo(const float* pfPos)
{
    MSN_MOVE_ABILITY();
    return _AfterMove(MSnNode::MoveTo(pfPos), nullptr, 0, FALSE, FALSE, 0, false, nullptr);
}

BOOL MSnNodeEx::MoveTo(float fX, float fY, float fZ)
{
    const float p[3] = {fX, fY, fZ};
    return MoveTo(p);
}

BOOL MSnNodeEx::MoveTo(const float* pfPos, const float* pfFace, const float* pfUp)
{
    MSN_MOVE_ABILITY();
    return _AfterMove(MSnNode::MoveTo(pfPos, pfFace, pfUp), nullptr, 0, FALSE, FALSE, 0, false, nullptr);
}

BOOL MSnNodeEx::MoveTo(const float* pfPos, BOOL bCollide, BOOL bFloor)
{
    MSN_MOVE_ABILITY();
    const GMhVector p(pfPos);
    return _AfterMove(MSnNode::MoveTo(p, bCollide, bFloor), nullptr, 0, bCollide, bFloor, 0, bFloor != FALSE,
                      [&](BOOL f) { return MSnNode::MoveTo(p, bCollide, f); });
}

BOOL MSnNodeEx::MoveForward(float fDistance)
{
    MSN_MOVE_ABILITY();
    return _AfterMove(MSnNode::MoveForward(-fDistance), nullptr, 0, FALSE, FALSE, 0, false, nullptr);
}

BOOL MSnNodeEx::MoveForward(float fDistance, BOOL bCollide, BOOL bFloor, float fSlide)
{
    MSN_MOVE_ABILITY();
    if (m_bJumpAbility && m_iStatus != 0)
        bFloor = FALSE;
    // Taken before the move and passed with the positive distance, so direction times distance
    // describes the same motion as -fDistance along the face axis.
    float dir[3];
    QueryFaceDir(dir);
    return _AfterMove(MSnNode::MoveForward(-fDistance, bCollide, bFloor), dir, fDistance, bCollide, bFloor, fSlide,
                      bFloor != FALSE, [&](BOOL f) { return MSnNode::MoveForward(-fDistance, bCollide, f); });
}

BOOL MSnNodeEx::MoveRight(float fDistance)
{
    MSN_MOVE_ABILITY();
    return _AfterMove(MSnNode::MoveRight(-fDistance), nullptr, 0, FALSE, FALSE, 0, false, nullptr);
}

BOOL MSnNodeEx::MoveRight(float fDistance, BOOL bCollide, BOOL bFloor, float fSlide)
{
    MSN_MOVE_ABILITY();
    if (m_bJumpAbility && m_iStatus != 0)
        bFloor = FALSE;
    float dir[3];
    QueryRightDir(dir);
    return _AfterMove(MSnNode::MoveRight(-fDistance, bCollide, bFloor), dir, fDistance, bCollide, bFloor, fSlide,
                      bFloor != FALSE, [&](BOOL f) { return MSnNode::MoveRight(-fDistance, bCollide, f); });
}

BOOL MSnNodeEx::MoveUp(float fDistance)
{
    MSN_MOVE_ABILITY();
    return _AfterMove(MSnNode::MoveUp(fDistance), nullptr, 0, FALSE, FALSE, 0, false, nullptr);
}

BOOL MSnNodeEx::MoveUp(float fDistance, BOOL bCollide, float fSlide)
{
    MSN_MOVE_ABILITY();
    // Copied before the move for use as the slide direction. There is no floor form here, so a
    // vertical move has no second run without floor.
    const GMhVector up(Up());
    return _AfterMove(MSnNode::MoveUp(fDistance, bCollide), up, fDistance, bCollide, FALSE, fSlide, false,
                      nullptr);
}

BOOL MSnNodeEx::GMove(const float* pfDelta)
{
    MSN_MOVE_ABILITY();
    return _AfterMove(MSnNode::GMove(pfDelta), nullptr, 0, FALSE, FALSE, 0, false, nullptr);
}

BOOL MSnNodeEx::GMove(const float* pfDelta, BOOL bCollide, BOOL bFloor, float fSlide)
{
    MSN_MOVE_ABILITY();
    if (m_bJumpAbility && m_iStatus != 0)
        bFloor = FALSE;
    // The slide wants a unit direction and a length: a delta of (3, 4, 0) gives length 5 and
    // direction (0.6, 0.8, 0). A zero delta is not divided; it stays zero and _WallSlide refuses
    // its length.
    const GMhVector d(pfDelta);
    const float fLength = d.Length();
    GMhVector dir(d);
    if (fLength > 0.0f)
        dir = d * (1.0f / fLength);
    return _AfterMove(MSnNode::GMove(d, bCollide, bFloor), dir, fLength, bCollide, bFloor, fSlide,
                      bFloor != FALSE, [&](BOOL f) { return MSnNode::GMove(d, bCollide, f); });
}

BOOL MSnNodeEx::GMoveTo(const float* pfPos)
{
    MSN_MOVE_ABILITY();
    return _AfterMove(MSnNode::GMoveTo(pfPos), nullptr, 0, FALSE, FALSE, 0, false, nullptr);
}

BOOL MSnNodeEx::GMoveTo(const float* pfPos, BOOL bCollide, BOOL bFloor)
{
    MSN_MOVE_ABILITY();
    if (m_bJumpAbility && m_iStatus != 0)
        bFloor = FALSE;
    const GMhVector p(pfPos);
    return _AfterMove(MSnNode::GMoveTo(p, bCollide, bFloor), nullptr, 0, bCollide, bFloor, 0, bFloor != FALSE,
                      [&](BOOL f) { return MSnNode::GMoveTo(p, bCollide, f); });
}

// MoveU, MoveV and MoveW skip the ability check and record no reason. BelongRoomProcess runs
// whatever the result, so membership and water status are refreshed even after a failed move.
BOOL MSnNodeEx::MoveU(float fDistance)
{
    const int r = MSnNode::MoveU(fDistance);
    BelongRoomProcess();
    return r == MX_MOVE_OK;
}

BOOL MSnNodeEx::MoveV(float fDistance)
{
    const int r = MSnNode::MoveV(fDistance);
    BelongRoomProcess();
    return r == MX_MOVE_OK;
}

BOOL MSnNodeEx::MoveW(float fDistance)
{
    const int r = MSnNode::MoveW(fDistance);
    BelongRoomProcess();
    return r == MX_MOVE_OK;
}

// Expands to the whole body of a turn method, with a return on both paths. Any failure is recorded
// as a collision, whatever code the base turn gave. Success marks the transform as changed but
// does not go through BelongRoomProcess.
#define MSN_TURN(call)                                                                                          \
    MSN_MOVE_ABILITY();                                                                                        \
    if ((call) == MX_MOVE_OK)                                                                                  \
    {                                                                                                          \
        m_bRPPTransform = true;                                                                                \
        return TRUE;                                                                                           \
    }                                                                                                          \
    _RecordReason(MX_MOVE_COLLISION);                                                                          \
    return FALSE;

BOOL MSnNodeEx::TurnRight(float fAngle, BOOL bCollide, BOOL bTurnBound)
{
    MSN_TURN(MSnNode::TurnRight(fAngle, bCollide, bTurnBound));
}

BOOL MSnNodeEx::Pitch(float fAngle, BOOL bCollide)
{
    MSN_TURN(MSnNode::Pitch(fAngle, bCollide));
}

BOOL MSnNodeEx::Roll(float fAngle, BOOL bCollide)
{
    MSN_TURN(MSnNode::Roll(fAngle, bCollide));
}

BOOL MSnNodeEx::Yaw(float fAngle, BOOL bCollide)
{
    MSN_TURN(MSnNode::Yaw(fAngle, bCollide));
}

// Shared by all face setters: it applies the new axes first, then tests the bound where it now
// stands, and puts the old matrix back on a hit. A refusal for collision returns FALSE without
// recording a reason.
BOOL MSnNodeEx::_CheckedFace(const float* pfFace, const float* pfUp, const float* pfRight, BOOL bGlobal,
                             BOOL bCollide)
{
    MSN_MOVE_ABILITY();
    const GMhM12 saved(m_LM);
    GMhVector face(pfFace), up(pfUp), right;
    if (pfRight)
        right = GMhVector(pfRight);
    else
        GVtCross(right, face, up);
    // Global axes are turned into the parent's frame, because FaceTo below works on the local
    // matrix. Without a parent, local and global are the same and nothing is converted.
    if (bGlobal && m_pParent)
    {
        GMhM12 r(m_pParent->GIM());
        // Elements 9 to 11 hold the translation. They are cleared because these vectors are
        // directions, which may be rotated but not shifted.
        r[9] = r[10] = r[11] = 0.0f;
        GMhVector v;
        GMtV3MultiplyM9(v, face, r);
        face = v;
        GMtV3MultiplyM9(v, up, r);
        up = v;
        GMtV3MultiplyM9(v, right, r);
        right = v;
    }
    MSnNode::FaceTo(face, up, right);
    // Without a bound or a parent space there is nothing to test against, and the new facing
    // stands.
    if (bCollide && m_pBound)
    {
        MSnSpace* pSpace = QueryParentSpace();
        if (pSpace && pSpace->QueryCollision(nullptr, m_pBound, nullptr, nullptr))
        {
            // The matrix goes back first and the bound is refreshed from it; in the other order
            // the bound would keep the refused orientation.
            SetLM(saved);
            _RefreshBound();
            return FALSE;
        }
    }
    m_bRPPTransform = true;
    return TRUE;
}

BOOL MSnNodeEx::FaceTo(const float* pfFace, const float* pfUp, BOOL bCollide)
{
    return _CheckedFace(pfFace, pfUp, nullptr, FALSE, bCollide);
}

BOOL MSnNodeEx::FaceTo(const float* pfFace, const float* pfUp, const float* pfRight, BOOL bCollide)
{
    return _CheckedFace(pfFace, pfUp, pfRight, FALSE, bCollide);
}

BOOL MSnNodeEx::GFaceTo(const float* pfFace, const float* pfUp, BOOL bCollide)
{
    return _CheckedFace(pfFace, pfUp, nullptr, TRUE, bCollide);
}

BOOL MSnNodeEx::GFaceTo(const float* pfFace, const float* pfUp, const float* pfRight, BOOL bCollide)
{
    return _CheckedFace(pfFace, pfUp, pfRight, TRUE, bCollide);
}

// Takes the direction to look in rather than the face axis, so it is negated on the way in. The
// forms with a right vector negate that too; flipping two of three axes keeps the frame's
// handedness.
BOOL MSnNodeEx::FaceDirTo(const float* pfDir, const float* pfUp, BOOL bCollide)
{
    const GMhVector face = GMhVector(pfDir) * -1.0f;
    return _CheckedFace(face, pfUp, nullptr, FALSE, bCollide);
}

BOOL MSnNodeEx::FaceDirTo(const float* pfDir, const float* pfUp, const float* pfRight, BOOL bCollide)
{
    const GMhVector face = GMhVector(pfDir) * -1.0f, right = GMhVector(pfRight) * -1.0f;
    return _CheckedFace(face, pfUp, right, FALSE, bCollide);
}

BOOL MSnNodeEx::GFaceDirTo(const float* pfDir, const float* pfUp, BOOL bCollide)
{
    const GMhVector face = GMhVector(pfDir) * -1.0f;
    return _CheckedFace(face, pfUp, nullptr, TRUE, bCollide);
}

BOOL MSnNodeEx::GFaceDirTo(const float* pfDir, const float* pfUp, const float* pfRight, BOOL bCollide)
{
    const GMhVector face = GMhVector(pfDir) * -1.0f, right = GMhVector(pfRight) * -1.0f;
    return _CheckedFace(face, pfUp, right, TRUE, bCollide);
}

// Mode 2 turns about the world z axis and keeps the node upright; mode 3 tilts it to look straight
// at the target. Collision is not tested in either mode, and a node that may not move is left
// alone without a recorded reason.
void MSnNodeEx::FaceToTarget(MSnNodeEx* pTarget, int iMode)
{
    GUT_ASSERT(iMode == 2 || iMode == 3);
    if (!pTarget || !m_bMoveAbility)
        return;
    // Points from the target to this node, since the face axis is opposite to the look direction.
    // With the node at (0, 0, 0) and the target at (0, 10, 5), mode 2 gives (0, -10, 0) and then
    // the face axis (0, -1, 0), so the node looks along +y.
    GMhVector d = GMhVector(Position()) - pTarget->Position();
    if (iMode == 2)
        d[2] = 0.0f;
    // No direction can be had when the positions coincide or, in mode 2, when one node is straight
    // above the other. Normalizing a zero vector must be avoided, so the facing stays as it was.
    if (d.SquareOfLength() == 0.0f)
        return;
    GVtNormalize(d);
    GMhVector right, up;
    if (iMode == 2)
    {
        const float z[3] = {0, 0, 1};
        GVtCrossN(right, d, z);
        if (right.SquareOfLength() != 0.0f)
            GFaceTo(d, z, right, FALSE);
        return;
    }
    GVtCrossN(right, d, pTarget->Up());
    // The line to the target runs along the target's up axis, so the cross product vanished. The
    // target's right axis serves as the helper instead, and right is then rebuilt from the new up
    // to make the three axes perpendicular.
    if (right.SquareOfLength() == 0.0f)
    {
        GVtCrossN(up, pTarget->Right(), d);
        GVtCrossN(right, d, up);
    }
    else
        GVtCrossN(up, right, d);
    GFaceTo(d, up, right, FALSE);
}

// Slides.

BOOL MSnNodeEx::_DepthLimitedGMove(const float* pfDelta, BOOL bCollide, BOOL bFloor, float fSlide)
{
    const int iSlot = UniverseSlot(m_iUniverseIdx);
    // Refused before any move is made, so the reason recorded by the outer move still stands.
    if (s_aiSlideDepth[iSlot] >= MX_MAX_SLIDE_DEPTH)
        return FALSE;
    SlideDepthGuard guard(iSlot);
    const GMhVector d(pfDelta);
    const int r = MSnNode::GMove(d, bCollide, bFloor);
    if (r == MX_MOVE_OK)
    {
        BelongRoomProcess();
        return TRUE;
    }
    // Codes outside the known set are folded into MX_MOVE_FAILED, the same mapping as in
    // _AfterMove.
    _RecordReason(r == MX_MOVE_COLLISION || r == MX_MOVE_NO_FLOOR || r == MX_MOVE_STEP_TOO_HIGH ||
                          r == MX_MOVE_NO_BLOCK_ROOM
                      ? r
                      : MX_MOVE_FAILED);
    const float fLength = d.Length();
    if (r == MX_MOVE_COLLISION && fSlide != 0.0f && fLength > 0.00001f)
        return _WallSlide(d * (1.0f / fLength), fLength, bCollide, bFloor, fSlide);
    return FALSE;
}

// Turns a blocked move into one along the obstacle. If the obstacle is one of the enclosing
// spaces, the hit triangle gives the direction; if it is another node, the axes of its bound do.
BOOL MSnNodeEx::_WallSlide(const float* pfDir, float fLength, BOOL bCollide, BOOL bFloor, float fSlide)
{
    // Also turns away negative lengths, so a MoveForward or MoveRight with a negative distance
    // stops at the wall without sliding.
    if (fLength <= 0.00001f)
        return FALSE;
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    if (!pUniverse)
        return FALSE;
    // Must be read before any further move, because each new attempt can replace the last hit in
    // the universe.
    MSnNode* pHit = pUniverse->GetLastCollideNode();
    bool bSpace = false;
    for (MSnSpace* s = QueryAncestorSpace(); s && !bSpace; s = s->QueryAncestorSpace())
        bSpace = static_cast<MSnNode*>(s) == pHit;
    if (!bSpace)
    {
        MSnBound* pOther = pHit ? pHit->Bound() : nullptr;
        if (!pOther)
            return FALSE;
        const float* axes[3] = {pOther->Face(), pOther->Up(), pOther->Right()};
        for (const float* a : axes)
        {
            const GMhVector axis(a);
            // The dot product decides the sign and not the length. With direction (0.6, 0.8, 0),
            // axis (1, 0, 0) and length 10, k is 0.6 and the attempt is (10, 0, 0). An axis almost
            // at right angles to the motion is skipped, and the slide value 0 keeps these attempts
            // from sliding again.
            const float k = GVtDot(axis, pfDir);
            if (k > 0.00001f && _DepthLimitedGMove(axis * fLength, bCollide, bFloor, 0.0f))
                return TRUE;
            if (k < -0.00001f && _DepthLimitedGMove(axis * -fLength, bCollide, bFloor, 0.0f))
                return TRUE;
        }
        return FALSE;
    }
    MSnTerrainData* pTerrain = pUniverse->TerrainData();
    if (!(pTerrain->m_uFlags & MX_TERRAIN_HIT_TRIANGLE))
        return FALSE;
    // Three corners of three floats each. The cross product of two edges is the normal; a triangle
    // without area has none, and the slide is given up.
    const float* t = pTerrain->m_fTriangle[MX_TERRAIN_TRI_HIT];
    const GMhVector e1(t[3] - t[0], t[4] - t[1], t[5] - t[2]);
    const GMhVector e2(t[6] - t[0], t[7] - t[1], t[8] - t[2]);
    GMhVector n;
    GVtCross(n, e1, e2);
    if (n.SquareOfLength() == 0.0f)
        return FALSE;
    GVtNormalize(n);
    GMhVector move;
    // A direction that already leads away from the face is replaced by the normal itself at full
    // length, which pushes the node clear of the triangle.
    if (GVtDot(pfDir, n) > 0.0f)
        move = n * fLength;
    else
    {
        // n x (dir x n) is the direction with its part along the normal removed. Direction (0.6,
        // -0.8, 0) against normal (0, 1, 0) gives (0.6, 0, 0), so a length of 10 slides 6. A
        // head-on hit leaves a zero tangent and no slide.
        GMhVector tangent;
        GVtCross(tangent, pfDir, n);
        if (tangent.SquareOfLength() == 0.0f)
            return FALSE;
        GMhVector along;
        GVtCross(along, n, tangent);
        move = along * fLength;
    }
    // With the floor rule on, the slide is kept level so that a tilted triangle does not carry the
    // node up or down by itself.
    if (bFloor)
        move[2] = 0.0f;
    return _DepthLimitedGMove(move, bCollide, bFloor, fSlide);
}

// Teleports.

BOOL MSnNodeEx::GTeleportTo(const float* pfPos, float fReach, BOOL bCollide, BOOL bFloor, float fLift)
{
    MSN_MOVE_ABILITY();
    if (m_bJumpAbility && m_iStatus != 0)
        bFloor = FALSE;
    GMhVector target(pfPos);
    target[2] += fLift;
    const GMhM12 saved(m_LM);
    MSnSpace* pSavedParent = QueryParentSpace();
    // The parent comes back before the matrix, because the saved matrix is relative to the old
    // parent. The bound is refreshed last, from the restored matrix.
    auto restore = [&]() {
        if (pSavedParent && QueryParentSpace() != pSavedParent)
            _SetParentQuiet(pSavedParent);
        SetLM(saved);
        _RefreshBound();
    };
    if (!bFloor)
    {
        // Uses this class's GMoveTo, so reasons and list membership are dealt with there. A
        // refusal here needs no restore call.
        if (!GMoveTo(target, bCollide, FALSE))
            return FALSE;
        if (!QueryAncestorSpace())
        {
            _RecordReason(MX_MOVE_NO_BLOCK_ROOM);
            restore();
            return FALSE;
        }
        ResetStatus();
        return TRUE;
    }
    // The base move runs without collision and without BelongRoomProcess: it brings the node into
    // the target's space for the floor query while its list membership stays untouched until the
    // teleport has succeeded.
    MSnNode::GMoveTo(target, FALSE, FALSE);
    MSnSpace* pSpace = QueryParentSpace();
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    MSnSpace* pRoot = QueryRootSpace();
    if (!pSpace || !pUniverse || !pRoot)
    {
        _RecordReason(MX_MOVE_NO_BLOCK_ROOM);
        restore();
        return FALSE;
    }
    const GMhVector p(Position());
    // Zero means success; any other answer is itself recorded as the fail reason. The heights
    // found are read from the universe's terrain record.
    const int r = pRoot->QueryFloorHeight(p, fReach);
    if (r != 0)
    {
        _RecordReason(r);
        restore();
        return FALSE;
    }
    MSnTerrainData* pTerrain = pUniverse->TerrainData();
    float fLevel = pTerrain->m_fFloorHeight;
    if (pTerrain->m_uFlags & MX_TERRAIN_WATER_FOUND)
    {
        // In deep water the node is placed below the surface by twice GetSizeZ plus the step
        // height. With water at 100, size 9 and step 2, the level is 80: a floor at 50 gives 80,
        // while a floor at 90 is higher and is used as it is.
        const float fAbove = m_pBound ? 2.0f * m_pBound->GetSizeZ() + m_fStepHeight : m_fStepHeight;
        const float L = pTerrain->m_fWaterHeight - fAbove;
        if (pTerrain->m_fFloorHeight <= L)
            fLevel = L;
    }
    if (std::fabs(p[2] - fLevel) <= fReach)
    {
        // This vertical shift is the one part of the floor path that honours bCollide. The level
        // must lie within fReach of the lifted target, otherwise the teleport is refused as too
        // high a step.
        if (MSnNode::MoveUp(fLevel - p[2], bCollide) == MX_MOVE_OK)
        {
            BelongRoomProcess();
            ResetStatus();
            return TRUE;
        }
        restore();
        return FALSE;
    }
    restore();
    _RecordReason(MX_MOVE_STEP_TOO_HIGH);
    return FALSE;
}

BOOL MSnNodeEx::TeleportForward(float fDistance, float fReach, BOOL bCollide, BOOL bFloor, float fLift)
{
    float dir[3];
    QueryFaceDir(dir);
    const GMhVector target = GMhVector(Position()) + GMhVector(dir) * fDistance;
    return GTeleportTo(target, fReach, bCollide, bFloor, fLift);
}

BOOL MSnNodeEx::TeleportRight(float fDistance, float fReach, BOOL bCollide, BOOL bFloor, float fLift)
{
    float dir[3];
    QueryRightDir(dir);
    const GMhVector target = GMhVector(Position()) + GMhVector(dir) * fDistance;
    return GTeleportTo(target, fReach, bCollide, bFloor, fLift);
}

// Status, jump, slip and swim.

void MSnNodeEx::Status(int iStatus)
{
    // Setting the same status again has no effect, so the process methods may call this on every
    // pass without repeated notifications or bound swaps.
    if (iStatus == m_iStatus)
        return;
    // Called while m_iStatus still holds the old value, so a handler can compare old and new.
    OnStatusChange(iStatus);
    m_iStatus = iStatus;
    switch (iStatus)
    {
    case MX_STATUS_TERRAIN:
    case MX_STATUS_SWIMMING:
        m_bIsJumpping = false;
        m_fVerticalSpeed = 0.0f;
        m_fJumpHighestPoint = LZ();
        m_bAirPhaseStarted = false;
        // True when bound and status disagree: on terrain with the swimming bound active (true ==
        // true), or swimming with the normal bound active (false == false). In the other two cases
        // the right bound is already in place.
        if ((iStatus == MX_STATUS_TERRAIN) == (m_iBoundStatus == 1))
            SwitchSwimmingBound(TRUE);
        break;
    case MX_STATUS_JUMPPING:
    case MX_STATUS_SLIPPING:
        m_bIsJumpping = iStatus == MX_STATUS_JUMPPING;
        // The first airborne status starts the peak at the current height. Switching between
        // jumping and slipping later can raise the peak but does not restart it; terrain or
        // swimming ends the phase.
        if (!m_bAirPhaseStarted)
        {
            m_fJumpHighestPoint = LZ();
            m_bAirPhaseStarted = true;
        }
        else if (LZ() > m_fJumpHighestPoint)
            m_fJumpHighestPoint = LZ();
        if (m_iBoundStatus == 1)
            SwitchSwimmingBound(TRUE);
        break;
    default:
        break;
    }
}

BOOL MSnNodeEx::CanJump() const
{
    return m_iStatus == MX_STATUS_TERRAIN && !m_bIsJumpping && m_bJumpAbility;
}

// Sets up the jump without changing the status. The flag set here already makes CanJump refuse a
// second jump before the status has changed.
void MSnNodeEx::Jump(float fSpeed, int iDelay)
{
    if (!CanJump() || m_iStatus == MX_STATUS_SWIMMING)
        return;
    m_iJumpDelay = iDelay;
    m_bIsJumpping = true;
    m_fVerticalSpeed = fSpeed;
}

// Returns 0 with the reference point above the water, 1 with the surface at or below the top of
// the body, and 2 with the body covered. For z 10, height 18 and reference 10: water at 5 gives 0,
// at 20 gives 1, at 30 gives 2.
int MSnNodeEx::_WaterStatusAt(float fWater, float fReference) const
{
    if (fReference > fWater)
        return 0;
    const float z = m_LM[11];
    return fWater <= z + m_fBoundHeight ? 1 : 2;
}

// Exchanges the active bound with the spare one, so m_pSwimBound holds whichever is not in use and
// m_iBoundStatus is 1 while the swimming bound is active. Returns FALSE, with the old bound back
// in place, when the new one does not fit.
BOOL MSnNodeEx::SwitchSwimmingBound(BOOL bCheck)
{
    if (!m_pBound || !m_pSwimBound)
        return FALSE;
    MSnBound* pNew = m_pSwimBound;
    const int iMode = m_pBound->ParentTransformationMode();
    // Read before the exchange; the later collision test needs the offset from the old bound's
    // centre to the new one's.
    const GMhVector oldPos(m_pBound->LPosition());
    MSnBound* pOld = SubstituteBound(pNew, TRUE, iMode);
    m_pSwimBound = pOld;
    if (!bCheck)
    {
        m_iBoundStatus ^= 1;
        return TRUE;
    }
    const GMhVector d = GMhVector(pNew->LPosition()) - oldPos;
    if (!IsCollideSpace(d))
    {
        m_iBoundStatus ^= 1;
        return TRUE;
    }
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    MSnSpace* pAncestor = QueryAncestorSpace();
    const bool bSpeedLine = m_bSpeedLineCheck;
    // A push can help when the enclosing space's terrain was hit and its triangle is known. A hit
    // on another node goes straight to the rollback.
    if (pUniverse && pAncestor && pUniverse->GetLastCollideNode() == static_cast<MSnNode*>(pAncestor) &&
        (pUniverse->TerrainData()->m_uFlags & MX_TERRAIN_HIT_TRIANGLE))
    {
        const float* t = pUniverse->TerrainData()->m_fTriangle[MX_TERRAIN_TRI_HIT];
        const GMhVector e1(t[3] - t[0], t[4] - t[1], t[5] - t[2]);
        const GMhVector e2(t[6] - t[0], t[7] - t[1], t[8] - t[2]);
        GMhVector m;
        GVtCrossN(m, e1, e2);
        // The unit normal is scaled by the larger horizontal size, then 0.4 of that is added
        // before each attempt. With a size of 10 the pushes tried are 14, 18 and 22.
        m = m * GMhMax(pNew->GetSizeY(), pNew->GetSizeX());
        const GMhVector step = m * 0.4f;
        // The speed line check is off during these pushes and is set back to its saved value on
        // success and on failure alike.
        m_bSpeedLineCheck = false;
        for (int i = 0; i < 3; ++i)
        {
            m += step;
            if (GMove(m, TRUE, FALSE, 30.0f))
            {
                m_bSpeedLineCheck = bSpeedLine;
                m_iBoundStatus ^= 1;
                return TRUE;
            }
        }
    }
    // Undoes the exchange. m_iBoundStatus has not been flipped at this point, so it matches the
    // bound again.
    m_pSwimBound = SubstituteBound(pOld, TRUE, iMode);
    m_bSpeedLineCheck = bSpeedLine;
    return FALSE;
}

namespace
{
enum
{
    TARGET_JUMP,
    TARGET_SLIP,
    TARGET_SWIM,
};

// Target level and whether it is the swim level, from the terrain record after a floor query.
void TargetLevel(const MSnTerrainData& t, int iRule, float H, float fSwimHalf, float& rfTarget, bool& rbSwim)
{
    // Callers check first that floor or water was found; with neither, the last branch returns the
    // record's floor height, which then means nothing.
    const bool bFloor = t.m_uFlags & MX_TERRAIN_FLOOR_FOUND;
    const bool bWater = t.m_uFlags & MX_TERRAIN_WATER_FOUND;
    const float F = t.m_fFloorHeight, W = t.m_fWaterHeight;
    // The float level. With water at 100 and height 18, jumping and slipping use 88; swimming with
    // a half size of 4 uses 86.
    const float L = iRule == TARGET_SWIM ? W - H + fSwimHalf : W - 2.0f * H / 3.0f;
    if (bFloor && bWater)
    {
        // Slipping counts as swimming as soon as the floor is at or below the surface; the other
        // rules compare the floor with the float level. At level 88, a floor at 80 means swimming
        // at 88 and a floor at 95 means standing at 95.
        if (iRule == TARGET_SLIP)
            rbSwim = F <= W;
        else
            rbSwim = F <= L;
        rfTarget = iRule == TARGET_JUMP ? GMhMax(F, L) : (rbSwim ? L : F);
    }
    else if (bWater)
    {
        rfTarget = L;
        rbSwim = true;
    }
    else
    {
        rfTarget = F;
        rbSwim = false;
    }
}
} // namespace

// Frees a node stuck on a steep triangle by moving it sideways along the normal, z left out. It
// reads the triangle without checking the flag, so callers must have had a TRUE from HitNormal.
void MSnNodeEx::_WallPush()
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    if (!pUniverse || !m_pBound)
        return;
    const float* t = pUniverse->TerrainData()->m_fTriangle[MX_TERRAIN_TRI_HIT];
    const GMhVector a(t[0] - t[6], t[1] - t[7], t[2] - t[8]);
    const GMhVector b(t[3] - t[6], t[4] - t[7], t[5] - t[8]);
    GMhVector m;
    GVtCrossN(m, a, b);
    const float R = GMhMax(m_pBound->GetSizeX(), m_pBound->GetSizeY());
    GMhVector push(m[0] * R, m[1] * R, 0.0f);
    // Four attempts, each half as far again. A size of 10 at an upright wall gives 10, 15, 22.5
    // and 33.75. The push is worked out beforehand, so failed attempts that replace the hit
    // triangle do not disturb it.
    for (int i = 0; i < 4; ++i)
    {
        if (GMove(push, TRUE, FALSE, 0.0f))
            return;
        push[0] *= 1.5f;
        push[1] *= 1.5f;
    }
}

namespace
{
// The hit triangle's normal as the wall push takes it.
bool HitNormal(MSnUniverse* pUniverse, GMhVector& rm)
{
    const MSnTerrainData* pT = pUniverse->TerrainData();
    if (!(pT->m_uFlags & MX_TERRAIN_HIT_TRIANGLE))
        return false;
    const float* t = pT->m_fTriangle[MX_TERRAIN_TRI_HIT];
    const GMhVector a(t[0] - t[6], t[1] - t[7], t[2] - t[8]);
    const GMhVector b(t[3] - t[6], t[4] - t[7], t[5] - t[8]);
    GVtCrossN(rm, a, b);
    return true;
}
} // namespace

// One step of flight: it finds the level below, then rises, falls or lands. New water and movement
// status are collected on the way and applied at the end, after the move has used the old speed.
void MSnNodeEx::JumppingProcess(int iFrames)
{
    m_iBlocked = 0;
    if (m_iBoundStatus == 1)
        SwitchSwimmingBound(TRUE);
    if (m_fJumpHighestPoint < LZ())
        m_fJumpHighestPoint = LZ();
    const float n = static_cast<float>(iFrames);
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    MSnSpace* pAncestor = QueryAncestorSpace();
    // Used where no level is known. The move takes the current speed and gravity acts afterwards:
    // speed 10, gravity 1 and 2 frames move up 20 and leave speed 8.
    auto freeFall = [&]() {
        if (MoveUp(n * m_fVerticalSpeed, TRUE))
            m_fVerticalSpeed -= n * m_fGravity;
        else
            Status(MX_STATUS_SLIPPING);
        WaterStatus(0);
    };
    if (!pAncestor || !pUniverse)
    {
        freeFall();
        return;
    }
    const GMhVector p(Position());
    const float H = m_fBoundHeight;
    pAncestor->QueryRootSpace()->QueryFloorHeight(p, H);
    const MSnTerrainData& t = *pUniverse->TerrainData();
    if (!(t.m_uFlags & (MX_TERRAIN_FLOOR_FOUND | MX_TERRAIN_WATER_FOUND)))
    {
        freeFall();
        return;
    }
    float fTarget = 0.0f;
    bool bSwim = false;
    // Target and water status are worked out before any move, since t refers to the shared terrain
    // record, which later queries can overwrite.
    TargetLevel(t, TARGET_JUMP, H, 0.0f, fTarget, bSwim);
    const float z = p[2];
    int iWater = -1;
    if (t.m_uFlags & MX_TERRAIN_WATER_FOUND)
        iWater = _WaterStatusAt(t.m_fWaterHeight, z);
    int iNew = -1;
    if (std::fabs(fTarget - z) < 0.00001f && m_fVerticalSpeed <= 0.0f)
        iNew = bSwim ? MX_STATUS_SWIMMING : MX_STATUS_TERRAIN;
    else if (m_fVerticalSpeed > 0.0f)
    {
        // Hitting something overhead ends the rise; with speed 0 the next pass falls.
        if (MoveUp(n * m_fVerticalSpeed, TRUE))
            m_fVerticalSpeed -= n * m_fGravity;
        else
            m_fVerticalSpeed = 0.0f;
    }
    else
    {
        float fStep = n * m_fVerticalSpeed;
        // The step would pass the target. With z 10, target 4 and speed -8 for one frame, -8 is
        // less than -6, so the fall is cut to -5.99999 and ends just above the floor. A node
        // already below its target is lifted by the same line.
        if (fStep < fTarget - z)
        {
            if (bSwim)
                iNew = MX_STATUS_SWIMMING;
            else
            {
                m_fVerticalSpeed = fTarget - z + 0.00001f;
                fStep = m_fVerticalSpeed;
                iNew = MX_STATUS_TERRAIN;
            }
        }
        if (MoveUp(fStep, TRUE))
            m_fVerticalSpeed -= n * m_fGravity;
        else if (pUniverse->GetLastMoveFailReason() == MX_MOVE_COLLISION &&
                 pUniverse->GetLastCollideNode() == static_cast<MSnNode*>(pAncestor))
        {
            GMhVector m;
            if (HitNormal(pUniverse, m))
            {
                // The normal's z sorts the surface: near 0 is a wall and is pushed off, positive
                // is a slope to slip on, slightly negative is a leaning wall and is pushed off
                // too. Steeper overhangs just block. Slipping replaces a landing chosen above.
                if (std::fabs(m[2]) < 0.002f)
                    _WallPush();
                else if (m[2] > 0.0f)
                    iNew = MX_STATUS_SLIPPING;
                else if (m[2] > -0.2f)
                    _WallPush();
            }
            m_iBlocked = 1;
        }
    }
    if (iWater >= 0)
        WaterStatus(iWater);
    if (iNew >= 0)
        Status(iNew);
}

// Tries the plain vertical move first: if it succeeds, nothing holds the node any more and it is
// back in flight. Otherwise the triangle that blocked it decides between a push, a fall and a
// glide downhill.
void MSnNodeEx::SlippingProcess(int iFrames)
{
    if (m_iBoundStatus == 1)
        SwitchSwimmingBound(TRUE);
    const float n = static_cast<float>(iFrames);
    if (MoveUp(n * m_fVerticalSpeed, TRUE))
    {
        Status(MX_STATUS_JUMPPING);
        return;
    }
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    MSnSpace* pAncestor = QueryAncestorSpace();
    GMhVector m;
    if (!pAncestor || !pUniverse || !HitNormal(pUniverse, m))
        return;
    int iNew = -1;
    int iWater = -1;
    if (std::fabs(m[2]) < 0.002f || (m[2] > -0.2f && m[2] <= 0.0f))
    {
        _WallPush();
        iNew = MX_STATUS_JUMPPING;
    }
    else if (m[2] <= -0.2f)
        iNew = MX_STATUS_JUMPPING;
    else
    {
        GMhVector s(0, 0, 1);
        const float z1[3] = {0, 0, 1};
        GMhVector t;
        // m x z lies level across the slope, and m x t then points downhill. Normal (0.6, 0, 0.8)
        // gives t (0, -0.6, 0) and s (0.48, 0, -0.36), which becomes (4, 0, -3) at length 5. The z
        // part is kept as the speed for the next vertical try.
        GVtCross(t, m, z1);
        if (t.SquareOfLength() > 0.00001f)
            GVtCross(s, m, t);
        GVtNormalize(s);
        s = s * 5.0f;
        m_fVerticalSpeed = s[2];
        const GMhVector p(Position());
        const float H = m_fBoundHeight;
        pAncestor->QueryRootSpace()->QueryFloorHeight(p, H);
        const MSnTerrainData& td = *pUniverse->TerrainData();
        if (td.m_uFlags & (MX_TERRAIN_FLOOR_FOUND | MX_TERRAIN_WATER_FOUND))
        {
            float fTarget = 0.0f;
            bool bSwim = false;
            TargetLevel(td, TARGET_SLIP, H, 0.0f, fTarget, bSwim);
            if (td.m_uFlags & MX_TERRAIN_WATER_FOUND)
                iWater = _WaterStatusAt(td.m_fWaterHeight, p[2]);
            // The glide would reach or pass the level, so its vertical part is cut to end 0.00001
            // above the floor and the node lands.
            if (p[2] + s[2] <= fTarget)
            {
                if (bSwim)
                    iNew = MX_STATUS_SWIMMING;
                else
                {
                    s[2] = fTarget - p[2] + 0.00001f;
                    iNew = MX_STATUS_TERRAIN;
                }
            }
        }
        // If the downhill step is blocked, its level part is tried alone, so the node can still
        // creep off the slope.
        if (!GMove(s, TRUE, FALSE, 0.0f))
        {
            s[2] = 0.0f;
            GMove(s, TRUE, FALSE, 0.0f);
        }
    }
    if (iWater >= 0)
        WaterStatus(iWater);
    if (iNew >= 0)
        Status(iNew);
}

// Holds a swimmer at the float level: from below it rises by its floatage, from above it is set
// down again, and it changes to terrain or jumping when floor or height call for it.
void MSnNodeEx::SwimmingProcess(int iFrames)
{
    if (m_iBoundStatus == 0)
        SwitchSwimmingBound(TRUE);
    const float n = static_cast<float>(iFrames);
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    MSnSpace* pAncestor = QueryAncestorSpace();
    if (!pAncestor || !pUniverse)
    {
        if (m_fFloatage != 0.0f)
            MoveUp(n * m_fFloatage, TRUE);
        WaterStatus(2);
        return;
    }
    const GMhVector p(Position());
    const float H = m_fBoundHeight;
    pAncestor->QueryRootSpace()->QueryFloorHeight(p, H);
    const MSnTerrainData& t = *pUniverse->TerrainData();
    if (!(t.m_uFlags & (MX_TERRAIN_FLOOR_FOUND | MX_TERRAIN_WATER_FOUND)))
    {
        if (m_fFloatage != 0.0f)
            MoveUp(n * m_fFloatage, TRUE);
        return;
    }
    // The half size enters the float level while the swimming bound is active; with the normal
    // bound it counts as 0.
    const float fSwimHalf = m_iBoundStatus == 1 && m_pBound ? m_pBound->GetSizeZ() : 0.0f;
    float fTarget = 0.0f;
    bool bSwim = false;
    TargetLevel(t, TARGET_SWIM, H, fSwimHalf, fTarget, bSwim);
    const float z = p[2];
    int iWater = -1;
    // With the swimming bound active the reference point is taken one body height lower than the
    // node's position.
    if (t.m_uFlags & MX_TERRAIN_WATER_FOUND)
        iWater = _WaterStatusAt(t.m_fWaterHeight, m_iBoundStatus == 1 ? z - H : z);
    int iNew = -1;
    if (z <= fTarget)
    {
        if (bSwim)
        {
            // Floatage has to fit within the height above the floor plus the step height. With
            // step 2, z 50 and floor 45 the limit is 7.
            if (m_fFloatage != 0.0f && m_fFloatage <= m_fStepHeight + z - t.m_fFloorHeight)
                MoveUp(n * m_fFloatage, TRUE);
        }
        else
        {
            MoveUp(fTarget - z, TRUE);
            iNew = MX_STATUS_TERRAIN;
        }
    }
    else
    {
        const float d = z - fTarget;
        MoveUp(fTarget - z, TRUE);
        if (bSwim)
        {
            // A small rise above the float level is just corrected. Above half of GetSizeZ (more
            // than 4 for a size of 8) the node counts as out of the water and falls.
            if (m_pBound ? d > m_pBound->GetSizeZ() / 2.0f : d > 0.0f)
                iNew = MX_STATUS_JUMPPING;
        }
        else
            iNew = MX_STATUS_TERRAIN;
    }
    if (iWater >= 0)
        WaterStatus(iWater);
    if (iNew >= 0)
        Status(iNew);
}

// Works the status out afresh from the position alone, without regard to the previous one.
// GTeleportTo relies on it, since the old status says nothing about the new place.
void MSnNodeEx::ResetStatus()
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    MSnSpace* pAncestor = QueryAncestorSpace();
    if (!pAncestor || !pUniverse)
    {
        Status(MX_STATUS_JUMPPING);
        WaterStatus(0);
        return;
    }
    const GMhVector p(Position());
    const float H = m_fBoundHeight;
    const float z = p[2];
    MSnSpace* pRoot = pAncestor->QueryRootSpace();
    float G = 0.0f;
    const bool bSlope = pRoot->QuerySlopeHeight(p, H, &G) == 0;
    pRoot->QueryFloorHeight(p, H);
    const MSnTerrainData& t = *pUniverse->TerrainData();
    const bool bFloor = t.m_uFlags & MX_TERRAIN_FLOOR_FOUND;
    const bool bWater = t.m_uFlags & MX_TERRAIN_WATER_FOUND;
    const float F = t.m_fFloorHeight, W = t.m_fWaterHeight;
    int iStatus = 0;
    if (bWater)
    {
        // The height below which the node swims. With water at 100, height 18, step 2 and the
        // normal bound this is 84: z 80 gives status 3, while z 90 over a floor at 85 gives 1.
        const float L = m_iBoundStatus == 1 ? W : W - H + m_fStepHeight;
        // A slope above the water takes precedence. Above the slope the node is in the air (1), at
        // or below it slipping (2), unless a floor at least as high as the slope exists, which
        // then decides between 1 and 0.
        if (bSlope && W < G)
            iStatus = !bFloor ? (G < z ? 1 : 2) : (F < G ? (G < z ? 1 : 2) : (F < z ? 1 : 0));
        else if (L > z)
            iStatus = 3;
        else
            iStatus = !bFloor || z > F ? 1 : 0;
        Status(iStatus);
        WaterStatus(_WaterStatusAt(W, m_iBoundStatus == 1 ? z - H : z));
        return;
    }
    // Without water, a node at or below the floor stands. Otherwise it falls, unless it is at or
    // below the slope height, where it slips.
    if (bFloor && z <= F)
        iStatus = 0;
    else
        iStatus = !bSlope || G < z ? 1 : 2;
    Status(iStatus);
    WaterStatus(0);
}

// Membership.

MSnSpace* MSnNodeEx::BelongSpace() const
{
    return m_iBelongSpaceID >= 0 ? MSnDominator::GetSpace(m_iUniverseIdx, m_iBelongSpaceID) : nullptr;
}

// These four fields change together. List type 0 is none, 1 objects, 2 triggers; room -1 is none,
// -2 the space's own list, and 0 or more a room of that space.
void MSnNodeEx::BelongRoomParam(BYTE ucListType, int iSpaceID, int iRoomNumber, MSnObjPtrListData* pList)
{
    m_ucBelongListType = ucListType;
    m_iBelongSpaceID = iSpaceID;
    m_iBelongRoomNumber = iRoomNumber;
    m_pBelongRoomList = pList;
}

// Takes the visibility of the room, or of the whole space for a negative room. The universe's BSP
// switch decides which of the two kinds of visibility is copied.
void MSnNodeEx::_FollowVisibility(MSnSpace* pSpace, int iRoom)
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    const bool bBSP = pUniverse && pUniverse->IsEnableBSPSwitch();
    if (iRoom < 0)
    {
        if (bBSP)
            BSPShow(pSpace->IsBSPShow());
        else
            Show(pSpace->IsShow(), -1, 2);
        return;
    }
    if (bBSP)
        BSPShow(pSpace->IsRoomBSPVisible(iRoom));
    else
        Show(pSpace->IsRoomVisible(iRoom), -1, 2);
}

void MSnNodeEx::PutToSpaceObjectList(BOOL bByRoom)
{
    // An older registration is removed first, so that the node does not stand in two lists with
    // fields that remember one entry.
    if (m_iBelongRoomNumber != -1 || m_iBelongSpaceID != -1 || m_pBelongRoomList || m_ucBelongListType != 0)
        UnPutToSpaceObjectList();
    // Must come before the ancestor is looked up, because it can move the node under another
    // space.
    TranslateToCorrespondentSpace();
    MSnSpace* s = QueryAncestorSpace();
    GUT_ASSERT(s);
    if (!s)
        return;
    const bool bTrigger = m_iNodeExNumber == MCLSNUM_TRIGGER;
    auto* pItem = new MSnObjPtrListData(this, FALSE);
    const BYTE ucType = bTrigger ? 2 : 1;
    int iRoom = -1;
    if (bByRoom)
    {
        iRoom = s->QueryRoom(LSPosition());
        // No room at this position, or a number without a room object: the node goes to the
        // space's own list with a warning, so it stays registered.
        if (iRoom < 0 || !s->GetRoom(iRoom))
        {
            debug_out.DisplayMsg(1, 2, "MSnNodeEx::PutToSpaceObjectList() warning !!",
                                 bTrigger ? "Can't find any belong room, put it to space trigger list part !!"
                                          : "Can't find any belong room, put it to space list part !!");
            iRoom = -1;
        }
    }
    if (iRoom >= 0)
    {
        MSnRoom* pRoom = s->GetRoom(iRoom);
        (bTrigger ? pRoom->Triggers() : pRoom->OwnObjects())->Add(pItem);
        BelongRoomParam(ucType, s->GetSpaceID(), iRoom, pItem);
        if (!bTrigger)
            _FollowVisibility(s, iRoom);
        return;
    }
    (bTrigger ? s->TriggerList() : s->OwnObjectList())->Add(pItem);
    BelongRoomParam(ucType, s->GetSpaceID(), -2, pItem);
    if (!bTrigger)
        _FollowVisibility(s, -1);
}

void MSnNodeEx::UnPutToSpaceObjectList()
{
    if (m_iBelongSpaceID < 0)
    {
        GUT_ASSERT(BelongRoomNumber() == -1 && BelongRoomList() == 0);
        return;
    }
    MSnSpace* s = BelongSpace();
    // The space can no longer be found, so there is no list to take the entry from; the fields are
    // just cleared.
    if (!s)
    {
        BelongRoomParam(0, -1, -1, nullptr);
        return;
    }
    const char* pTitle = "MSnNodeEx::UnPutToSpaceObjectList() warning !!";
    const bool bTrigger = m_ucBelongListType == 2;
    if (m_ucBelongListType == 1 || m_ucBelongListType == 2)
    {
        GUT_ASSERT(m_iBelongRoomNumber != -1);
        if (m_iBelongRoomNumber == -2)
        {
            // Delete rather than Remove, because the entry is not used again. BelongRoomProcess
            // uses Remove to carry the same entry over to another list.
            if (!(bTrigger ? s->TriggerList() : s->OwnObjectList())->Delete(m_pBelongRoomList))
                debug_out.DisplayMsg(1, 2, pTitle,
                                     bTrigger ? "Delete belong list data from Space Trigger List FAIL !!"
                                              : "Delete belong list data from SpaceObj list FAIL !!");
        }
        else if (m_iBelongRoomNumber >= 0)
        {
            MSnRoom* pRoom = s->GetRoom(m_iBelongRoomNumber);
            if (!pRoom)
                debug_out.DisplayMsg(1, 2, pTitle,
                                     bTrigger ? "Can't Get Room:%d when deleting BelongListData(trigger) !!"
                                              : "Can't Get Room:%d when deleting BelongListData(obj) !!",
                                     m_iBelongRoomNumber);
            else if (!(bTrigger ? pRoom->Triggers() : pRoom->OwnObjects())->Delete(m_pBelongRoomList))
                debug_out.DisplayMsg(1, 2, pTitle,
                                     bTrigger ? "Delete belong list data from Room Trigger List FAIL !(in Room:%d) !!"
                                              : "Delete belong list data from Room Obj list FAIL !(in Room:%d) !!",
                                     m_iBelongRoomNumber);
        }
    }
    BelongRoomParam(0, -1, -1, nullptr);
}

void MSnNodeEx::ParentNode(MSnNode* pParent, bool bAutoDeleteByParent, int iParentTransformationMode,
                           BOOL bNotify)
{
    MSnNode::ParentNode(pParent, bAutoDeleteByParent, iParentTransformationMode, bNotify);
    // A change of parent can change the space, so membership is checked again. With bNotify off
    // this is left to the caller.
    if (bNotify)
        BelongRoomProcess();
}

// Runs after successful moves. It first brings the water status up to date from the terrain record
// of the latest query, then carries the list entry over if the node has come into another room or
// space.
void MSnNodeEx::BelongRoomProcess()
{
    m_bRPPTransform = true;
    OnMovedOK();
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(m_iUniverseIdx, FALSE);
    if (pUniverse)
    {
        const MSnTerrainData& t = *pUniverse->TerrainData();
        const float z = Position()[2];
        if (t.m_uFlags & MX_TERRAIN_WATER_FOUND)
        {
            // Swimming begins more than two thirds of the body height below the surface: with
            // water at 100 and height 18, below 88. Leaving the water is not decided here.
            if (t.m_fWaterHeight - 2.0f * m_fBoundHeight / 3.0f > z)
                Status(MX_STATUS_SWIMMING);
            WaterStatus(_WaterStatusAt(t.m_fWaterHeight, m_iBoundStatus == 1 ? z - m_fBoundHeight : z));
        }
        else if (m_iStatus != MX_STATUS_SWIMMING)
            WaterStatus(0);
    }
    // Only object-list registrations follow the node; triggers are placed once.
    if (m_iBelongSpaceID < 0 || m_iBelongRoomNumber == -1 || !m_pBelongRoomList || m_ucBelongListType != 1)
        return;
    GMhVector p(LPosition());
    MSnSpace* s = QueryParentSpace();
    // With a parent that is not a space, the local position is relative to that node, so the
    // global position is converted into the ancestor space's frame for the room search.
    if (!s)
    {
        s = QueryAncestorSpace();
        if (!s)
            return;
        GMtV3MultiplyM12(p, Position(), s->GIM());
    }
    MSnSpace* b = BelongSpace();
    if (!b)
        return;
    auto extract = [&](GUtLList* pList, const char* pWhich) {
        if (pList->Remove(m_pBelongRoomList))
            return true;
        debug_out.DisplayMsg(1, 1, "MSnNodEx: BelongRoomProcess error!", "can't extract belongRoomListData(%s)",
                             pWhich);
        GUT_ASSERT(0);
        return false;
    };
    // A node on the space's own list stays there while it remains in that space, even if it stands
    // inside a room.
    if (s == b && m_iBelongRoomNumber == -2)
        return;
    if (s != b && m_iBelongRoomNumber == -2)
    {
        // The entry is taken out before it is added elsewhere. If it is not found, the fields stay
        // as they were and the entry is not added to a second list.
        if (!extract(b->OwnObjectList(), "1"))
            return;
        s->OwnObjectList()->Add(m_pBelongRoomList);
        m_iBelongSpaceID = s->GetSpaceID();
        GUT_ASSERT(m_iBelongSpaceID < 1024);
        _FollowVisibility(s, -1);
        return;
    }
    // The known current room is tried first and the search by position second. If neither gives a
    // room, the old registration stays, so the node is not lost from the lists.
    int iRoom = CurBelongRoom();
    if (iRoom == -1 || !s->GetRoom(iRoom))
        iRoom = s->QueryRoom(p);
    if (iRoom == -1 || (s == b && iRoom == m_iBelongRoomNumber))
        return;
    MSnRoom* pOld = b->GetRoom(m_iBelongRoomNumber);
    MSnRoom* pNew = s->GetRoom(iRoom);
    GUT_ASSERT(pOld && pNew);
    if (!pOld || !pNew || !extract(pOld->OwnObjects(), s == b ? "3" : "2"))
        return;
    pNew->OwnObjects()->Add(m_pBelongRoomList);
    // The fields change after the entry has arrived in the new list; from here on
    // UnPutToSpaceObjectList looks for it there.
    m_iBelongRoomNumber = iRoom;
    m_iBelongSpaceID = s->GetSpaceID();
    GUT_ASSERT(m_iBelongSpaceID < 1024);
    _FollowVisibility(s, iRoom);
}
