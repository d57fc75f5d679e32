// What a player avatar does when its synchronised data changes, and its visibility rules.
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"
#include "KLib/3D/G3DMSData.h"
#include "KLib/Utility/GUtEventSystem.h"
#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"
#include "WLib/MSnSpace.h"

#include <cstdio>
#include <string>

namespace
{
TCtPlayerHost& Host()
{
    return TCtPlayerHost::Get();
}

// Attribute 0 of the viewer's own player, not of the avatar being drawn. Without an own player it
// is 0, which the visibility rules below treat like a viewer who may not see hidden avatars.
int OwnAttr0()
{
    TCtPlayer* pOwn = Host().OwnPlayer();
    return pOwn ? pOwn->GetAttr(0) : 0;
}

// The odd states 1, 3 and 5 hide an avatar from other viewers; 2, 4 and 6 just make it
// translucent, as ApplyStealthState shows.
BOOL IsStealthHidden(int iState)
{
    return iState == 1 || iState == 3 || iState == 5;
}

// Gives the default for a null element as well as for one that is not an integer, since the cast
// yields null in both cases.
int PrevOf(GScElement* pElement, int iDefault)
{
    auto* p = dynamic_cast<GScInteger*>(pElement);
    return p ? p->GetPrevValue() : iDefault;
}

// Elements whose change does not mark the own player's attributes changed.
bool IsQuietElement(int e)
{
    switch (e)
    {
    // Quiet applies just to the general rule at the end of OnAppearanceElementChanged. Element 3
    // is listed here, yet its own case there sets the mark directly.
    case 3:
    case 5:
    case 6:
    case 29:
    case 30:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 37:
    case 43:
    case 45:
    case 47:
    case 49:
    case 53:
    case 54:
    case 55:
    case 56:
    case 57:
        return true;
    default:
        return false;
    }
}
} // namespace

void TCtPlayer::ApplyVisibleFlag()
{
    if (m_Appearance.m_iVisible.GetValue())
    {
        RealTimeShadowMode(Host().Option("SHADOW"), 12.0f, 12.0f, "pc_sh", 64, 64);
        // This goes through the override below, so an avatar whose visible flag is set but whose
        // stealth state is 1, 3 or 5 still stays hidden from an ordinary viewer.
        Show(TRUE);
        Opaque(1.0f);
        SetItemOpacity(1.0f);
        return;
    }
    RealTimeShadowMode(0, 0.0f, 0.0f, nullptr, 0, 0);
    // A viewer with attribute 0 of at least 1 still sees the avatar, at half opacity. That branch
    // does not call Show, so an avatar that was not shown stays that way.
    if (OwnAttr0() < 1)
        Show(FALSE);
    else
    {
        Opaque(0.5f);
        SetItemOpacity(0.5f);
    }
}

// Applies the look value to opacity and visibility. Values outside 0 to 6 change nothing.
void TCtPlayer::ApplyStealthState()
{
    const int s = m_Appearance.m_iEffectLook.GetValue();
    if (s == 0)
    {
        Show(IsShow() || ShowFlag());
        Opaque(1.0f);
        SetItemOpacity(1.0f);
    }
    else if (IsStealthHidden(s))
    {
        if (!IsOwnPlayer() && OwnAttr0() <= 0)
        {
            // Opacity goes back to full before hiding, so an avatar that was translucent before
            // does not keep the half opacity for its next appearance.
            Opaque(1.0f);
            SetItemOpacity(1.0f);
            Show(FALSE);
        }
        else
        {
            Opaque(0.5f);
            SetItemOpacity(0.5f);
        }
    }
    else if (s == 2 || s == 4 || s == 6)
    {
        Opaque(0.5f);
        SetItemOpacity(0.5f);
    }
}

// The last gate for showing an avatar: a request to show is turned into hiding when the viewer's
// rights do not allow it. A cleared visible flag counts for the own player too, while a hiding
// stealth state does not. For example, another player in state 3 stays hidden from a viewer whose
// attribute 0 is 0, but is shown to one with 1.
void TCtPlayer::Show(BOOL bShow, int iA, int iB)
{
    const int s = m_Appearance.m_iEffectLook.GetValue();
    if (bShow && (!m_Appearance.m_iVisible.GetValue() || (IsStealthHidden(s) && !IsOwnPlayer())) &&
        OwnAttr0() < 1)
        bShow = FALSE;
    // Both sides are reduced to 0 or 1 because a BOOL may hold other nonzero values. Without a
    // change, the weapons, back item and party marker are left alone.
    if ((bShow ? 1 : 0) == (IsShow() ? 1 : 0))
        return;
    TCtCreature::Show(bShow, iA, iB);
    if (!bShow)
    {
        ShowWeapons(FALSE);
        ShowBackItem(FALSE);
    }
    else
    {
        // Weapons come back just when drawn; a sheathed weapon stays hidden although the avatar is
        // shown.
        if (HasWeaponItem())
            ShowWeapons(AttackMode());
        ShowBackItem(TRUE);
    }
    // The marker is kept while the viewer has a party, with an ID above 0, and the avatar's group
    // equals it. Otherwise it is removed here rather than hidden.
    if (m_bPartyMarker && !(Host().OwnPartyID() > 0 && Host().OwnPartyID() == GetGroup()))
        RemovePartyMarker();
    else if (m_bPartyMarker)
        m_PartyMarker.SetVisible(bShow ? 1 : 0);
}

// Brings pose and weapons in line with AttackMode(), which the caller must have set before. On the
// ground a pose does the work: 47 or 48 when the weapons still have to change, 28 or 0 when they
// do not. While IsInFlightState() is 1 the pose is left alone and the weapons are switched
// directly.
void TCtPlayer::_StanceAfterDrawChange()
{
    const BOOL bDrawn = AttackMode();
    if (bDrawn)
    {
        if (IsInFlightState() != 1)
            ChangePoseState(!HasWeaponItem() || m_bWeaponsShown ? 28 : 47, 2, 0, 1);
        else if (HasWeaponItem() && !m_bWeaponsShown)
            ShowWeapons(IsShow());
    }
    else
    {
        if (IsInFlightState() != 1)
            ChangePoseState(HasWeaponItem() && m_bWeaponsShown ? 48 : 0, 2, 0, 1);
        else if (HasWeaponItem() && m_bWeaponsShown)
            ShowWeapons(FALSE);
    }
}

// An empty model name brings the human model back and clears the shape flag; any other name serves
// as skeleton, motion and skin file alike. The shape flag is set last, once the new object is in
// place.
void TCtPlayer::_ChangeTransformModel()
{
    const GUtString& sName = m_Appearance.m_sModelName.GetValue();
    if (sName.IsEmpty())
    {
        CreateHumanModel(nullptr, FALSE);
        ShowWeapons(AttackMode());
        SetShapeChanged(0);
        return;
    }
    // The name comes from the server: it must stay inside the model folder.
    std::string sPath;
    if (!Pf::JoinInsideFolder("model", sName.c_str(), sPath))
    {
        debug_out.DisplayMsg(1, 1, "TCtPlayer", "player %d transform model \"%s\" refused", GetOID(),
                             sName.c_str());
        // A refused name leaves the current model, the weapons and the shape flag as they were.
        return;
    }
    G3DMSData data;
    data.SkeletonFile(sName);
    data.MotionFile(sName);
    data.AddSkinFile(sName);
    ReNewObject(&data, IsShow(), false, TRUE);
    ShowWeapons(FALSE);
    ShowBackItem(FALSE);
    SetShapeChanged(1);
}

// Starts the animated change to one form. The two switch tasks share the sweep target, shell and
// flags, so a running opposite switch is brought to its end first.
void TCtPlayer::ArmFormSwitch(BOOL bRobot)
{
    const int iTask = bRobot ? kRobotTask : kHumanTask;
    const int iOther = bRobot ? kHumanTask : kRobotTask;
    GUtTask* pOther = m_Tasker.GetTask(iOther);
    if (pOther && !pOther->IsFree())
    {
        // Marking the task finished and stepping it by 0 runs its closing branch, which frees the
        // sweep models and, for the own player, gives control back. If it was armed but not yet
        // stepped, its setup runs first within the same call.
        pOther->m_bFinished = 1;
        if (bRobot)
            SwitchToHuman(iOther, 0);
        else
            SwitchToRobot(iOther, 0);
        m_Tasker.ResetTask(iOther);
    }
    GUtTask* pTask = m_Tasker.GetTask(iTask);
    // A task already running in this direction is not free, so a repeated call does not start the
    // switch over.
    if (pTask && pTask->IsFree())
        m_Tasker.SetTask(iTask, 0, bRobot ? kRobotSwitchFrames : kHumanSwitchFrames, TRUE, 0);
}

void TCtPlayer::SetModelName(const GUtString& sName)
{
    // The base call comes first because the rebuild reads the name from m_Appearance.
    TPrPlayer::SetModelName(sName);
    _ChangeTransformModel();
}

// Reacts to one changed appearance element. Cases that break reach the common rules at the end;
// cases that return skip them and, where needed, mark the own attributes themselves.
void TCtPlayer::OnAppearanceElementChanged(int iPosition, GScElement* pElement)
{
    // The reactions go by the element's notify number, not by its place in the object.
    const int e = pElement ? pElement->GetIndex() : iPosition;
    TCtPlayerHost& host = Host();
    const BOOL bOwn = IsOwnPlayer();
    // Stays null for other players, so testing pMe also tests for the own player.
    TCtMe* pMe = bOwn ? dynamic_cast<TCtMe*>(this) : nullptr;
    switch (e)
    {
    case 3:
        if (pMe)
            pMe->m_bAttrChanged = 1;
        break;
    case 4:
    case 9:
    case 10:
        if (!IsRobot())
            CreateHumanModel(nullptr, FALSE);
        return;
    case 7:
        SetRefineRefreshFlags(1);
        if (IsShow())
        {
            // An avatar on screen changes form through the animated switch. One that is not shown
            // but has its visible flag set gets the new model at once, as nobody would see the
            // sweep.
            ArmFormSwitch(IsRobot());
            if (bOwn)
            {
                host.ShowOwnHP(m_Appearance.m_iHPPercent.GetValue());
                host.ShowOwnMP(m_Appearance.m_iMPPercent.GetValue());
                GUtEvent ev(10007, 1, 2);
                GUtEventSystem::Inst()->SendEvent(&ev);
            }
        }
        else if (m_Appearance.m_iVisible.GetValue() == 1)
        {
            if (IsRobot())
                CreateRobotModel(nullptr, FALSE);
            else
                CreateHumanModel(nullptr, FALSE);
        }
        break;
    case 8:
        if (IsRobot())
            CreateRobotModel(nullptr, FALSE);
        else
            CreateHumanModel(nullptr, FALSE);
        // The rebuilt body needs its attachments again; weapons appear just when drawn and the
        // avatar is shown.
        UpdateWeaponModel(AttackMode() && IsShow());
        UpdateForearmItemModel(IsShow());
        UpdateBackItemModel(IsShow());
        if (pMe)
            pMe->m_bAttrChanged = 1;
        return;
    case 29:
        if (!bOwn && m_pSimMoveObj)
            m_pSimMoveObj->RequestDirection(m_Appearance.m_iAppValue29.GetValue());
        break;
    case 30:
        if (!bOwn)
        {
            const int s = m_Appearance.m_iPose.GetValue();
            const int iPrev = PrevOf(pElement, GetPoseState());
            BOOL bApply = FALSE;
            // While dead, pose 51 alone gets through, the pose that case 33 uses when HP rises
            // from 0. Otherwise 37 to 51, 55 and 56 are taken over, except for the steps 37 to 38,
            // 40 to 41 and 43 to 44. So 41 after 40 is ignored, but 41 after 0 is applied.
            if (IsDead())
                bApply = s == 51;
            else if ((s >= 37 && s <= 51) || s == 55 || s == 56)
                bApply = !((iPrev == 37 && s == 38) || (iPrev == 40 && s == 41) || (iPrev == 43 && s == 44));
            if (bApply)
                ChangePoseState(s, 2, 0, 1);
        }
        break;
    case 32:
        // The synchronised speed is scaled by 8/6: a value of 6 becomes 8.
        if (bOwn)
            TCtCreature::SetMoveSpeed(m_Appearance.m_fMoveSpeed.GetValue() * 8.0f / 6.0f);
        break;
    case 33:
    {
        const int v = m_Appearance.m_iHPPercent.GetValue();
        if (v == 0)
        {
            ChangePoseState(49, 2, 0, 1);
            if (bOwn)
            {
                host.ShowReviveDialog();
                host.LockControl(0, "PLAYER_DEAD", 0);
            }
        }
        else if (PrevOf(pElement, v) == 0)
        {
            // Reached just when HP leaves 0: a change from 0 to 30 plays this pose, one from 50 to
            // 30 does not. If the previous value cannot be read, PrevOf returns v itself, which is
            // not 0 here, so no revival is assumed.
            ChangePoseState(51, 1, 0, 1);
            if (bOwn)
            {
                // Uses the same name as the call made at death, so that this call ends exactly
                // that hold on the controls.
                host.LockControl(1, "PLAYER_DEAD", 1);
                host.CloseReviveScreens();
            }
        }
        if (bOwn)
            host.ShowOwnHP(v);
        break;
    }
    case 34:
        if (bOwn)
            host.ShowOwnMP(m_Appearance.m_iMPPercent.GetValue());
        break;
    case 42:
        if (GetPlayerMessage().IsEmpty())
            host.RemovePlayerMessage(GetOID());
        else
            host.ShowPlayerMessage(GetOID(), GetPlayerMessage(), Position(), IsRobot());
        break;
    case 43:
        ApplyVisibleFlag();
        break;
    case 46:
        // The running effect is switched off first, so a new value replaces it and a value of 0 or
        // less leaves none.
        ShowInfluenceSFX(FALSE);
        if (m_Appearance.m_iAppValue47.GetValue() > 0)
            ShowInfluenceSFX(m_Appearance.m_iAppValue47.GetValue(), TRUE);
        break;
    case 52:
        PrFightAttr(3, m_Appearance.m_iFightAttr3.GetValue());
        break;
    case 53:
        // A drawn flag other than 0 or 1 counts as sheathed.
        AttackMode(m_Appearance.m_iAppValue53.GetValue() == 1 ? 1 : 0);
        _StanceAfterDrawChange();
        break;
    case 55:
        ApplyStealthState();
        break;
    case 56:
        host.ShowStatusBValue(m_Appearance.m_iBValue.GetValue());
        break;
    case 62:
        _ChangeTransformModel();
        break;
    default:
        if ((e >= 11 && e <= 28))
        {
            // Elements 18 and 27 touch just the weapon, 19 and 28 the forearm item. Element 24
            // falls through all three tests and so reaches just the back item update, which the
            // whole range shares. The others rebuild the body, and the attachments follow it.
            if (e == 18 || e == 27)
                UpdateWeaponModel(AttackMode() && IsShow());
            else if (e == 19 || e == 28)
                UpdateForearmItemModel(IsShow());
            else if (e != 24)
            {
                if (IsRobot())
                    CreateRobotModel(nullptr, FALSE);
                else
                    CreateHumanModel(nullptr, FALSE);
                UpdateWeaponModel(AttackMode() && IsShow());
                UpdateForearmItemModel(IsShow());
            }
            UpdateBackItemModel(IsShow());
            if (pMe)
                pMe->m_bAttrChanged = 1;
            return;
        }
        break;
    }
    // The mark waits until appearance and personal data are both complete, so the elements
    // arriving during the first fill do not set it through this rule.
    if (pMe && m_bAppearanceComplete && m_bPersonalComplete && !IsQuietElement(e))
        pMe->m_bAttrChanged = 1;
    if (e == 64 || e == 65)
        host.UpdateLimitGauge();
    if (e > 62)
        host.RefreshBackpack();
}

namespace
{
// A skill (kind 2) or worn item (kind 3) the player no longer has leaves the shortcut bar.
void RemoveShortcut(TCtPlayerHost& host, int iKind, int iValue)
{
    // The bar may not exist yet, in which case there is nothing to remove.
    if (TCtUiShortcut* pBar = host.ShortcutBar())
        pBar->RemoveShortcuts(iKind, iValue);
}

// A personal integer by its notify number; 0 without one.
int PersonalValue(TPrPersonalAttrObj& per, int iKey)
{
    // Searches by notify number because the position of an element in the object need not match
    // it. An element that is not an integer is passed over.
    for (int i = 0; i < per.GetElementCount(); ++i)
    {
        auto* p = dynamic_cast<GScInteger*>(per.GetElement(i));
        if (p && p->GetIndex() == iKey)
            return p->GetValue();
    }
    return 0;
}

} // namespace

// Personal data matters for the own player alone, so the call ends early for others. Most cases
// read the current values again and hand them to the screens; the equipment and skill ranges also
// use the previous value to find outdated shortcuts.
void TCtPlayer::OnPersonalElementChanged(int iPosition, GScElement* pElement)
{
    const int e = pElement ? pElement->GetIndex() : iPosition;
    if (!IsOwnPlayer())
        return;
    TCtPlayerHost& host = Host();
    TPrPersonalAttrObj& per = m_Personal;
    // With no readable previous value this is 0, and the shortcut branches, which need at least 1,
    // then remove nothing.
    const int iPrev = PrevOf(pElement, 0);
    switch (e)
    {
    case 5:
    case 7:
        // The display takes both numbers at once, so a change of either element reads the pair
        // again.
        host.ShowStatusPair(0, PersonalValue(per, 5), PersonalValue(per, 7));
        break;
    case 6:
    case 8:
        host.ShowStatusPair(1, PersonalValue(per, 6), PersonalValue(per, 8));
        break;
    case 16:
        host.ShowSkillPoints(GetAttr(4));
        break;
    case 19:
        host.ShowTradeMoney(GetAttr(7));
        host.ShowStatusMoney(GetAttr(7));
        break;
    case 20:
        host.ShowStatusPair(2, GetAttr(8), GetAttr(16));
        host.UpdateRobotRoomGauge(0);
        break;
    case 21:
        host.ShowStatusPair(3, GetAttr(9), GetAttr(17));
        host.UpdateRobotRoomGauge(1);
        break;
    case 23:
        SetSFX("qm_ef416.ef");
        host.ShowStatusLevel(TRUE, GetAttr(11));
        break;
    case 27:
        host.ShowStatusExp(FALSE, GetAttr(15));
        break;
    case 34:
        host.ShowStatusExp(TRUE, GetAttr(22));
        break;
    case 44:
        SetSFX("qm_ef416.ef");
        host.ShowStatusLevel(FALSE, GetBasicAttr(0));
        host.RefreshRobotRoom();
        break;
    case 45:
    case 46:
    case 47:
    case 48:
    case 49:
    case 50:
        host.RefreshRobotRoom();
        break;
    case 970:
        host.RefreshFashionRobotPage();
        break;
    case 971:
        host.RefreshRobotRoom();
        host.RefreshFashionRobotPage();
        break;
    case 982:
        host.UpdateFashionMarkedSlot();
        break;
    default:
        if ((e >= 100 && e <= 107) || (e >= 117 && e <= 124))
            host.RefreshFashion();
        else if ((e >= 108 && e <= 116) || (e >= 125 && e <= 133))
        {
            host.RefreshRobotRoom();
            host.RefreshFashion();
        }
        else if ((e >= 83 && e <= 90) || (e >= 91 && e <= 99))
        {
            // A worn item that left its slot leaves the shortcut bar too.
            const GScInteger& slot =
                e <= 90 ? m_Appearance.m_iEquipItemNo[e - 83] : m_Appearance.m_iRobotEquipItemNo[e - 91];
            // The shortcut goes when the item number in the slot changed too. An item replaced by
            // one with the same number keeps its shortcut.
            if (iPrev >= 1 && slot.GetValue() != slot.GetPrevValue())
                RemoveShortcut(host, 3, iPrev);
        }
        else if (e >= 703 && e <= 710)
        {
            // The extra equipment families: ids in 703-710, their item numbers in 711-718.
            const GScInteger& slot =
                e <= 706 ? per.m_iExtraEquipItemNo[e - 703] : per.m_iRobotExtraEquipItemNo[e - 707];
            if (iPrev >= 1 && slot.GetValue() != slot.GetPrevValue())
                RemoveShortcut(host, 3, iPrev);
        }
        else if (e >= 719 && e <= 758)
        {
            // Elements 719 to 758 are skill places 0 to 39. The place must be empty now; when
            // another skill takes it, the shortcut of the old one stays.
            if (iPrev >= 1 && GetSkill(e - 719) == 0)
                RemoveShortcut(host, 2, iPrev);
        }
        else if (e >= 1025 && e <= 1031)
        {
            if (iPrev >= 1 && GetRobotFormSkillID(e - 1025) == 0)
                RemoveShortcut(host, 2, iPrev);
        }
        break;
    }
    // Changes in these ranges do not mark the own attributes changed, although their reactions
    // above have run.
    const bool bQuiet = (e >= 1 && e <= 6) || e == 14 || e == 20 || e == 21 || e == 25 ||
                        (e >= 83 && e <= 99) || (e >= 168 && e <= 710) || (e >= 799 && e <= 818) ||
                        (e >= 844 && e <= 918) || e == 972 || e == 974 || e == 975;
    if (TCtMe* pMe = dynamic_cast<TCtMe*>(this))
        if (m_bAppearanceComplete && m_bPersonalComplete && !bQuiet)
            pMe->m_bAttrChanged = 1;
}

// Reacts once to a group of elements that belong together, such as a position with its space or
// the refine values of one slot.
void TCtPlayer::OnAppearanceGroupChanged(int g)
{
    TCtPlayerHost& host = Host();
    const BOOL bOwn = IsOwnPlayer();
    if (g == 1)
    {
        MSnSpace* pUniverse = host.Universe();
        MSnSpace* pSpace = pUniverse ? pUniverse->GetSpaceByID(m_Appearance.m_iSpaceId.GetValue()) : nullptr;
        // The position is relative to a space, so without that space it cannot be turned into
        // world coordinates and the update is dropped.
        if (!bOwn && pSpace && m_pSimMoveObj)
        {
            float afPos[3], afWorld[3];
            TPrPlayer::GetPosition(afPos[0], afPos[1], afPos[2]);
            GMtV3MultiplyM12(afWorld, afPos, pSpace->GM());
            m_pSimMoveObj->AddPath(afWorld[0], afWorld[1], afWorld[2]);
            const int iParty = host.OwnPartyID();
            // Stays -1 unless the viewer has a party and this player is in it; just the indices 0
            // to 5 have a mark on the map.
            const int iMember = iParty > 0 && GetGroup() == iParty ? host.PartyMemberIndex(GetOID()) : -1;
            TCtPlayer* pOwn = host.OwnPlayer();
            if (iMember >= 0 && iMember < 6 && pOwn)
            {
                // The member's mark is shown while both players stand in the same map quadrant and
                // hidden otherwise.
                ChangeGPSMarkPosition_(iMember, TCtGetQuadrant(afWorld[0], afWorld[1]) ==
                                                    TCtGetQuadrant(pOwn->Position()[0], pOwn->Position()[1]));
                if (host.ScreenVisible(TCTGAMEUISYSTEM_MAP))
                    host.RefreshMapMarks();
            }
        }
    }
    else if (g == 2)
    {
        const int bOpen = m_Appearance.m_iShop.GetValue();
        if (bOwn)
            host.LockControl(bOpen ? 0 : 1, "APPEARANCE_SHOPNAME", bOpen ? 0 : 1);
        else
        {
            host.ShowShopSign(GetOID(), bOpen, m_Appearance.m_sShopName.GetValue());
            m_bShopSign = bOpen ? 1 : 0;
        }
    }
    else if (g >= 3 && g <= 10)
    {
        const int iSlot = g - 3;
        // Groups 3 to 10 are slots 0 to 7 of the human equipment, so group 9 is slot 6, the
        // weapon. The refresh mark is set before the models are updated.
        m_iaRefineRefresh[iSlot] = 1;
        if (iSlot == 6)
        {
            UpdateWeaponModel(AttackMode() ? IsShow() : FALSE);
            // The refine effect is applied to the weapon just while it is drawn; the forearm item
            // below gets it in either case.
            if (AttackMode())
                ApplyRefineEfficacy(6);
        }
        else if (iSlot == 7)
        {
            UpdateForearmItemModel(IsShow());
            ApplyRefineEfficacy(7);
        }
        else if (!IsRobot())
            CreateHumanModel(nullptr, FALSE);
    }
    else if (g >= 11 && g <= 19)
    {
        // The robot slots are numbered differently: group 18 is slot 7, the weapon, group 15 slot
        // 4, the back item, and group 19 slot 8, the forearm item. They share the refresh marks
        // with the human slots.
        const int iSlot = g - 11;
        m_iaRefineRefresh[iSlot] = 1;
        if (iSlot == 7)
        {
            UpdateWeaponModel(AttackMode() ? IsShow() : FALSE);
            if (AttackMode())
                ApplyRefineEfficacy(7);
        }
        else if (iSlot == 4)
        {
            UpdateBackItemModel(IsShow());
            ApplyRefineEfficacy(4);
        }
        else if (iSlot == 8)
        {
            UpdateForearmItemModel(IsShow());
            ApplyRefineEfficacy(8);
        }
        else if (IsRobot())
            CreateRobotModel(nullptr, FALSE);
    }
    else if (g == 20)
    {
        // A group of 0 means that the own player is in no party any more, so the party ID and the
        // marks of its members go together.
        if (bOwn && GetGroup() == 0)
        {
            host.ClearPartyID();
            host.HideGPSGroupMarks();
        }
    }
    else if (g == 21)
        host.RefreshTarget(GetOID());
    else if (g == 22)
        m_Personal.m_iPCOnlyAttr[6] = m_Appearance.m_iMirrorAttr6.GetValue();
    // Unlike most single elements, the equipment groups set this mark without waiting for the data
    // to be complete.
    if (g >= 3 && g <= 19)
        if (TCtMe* pMe = bOwn ? dynamic_cast<TCtMe*>(this) : nullptr)
            pMe->m_bAttrChanged = 1;
}

// Moves or hides the mark of one party member. A map screen that does not exist is logged, while a
// closed one is passed over silently.
void TCtPlayer::ChangeGPSMarkPosition_(int iMember, BOOL bShown)
{
    TCtPlayerHost& host = Host();
    if (!host.ScreenExists(TCTGAMEUISYSTEM_GPSMAP))
    {
        debug_out.DisplayMsg(1, 1, "TCtMe", "ChangeGPSMarkPosition_() Can't find TCtUiGPSMap");
        return;
    }
    if (!host.ScreenVisible(TCTGAMEUISYSTEM_GPSMAP))
        return;
    if (bShown)
        host.ChangeGPSMarkPosition(iMember, this);
    else
        host.HideGPSGroupMark(iMember);
}

void TCtPlayer::RefreshOwnScreens()
{
    TCtPlayerHost& host = Host();
    // A hidden editor rebuilds its preview at the next opening when the form or fashion mode changed.
    host.UpdateEMEditorPreview();
    host.RefreshStatusWindow();
    host.RefreshTreasureBox();
    host.RefreshRobotRoom();
    host.RefreshFashion();
    if (host.ScreenVisible(TCTGAMEUISYSTEM_SKILL))
        host.RefreshSkillPage(FALSE);
    host.RefreshStatusIcons();
    host.UpdateLimitGauge();
}
