/*
 * Drives a player's avatar in the world, from the first complete appearance data to its
 * destruction. When that data arrives, OnAppearanceComplete runs the set-up: the avatar is placed
 * and given a robot or human body, then come bubbles, sounds and starting pose, and the player
 * system is told last. The own player also gets its screens and figures, while other players get a
 * simulated-move object, shop sign and party marker. Weapon type, derived from the worn or fashion
 * item, links the pose tables and pose effects, and item parts choose the fighting sounds. A
 * second, translucent TCtPlayer serves as the limit-over afterimage and is steered from here.
 */
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Fight/TFsBoardInfo.h"

#include "Brookfen/Stage/TBase.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Ui/Social/TCtUiEmotion.h"
#include "Brookfen/Ui/Social/TCtUiMsgBubble.h"
#include "Brookfen/Creature/TCtPlayerHost.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Ui/Hud/TCtUiGPSMap.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "KLib/3D/G3DKxUtil.h"
#include "KLib/3D/G3DMSCreature.h"
#include "KLib/3D/G3DMSData.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnGxSlots.h"
#include "WLib/MSnSpace.h"
#include "engine/world/LFnScene.h"

namespace
{
TCtPlayerHost& Host()
{
    return TCtPlayerHost::Get();
}

// The weapon's fighting sound by part code; 0 for an unlisted code.
int FightingSoundOf(int iPart)
{
    // Codes 52 to 67 are the parts GetWeaponType accepts in human form, 152 to 167 those of the
    // robot form. Neighbouring codes can share a sound, so the mapping cannot be computed from the
    // code.
    switch (iPart)
    {
    case 52:
    case 53:
        return 197;
    case 54:
    case 59:
        return 199;
    case 55:
        return 198;
    case 56:
    case 58:
        return 201;
    case 57:
        return 200;
    case 60:
        return 203;
    case 61:
        return 204;
    case 62:
    case 63:
        return 205;
    case 64:
        return 206;
    case 65:
        return 207;
    case 66:
        return 208;
    case 152:
    case 153:
    case 154:
        return 210;
    case 155:
        return 211;
    case 156:
    case 158:
        return 212;
    case 157:
    case 159:
        return 213;
    case 160:
        return 214;
    case 161:
    case 162:
    case 163:
        return 216;
    case 164:
        return 217;
    case 165:
        return 218;
    case 166:
        return 219;
    case 167:
        return 220;
    default:
        return 0;
    }
}
} // namespace

TCtPlayer::TCtPlayer() : TCtPlayer(0) {}

TCtPlayer::TCtPlayer(int iUniverseIdx)
    : TCtCreature(iUniverseIdx), m_iHiddenSteps(0), m_bShopSign(0), m_pPlayerSystem(nullptr)
{
    // Cleared here and raised to 1 by the set-up before the body is built, so that build applies
    // the refine glows.
    for (int& r : m_iaRefineRefresh)
        r = 0;
    Name("player");
    m_szEffectName[0] = 0;
    for (TCtPlayerItem* pItem : {&m_WeaponItem1, &m_WeaponItem2, &m_ForearmItem, &m_BackItem})
        pItem->SetOwner(this);
    ClearSkillCoolDown();
    ClearGroupCoolDown();
}

// The afterimage is itself a TCtPlayer, so resetting it runs this same sequence for the copy. The
// bubbles and the simulated-move object were constructed with a pointer to this avatar and must go
// before it does.
TCtPlayer::~TCtPlayer()
{
    TFsReleaseBoardInfos(m_BoardInfoList);
    m_pAfterimage.reset();
    RemovePartyMarker();
    m_pSimMoveObj.reset();
    ShowWeapons(FALSE);
    DeleteBubbles();
    _ClearSwitchState();
    m_pGeometryMaker.reset();
    ClearSkillCoolDown();
    ClearGroupCoolDown();
}

BOOL TCtPlayer::IsOwnPlayer() const
{
    return GetOID() == Host().OwnOID();
}

// A speed of exactly 4.0 already counts as flight; a human never does, whatever the speed.
int TCtPlayer::IsFlightMode()
{
    return IsRobot() && m_Appearance.m_fMoveSpeed.GetValue() >= 4.0f ? 1 : 0;
}

// State 57 is not one of the flight states, so this cannot be turned into a range check.
int TCtPlayer::IsInFlightState()
{
    const int s = GetPoseState();
    return s == 55 || s == 56 || s == 58 || s == 59 ? 1 : 0;
}

// Returns 1 to 16 for a known weapon and 0 for no item, no table row or a part of the wrong form.
// Human part 52 gives 1 and robot part 163 gives 12. A true bOtherForm selects the robot slots in
// either form; it does not swap a robot back to the human ones.
int TCtPlayer::GetWeaponType(BOOL bOtherForm)
{
    const BOOL bHuman = !bOtherForm && !IsRobot();
    int iItem = 0;
    if (bHuman)
    {
        // Fashion only overrides when its slot is filled; an empty one falls through to the real
        // equipment.
        if (IsFashionMode())
            iItem = GetFashionItemNo(7);
        if (iItem <= 0)
            iItem = GetHumanEquipItemNo(6);
    }
    else
    {
        // During a skill attack slot 4 takes precedence over slot 7, but only if it holds
        // something. The same rule is repeated for the equipment below.
        if (IsFashionMode())
            iItem = m_bSkillAttack && GetRobotFashionItemNo(4) > 0 ? GetRobotFashionItemNo(4)
                                                                   : GetRobotFashionItemNo(7);
        if (iItem <= 0)
            iItem = m_bSkillAttack && GetRobotEquipItemNo(4) > 0 ? GetRobotEquipItemNo(4)
                                                                 : GetRobotEquipItemNo(7);
    }
    const TIsItemTableEntry* pRow = iItem > 0 ? Host().ItemRow(iItem) : nullptr;
    if (!pRow)
        return 0;
    const int iPart = pRow->m_iPart;
    if (bHuman)
        return iPart >= 52 && iPart <= 67 ? iPart - 51 : 0;
    return iPart >= 152 && iPart <= 167 ? iPart - 151 : 0;
}

// A weapon type of -1 means the weapon now held. Only the current form's table is tested for being
// empty, since the other form's is not read here.
int TCtPlayer::GetPoseID(int iPoseState, int iWeaponType)
{
    // Without the common data's pose table of the form the creature's own numbering holds.
    const PoseStateInfo* pInfo = g_pCommonData ? &g_pCommonData->m_PoseStateInfo : nullptr;
    if (!pInfo || (IsRobot() ? pInfo->m_RobotPoseTable : pInfo->m_PCPoseTable).Size() == 0)
        return TCtCreature::GetPoseID(iPoseState, iWeaponType);
    if (iWeaponType == -1)
        iWeaponType = GetWeaponType(0);
    const PoseStateInfo& info = *pInfo;
    return IsRobot() ? info.GetRobotPoseID(iPoseState, iWeaponType)
                     : info.GetPCPoseID(iPoseState, iWeaponType);
}

int TCtPlayer::GetRobotPoseID(int iPoseState)
{
    const PoseStateInfo* pInfo = g_pCommonData ? &g_pCommonData->m_PoseStateInfo : nullptr;
    if (!pInfo || pInfo->m_RobotPoseTable.Size() == 0)
        return TCtCreature::GetPoseID(iPoseState, -1);
    // Human form has to pass TRUE to reach the robot slots; a robot reaches them with FALSE.
    // Either way the type fits the robot pose table.
    return pInfo->GetRobotPoseID(iPoseState, GetWeaponType(IsRobot() ? FALSE : TRUE));
}

GUtString TCtPlayer::GetPoseSFXName(int iIndex, int iPoseState)
{
    // The index picks one of three effect columns, 0 to 2. A bad index, absent common data or a
    // null table entry all give an empty name.
    if (iIndex < 0 || iIndex > 2 || !g_pCommonData)
        return GUtString();
    const int iType = GetWeaponType(0);
    PoseSFXInfo& info = g_pCommonData->m_PoseSFXInfo;
    GUtString* p = nullptr;
    if (IsRobot())
        p = iIndex == 0   ? info.GetRobotPoseSFX1(iPoseState, iType)
            : iIndex == 1 ? info.GetRobotPoseSFX2(iPoseState, iType)
                          : info.GetRobotPoseSFX3(iPoseState, iType);
    else
        p = iIndex == 0   ? info.GetPCPoseSFX1(iPoseState, iType)
            : iIndex == 1 ? info.GetPCPoseSFX2(iPoseState, iType)
                          : info.GetPCPoseSFX3(iPoseState, iType);
    return p ? *p : GUtString();
}

int TCtPlayer::Play3DSoundBySoundIndex(int iIdx, DWORD uMode)
{
    if (iIdx < 0 || iIdx >= kSoundSlots)
    {
        debug_out.DisplayMsg(1, 1, "TCtPlayer::Play3DSoundBySoundIndex", "sound index %d refused", iIdx);
        return 0;
    }
    // Each form has its own slot list, filled during the set-up. Robot slots start at -1, so a
    // slot that was never filled stays silent and the call returns 0.
    const int iSound = IsRobot() ? m_iaRobotSoundID[iIdx] : SoundID(iIdx);
    if (iSound < 0)
        return 0;
    Play3DAudio(iSound, static_cast<int>(uMode), Host().SEVolume());
    return 1;
}

void TCtPlayer::Stop3DSoundBySoundIndex(int iIdx)
{
    // The index is only checked for range; Stop3DAudio takes none, so each valid index has the
    // same effect.
    if (iIdx >= 0 && iIdx < kSoundSlots)
        Stop3DAudio();
}

int TCtPlayer::FightingSoundID()
{
    const BOOL bRobot = IsRobot();
    // Robot type 12 has no fighting sound, although its part 163 is listed with 216, so this test
    // must come before the lookup.
    if (bRobot && GetWeaponType(0) == 12)
        return -1;
    // The sound follows the equipped item, not the fashion item over it. An unlisted part gives
    // the form's default: 209 for a robot, 0 for a human. Since 0 is not negative,
    // PlayFightingSound still passes it on.
    const int iItem = bRobot ? GetRobotEquipItemNo(7) : GetHumanEquipItemNo(6);
    const int iDefault = bRobot ? 209 : 0;
    const TIsItemTableEntry* pRow = iItem > 0 ? Host().ItemRow(iItem) : nullptr;
    const int iSound = pRow ? FightingSoundOf(pRow->m_iPart) : 0;
    return iSound > 0 ? iSound : iDefault;
}

void TCtPlayer::PlayFightingSound()
{
    const int iSound = FightingSoundID();
    if (iSound >= 0)
        Host().PlaySoundAt(iSound, Position());
}

void TCtPlayer::PlayHurtSound()
{
    Host().PlaySoundAt(11, Position());
}

void TCtPlayer::ShowMsgBubble(GUtString& sText)
{
    // The bubble exists only if its option was on during the set-up, so without it, or out of
    // visible range, the text is dropped.
    if (m_pMsgBubble && IsInVisibleRange(0.0f))
        m_pMsgBubble->SetMessage(sText);
}

void TCtPlayer::ShowEMBubble(int iEmotion)
{
    if (m_pEMBubble && IsInVisibleRange(0.0f))
        m_pEMBubble->ShowEmotion(iEmotion);
}

void TCtPlayer::DeleteBubbles()
{
    delete m_pMsgBubble;
    // Nulling the pointers makes a second call harmless and lets a later set-up create the bubbles
    // again.
    m_pMsgBubble = nullptr;
    delete m_pEMBubble;
    m_pEMBubble = nullptr;
}

void TCtPlayer::RestartSimMove()
{
    // Switches an active object off and on again; an inactive one is left alone, so this never
    // starts a move by itself.
    if (m_pSimMoveObj && m_pSimMoveObj->IsActive())
    {
        m_pSimMoveObj->SetActive(0);
        m_pSimMoveObj->SetActive(1);
    }
}

void TCtPlayer::SetPartyMarker(int iKind)
{
    // Repeating the same kind keeps the existing board. For another kind the old node is deleted
    // first, so two boards never stand over one avatar.
    if (m_bPartyMarker && m_iPartyMarkerKind == iKind)
        return;
    RemovePartyMarker();
    m_bPartyMarker = TRUE;
    m_iPartyMarkerKind = iKind;
    // A board on the body's root bone, drawn with the late group, above the body's top.
    G3DCreature* pBody = Object();
    const NODEid idParent = pBody ? pBody->IGetCreaturePart("b_root") : 0;
    float fMinX = 0, fMaxX = 0, fMinY = 0, fMaxY = 0, fMinZ = 0, fMaxZ = 0;
    if (pBody)
        pBody->IQueryLocalBoundBox(&fMinX, &fMaxX, &fMinY, &fMaxY, &fMinZ, &fMaxZ);
    G3DScene& scene = G3DGetScene(MSnGxGameWorldIdx(BelongUniverseIndex()), MSnGxSceneIdx(BelongUniverseIndex()));
    m_PartyMarker.SetObjectID(TCtCreature::CreateNode(&scene, idParent, 1));
    if (m_PartyMarker.GetObjectID() == 0)
        return;
    // The board sits 15 units above the local bounding box: a body top at 20 puts it at 35.
    // Without a body the top counts as 0.
    const float afAt[3] = {0.0f, 0.0f, fMaxZ + 15.0f};
    m_iPartyMarkerID = m_PartyMarker.Board(afAt, 15.0f, 15.0f, iKind == 1 ? "uipibu10" : "uipibu11", 0, 1, 0, 0,
                                           0, 1);
    m_PartyMarker.SetVisible(IsShow() ? 1 : 0);
}

void TCtPlayer::RemovePartyMarker()
{
    // The node is deleted through the scene that hosts it. Without a marker only the fields are
    // reset, so callers need not check first.
    if (const NODEid idNode = m_PartyMarker.GetObjectID())
    {
        LFnScene scene;
        scene.SetObjectID(m_PartyMarker.GetHost());
        scene.DeleteNode(idNode);
    }
    m_PartyMarker.SetObjectID(0);
    m_iPartyMarkerID = -1;
    m_bPartyMarker = FALSE;
    m_iPartyMarkerKind = 0;
}

void TCtPlayer::OnAppearanceActiveUpdate(int bActive)
{
    if (m_pSimMoveObj)
        m_pSimMoveObj->SetActive(bActive);
}

void TCtPlayer::OnAppearanceComplete()
{
    // The set-up comes before the notice, so the player system hears of an avatar that already has
    // its body and position.
    OnReceiveCompleteAppearanceData();
    if (m_pPlayerSystem)
        m_pPlayerSystem->NotifyPlayerCreated(GetOID());
}

void TCtPlayer::OnAppearanceConnectFail()
{
    if (m_pPlayerSystem)
        m_pPlayerSystem->OnPlayerSyncObjConnectFail(GetOID());
}

void TCtPlayer::OnPersonalConnectFail()
{
    if (m_pPlayerSystem)
        m_pPlayerSystem->OnPlayerSyncObjConnectFail(GetOID());
}

void TCtPlayer::CalculateAllAttrValue()
{
    debug_out.DisplayMsg(0, 0, "TCtPlayer::CalculateAllAttrValue", "called");
    GUtTimer timer(-1.0f);
    // The figures exist only for the own player; for others the call does nothing but log.
    if (IsOwnPlayer())
        CalculateMeUiData();
    debug_out.DisplayMsg(0, 0, "", "CalculateAllAttrValue used time: %.5f seconds", timer.GetElapsedTime());
}

void TCtPlayer::_PlaceInSpace()
{
    MSnSpace* pUniverse = Host().Universe();
    // An unknown space id falls back to the whole universe, so the avatar is still placed.
    MSnSpace* pSpace = pUniverse ? pUniverse->GetSpaceByID(m_Appearance.m_iSpaceId.GetValue()) : nullptr;
    if (!pSpace)
        pSpace = pUniverse;
    if (pSpace)
        ParentNode(pSpace, false, 1, true);
    JumpAbility(false);
    SlipAbility(false);
    MoveToNonTerrainAbility(true);
    CheckStepHeightWhenMoveTo(false);

    if (IsRobot())
        CreateRobotModel(nullptr, FALSE);
    else
        CreateHumanModel(nullptr, FALSE);

    float afPos[3];
    TPrPlayer::GetPosition(afPos[0], afPos[1], afPos[2]);
    float afWorld[3] = {afPos[0], afPos[1], afPos[2]};
    if (pSpace)
    {
        // The position in the appearance data is relative to the space. It is converted with the
        // space's matrix before the avatar is put back under the universe, because GMoveTo below
        // takes world coordinates.
        GMtV3MultiplyM12(afWorld, afPos, pSpace->GM());
        ParentNode(pUniverse, false, 1, true);
    }
    GMoveTo(afWorld, FALSE, TRUE);

    // A facing from the server outside the 16 directions faces direction 0.
    int iDir = m_Appearance.m_iAppValue29.GetValue();
    if (iDir < 0 || iDir > 15)
    {
        debug_out.DisplayMsg(1, 1, "TCtPlayer::OnReceiveCompleteAppearanceData",
                             "player %d direction %d refused", GetOID(), iDir);
        iDir = 0;
    }
    float afFace[3];
    DirToVector(iDir, afFace);
    const float afUp[3] = {0.0f, 0.0f, 1.0f};
    GFaceTo(afFace, afUp, FALSE);
}

void TCtPlayer::OnReceiveCompleteAppearanceData()
{
    TCtPlayerHost& host = Host();
    if (!host.HasGameStage())
        debug_out.DisplayMsg(1, 1, "TCtPlayer::OnReceiveCompleteAppearanceData", "no game stage");
    // Dropped before the avatar is placed anew, so an old simulated move cannot act on it. Only
    // other players get a fresh one further down.
    m_pSimMoveObj.reset();
    // Must precede _PlaceInSpace, which builds the body and thereby uses up these flags.
    SetRefineRefreshFlags(1);
    AttackMode(m_Appearance.m_iAppValue53.GetValue() == 1 ? 1 : 0);

    _PlaceInSpace();
    if (m_Appearance.m_iAppValue47.GetValue() > 0)
        ShowInfluenceSFX(m_Appearance.m_iAppValue47.GetValue(), TRUE);
    if (QueryAncestorSpace())
        PutToSpaceObjectList(TRUE);
    ResetStatus();

    // The pointer checks keep a repeated set-up from creating second bubbles. They must exist
    // before the stored player message is shown.
    if (host.Option("MSG_BUBBLE") && !m_pMsgBubble)
        m_pMsgBubble = new TCtUiMsgBubble(GUiColor(255, 255, 0), TRUE, TRUE, this, TCtUiMsgBubble::DefaultParent());
    if (host.Option("EM_BUBBLE") && !m_pEMBubble)
        m_pEMBubble = new TCtUiEMBubble(GUiColor(255, 0, 255), TRUE, TRUE, this, TCtUiMsgBubble::DefaultParent());
    if (!GetPlayerMessage().IsEmpty())
        host.ShowPlayerMessage(GetOID(), GetPlayerMessage(), Position(), IsRobot());

    const BOOL bOwn = IsOwnPlayer();
    if (bOwn)
    {
        TCtUiMsgBubble::RegisterCameraObserver();
        RegisterEMBubbleCameraFlag();
        host.AttachDeskView();
        // The own creature moves at 8/6 of the data's speed: 3.0 becomes 4.0. The qualifier picks
        // the creature's setter, as the player data model has one of the same name.
        TCtCreature::SetMoveSpeed(m_Appearance.m_fMoveSpeed.GetValue() * 8.0f / 6.0f);
        const int iRegion = host.RegionID();
        BOOL bRobotArea = FALSE;
        // A region without a scene row runs without the robot-area notice and the mini-map.
        if (!host.RegionRobotArea(iRegion, TCtGetQuadrant(Position()[0], Position()[1]), bRobotArea))
            debug_out.DisplayMsg(1, 1, "TCtPlayer::OnReceiveCompleteAppearanceData",
                                 "Can't find Region Data from SceneFNTable!! RgnID = %d", iRegion);
        else
        {
            // The hint flag lives in TCtMe only, so an own player of the plain class just skips
            // it.
            if (TCtMe* pMe = dynamic_cast<TCtMe*>(this))
                pMe->m_bRobotAreaHinted = bRobotArea ? 1 : 0;
            if (bRobotArea)
                host.AddMessage(
                    host.GameString(349, "Here is Robot area, strong recommend you switch to Robot"), 0);
            if (host.ScreenExists(TCTGAMEUISYSTEM_GPSMAP))
                host.InitGPSMap();
            else
                debug_out.DisplayMsg(1, 1, "TCtPlayer",
                                     "::OnReceiveCompleteAppearanceData() Can't find TCtUiGPSMap");
        }
        if (host.ScreenExists(TCTGAMEUISYSTEM_GPSCAPTION))
            host.UpdateGPSRegionName(this);
        else
            debug_out.DisplayMsg(1, 1, "TCtPlayer",
                                 "::OnReceiveCompleteAppearanceData() Can't find TCtUiGPSCaption");
        host.ShowScreen(TCTGAMEUISYSTEM_STATUSWINDOW, TRUE);
        // The figures are computed first because the screens refreshed next display them.
        CalculateAllAttrValue();
        RefreshOwnScreens();
    }
    else
    {
        if (!m_Appearance.m_sShopName.GetValue().IsEmpty())
        {
            host.ShowShopSign(GetOID(), m_Appearance.m_iShop.GetValue(), m_Appearance.m_sShopName.GetValue());
            m_bShopSign = 1;
        }
        m_pSimMoveObj.reset(new TSimMoveObj<TCtCreature>(this));
        m_pSimMoveObj->RequestDirection(m_Appearance.m_iAppValue29.GetValue());
        int iKind = 0;
        // A marker needs a group, an existing own player and a marker kind supplied by the host.
        if (GetGroup() > 0 && host.OwnPlayer() && host.PartyMarkerOf(GetOID(), GetGroup(), iKind))
            SetPartyMarker(iKind);
        m_Personal.m_iPCOnlyAttr[6] = m_Appearance.m_iMirrorAttr6.GetValue();
    }

    int aiSounds[kSoundSlots];
    // Set 1 serves sex 1, set 0 any other value and set 2 the robot. When a lookup fails, the ids
    // already stored stay as they are.
    if (host.CreatureSounds(GetSex() == 1 ? 1 : 0, aiSounds))
        for (int i = 0; i < kSoundSlots; ++i)
            SoundID(i, aiSounds[i]);
    if (host.CreatureSounds(2, aiSounds))
        for (int i = 0; i < kSoundSlots; ++i)
            m_iaRobotSoundID[i] = aiSounds[i];

    // Needs the item models from _PlaceInSpace, since the choice depends on whether the weapons
    // are shown.
    _StartingPose();
    PrFightAttr(3, m_Appearance.m_iFightAttr3.GetValue());

    if (bOwn)
    {
        EnablePathFind(TRUE);
        // Appearance and personal data arrive separately; these screens need both, so nothing
        // opens here while the personal part is outstanding.
        if (m_bAppearanceComplete && m_bPersonalComplete)
        {
            host.ShowScreen(99, TRUE);
            host.ShowScreen(TCTGAMEUISYSTEM_STATUSWINDOW, TRUE);
            host.UpdateFashionMarkedSlot();
            CalculateAllAttrValue();
            RefreshOwnScreens();
        }
    }
    // Both rules come last so that they act on the finished body, items and pose.
    ApplyStealthState();
    ApplyVisibleFlag();
}

void TCtPlayer::_StartingPose()
{
    const int s = m_Appearance.m_iPose.GetValue();
    // A drawn flag other than 0 or 1 counts as sheathed.
    const BOOL bDrawn = m_Appearance.m_iAppValue53.GetValue() == 1;
    int iState = 0;
    // Saved pose 49 becomes 51 for a living player; a dead one keeps its state. Pose 55 with a
    // drawn flag but no weapon item falls through to 28. With an item, an ordinary pose gives 47
    // while the weapons are still hidden and 28 once they are shown.
    if (s == 49 || s == 50 || s == 51)
        iState = IsDead() ? s : 51;
    else if (s == 37 || s == 38 || s == 40 || s == 41 || s == 43 || s == 44)
        iState = s;
    else if ((s == 55 || s == 56) && bDrawn && HasWeaponItem())
    {
        ShowWeapons(IsShow());
        iState = s;
    }
    else if (bDrawn)
        iState = !HasWeaponItem() || m_bWeaponsShown ? 28 : 47;
    else
        iState = HasWeaponItem() && m_bWeaponsShown ? 48 : 0;
    ChangePoseState(iState, 2, 0, 1);
}

void TCtPlayer::UpdateLimitOverShadow()
{
    if (!Host().HasGameStage())
        return;
    // The first call builds the copy and later calls only move it. The linger already runs down
    // here once another skill is in use, but removal is left to EndLimitOverShadow.
    if (m_pAfterimage)
    {
        if (m_Appearance.m_iUsingSkill.GetValue() != GetLimitOverSkill())
            --m_iAfterimageLinger;
        _FollowAfterimage();
        return;
    }
    G3DMSData data;
    // The skins come from this player's data because the copy has no appearance data of its own;
    // the finished model is handed to it below.
    BuildRobotSkinList(data);
    auto* pModel = new G3DMSCreature(&data, TRUE, MSnGxGameWorldIdx(BelongUniverseIndex()),
                                     MSnGxSceneIdx(BelongUniverseIndex()), TRUE, FALSE);
    m_pAfterimage.reset(new TCtPlayer);
    TCtPlayer& a = *m_pAfterimage;
    for (int i = 0; i < 12; ++i)
        a.PrFightAttr(i, GetFightAttr(i));
    a.SetRobot(1, 0);
    a.PrIsLimitOver(0);
    a.SetFashionMode(IsFashionMode(), 0);
    a.TPrPlayer::SetMoveSpeed(2.0f);
    // Slots 7 and 4 are the weapon slots GetWeaponType reads. All of them must be filled before
    // the item models are built from them.
    for (int i : {8, 7, 4})
    {
        a.SetRobotEquipItemNo(i, GetRobotEquipItemNo(i), 0);
        a.m_Appearance.m_iRobotFashionItemNo[i] = GetRobotFashionItemNo(i);
    }
    a.CreateRobotModel(pModel, FALSE);
    a.UpdateWeaponModel(TRUE);
    a.UpdateForearmItemModel(TRUE);
    a.UpdateBackItemModel(TRUE);
    a.Show(IsShow());
    // The body and the held items have separate opacities, and both are set after their models
    // exist.
    a.Opaque(0.4f);
    a.SetItemOpacity(0.4f);
    a.ShowWeapons(AttackMode());
    m_iAfterimageLinger = 50;
    _FollowAfterimage();
}

void TCtPlayer::_FollowAfterimage()
{
    // Requires an existing afterimage; both callers make sure of it.
    TCtPlayer& a = *m_pAfterimage;
    a.GMoveTo(Position(), FALSE, FALSE);
    a.GFaceTo(V(), W(), FALSE);
    const int s = GetPoseState();
    // States 32 to 34 are not copied, so the afterimage holds its previous pose meanwhile. An
    // unchanged pose is not set again, which would restart it.
    if (s != a.GetPoseState() && s != 32 && s != 33 && s != 34)
        a.ChangePoseState(s, 1, 0, 1);
    a.ShowWeapons(AttackMode());
}

void TCtPlayer::EndLimitOverShadow()
{
    if (!m_pAfterimage)
        return;
    // The linger counts down after the state too, or the afterimage would never leave.
    if (--m_iAfterimageLinger >= 1)
        _FollowAfterimage();
    else
        m_pAfterimage.reset();
}
