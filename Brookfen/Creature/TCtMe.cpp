// The own player's avatar: what only the player who runs the client needs on top of a player avatar
// (pose reports, screen refreshes, wear warnings, fame notices, path finding in its space, the mini-map).
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnSpace.h"

namespace
{
TCtPlayerHost& Host()
{
    return TCtPlayerHost::Get();
}

// The states the server hears about; the others are the client's own.
bool IsReportedPoseState(int s)
{
    return s == 0 || s == 28 || (s >= 37 && s <= 51) || s == 55 || s == 56;
}

} // namespace

// The reported pose state starts at 0, so standing in state 0 at the start sends nothing. The
// avatar registers as major player if both stage and universe exist at this moment.
TCtMe::TCtMe()
    : m_bFightEnd(0), m_bChangingRegion(0), m_bWaitReborn(0), m_bPosFaceFlag(0), m_bRobotAreaHinted(0),
      m_iRobotSwitchCoolDown(0), m_iReportedPoseState(0), m_iaHumanUiValue(), m_iaRobotUiValue(),
      m_bAttrChanged(0)
{
    EnableSpeedLineCheck(false);
    Name("player-self");
    TCtPlayerHost& host = Host();
    if (host.HasGameStage() && host.Universe())
        host.SetMajorPlayer(this);
}

TCtMe::~TCtMe() = default;

void TCtMe::OnAppearanceComplete()
{
    _DataComplete(FALSE);
}

void TCtMe::OnPersonalComplete()
{
    _DataComplete(TRUE);
}

// Appearance and personal data may complete in either order. The first call returns at the test
// and the second does the setup, because the wear check needs the equipped items as well as their
// durability.
void TCtMe::_DataComplete(BOOL bPersonal)
{
    if (!m_bAppearanceComplete || !m_bPersonalComplete)
        return;
    OnReceiveCompleteAppearanceData();
    if (bPersonal)
        Host().RefreshFactionRelations(GetOID());
    if (TCtPlayerSystem* pSystem = GetPlayerSystem())
        pSystem->NotifyPlayerCreated(GetOID());
    CheckEquipmentWear();
}

// Warns about worn items in both the human and the robot equipment. Empty slots and items without
// a table row are skipped.
void TCtMe::CheckEquipmentWear()
{
    TCtPlayerHost& host = Host();
    for (int bRobot = 0; bRobot < 2; ++bRobot)
        for (int iSlot = 0; iSlot < PR_HUMAN_EQUIP_NUM; ++iSlot)
        {
            const int iID = bRobot ? GetRobotEquipID(iSlot) : GetEquipID(iSlot);
            const int iItemNo = bRobot ? GetRobotEquipItemNo(iSlot) : GetHumanEquipItemNo(iSlot);
            const TIsItemTableEntry* pRow = iID > 0 && iItemNo > 0 ? host.ItemRow(iItemNo) : nullptr;
            if (!pRow)
                continue;
            const int iDurability = bRobot ? m_Personal.m_iRobotEquipEnduring[iSlot].GetValue()
                                           : m_Personal.m_iEquipEnduring[iSlot].GetValue();
            // Durability 6 or less warns unless it is the item's full value: 5 of 100 warns, but 5
            // of 5 does not, as that item is as good as new.
            if (iDurability > 6 || iDurability == pRow->m_iMaxEnduring)
                continue;
            // Slot 7 is checked for one part number per form, 71 for human and 171 for robot;
            // other items there give no warning.
            if (iSlot == 7 && pRow->m_iPart != (bRobot ? 171 : 71))
                continue;
            // Zero or below counts as destroyed. A row at 3 reads as the warning, the item's name
            // and then (3).
            GUtString s = iDurability <= 0 ? host.GameString(1296, "Item is destroyed! ")
                                           : host.GameString(500, "Item will be destroyed! ");
            char sz[24];
            std::snprintf(sz, sizeof sz, "(%d)", iDurability);
            s += pRow->m_sName;
            s += sz;
            host.AddMessage(s, 9);
        }
}

// The element's own index wins over iElement when an element is given.
void TCtMe::OnAppearanceElementChanged(int iElement, GScElement* pElement)
{
    TCtPlayerHost& host = Host();
    const int e = pElement ? pElement->GetIndex() : iElement;
    if (e == 7)
    {
        if (IsRobot())
            m_iRobotSwitchCoolDown = kRobotSwitchCoolDown;
        if (TCtUiShortcut* pBar = host.ShortcutBar())
            pBar->LoadShortcuts(0);
    }
    else if (e == 54)
    {
        GUtString s = host.GameString(677, "Your Fame is change to: ");
        // The fame name is a string id offset from 650, so fame 3 reads string 653.
        s += host.GameString(650 + GetFame(), "");
        host.AddMessage(s, 0);
        host.MarkStatusWindow();
        // Recalculation is left to Update, so several changes before the next pass cost one
        // calculation. This branch returns without calling the base class.
        m_bAttrChanged = 1;
        return;
    }
    TCtPlayer::OnAppearanceElementChanged(iElement, pElement);
}

// Sends quest and tip events and refreshes the screens an element affects, then hands the change
// to the base class. A stage is required: its absence is logged before the assertion.
void TCtMe::OnPersonalElementChanged(int iElement, GScElement* pElement)
{
    TCtPlayerHost& host = Host();
    if (!host.HasGameStage())
        debug_out.DisplayMsg(1, 1, "TCtMe", "Brookfen/TCtPlayer: TCtGameStage::GameStage()!=0");
    GUT_ASSERT(host.HasGameStage());
    const int e = pElement ? pElement->GetIndex() : iElement;
    switch (e)
    {
    case 13:
        host.SendGameEvent(0, 10010, GetOID(), 0);
        host.RefreshBackpack();
        break;
    case 23:
        host.SendGameEvent(0, 10013, GetOID(), 0);
        break;
    case 38:
        host.RefreshBackpack();
        break;
    case 41:
        host.RefreshSkillPage(FALSE);
        break;
    case 44:
        host.SendGameEvent(0, 10012, GetOID(), 0);
        // Element 44 goes to two receivers: the quest system, and the new-player tips with basic
        // attribute 0 as the extra value.
        host.SendGameEvent(1, 10028, GetOID(), GetBasicAttr(0));
        break;
    default:
        break;
    }
    TCtPlayer::OnPersonalElementChanged(iElement, pElement);
}

void TCtMe::OnAppearanceGroupChanged(int iGroup)
{
    if (iGroup == 21)
        Host().UpdateStatusGuildInfo();
    TCtPlayer::OnAppearanceGroupChanged(iGroup);
}

int TCtMe::AskAttack(int iTargetOID, int iSkillID, int iFlag)
{
    TCtPlayerHost& host = Host();
    if (!host.HasGameStage())
        return 0;
    return host.AskAttack(iTargetOID, iSkillID, iFlag);
}

// The base update runs first, so the pose report below sees the state this pass has led to.
void TCtMe::Update(int iSteps)
{
    TCtPlayer::Update(iSteps);
    TCtPlayerHost& host = Host();
    if (m_bAttrChanged)
    {
        // Cleared before the calculation, so a change flagged while it runs is kept for the next
        // pass.
        m_bAttrChanged = 0;
        CalculateAllAttrValue();
        RefreshOwnScreens();
    }
    else if (host.HasGameStage() && host.ScreenExists(TCTGAMEUISYSTEM_STATUSWINDOW))
    {
        CalculateAllAttrValue();
        host.RefreshStatusWindow();
    }
    _ReportPoseState();
    // Counts calls of Update, not iSteps: a pass of three steps still takes off one.
    if (m_iRobotSwitchCoolDown > 0)
        --m_iRobotSwitchCoolDown;
}

// Sends a state when it differs from the last one sent. Unreported states do not touch the memory:
// going from 28 to 5 and back to 28 sends nothing new.
void TCtMe::_ReportPoseState()
{
    const int s = GetPoseState();
    if (s == m_iReportedPoseState || !IsReportedPoseState(s))
        return;
    Host().ReportPoseState(this, s);
    m_iReportedPoseState = s;
}

void TCtMe::SetGPSMapName()
{
    TCtPlayerHost& host = Host();
    if (!host.ScreenExists(TCTGAMEUISYSTEM_GPSCAPTION))
    {
        debug_out.DisplayMsg(1, 1, "TCtMe", "::SetGPSMapName() Can't find TCtUiGPSCaption");
        return;
    }
    host.UpdateGPSRegionName(this);
}

TCtPet* TCtMe::GetMyPet()
{
    return Host().MyPet();
}

void TCtMe::CancelAttack()
{
    TCtPlayerHost& host = Host();
    if (host.HasGameStage())
        host.AskCancelAttack();
}

// TRUE means a space was found, not that path data was. The lookup may give null, and MoveThere
// then walks straight.
BOOL TCtMe::_SetSpacePathFind(MSnSpace* pSpace)
{
    if (!pSpace)
        return FALSE;
    SetPathFindData(Host().PathFindData(".\\data\\scene\\", pSpace->GetSceneName(), GetBoundSizeID()));
    return TRUE;
}

// Path data is chosen by scene and bound size, so a new size needs a new lookup even in the same
// space.
void TCtMe::OnBoundSizeChange_(int)
{
    // Without a space the old data stays.
    if (!_SetSpacePathFind(QueryAncestorSpace()))
        debug_out.DisplayMsg(1, 1, "TCtMe", "TCtMe::OnBoundSizeChange_ (%d) can't get AcentorSpace!!!", GetOID());
}

// On the ground the lowest state flag decides: clear gives state 0, so no run pose starts while
// the avatar can't move. Set, it gives 46 in attack mode with an unchanged shape, otherwise 27.
void TCtMe::StartMovePose()
{
    if (IsFlightMode())
    {
        TCtCreature::StartMovePose();
        return;
    }
    int iState = 0;
    if (GetStateFlags() & 1)
        iState = AttackMode() == 1 && m_bShapeChanged == 0 ? 46 : 27;
    ChangePoseState(iState, 2, FALSE, TRUE);
}

int TCtMe::MoveForward(BOOL bCheck)
{
    // The same flag bit gates the step itself; flags of 6 have it clear, so nothing moves and 0 is
    // returned.
    if (!(GetStateFlags() & 1))
        return 0;
    return TCtCreature::MoveForward(bCheck);
}

void TCtMe::PlayHurtSound()
{
    TCtPlayerHost& host = Host();
    // The end-of-fight sound and the hiding of the cast bar happen once per flag; the hurt sound
    // follows on each call.
    if (m_bFightEnd)
    {
        host.PlaySoundAt(249, Position());
        host.HideCastBar();
        m_bFightEnd = 0;
    }
    host.PlaySoundAt(11, Position());
}

void TCtMe::OnPostParentSpaceChange(MSnSpace* pOldSpace)
{
    TCtPlayer::OnPostParentSpaceChange(pOldSpace);
    TCtPlayerHost& host = Host();
    MSnSpace* pSpace = QueryAncestorSpace();
    if (m_bPosFaceFlag)
    {
        EnablePathFind(FALSE);
        EnableSpeedLineCheck(true);
    }
    else if (_SetSpacePathFind(pSpace))
    {
        // The data must be set before this call, since enabling path finding during a straight
        // move starts a search with it at once.
        EnablePathFind(TRUE);
        EnableSpeedLineCheck(false);
    }
    else
    {
        debug_out.DisplayMsg(1, 1, "TCtMe", "TCtMe::OnPostParentSpaceChange (%d) can't get AcentorSpace!!!",
                             GetOID());
        // Without a space the houses, map screens and faded objects keep their state.
        return;
    }
    host.UpdateVisibleHouses(Position());
    // The null test is needed because the m_bPosFaceFlag branch gets here without checking the
    // space. The map belongs to space id 0.
    const BOOL bMap = host.RegionHasMiniMap(host.RegionID()) && pSpace && pSpace->GetSpaceID() == 0;
    for (int iScreen : {TCTGAMEUISYSTEM_GPSMAP, TCTGAMEUISYSTEM_GPSCAPTION})
        if (bMap != host.ScreenVisible(iScreen))
            host.ShowScreen(iScreen, bMap);
    host.ClearFadedObjects();
}
