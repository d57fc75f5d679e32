// Movement: free forward walking, straight-line moves to a point and moves along a found path, all
// advanced on the control pass.
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Ui/Social/TCtUiEmotion.h"
#include "Brookfen/Ui/Social/TCtUiMsgBubble.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTimer.h"
#include "WLib/MSnSpace.h"

#include <cmath>

// Starts a move to a point and reports 0 once it is under way. The real destination is zeroed
// first, so an old one can't be read back; the straight branch then sets it again. A straight move
// is the fallback whenever path finding is off or its data is not loaded.
int TCtCreature::MoveThere(const float* pfDest, float fStopRange, BOOL bBlocking)
{
    m_bStopped = FALSE;
    m_bMoveForward = 0;
    m_Destination = GMhVector(pfDest);
    m_fStopRange = fStopRange;
    m_fRealDestination[0] = m_fRealDestination[1] = m_fRealDestination[2] = 0.0f;
    if (m_bPathFind != 1 || !m_pPathFindData || m_pPathFindData->m_bLoaded != 1)
    {
        StartMovePose();
        SetRealDestination_(pfDest);
        SetStraightTarget_(pfDest[0], pfDest[1]);
        return 0;
    }
    // A blocking search reports its outcome: -1 and -2 from InitPathFind_ both come back as -1.
    // The non-blocking call below drops that result and returns 0 even if no space was found.
    if (bBlocking == 1)
    {
        GUtTimer timer(-1.0f);
        const int iResult = InitPathFind_(pfDest, 1);
        debug_out.DisplayMsg(0, "", "pathfind used time: %.5f seconds", timer.GetElapsedTime());
        return iResult < 0 ? -1 : 0;
    }
    InitPathFind_(pfDest, bBlocking);
    return 0;
}

// Replaces any running path with a new one. m_pPathFindData must be loaded, which MoveThere and
// EnablePathFind check before calling. The old handler goes first, so a failed start leaves no
// path to follow.
int TCtCreature::InitPathFind_(const float* pfDest, int iBlocking)
{
    m_pPathFindHandler.reset();
    MSnSpace* pSpace = QueryAncestorSpace();
    if (!pSpace)
    {
        debug_out.DisplayMsg(1, 1, "TCtCreature",
                             "TCtCreature::InitPathFind_ player(%u) can't get AcentorSpace!!!",
                             CreatureOID());
        return -2;
    }
    const GMhM12 space(pSpace->GM());
    m_pPathFindHandler.reset(new TPathFindMoveHandler<TCtCreature>(this, m_pPathFindData, space));
    m_pPathFindHandler->PerformDestMove(pfDest, iBlocking);
    // A non-blocking search may not be moving yet, so failure is judged for blocking calls alone.
    if (iBlocking == 1 && !m_pPathFindHandler->IsMoving())
        return -1;
    return 0;
}

void TCtCreature::StartMove()
{
    m_bMoveForward = 1;
    m_bStopped = FALSE;
}

// The path handler is kept; m_bStopped is what holds it still until MoveThere or StartMove clears
// the flag. Mode 0 leaves the pose alone, as the death rule needs.
void TCtCreature::StopMove(int iMode)
{
    m_bMoveForward = 0;
    m_bStopped = TRUE;
    m_bStraightMove = 0;
    if (iMode)
        StopMovePose();
}

// Tests the kinds of move in the same priority as OnControl: stopped, forward, path, then
// straight.
int TCtCreature::CheckMove()
{
    if (m_bStopped)
        return 0;
    if (m_bMoveForward)
        return 1;
    if (m_bPathFind && m_pPathFindHandler)
        return m_pPathFindHandler->GetState() > 3 ? 1 : 0;
    return m_bStraightMove ? 1 : 0;
}

// Free forward walking has no destination: -1 is returned and pfOut stays untouched.
int TCtCreature::GetDestination(float* pfOut) const
{
    if (m_bMoveForward)
        return -1;
    pfOut[0] = m_Destination[0];
    pfOut[1] = m_Destination[1];
    pfOut[2] = m_Destination[2];
    return 0;
}

int TCtCreature::GetRealDestination(float* pfOut) const
{
    if (m_bMoveForward)
        return -1;
    pfOut[0] = m_fRealDestination[0];
    pfOut[1] = m_fRealDestination[1];
    pfOut[2] = m_fRealDestination[2];
    return 0;
}

int TCtCreature::MoveForward(BOOL bCheck)
{
    // These four states already count as moving, so the move pose is not asked for again on each
    // step.
    if (m_iPoseState != 27 && m_iPoseState != 46 && m_iPoseState != 55 && m_iPoseState != 58)
        StartMovePose();
    return MSnCreature::MoveForward(m_fMoveSpeed, -1, bCheck, TRUE);
}

// Makes one step towards the straight target. Returns 1 with no straight move running, 0 while
// under way and -1 when it has just ended, which OnControl answers with StopMove.
int TCtCreature::StepStraight_(int iCheck)
{
    if (!m_bStraightMove)
        return 1;
    const float* pfPos = Position();
    float d[3] = {pfPos[0] - m_fStraightTarget[0], pfPos[1] - m_fStraightTarget[1], 0.0f};
    const float fD2 = d[0] * d[0] + d[1] * d[1];
    // Within one step counts as arrived: with m_fMoveSpeedSqr 4 and a distance of 1.5, 2.25 <= 4
    // ends the move. The zero test also keeps a vector without direction out of the angle and
    // facing calls.
    if ((d[0] == 0.0f && d[1] == 0.0f) || fD2 <= m_fMoveSpeedSqr)
    {
        m_bStraightMove = 0;
        return -1;
    }
    // d points from the target to the creature; a forward step goes against the facing vector.
    if (std::fabs(GVt2DSAngle(d, Face())) > 0.5f)
    {
        const float afUp[3] = {0.0f, 0.0f, 1.0f};
        GFaceTo(d, afUp, FALSE);
    }
    MoveForward(iCheck);
    if (iCheck != 1)
        return 0;
    const float* pfNew = Position();
    const float fX = pfNew[0] - m_fStraightTarget[0];
    const float fY = pfNew[1] - m_fStraightTarget[1];
    // A step that brings the creature no closer, being blocked or past the target, ends the move;
    // otherwise it could push on forever.
    if (fD2 <= fX * fX + fY * fY)
    {
        m_bStraightMove = 0;
        return -1;
    }
    return 0;
}

void TCtCreature::OnControl(int iSteps)
{
    for (int i = 0; i < iSteps; ++i)
    {
        if (m_bStopped || m_bPauseMove)
            continue;
        if (m_bMoveForward)
        {
            MoveForward(TRUE);
            continue;
        }
        if (m_bPathFind && m_pPathFindHandler)
        {
            const float* pfPos = Position();
            const float fX = pfPos[0] - m_Destination[0];
            const float fY = pfPos[1] - m_Destination[1];
            // The range is compared with a squared distance: a stop range of 4 ends the move 2
            // units from the destination.
            if (fX * fX + fY * fY <= m_fStopRange)
                StopMove(TRUE);
            else
            {
                m_pPathFindHandler->OnTimer();
                if (m_pPathFindHandler->GetState() < 3)
                    StopMove(TRUE);
            }
            continue;
        }
        if (StepStraight_(1) == -1)
            StopMove(TRUE);
    }
    // Done once after the steps, so the bubbles follow the final position of the pass.
    if (CheckMove())
        _FlagBubblesForMove();
}

void TCtCreature::_FlagBubblesForMove()
{
    if (m_pMsgBubble && m_pMsgBubble->IsVisible())
        m_pMsgBubble->SetUpdatePosition(1);
    if (m_pEMBubble && m_pEMBubble->IsVisible())
        m_pEMBubble->SetUpdatePosition(1);
}

// Switches path finding while keeping a straight move's goal. Turning it off takes the path's end
// as the straight target; turning it on searches a path to the current target at once, provided
// the data is loaded.
BOOL TCtCreature::EnablePathFind(BOOL bOn)
{
    if (m_bPathFind && !bOn)
    {
        if (m_bStraightMove && m_pPathFindHandler)
        {
            const float* pfEnd = m_pPathFindHandler->GetEndPos();
            SetStraightTarget_(pfEnd[0], pfEnd[1]);
        }
    }
    else if (!m_bPathFind && bOn == 1)
    {
        if (m_bStraightMove && m_pPathFindData && m_pPathFindData->m_bLoaded == 1)
        {
            // The straight target has no height of its own: the creature's is taken.
            const float afTarget[3] = {m_fStraightTarget[0], m_fStraightTarget[1], Position()[2]};
            InitPathFind_(afTarget, 1);
        }
    }
    m_bPathFind = bOn;
    return bOn;
}
