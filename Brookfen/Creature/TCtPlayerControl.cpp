// A player avatar's control and animation steps and its poses: range checks and boards of other players,
// the switch tasks, cool-downs and afterimage, idle gestures, weapon draw and sheathe, attack speeds,
// emotions and the projectile that waits for the attack's major frame.
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Fight/TFsBoardInfo.h"
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Creature/TPrPoseTable.h"
#include "KLib/Math/GMhScalar.h"
#include "KLib/Utility/GUtLog.h"
#include "Brookfen/Ui/Social/TCtUiEmotion.h"
#include "Brookfen/Ui/Social/TCtUiMsgBubble.h"

// Runs a player's per-step work and reacts to pose events. OnControl handles visibility, form
// switches and cool-downs, and OnAnimate handles item effects and weapon trails. DoFightingPose
// starts an attack pose; OnPoseChanged then sets its multiplier and turns the trail on, and
// OnMajorFrame turns it off. Hit boards and a pending projectile wait in members until a major
// frame releases them, with OnPoseChanged as the fallback for boards. Weapon visibility follows
// the draw and sheathe states through m_bWeaponsShown.
int g_iaOwnMovedFlag[3] = {0, 0, 0};

namespace
{
TCtPlayerHost& Host()
{
    return TCtPlayerHost::Get();
}

// Any state other than PS_WeaponDraw yields the sheathe key, so callers first check that the state
// is one of the two.
const char* StanceKey(int iState)
{
    return iState == PS_WeaponDraw ? "WeaponDraw" : "WeaponCease";
}
} // namespace

void TCtPlayer::OnControl(int iSteps)
{
    TCtPlayerHost& host = Host();
    const BOOL bOwn = IsOwnPlayer();
    if (!bOwn && m_pSimMoveObj && !m_pSimMoveObj->IsActive())
    {
        // An inactive appearance object: the avatar stays hidden and its range is not checked.
        if (IsShow())
            MSnNodeEx::ShowFlag(FALSE, TRUE, TRUE);
    }
    else if (!bOwn)
    {
        // Range checks run only when the countdown drops below zero. The 15 is added and not
        // assigned, so overshoot carries over: -2 becomes 13.
        m_iVisibleCountdown -= iSteps;
        if (m_iVisibleCountdown < 0)
        {
            if (host.InVisibleRange(this, 0.0f))
            {
                const GUtString& sShop = m_Appearance.m_sShopName.GetValue();
                // The sign and message flags make each host call happen once per entry into range;
                // they are cleared when the sign or board is taken down.
                if (!sShop.IsEmpty() && !m_bShopSign)
                {
                    host.ShowShopSign(GetOID(), m_Appearance.m_iShop.GetValue(), sShop);
                    m_bShopSign = 1;
                }
                if (!GetPlayerMessage().IsEmpty() && !m_bMessageBoardShown)
                {
                    host.ShowPlayerMessage(GetOID(), GetPlayerMessage(), Position(), IsRobot());
                    m_bMessageBoardShown = 1;
                }
                if (!IsShow())
                    MSnNodeEx::ShowFlag(TRUE, TRUE, TRUE);
            }
            else
            {
                // The wider range keeps a player at the edge from flickering between checks.
                if (!host.InVisibleRange(this, IsRobot() ? 600.0f : 800.0f))
                {
                    // Only a player without a shop name is hidden here. One with a shop name keeps
                    // its visibility and just loses the sign.
                    if (m_Appearance.m_sShopName.GetValue().IsEmpty())
                    {
                        if (IsShow())
                            MSnNodeEx::ShowFlag(FALSE, TRUE, TRUE);
                    }
                    else if (m_bShopSign)
                    {
                        host.ShowShopSign(GetOID(), 0, GUtString());
                        m_bShopSign = 0;
                    }
                }
                // The message board has no margin: it goes as soon as the base range is left, even
                // while the avatar is still shown.
                if (m_bMessageBoardShown)
                {
                    host.RemovePlayerMessage(GetOID());
                    m_bMessageBoardShown = 0;
                }
            }
            m_iVisibleCountdown += 15;
        }
    }
    if (CheckMove())
    {
        if (bOwn)
        {
            g_iaOwnMovedFlag[0] = g_iaOwnMovedFlag[1] = g_iaOwnMovedFlag[2] = 1;
            // Every shown bubble moves on the screen when the camera's player does.
            TCtUiMsgBubble::SetMeMoved(TRUE);
            TCtUiEMBubble::SetRefresh(TRUE);
        }
        else
            m_bMoved = 1;
    }

    m_Tasker.Update(iSteps);
    int iIter = 0;
    const int iFirst = m_Tasker.GetFirstRunning(iIter);
    // A negative iterator means the tasker gave no iteration to walk, so EndRunning is reached
    // only after a successful start.
    if (iIter < 0)
        debug_out.DisplayMsg(1, 1, "TCtPlayer::OnControl() error !", "Can't get seek key !!");
    else
    {
        for (int iTask = iFirst; iTask >= 0; iTask = m_Tasker.GetNextRunning(iIter))
        {
            if (iTask == kRobotTask)
                SwitchToRobot(kRobotTask, iSteps);
            else if (iTask == kHumanTask)
                SwitchToHuman(kHumanTask, iSteps);
        }
        m_Tasker.EndRunning(iIter);
    }

    UpdateSkillCoolDown();
    UpdateGroupCoolDown();
    if (IsLimitOver() == 1)
        UpdateLimitOverShadow();
    else
        EndLimitOverShadow();
    TCtCreature::OnControl(iSteps);
    if (m_pSimMoveObj && !bOwn)
        m_pSimMoveObj->Update(iSteps);
}

void TCtPlayer::OnAnimate(int iSteps)
{
    TCtCreature::OnAnimate(iSteps);
    for (TCtPlayerItem* p : {&m_WeaponItem1, &m_WeaponItem2, &m_ForearmItem})
        if (p->HasModel())
            p->UpdateSFx(iSteps);
    // m_bTrail is set in OnPoseChanged and cleared in OnMajorFrame, so the trail is extended only
    // during the first part of an attack.
    if (Host().Option("EFFECT_SHINE") == 1 && m_bTrail && m_WeaponItem1.IsModelShown())
    {
        m_WeaponItem1.UpdateTrail();
        if (m_WeaponItem2.HasModel())
            m_WeaponItem2.UpdateTrail();
    }
    UpdateMotionEffects(iSteps);
}

void TCtPlayer::Update(int iSteps)
{
    // Any state other than 0 reloads the countdown, so a gesture needs five uninterrupted steps in
    // state 0 first.
    if (GetPoseState() != 0)
    {
        m_iIdleCountdown = 5;
        return;
    }
    m_iIdleCountdown -= iSteps;
    if (m_iIdleCountdown > 0)
        return;
    if (CurrentPose() == CurrentIdlePose())
    {
        const int r = GMhRand(1, 15, -1, 60, 5);
        // Results 1 to 6 map in pairs to states 1, 2 and 3: 3 and 4 both give 2. Higher results
        // start no gesture and wait for the next countdown.
        if (r <= 6)
            ChangePoseState((r + 1) / 2, 2, 0, 1);
    }
    m_iIdleCountdown = 5;
}

void TCtPlayer::EnterWeaponStanceState(int iState, int iPose, BOOL bRestart)
{
    TCtCreature::EnterWeaponStanceState(iState, iPose, bRestart);
    if ((iState == PS_WeaponDraw || iState == PS_WeaponCease) && IsOwnPlayer())
    {
        // LeaveWeaponStanceState makes the matching call with the same key, so both must derive it
        // through StanceKey.
        Host().LockControl(0, StanceKey(iState), 0);
        m_bStanceBusy = 1;
    }
}

void TCtPlayer::LeaveWeaponStanceState(int iState)
{
    TCtCreature::LeaveWeaponStanceState(iState);
    if ((iState == PS_WeaponDraw || iState == PS_WeaponCease) && IsOwnPlayer())
    {
        Host().LockControl(1, StanceKey(iState), 1);
        m_bStanceBusy = 0;
    }
}

void TCtPlayer::OnPoseChange(int iNewPose)
{
    TCtCreature::OnPoseChange(iNewPose);
    const int s = GetPoseState();
    // The pose is compared as well as the state, because a state can be entered before its own
    // pose is the one starting.
    if (s == PS_WeaponDraw && iNewPose == GetPoseID(PS_WeaponDraw, -1))
    {
        if (IsShow() && !m_bWeaponsShown)
            ShowWeapons(TRUE);
    }
    else if (s == PS_WeaponCease && iNewPose == GetPoseID(PS_WeaponCease, -1))
    {
        if (IsShow() && m_bWeaponsShown)
            ShowWeapons(FALSE);
    }
    else if (s == 30 && !AttackMode())
        Host().AskSwitchAttackMode(1);
}

void TCtPlayer::OnMajorFrame(int iPose)
{
    // A waiting projectile takes this frame and the boards stay queued; they go out at a later
    // flush, such as the one in OnPoseChanged.
    if (m_iPendingHitTarget)
        _FirePendingHit();
    else
        FlushBoardInfo();
    const int s = GetPoseState();
    if (s == PS_WeaponDraw && iPose == GetPoseID(PS_WeaponDraw, -1))
    {
        if (IsShow() && !m_bWeaponsShown)
            ShowWeapons(TRUE);
    }
    else if (s == PS_WeaponCease && iPose == GetPoseID(PS_WeaponCease, -1))
    {
        if (m_bWeaponsShown)
            ShowWeapons(FALSE);
    }
    // The swing's trail ends here, and the reset drops its points so that the next attack does not
    // join up with them.
    m_bTrail = 0;
    if (m_WeaponItem1.IsModelShown())
    {
        m_WeaponItem1.ResetTrail();
        m_WeaponItem2.ResetTrail();
    }
    TCtCreature::OnMajorFrame(iPose);
}

void TCtPlayer::OnPoseChanged()
{
    m_bTrail = 0;
    m_WeaponItem1.ResetTrail();
    if (m_WeaponItem2.HasModel())
        m_WeaponItem2.ResetTrail();
    const int s = GetPoseState();
    if (s == PS_WeaponCease)
    {
        if (IsInFlightState() && !m_bWeaponsShown)
            ShowWeapons(TRUE);
    }
    else if (s == 32 || s == 33 || s == 34)
    {
        // Robot slot 7 and human slot 6 are the weapon slots; without an item there, no trail is
        // drawn.
        if ((IsRobot() ? GetRobotEquipItemNo(7) : GetHumanEquipItemNo(6)) > 0)
            m_bTrail = 1;
        // Longer poses get a higher multiplier, up to 2. With attribute 3 at 50, b is 15; a
        // 12-frame pose gives c = 24 and a multiplier of 1.6. The floor of 10 also keeps the
        // division away from zero.
        const int b = GMhMax(static_cast<int>(GetFightAttr(3) * 0.3f), 10);
        const int c = 2 * static_cast<int>(CurrentPoseNumFrames());
        if (b < c)
            SetPoseMultiplier(GMhMin(static_cast<float>(c) / static_cast<float>(b), 2.0f));
    }
    else if (s == 36)
    {
        // The same scheme with a fixed 40: 30 frames give 60 and a multiplier of 1.5.
        const int c = static_cast<int>(2.0f * CurrentPoseNumFrames());
        if (c > 40)
            SetPoseMultiplier(GMhMin(static_cast<float>(c) / 40.0f, 2.0f));
    }
    else
        SetPoseMultiplier(1.0f);
    if (m_bBoardsPending)
        FlushBoardInfo();
    TCtCreature::OnPoseChanged();
}

void TCtPlayer::DoFightingPose(BOOL bDefend, BOOL bSkill, int iSkillID, int iPoseState)
{
    TCtPlayerHost& host = Host();
    if (bSkill)
    {
        if (!host.HasGameStage() || !host.HasFightingSystem())
            return;
        BOOL bCannon = FALSE;
        if (host.SkillCannon(iSkillID, bCannon) && bCannon)
        {
            // The flag is up only while ChangePoseState runs, so code called from there can tell
            // this from an ordinary attack.
            m_bSkillAttack = 1;
            ChangePoseState(32 + GMhRand(0, 2, -1, 60, 5), 1, 0, 1);
            m_bSkillAttack = 0;
        }
        else if (iPoseState >= 1 && iPoseState <= 59)
            ChangePoseState(iPoseState, 1, 0, 1);
        else if (iSkillID < 9501 || iSkillID > 10000)
            ChangePoseState(36, 1, 0, 1);
        return;
    }
    if (bDefend)
    {
        // The qualified call runs the base version directly, without virtual dispatch.
        TCtCreature::ChangePoseState(34, 1, 0, 1);
        return;
    }
    const int iState = 32 + GMhRand(0, 2, -1, 60, 5);
    ChangePoseState(iState, 1, 0, 1);
    // The afterimage gets the same randomly chosen state; a draw of its own could show a different
    // swing.
    if (m_pAfterimage && m_pAfterimage->GetPoseState() != iState)
        m_pAfterimage->ChangePoseState(iState, 1, 0, 1);
}

void TCtPlayer::SetBoardInfo(TFsBoardInfo& info, BOOL bFlush)
{
    // Flushing first shows the older boards now and leaves only the new one waiting.
    if (bFlush)
        FlushBoardInfo();
    // The caller's record is its own (often on its stack): the queue keeps a copy.
    TFsQueueBoardInfo(m_BoardInfoList, info);
    m_bBoardsPending = 1;
}

void TCtPlayer::FlushBoardInfo()
{
    TCtPlayerHost& host = Host();
    // Without a fighting system the records stay queued and the flag stays set, so a later flush
    // can still show them.
    if (!m_bBoardsPending || !host.HasFightingSystem())
        return;
    m_bBoardsPending = 0;
    // Taken out first: showing a hit may queue or flush again on this avatar.
    std::list<TFsBoardInfo*> taken;
    taken.swap(m_BoardInfoList);
    for (TFsBoardInfo* p : taken)
    {
        // The list owns its records and each is deleted right after this call, so ShowHit must not
        // keep the pointer.
        host.ShowHit(p, this);
        delete p;
    }
}

void TCtPlayer::SetPendingHit(int iValue, int iTarget)
{
    m_iPendingHitValue = iValue;
    m_iPendingHitTarget = iTarget;
}

void TCtPlayer::_FirePendingHit()
{
    const int iTarget = m_iPendingHitTarget;
    // Target 0 means nothing is pending. It is cleared before the checks, so a shot without
    // ammunition or weapon model is dropped and not retried.
    m_iPendingHitTarget = 0;
    const int iAmmo = IsRobot() ? GetRobotExtraEquipItemNo(0) : GetExtraEquipItemNo(0);
    if (iAmmo <= 0 || !m_WeaponItem1.HasModel())
        return;
    // The held items have no engine nodes yet: the shot leaves from the avatar.
    Host().FireProjectile(1, iAmmo, Position(), iTarget, this);
}

void TCtPlayer::PlayEmotion(int iPoseState, int iEmotion, const GUtString& sText)
{
    // 255 stands for no pose, and likewise for no emotion below; each of the three parts is played
    // independently.
    if (iPoseState != 255)
    {
        if (!AttackMode())
            ChangePoseState(iPoseState, 1, 0, 1);
        else if (Host().CanSwitchPoseState(iPoseState, GetPoseState()))
        {
            // With weapons out, three poses are chained: sheathe, the emotion, draw again. If the
            // host refuses the switch, only the pose is dropped and the bubbles still appear.
            Pose(GetPoseID(PS_WeaponCease, -1), 1, 0, true, false);
            SetNextPose(GetPoseID(iPoseState, -1), 1, 0, 0.0f);
            SetNextPose(GetPoseID(PS_WeaponDraw, -1), 1, 0, 0.0f);
        }
    }
    if (iEmotion != 255)
        ShowEMBubble(iEmotion);
    if (!sText.IsEmpty())
    {
        GUtString s(sText);
        ShowMsgBubble(s);
    }
}
