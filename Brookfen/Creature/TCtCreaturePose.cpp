// The pose state machine: the checked switch, the enter rule of the new state's category and the end
// rule of the state a pose has run out in.
#include "Brookfen/Creature/TCtCreature.h"
#include "Brookfen/Creature/TPrPoseTable.h"
#include "KLib/Utility/GUtLog.h"

// Pose ids equal pose states here: state 27 gives pose 27. Anything outside the range gives -1, on
// which ChangePoseState gives up before altering state.
int TCtCreature::GetPoseID(int iPoseState, int)
{
    return (iPoseState >= 0 && iPoseState < NUM_POSE_STATE) ? iPoseState : -1;
}

GUtString TCtCreature::GetPoseSFXName(int, int)
{
    return GUtString();
}

// Goes through the switch check, so a refusal leaves the creature in its present state. Flight is
// not considered here, unlike in StopMovePose.
void TCtCreature::SwitchToIdleState()
{
    ChangePoseState(m_bWeaponDrawn == 1 ? PS_AttackStand : PS_Stand, 2, FALSE, TRUE);
}

void TCtCreature::StopMovePose()
{
    int iState;
    if (IsInFlightState() == 1)
        iState = m_bWeaponDrawn ? PS_RobotAttackSlipIdle : PS_RobotSlipIdle;
    else
        iState = m_bWeaponDrawn ? PS_AttackStand : PS_Stand;
    ChangePoseState(iState, 2, FALSE, TRUE);
}

void TCtCreature::StartMovePose()
{
    int iState;
    if (IsFlightMode() == 1)
        iState = m_bWeaponDrawn ? PS_RobotAttackSlipMove : PS_RobotSlipMove;
    else
        iState = (m_bWeaponDrawn == 1 && m_bShapeChanged == 0) ? PS_AttackRun : PS_Run;
    ChangePoseState(iState, 2, FALSE, TRUE);
}

// Switches the pose state in a fixed order: refuse, end the old state, record the new one, enter
// it. A refusal at any of the tests leaves state and pose as they were.
void TCtCreature::ChangePoseState(int iPoseState, int, BOOL bRestart, BOOL bCheck)
{
    // States arrive from the server and categories can be rewritten by scripts: both are checked before
    // any table is read.
    const int iCategory = PoseStateInfo::StateOfPoseState(iPoseState);
    if (iCategory < 0 || iCategory >= NUM_PS_STATES)
    {
        debug_out.DisplayMsg(1, 1, "TCtCreature::ChangePoseState",
                             "creature %u pose state %d (category %d) refused", CreatureOID(), iPoseState,
                             iCategory);
        return;
    }
    // m_iPoseSwitch is 2 while the old state's end rule runs. That rule may itself ask for a
    // follow-up state, and such a nested request is dropped here, or it would override the state
    // being entered.
    if (m_iPoseSwitch == 2)
        return;
    if (bCheck && !PoseStateInfo::CanSwitchState(iPoseState, m_iPoseState))
        return;
    const int iPose = GetPoseID(iPoseState, -1);
    if (iPose < 0)
        return;
    m_iPoseSwitch = 2;
    _RunEndRule(m_iPoseState);
    // From here on 1 means the switch is made and its first pose report is still due; OnPoseChange
    // sets it back to 0.
    m_iPoseSwitch = 1;
    // The old state must be saved before the enter rule, which reads it to see whether the
    // creature was walking.
    m_iLastPoseState = m_iPoseState;
    m_iPoseState = iPoseState;
    DeleteNextPose(true);
    _RunEnterRule(iPoseState, iPose, bRestart);
    const GUtString sEffect = GetPoseSFXName(0, iPoseState);
    if (!sEffect.IsEmpty())
        SetSFX(sEffect, FALSE, TRUE);
}

// Makes a state's pose the idle pose in all four slots. OnPoseChange takes the arrival of that
// pose as the sign that the current one has run out.
void TCtCreature::_SetIdlePoseOf(int iState)
{
    const int iPose = GetPoseID(iState, -1);
    SetIdlePose(iPose, iPose, iPose, iPose);
}

// The idle pose is set to the stance that follows, so its arrival ends the state. For
// PS_WeaponDraw it is that of PS_AttackStand, and LeaveWeaponStanceState then switches to
// PS_AttackStand.
void TCtCreature::EnterWeaponStanceState(int iState, int iPose, BOOL bRestart)
{
    if (iState == PS_WeaponDraw)
        _SetIdlePoseOf(PS_AttackStand);
    else if (iState == PS_WeaponCease)
        _SetIdlePoseOf(PS_Stand);
    Pose(iPose, 1, 0, true, bRestart != 0);
}

void TCtCreature::LeaveWeaponStanceState(int iState)
{
    ChangePoseState(iState == PS_WeaponDraw ? PS_AttackStand : PS_Stand, 2, FALSE, TRUE);
}

void TCtCreature::_RunEnterRule(int iState, int iPose, BOOL bRestart)
{
    const bool bForce = bRestart != 0;
    switch (PoseStateInfo::StateOfPoseState(iState))
    {
    case PS_STATE_IDLE:
        SetIdlePose(iPose, iPose, iPose, iPose);
        // A walk runs out into the idle pose.
        if (PoseStateInfo::StateOfPoseState(m_iLastPoseState) == PS_STATE_MOVE)
            Pose(CurrentPose(), 2, 5, true, bForce);
        else
            Pose(iPose, 2, 0, true, bForce);
        break;
    case PS_STATE_DEAD:
        // The body's idle pose is lying on the ground, so a finished death does not fall back to
        // standing.
        if (iState == PS_Dead || iState == PS_DeadOnGround)
            _SetIdlePoseOf(PS_DeadOnGround);
        Pose(iPose, 1, 0, true, bForce);
        // FALSE keeps the stop from asking for a standing pose, which would compete with the death
        // pose just set.
        StopMove(FALSE);
        break;
    case PS_STATE_EMOTION:
    case PS_STATE_ROBOT_SWITCHING:
    case PS_STATE_FIGHT_ATTACK:
    case PS_STATE_FIGHT_DEFENCE:
    case PS_STATE_SMALL_ACTING:
        Pose(iPose, 1, 0, true, bForce);
        break;
    case PS_STATE_TAKE_REST:
        // Both the sitting down and the seated state rest on the seated pose; kneeling and lying
        // work alike. The end rule moves the state on to match.
        if (iState == PS_Sitting || iState == PS_SitOnGround)
            _SetIdlePoseOf(PS_SitOnGround);
        else if (iState == PS_Kneeling || iState == PS_KneelOnGround)
            _SetIdlePoseOf(PS_KneelOnGround);
        else if (iState == PS_Lying || iState == PS_LieOnGround)
            _SetIdlePoseOf(PS_LieOnGround);
        Pose(iPose, 1, 0, true, bForce);
        break;
    case PS_STATE_MOVE:
        Pose(iPose, 2, 0, true, bForce);
        break;
    case PS_STATE_WEAPON_DEAW_CEASE:
        EnterWeaponStanceState(iState, iPose, bRestart);
        break;
    case PS_STATE_STAND_UP:
        _SetIdlePoseOf(m_bWeaponDrawn == 1 ? PS_AttackStand : PS_Stand);
        Pose(iPose, 1, 0, true, bForce);
        break;
    case PS_STATE_ROBOT_SLIPMOVE:
        Pose(iPose, 3, 0, true, bForce);
        // The handle is passed back in and stored again, since the end rule needs it to address
        // this effect.
        m_iFlightMoveSFX = m_SFXManager.AddSFx(m_iFlightMoveSFX, "qm_flight02", 1, 1, 0);
        break;
    case PS_STATE_ROBOT_SLIPIDLE:
        Pose(iPose, 3, 0, false, bForce);
        m_iFlightIdleSFX = m_SFXManager.AddSFx(m_iFlightIdleSFX, "qm_flight01", 1, 1, 1);
        break;
    case PS_STATE_PET_LEARNPOSE:
        EnterPetPoseState(iState, iPose, bRestart);
        break;
    default:
        // Category 13 and any category a script wrote past the table have no rule.
        break;
    }
}

// Has two callers. From OnPoseChange the follow-up switches take effect; from ChangePoseState they
// are refused by the guard, and what remains is work such as turning off the flight effects.
void TCtCreature::_RunEndRule(int iState)
{
    switch (PoseStateInfo::StateOfPoseState(iState))
    {
    case PS_STATE_IDLE:
        // The waiting states return to their stand. Other idle states have no successor and stay,
        // so a plain stand does not switch to itself repeatedly.
        if (iState == PS_Waiting01 || iState == PS_Waiting02 || iState == PS_Waiting03)
            ChangePoseState(PS_Stand, 2, FALSE, TRUE);
        else if (iState == PS_AttackWaiting)
            ChangePoseState(PS_AttackStand, 2, FALSE, TRUE);
        break;
    case PS_STATE_DEAD:
        // PS_DeadOnGround is left out on purpose of the rule: it has no follow-up, so the body
        // stays down until another state is asked for.
        if (iState == PS_Dead)
            ChangePoseState(PS_DeadOnGround, 2, FALSE, TRUE);
        else if (iState == PS_DeadStand)
            SwitchToIdleState();
        break;
    case PS_STATE_EMOTION:
    case PS_STATE_ROBOT_SWITCHING:
    case PS_STATE_MOVE:
    case PS_STATE_FIGHT_ATTACK:
    case PS_STATE_FIGHT_DEFENCE:
    case PS_STATE_SMALL_ACTING:
    case PS_STATE_STAND_UP:
        SwitchToIdleState();
        break;
    case PS_STATE_TAKE_REST:
        if (iState == PS_Sitting)
            ChangePoseState(PS_SitOnGround, 2, FALSE, TRUE);
        else if (iState == PS_Kneeling)
            ChangePoseState(PS_KneelOnGround, 2, FALSE, TRUE);
        else if (iState == PS_Lying)
            ChangePoseState(PS_LieOnGround, 2, FALSE, TRUE);
        break;
    case PS_STATE_WEAPON_DEAW_CEASE:
        LeaveWeaponStanceState(iState);
        break;
    case PS_STATE_ROBOT_SLIPMOVE:
        // This is no pose switch, so it works even while the guard refuses nested requests;
        // without it the effect would outlast the flight move.
        m_SFXManager.ShowSFx(m_iFlightMoveSFX, 0, 1);
        break;
    case PS_STATE_ROBOT_SLIPIDLE:
        m_SFXManager.ShowSFx(m_iFlightIdleSFX, 0, 1);
        break;
    case PS_STATE_PET_LEARNPOSE:
        LeavePetPoseState(iState);
        break;
    default:
        break;
    }
}

// Drives the follow-up states. Entering PS_Sitting sets the flag to 1; the first report clears it,
// and a later report of the seated pose runs the end rule, which switches to PS_SitOnGround.
void TCtCreature::OnPoseChange(int iNewPose)
{
    if (m_iPoseSwitch == 1)
    {
        // The first report after a switch belongs to the switch itself.
        m_iPoseSwitch = 0;
        return;
    }
    if (m_iPoseSwitch == 0 && iNewPose == CurrentIdlePose())
        _RunEndRule(m_iPoseState);
}
