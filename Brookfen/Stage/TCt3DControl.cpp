/*
 * Turns mouse and keyboard input into walking, clicks on the world and camera moves around the
 * player's own avatar. The button and key handlers mostly record state; OnControl, the frame step,
 * acts on it with hovering, dragging, walking while a button or key is held, and smooth zooming,
 * while clicks are resolved when a button is released. The camera rig is a pivot under the
 * player's node with a camera aimed at it: yaw turns the pivot, distance slides the camera, and
 * the control derives the pitch from the distance. Initialize must find the own player before the
 * mouse buttons and wheel take effect, and ForgetPlayer must run before that player's node goes.
 * Yaw and distance are also kept in g_pCommonData, from which a new control starts.
 */
#include "Brookfen/Stage/TCt3DControl.h"

#include "Brookfen/Quest/TCtQuestSystem.h"
#include "Brookfen/Quest/TCtAiTalkSystem.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TCtFightingSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/TCtGameUiSystem.h"
#include "Brookfen/Stage/TCtHitTestObj.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Creature/TCtMonsterSystem.h"
#include "Brookfen/Creature/TCtNPCSystem.h"
#include "Brookfen/Creature/TCtPetSystem.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/Math/GMhMatrix.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnCreature.h"
#include "WLib/MSnGxSlots.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/LFnGameWorld.h"

#include <cmath>
#include <cstdlib>

namespace
{
const char* const kSourcePath = "Brookfen/TCt3DControl";
const float kPi = 3.14159265358979f;
const float kMmPerInch = 25.4f;
const float kFocalLength = 20.0f;
const float kNearPlane = 25.0f;
const float kFarPlane = 20000.0f;
const float kHitBoxLift = 22.5f;
// Written to both coordinates when a point has no pixel; WorldToScreen sets it first, so its early
// returns leave it in place.
const int kOffScreen = -999;
const int kVkControl = 0x11;

float Radians(float fDegrees)
{
    return fDegrees * kPi / 180.0f;
}

// __LINE__ is taken here, so the same line is passed on for every allocation; pText is what tells
// them apart.
template <class T> T* Checked(T* p, const char* pText)
{
    return GUtCheckNewPtr(p, pText, kSourcePath, __LINE__);
}

// The last two entries are null because the pitch angles share one line of the overlay; only
// indexes 0 to 4 may go to Printf.
const char* const kCameraLabels[TCt3DControl::kCameraParamCount] = {"0.CameraFov=%.2f",
                                                                    "1.CameraMaxDistance=%.2f",
                                                                    "2.CameraModifyPitchMaxDistance=%.2f",
                                                                    "3.CameraModifyPitchMinDistance=%.2f",
                                                                    "4.CameraMinDistance=%.2f",
                                                                    nullptr,
                                                                    nullptr};

} // namespace

// Distance per unit of wheel amount: an amount of 1 moves the zoom target by 40.
const float g_f3DControlWheelStep = 10.0f * 4.0f;
// Reach of the picks for clicks and held walking: 250 + 700 x cos 35 degrees, about 823. The 700
// and the 35 match the default greatest distance and the pitch used there, but changing those
// parameters does not change this value.
const float g_f3DControlPickRange = 250.0f + 700.0f * std::cos(35.0f * 3.14159265358979f / 180.0f);

// --- the camera rig

TCtCamera::TCtCamera(int iUniverseIdx)
    : m_pPivot(nullptr), m_pCamera(nullptr), m_fYaw(0.0f), m_fDistance(0.0f), m_bAxesDirty(1), m_fPitch(0.0f),
      m_fFov(80.0f)
{
    // The camera is aimed at this node, so it is made first and deleted last.
    m_pPivot = Checked(new MSnNodeEx(iUniverseIdx, MCLSNUM_NODEEX), "MSnNodeEx");
    m_pCamera = Checked(new MSnCamera(iUniverseIdx, MCLSNUM_CAMERA), "MSnCamera");
    // Before a resolution is known the height may be 0; 4:3 then avoids the division by zero.
    const float fAspect = g_iResolutionY > 0
                              ? static_cast<float>(g_iResolutionX) / static_cast<float>(g_iResolutionY)
                              : 4.0f / 3.0f;
    _CreateProjection(fAspect);
    const float afOffset[3] = {0.0f, 0.0f, 25.0f};
    // The target has to be set before SetPitch, which turns the camera's target node and would
    // otherwise record the angle without tilting anything.
    m_pCamera->SetTarget(m_pPivot, FALSE, afOffset, nullptr, nullptr);
    SetPitch(-35.0f);
    m_pCamera->SetActive(0);
    m_fYaw = 0.0f;
    m_fDistance = 0.0f;
    m_bAxesDirty = 1;
}

TCtCamera::~TCtCamera()
{
    delete m_pCamera;
    m_pCamera = nullptr;
    delete m_pPivot;
    m_pPivot = nullptr;
}

void TCtCamera::_CreateProjection(float fAspect)
{
    // The aperture is in inches while the focal length is in millimetres, hence the 25.4. At 80
    // degrees it is tan 40 x 20 / 25.4, about 0.66. WorldToScreen and GetPickPosition convert it
    // back the same way, so a change of unit has to be made in all three.
    const float fAperture = std::tan(Radians(m_fFov) / 2.0f) * kFocalLength / kMmPerInch;
    m_pCamera->Create(fAspect, kFocalLength, fAperture, kNearPlane, kFarPlane);
}

void TCtCamera::AttachTo(MSnNode* pNode)
{
    // A null node detaches the rig, which is how ForgetPlayer uses it.
    m_pPivot->ParentNode(pNode, false, 2, TRUE);
}

void TCtCamera::SetFov(float fDegrees)
{
    if (fDegrees == m_fFov)
        return;
    m_fFov = fDegrees;
    // The aspect ratio is read back from the camera, so a change of field of view keeps the shape
    // of the picture.
    _CreateProjection(m_pCamera->AspectRatio());
    _Notify();
}

void TCtCamera::SetYaw(float fDegrees)
{
    if (fDegrees == m_fYaw)
        return;
    // TurnRight is relative, so only the difference is applied: from 30 to 50 degrees it turns by
    // 20. m_fYaw must therefore match what the pivot has really been turned by. The angle is not
    // wrapped and may pass 360.
    m_pPivot->MSnNode::TurnRight(fDegrees - m_fYaw);
    m_fYaw = fDegrees;
    m_bAxesDirty = 1;
    _Notify();
    if (g_pCommonData)
        g_pCommonData->m_fCameraYaw = fDegrees;
}

void TCtCamera::SetDistance(float fDistance)
{
    if (fDistance == m_fDistance)
        return;
    // The move is relative as well: going from 300 to 340 moves the camera forward by -40, that
    // is, backwards. No limit is applied here; ZoomCamera and SetZoomTarget do that.
    m_pCamera->MoveForward(-(fDistance - m_fDistance));
    m_fDistance = fDistance;
    _Notify();
    if (g_pCommonData)
        g_pCommonData->m_fCameraDistance = fDistance;
}

void TCtCamera::SetPitch(float fDegrees)
{
    if (fDegrees == m_fPitch)
        return;
    // Unlike yaw, pitch is set afresh: FaceTo first puts the node back to its level orientation,
    // then the whole angle is applied. Without the reset each call would add to the last tilt. The
    // axes are not marked dirty, since tilting about the right axis leaves that axis where it was.
    if (MSnNodeEx* pTarget = m_pCamera->MxTargetNode())
    {
        const float afFace[3] = {0.0f, -1.0f, 0.0f};
        const float afUp[3] = {0.0f, 0.0f, 1.0f};
        const float afSide[3] = {-1.0f, 0.0f, 0.0f};
        pTarget->MSnNode::FaceTo(afFace, afUp, afSide);
        // The nodes look along their -V: a negative pitch lifts the camera behind the player and looks
        // down on him.
        pTarget->MSnNode::Pitch(-fDegrees);
    }
    m_fPitch = fDegrees;
    _Notify();
}

const float* TCtCamera::GetGroundBack()
{
    // GetRight refreshes both axes when they are stale, so it has to run before m_GroundBack is
    // read.
    GetRight();
    return m_GroundBack;
}

const float* TCtCamera::GetRight()
{
    // The axes are worked out only on the first request after a yaw change. The ground axis is the
    // cross product of world up and the right axis, so it lies flat whatever the pitch, and
    // walking by it does not slow down when the camera looks steeply down.
    if (m_bAxesDirty)
    {
        GVtCross(m_Right, m_pCamera->Face(), m_pCamera->Up());
        const float afZ[3] = {0.0f, 0.0f, 1.0f};
        GVtCross(m_GroundBack, afZ, m_Right);
        m_bAxesDirty = 0;
    }
    return m_Right;
}

int TCtCamera::AddObserver(int* pFlag)
{
    // A flag registered twice is refused with -1. The address is kept and written on later camera
    // changes, so the int must stay alive as long as the rig.
    for (int* p : m_Observers)
        if (p == pFlag)
            return -1;
    m_Observers.push_back(pFlag);
    return 0;
}

void TCtCamera::_Notify()
{
    // Flags are only ever raised here; whoever watches one has to set it back to 0 to notice the
    // next change. AddObserver accepts a null, so it is skipped here.
    for (int* p : m_Observers)
        if (p)
            *p = 1;
}

// --- the control

TCt3DControl::TCt3DControl(int iWidth, int iHeight)
    : GUtEventHandler(TRUE), m_HoverTimer(1.0f / 15.0f), m_RightUpTimer(0.4f), m_LeftDownTimer(0.1f),
      m_FadeTimer(1.0f), m_WalkTimer(0.5f), m_pPlayer(nullptr), m_bRightUp(1), m_bLeftUp(1), m_bMiddleUp(1),
      m_iWidth(iWidth), m_iHeight(iHeight), m_bWUp(1), m_bAUp(1), m_bSUp(1), m_bDUp(1),
      m_bCandidatesFull(FALSE), m_pAttachedHouseItem(nullptr), m_bRotated(0), m_bPickEnabled(1),
      m_PendingCursor(kOffScreen, kOffScreen), m_bRoomLimit(1), m_bHoverAbility(1),
      m_bBlockFade(1), m_afCameraParam{80.0f, 700.0f, 700.0f, 160.0f, 160.0f, -35.0f, -20.0f}, m_bDragged(0),
      m_iPendingDialog(0), m_fZoomTarget(0.0f), m_bZooming(0), m_fZoomSpeed(1.0f), m_bReady(0),
      m_bNoPlayerLogged(0)
{
    m_Candidates.reserve(kCandidateCapacity);
    m_pCamera.reset(Checked(new TCtCamera(0), "TCtCamera"));
    m_pCamera->SetFov(m_afCameraParam[CAMERA_FOV]);
    // Restores the view saved by an earlier rig. Without common data the yaw and distance stay 0
    // until the zoom at the end of this constructor lifts the distance to the minimum.
    if (g_pCommonData)
    {
        m_pCamera->SetYaw(g_pCommonData->m_fCameraYaw);
        m_pCamera->SetDistance(g_pCommonData->m_fCameraDistance);
    }
    m_pHitBox.reset(Checked(new TCtHitTestObj(14.0f, 8.0f, 22.5f, 0), "TCtHitTestObj(14.f,8.f,22.5f)"));
    m_pHitBox->ShowFlag(FALSE, TRUE, TRUE);
    m_pClickMarker.reset(Checked(
        new MSnCreature("jumarw", nullptr, nullptr, nullptr, nullptr, FALSE, TRUE, 0, TRUE, MCLSNUM_CREATURE),
        "MSnCreature(\"jumarw\")"));
    m_pClickMarker->Show(FALSE, -1, 2);
    m_pClickMarker->CanAutoSwitchIdlePose(false);
    m_pClickMarker->Pose(0, 1, 0, true, false);
    const float afMarker[3] = {0.0f, 0.0f, -43.5f};
    m_pClickMarker->MoveTo(afMarker);
    // The target starts at the current distance so that the first turn of the wheel continues from
    // there.
    m_fZoomTarget = g_pCommonData ? g_pCommonData->m_fCameraDistance : 500.0f;
    // ZoomCamera ignores a delta of 0, so a tiny one is passed to make it apply the limits, the
    // pitch and the FPS factor once. A restored distance of 900 comes out as 700, and one of 0 as
    // 160.
    ZoomCamera(0.0001f, 1);
}

TCt3DControl::~TCt3DControl()
{
    // The box and the rig hang under the player's node; they go before anything else of it.
    m_pHitBox.reset();
    m_pClickMarker.reset();
    m_pCamera.reset();
}

// --- what the control reaches of the game

TCtPlayerSystem* TCt3DControl::_PlayerSystem()
{
    // The stage is asked anew on each call and no pointer is cached, as the stage may come and go.
    // Null means there is no stage or it has no such system, so callers have to test the result;
    // the getters below work alike.
    TCtGameStage* p = TCtGameStage::GameStage();
    return p ? p->GetPlayerSystem() : nullptr;
}

TCtMonsterSystem* TCt3DControl::_MonsterSystem()
{
    TCtGameStage* p = TCtGameStage::GameStage();
    return p ? p->GetMonsterSystem() : nullptr;
}

TCtNPCSystem* TCt3DControl::_NPCSystem()
{
    TCtGameStage* p = TCtGameStage::GameStage();
    return p ? p->GetNPCSystem() : nullptr;
}

TCtPetSystem* TCt3DControl::_PetSystem()
{
    TCtGameStage* p = TCtGameStage::GameStage();
    return p ? p->GetPetSystem() : nullptr;
}

TCtItemSystem* TCt3DControl::_ItemSystem()
{
    TCtGameStage* p = TCtGameStage::GameStage();
    return p ? p->GetItemSystem() : nullptr;
}

TCtHouseSystem* TCt3DControl::_HouseSystem()
{
    TCtGameStage* p = TCtGameStage::GameStage();
    return p ? p->GetHouseSystem() : nullptr;
}

TCtFightingSystem* TCt3DControl::_FightingSystem()
{
    TCtGameStage* p = TCtGameStage::GameStage();
    return p ? p->GetFightingSystem() : nullptr;
}

TCtGameUiSystem* TCt3DControl::_UISystem()
{
    TCtGameStage* p = TCtGameStage::GameStage();
    return p ? p->GetUISystem() : nullptr;
}

Quest::TCtQuestSystem* TCt3DControl::_QuestSystem()
{
    TCtGameStage* p = TCtGameStage::GameStage();
    return p ? p->GetQuestSystem() : nullptr;
}

TCtAiTalkSystem* TCt3DControl::_AiTalkSystem()
{
    TCtGameStage* p = TCtGameStage::GameStage();
    return p ? p->GetAiTalkSystem() : nullptr;
}

MSnUniverse* TCt3DControl::_Universe()
{
    return MSnDominator::GetUniverse(0, FALSE);
}

// --- set-up

void TCt3DControl::Initialize()
{
    TCtPlayerSystem* pPlayers = _PlayerSystem();
    if (!SetPlayer(pPlayers ? pPlayers->GetMe() : nullptr))
    {
        // The own player comes from the server; the loading step asks again until it is there.
        if (!m_bNoPlayerLogged)
            debug_out.DisplayMsg(0, "TCt3DControl", "TCt3DControl::Initialize no own player yet");
        m_bNoPlayerLogged = 1;
        return;
    }
    if (MSnUniverse* pUniverse = _Universe())
    {
        // A starting value only: the next zoom replaces the first factor through _UpdateFPSFactor.
        pUniverse->SetFPSFactor(100.0f, 1.0f, 0.0f);
        pUniverse->FPSMode(TRUE);
    }
    if (g_pCommonData)
        m_bBlockFade = g_pCommonData->m_iaDisplaySwitch[6];
    // Opens the mouse button and wheel handlers, which return at once until now. The key handlers
    // and OnControl do not look at this flag and so have to cope without a player.
    m_bReady = 1;
}

BOOL TCt3DControl::SetPlayer(TCtMe* pPlayer)
{
    // A null player is refused and the current one stays attached; ForgetPlayer is the way to let
    // go.
    if (!pPlayer)
        return FALSE;
    m_pPlayer = pPlayer;
    m_pCamera->AttachTo(pPlayer);
    m_pHitBox->ParentNode(pPlayer, false, 1, TRUE);
    m_pHitBox->MoveTo(0.0f, 0.0f, kHitBoxLift);
    m_pHitBox->MustDoMe(true);
    return TRUE;
}

void TCt3DControl::ForgetPlayer(const TCtMe* pPlayer)
{
    // Only the player attached now is released, so a late call for an earlier one cannot detach
    // its successor.
    if (!pPlayer || pPlayer != m_pPlayer)
        return;
    // The box and the rig stay ours: they leave the avatar's node before it can go.
    m_pHitBox->ParentNode(nullptr, false, 1, TRUE);
    m_pCamera->AttachTo(nullptr);
    m_pPlayer = nullptr;
}

// --- the frame step

bool TCt3DControl::_IsCtrlDown() const
{
    return GUiSystem::IsKeyDown(kVkControl) != FALSE;
}

int TCt3DControl::OnControl(int iSteps)
{
    const GUiPoint m = GUiSystem::LastMousePosition();
    // Hovering needs a pick, so it is held to about 15 times a second. With the ability off,
    // UpdateHover is called each frame with its third argument set instead.
    if (m_bHoverAbility == 1)
    {
        if (m_HoverTimer.IsTimeUp())
        {
            UpdateHover(m.X(), m.Y(), 0, 1);
            m_HoverTimer.Reset(TRUE);
        }
    }
    else
        UpdateHover(0, 0, 1, 1);

    // Once a second at most, and at the middle of the screen rather than the cursor, since the
    // player is what must stay visible. A player whose parent space is not the universe itself
    // counts as being in a room.
    if (m_FadeTimer.IsTimeUp() && m_bBlockFade == 1)
    {
        BOOL bRoom = FALSE;
        if (m_pPlayer)
        {
            MSnUniverse* pUniverse = _Universe();
            bRoom = pUniverse && m_pPlayer->QueryParentSpace() != static_cast<MSnSpace*>(pUniverse);
        }
        CheckBlockPlayerObject(m_pCamera->GetDistance(), g_iResolutionX / 2, g_iResolutionY / 2, bRoom);
        m_FadeTimer.Reset();
    }

    // The drag is measured against m_LastMouse, which OnRDown sets and the end of this method
    // moves on each frame, so each frame adds just its own movement. Ctrl turns the drag into a
    // zoom of 2 units per pixel. m_bDragged tells OnRUp that the release ends a drag and is no
    // click.
    if (GUiSystem::IsRMouseDown())
    {
        if (_IsCtrlDown())
        {
            const int dy = m.Y() - m_LastMouse.Y();
            if (dy != 0)
            {
                ZoomCamera(2.0f * static_cast<float>(dy), 1);
                m_bDragged = 1;
            }
        }
        else
        {
            const int dx = m.X() - m_LastMouse.X();
            if (dx != 0)
            {
                // RotateCamera divides by 3 again, so one pixel turns the view by one degree.
                RotateCamera(3.0f * static_cast<float>(dx));
                m_bDragged = 1;
            }
        }
    }
    else
        _WalkWhileHeld(m);

    if (m_bLeftUp == 1 && m_pAttachedHouseItem)
        _FollowHouseItem(m);
    _MoveByKeys();
    m_ShowManager.Step();
    m_ItemMouse = m;
    m_LastMouse = m;
    // The marker plays once and is hidden on its last frame: with 30 frames, when the current one
    // is 29. MoveToPosition rewinds it before showing it again.
    if (m_pClickMarker->IsShow() &&
        m_pClickMarker->CurrentFrame() == m_pClickMarker->CurrentPoseNumFrames() - 1.0f)
        m_pClickMarker->Show(FALSE, -1, 2);
    _UpdateSmoothZoom(iSteps);
    return 0;
}

void TCt3DControl::_WalkWhileHeld(const GUiPoint& m)
{
    // A held button becomes a walk only after 0.1 seconds, so a short click is left to OnLUp. The
    // hovered pick must be ground, so holding the button over a creature does not walk. The walk
    // timer lets one order through each half second.
    if (m_bLeftUp != 0 || !m_LeftDownTimer.IsTimeUp() || m_HoveredPick.iKind != TCtPickInfo::kGround ||
        !IsControlEnabled() || !m_WalkTimer.IsTimeUp())
        return;
    if (!_IsCtrlDown() && m_pPlayer)
    {
        TCtPickInfo ground;
        Pick(m.X(), m.Y(), ground, TCT3D_MASK_GROUND, g_f3DControlPickRange);
        TCtFightingSystem* pFighting = _FightingSystem();
        // While a durative skill runs, this round at most cancels it; the walk itself can start
        // with the next round, half a second later.
        if (m_pPlayer->GetDurativeSkill() != 0)
        {
            if (pFighting && pFighting->IsDurativeSkillInterruptable())
                m_pPlayer->CancelAttack();
        }
        else if (ground.iKind == TCtPickInfo::kGround)
        {
            if (m_pPlayer->IsBusy())
                m_pPlayer->CancelAttack();
            m_pPlayer->MoveThere(ground.position, 0.0f, 0);
        }
    }
    m_WalkTimer.Reset();
}

void TCt3DControl::_MoveByKeys()
{
    // The flags are 1 while a key is up, so all four set means that nothing is held.
    if (!m_pPlayer || (m_bWUp && m_bSUp && m_bAUp && m_bDUp))
        return;
    const GMhVector back(m_pCamera->GetGroundBack());
    const GMhVector right(m_pCamera->GetRight());
    const GMhVector p(m_pPlayer->Position());
    // Every order starts from the position read above, and each held key sends its own, 50 units
    // away; two keys are not added into one diagonal. The orders are repeated each frame, so the
    // target keeps moving ahead of the player until the key is released.
    auto order = [&](float fBack, float fRight)
    {
        const GMhVector target(p[0] + fBack * back[0] + fRight * right[0],
                               p[1] + fBack * back[1] + fRight * right[1], 0.0f);
        MoveToPosition(target, false);
    };
    if (!m_bWUp)
        order(-50.0f, 0.0f);
    if (!m_bSUp)
        order(50.0f, 0.0f);
    // A walks along the plus side of GetRight and D along the minus side, so the sign here must be
    // changed together with the cross product in GetRight.
    if (!m_bAUp)
        order(0.0f, 50.0f);
    if (!m_bDUp)
        order(0.0f, -50.0f);
}

// --- mouse and keys

int TCt3DControl::OnLDown(int, int)
{
    if (!m_bReady)
        return 0;
    m_bLeftUp = 0;
    m_LeftDownTimer.Reset();
    return 0;
}

int TCt3DControl::OnLUp(int iX, int iY)
{
    if (!m_bReady)
        return 0;
    // Cleared before any early return, otherwise _WalkWhileHeld would go on as if the button were
    // still down.
    m_bLeftUp = 1;
    TCtHouseSystem* pHouse = _HouseSystem();
    // With a house item in hand the release puts it down and is not also a click on what lies
    // below.
    if (m_pAttachedHouseItem)
    {
        if (pHouse)
            pHouse->DropControlItem();
        return 0;
    }
    TCtPickInfo info;
    if (pHouse && pHouse->IsKickOutMode())
    {
        // In kick-out mode a click that hits nothing of its mask ends the mode.
        if (!Pick(iX, iY, info, TCT3D_MASK_KICKOUT, g_f3DControlPickRange))
            pHouse->SetKickOutMode(FALSE);
        else
            OnLClickObject(info, iX, iY);
        return 0;
    }
    int iMask = TCT3D_MASK_LCLICK;
    TCtCreature* pOwn = _OwnCreature();
    // An aimed skill replaces the whole mask and comes before edit mode; house items are added
    // only when no skill is being aimed.
    if (pOwn && pOwn->GetAimSkill() != 0)
        iMask = TCT3D_MASK_LCLICK_AIM;
    else if (pHouse && pHouse->IsInEditMode())
        iMask |= TCtPickInfo::kHouseItem;
    if (Pick(iX, iY, info, iMask, g_f3DControlPickRange))
        OnLClickObject(info, iX, iY);
    return 0;
}

int TCt3DControl::OnRDown(int iX, int iY)
{
    if (!m_bReady)
        return 0;
    m_bRightUp = 0;
    // Without this the first frame of a drag would also count the mouse movement since the last
    // frame before the press.
    m_LastMouse = GUiPoint(iX, iY);
    return 0;
}

int TCt3DControl::OnRUp(int iX, int iY)
{
    if (!m_bReady)
        return 0;
    m_bRightUp = 1;
    // An item is edited only if at least 0.4 seconds have passed since the last release, so a
    // quick double click acts once. The timer restarts on each release, with or without an item.
    if (m_RightUpTimer.IsTimeUp() && m_pAttachedHouseItem)
        if (TCtHouseSystem* pHouse = _HouseSystem())
            pHouse->EditControlItem(5);
    m_RightUpTimer.Reset();
    // Any camera turn or zoom during the press uses up the release. Both flags are cleared here,
    // or the next plain right click would be swallowed too. Hovering is refreshed because the view
    // has moved under the cursor.
    if (m_bRotated == 1)
    {
        m_bRotated = 0;
        if (m_bDragged == 1)
        {
            m_bDragged = 0;
            UpdateHover(iX, iY, 0, 0);
        }
        return 0;
    }
    if (m_bDragged == 1)
    {
        m_bDragged = 0;
        UpdateHover(iX, iY, 0, 0);
        return 0;
    }
    TCtHouseSystem* pHouse = _HouseSystem();
    // House items can be right-clicked in any mode, but the house itself only outside edit mode.
    int iMask = static_cast<int>(TCT3D_MASK_RCLICK) | static_cast<int>(TCtPickInfo::kHouseItem);
    if (!pHouse || !pHouse->IsInEditMode())
        iMask |= TCtPickInfo::kHouse;
    TCtPickInfo info;
    if (Pick(iX, iY, info, iMask, g_f3DControlPickRange, 0, 0, 0, 1))
        OnRClickObject(info, iX, iY);
    return 0;
}

int TCt3DControl::OnMDown(int, int)
{
    if (!m_bReady)
        return 0;
    m_bMiddleUp = 0;
    return 0;
}

int TCt3DControl::OnMUp(int, int)
{
    if (!m_bReady)
        return 0;
    m_bMiddleUp = 1;
    m_pCamera->SetYaw(0.0f);
    return 0;
}

int TCt3DControl::OnLDBClick(int, int)
{
    return 0;
}

int TCt3DControl::OnRDBClick(int, int)
{
    return 0;
}

int TCt3DControl::OnMDBClick(int, int)
{
    return 0;
}

int TCt3DControl::OnMouseMove(int, int)
{
    return 0;
}

int TCt3DControl::OnMouseWheel(int, int, int iAmount)
{
    if (!m_bReady)
        return 0;
    // Counts from the target, not from the present distance, so quick turns add up while the zoom
    // is still under way: two amounts of 1 from 500 lead to 420.
    SetZoomTarget(m_fZoomTarget - static_cast<float>(iAmount) * g_f3DControlWheelStep);
    return 1;
}

int TCt3DControl::OnKeyDown(int iKey)
{
    switch (iKey & 0xFF)
    {
    case 'W':
        m_bWUp = 0;
        break;
    case 'A':
        m_bAUp = 0;
        break;
    case 'S':
        m_bSUp = 0;
        break;
    case 'D':
        m_bDUp = 0;
        break;
    default:
        break;
    }
    return 0;
}

int TCt3DControl::OnKeyUp(int iKey)
{
    const int iLow = iKey & 0xFF;
    int* pFlag = iLow == 'W'   ? &m_bWUp
                 : iLow == 'A' ? &m_bAUp
                 : iLow == 'S' ? &m_bSUp
                 : iLow == 'D' ? &m_bDUp
                               : nullptr;
    if (pFlag)
    {
        *pFlag = 1;
        if (m_pPlayer)
        {
            // Releasing one of the four keys stops the player even if another is still held;
            // _MoveByKeys orders the walk again in the next frame.
            m_pPlayer->MoveToNonTerrainAbility(true);
            m_pPlayer->CheckStepHeightWhenMoveTo(false);
            m_pPlayer->StopMove(1);
        }
    }
    else if (iLow == 0xC0)
        m_pCamera->SetYaw(0.0f);
    return 0;
}

int TCt3DControl::HandleEvent(GUtEvent* pEvent)
{
    if (!pEvent || pEvent->EventID != kEventPlayerAppearance)
        return 2;
    // A robot may zoom out to 900, beyond the usual maximum, so the view glides back to the
    // maximum when the appearance event carries 0.
    if (pEvent->argu0 == 0 && m_pCamera->GetDistance() > m_afCameraParam[CAMERA_MAX_DISTANCE])
        SetZoomTarget(m_afCameraParam[CAMERA_MAX_DISTANCE]);
    return 0;
}

// --- locks and switches

int TCt3DControl::LockControl(int bUnlock, const GUtString& sReason, int bStop)
{
    if (bUnlock == 0)
    {
        // Locks are told apart by reason: locking twice with the same one needs a single unlock,
        // and different ones have to be lifted one by one. The result is 1 only if the set
        // changed.
        const int iAdded = m_LockReasons.insert(sReason).second ? 1 : 0;
        // A lock that asks for it also ends the walk under way, not only the next ones.
        if (bStop)
            StopWalking();
        return iAdded;
    }
    return m_LockReasons.erase(sReason) ? 1 : 0;
}

void TCt3DControl::EnablePick(int bOn)
{
    // The hovered object has to get its unhover call before picking stops, or it would stay
    // marked.
    if (bOn == 0 && m_bPickEnabled && !m_HoveredPick.IsEmpty())
    {
        OnUnhoverObject(m_HoveredPick);
        m_HoveredPick.Clear();
    }
    m_bPickEnabled = bOn;
}

// --- walking and the camera

void TCt3DControl::StopWalking()
{
    // Walking to the present spot ends the walk. It goes straight to MoveThere, as MoveToPosition
    // gives up while control is disabled, and LockControl calls this just after adding a lock.
    if (m_pPlayer)
        m_pPlayer->MoveThere(GMhVector(m_pPlayer->Position()), 0.0f, 0);
}

void TCt3DControl::MoveToPosition(const GMhVector& position, bool bShowMarker)
{
    TCtHouseSystem* pHouse = _HouseSystem();
    // Kick-out mode and the aimed skill end even if control is locked, because both come before
    // that test.
    if (pHouse && pHouse->IsKickOutMode())
        pHouse->SetKickOutMode(FALSE);
    TCtFightingSystem* pFighting = _FightingSystem();
    if (pFighting)
        pFighting->SetAimSkill(_OwnCreature(), 0);
    if (!IsControlEnabled() || !m_pPlayer)
        return;
    GUiSystem::ClosePopupMenu();
    // An interruptible skill in progress blocks the walk, one that is set but not in progress is
    // cancelled first, and one that cannot be interrupted is left alone while the order still goes
    // to MoveThere.
    if (m_pPlayer->GetDurativeSkill() != 0)
    {
        const bool bInterruptable = pFighting && pFighting->IsDurativeSkillInterruptable();
        if (bInterruptable && m_pPlayer->IsInDurativeSkill() != 0)
            return;
        if (bInterruptable)
            m_pPlayer->CancelAttack();
    }
    else if (m_pPlayer->IsBusy())
        m_pPlayer->CancelAttack();
    // The marker appears only if the order was accepted; key walking passes false, as it would
    // otherwise restart the marker each frame.
    if (m_pPlayer->MoveThere(position, 0.0f, 0) >= 0 && bShowMarker)
    {
        m_pClickMarker->GMoveTo(position);
        m_pClickMarker->Frame(0.0f);
        m_pClickMarker->Show(TRUE, -1, 2);
    }
}

void TCt3DControl::_ZoomLimits(float& rfMin, float& rfMax)
{
    // The robot limits are fixed, so the camera parameters for distance have no effect while the
    // player is one.
    if (m_pPlayer && m_pPlayer->IsRobot())
    {
        rfMin = 200.0f;
        rfMax = 900.0f;
        return;
    }
    rfMin = m_afCameraParam[CAMERA_MIN_DISTANCE];
    rfMax = m_afCameraParam[CAMERA_MAX_DISTANCE];
}

void TCt3DControl::ZoomCamera(float fDelta, int bClamp)
{
    if (fDelta == 0.0f)
        return;
    float fNew = m_pCamera->GetDistance() + fDelta;
    // The smooth zoom passes 0 for bClamp, its target being limited already. The minimum is tested
    // last and wins if the limits are set the wrong way round; reaching it also ends a smooth
    // zoom.
    if (m_bRoomLimit == 1 && bClamp == 1)
    {
        float fMin = 0.0f, fMax = 0.0f;
        _ZoomLimits(fMin, fMax);
        if (fNew > fMax)
            fNew = fMax;
        if (fNew < fMin)
        {
            m_bZooming = 0;
            fNew = fMin;
        }
    }
    m_pCamera->SetDistance(fNew);
    // The pitch has to be set before the FPS factor, which is worked out from the camera's tilt.
    m_pCamera->SetPitch(PitchForDistance(fNew));
    _UpdateFPSFactor();
}

float TCt3DControl::PitchForDistance(float fDistance) const
{
    const float fMaxD = m_afCameraParam[CAMERA_MODIFY_PITCH_MAX_DISTANCE];
    const float fMinD = m_afCameraParam[CAMERA_MODIFY_PITCH_MIN_DISTANCE];
    const float fMaxPitch = m_afCameraParam[MAX_PITCH_ANGLE];
    const float fMinPitch = m_afCameraParam[MIN_PITCH_ANGLE];
    if (fDistance >= fMaxD)
        return fMaxPitch;
    // The command may set both distances alike (or the wrong way round); the band is then empty.
    if (fDistance > fMinD && fMaxD > fMinD)
        return fMinPitch + (fDistance - fMinD) * (fMaxPitch - fMinPitch) / (fMaxD - fMinD);
    return fMinPitch;
}

void TCt3DControl::_UpdateFPSFactor()
{
    MSnUniverse* pUniverse = _Universe();
    MSnCamera* pCamera = m_pCamera->GetCamera();
    if (!pUniverse || !pCamera || !pCamera->MxCameraNode())
        return;
    // Only the vertical part of the facing counts, so zooming changes the factor through the pitch
    // and turning the view does not.
    const float z = pCamera->MxCameraNode()->Face()[2];
    pUniverse->SetFPSFactor(991.6063f - 1554.4042f * z, 1.0f, 0.0f);
}

void TCt3DControl::RotateCamera(float fDelta)
{
    if (fDelta == 0.0f)
        return;
    // Tells OnRUp that the view was turned, so that the release is not taken as a right click.
    m_bRotated = 1;
    m_pCamera->SetYaw(m_pCamera->GetYaw() + fDelta / 3.0f);
}

void TCt3DControl::SetZoomTarget(float fDistance)
{
    float fMin = 0.0f, fMax = 0.0f;
    _ZoomLimits(fMin, fMax);
    if (fDistance > fMax)
        fDistance = fMax;
    if (fDistance < fMin)
        fDistance = fMin;
    m_bZooming = 1;
    m_fZoomTarget = fDistance;
}

void TCt3DControl::_UpdateSmoothZoom(int iSteps)
{
    if (m_bZooming != 1)
        return;
    for (int i = 0; i < iSteps; ++i)
    {
        // Runs once per elapsed step, so the speed of the zoom does not depend on the frame rate.
        // Less than one unit from the target counts as arrived.
        const float fDiff = m_fZoomTarget - m_pCamera->GetDistance();
        if (std::fabs(fDiff) < 1.0f)
        {
            m_bZooming = 0;
            m_fZoomSpeed = 1.0f;
            return;
        }
        // The speed can rise but not fall during a zoom: 400 units to go give 15 per step, and
        // that holds until the end instead of fading out. The move is cut to what is left, so it
        // does not overshoot.
        m_fZoomSpeed = std::max(m_fZoomSpeed, 1.5f * std::fabs(fDiff) / g_f3DControlWheelStep);
        const float fMove = std::min(m_fZoomSpeed, std::fabs(fDiff));
        ZoomCamera(fDiff > 0.0f ? fMove : -fMove, 0);
    }
}

void TCt3DControl::SetCameraParam(int iIndex, float fValue)
{
    if (iIndex < 0 || iIndex >= kCameraParamCount)
        return;
    // The field of view takes effect at once; the distances and pitch angles show at the next
    // zoom.
    m_afCameraParam[iIndex] = fValue;
    if (iIndex == CAMERA_FOV)
        m_pCamera->SetFov(fValue);
}

float TCt3DControl::GetCameraParam(int iIndex) const
{
    return iIndex >= 0 && iIndex < kCameraParamCount ? m_afCameraParam[iIndex] : 0.0f;
}

// --- commands and the overlay

int TCt3DControl::OnParseCommand(int, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                                 GUtString&)
{
    if (!(sCommand == "CAMERAPARAM"))
        return 0;
    // Both arguments are read as whole numbers, so fractions are lost; "1 600" sets the greatest
    // distance to 600. With too few arguments nothing is set, but the command still counts as
    // handled.
    if (iArgc >= 2 && pArgs)
        SetCameraParam(pArgs[0].ToInteger(), static_cast<float>(pArgs[1].ToInteger()));
    return 1;
}

void TCt3DControl::OnHelpCommand(std::deque<GUtString>& help)
{
    help.push_back(GUtString("<CameraParam> 0-6 value ,setup camera parameter"));
}

void TCt3DControl::ShowDebugInfo(int iLayer)
{
    if (!m_pPlayer)
        return;
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(iLayer);
    if (!pWorld || pWorld->GetGameWorldID() == 0)
        return;
    LFnGameWorld& world = pWorld->GetHandle();
    GUtString s;
    auto line = [&](int iY) { world.MessageOnScreen(5, iY, s.c_str(), 255, 255, 255); };
    s.Printf("Last Cursor3D position (%.1f,%.1f,%.1f)", m_LastCursor3D[0], m_LastCursor3D[1],
             m_LastCursor3D[2]);
    line(65);
    const float* p = m_pPlayer->Position();
    s.Printf("Player Position(%.1f,%.1f,%.1f) Region ID= %d ", p[0], p[1], p[2],
             g_pCommonData ? g_pCommonData->m_iRegionID : 0);
    line(85);
    // The five lines fill 105 to 185 in steps of 20, right above the pitch line at 205.
    for (int i = 0; i < 5; ++i)
    {
        s.Printf(kCameraLabels[i], m_afCameraParam[i]);
        line(105 + 20 * i);
    }
    s.Printf("5.MaxPitchAngle=%.2f, 6.MinPitchAngle=%.2f", m_afCameraParam[MAX_PITCH_ANGLE],
             m_afCameraParam[MIN_PITCH_ANGLE]);
    line(205);
    const GUiPoint m = GUiSystem::LastMousePosition();
    s.Printf("Mouse Position %d %d", m.X(), m.Y());
    line(225);
    s.Printf("LockMoveControlList:%d ", static_cast<int>(m_LockReasons.size()));
    for (const GUtString& r : m_LockReasons)
        s.PrintfAppend("%s ", r.c_str());
    line(245);
    s = m_pPlayer->CheckPauseMove() ? "Self PauseMove 1" : "Self PauseMove 0";
    line(265);
    world.MessageOnScreen(m_iWidth / 2, m_iHeight / 2, "+", 255, 0, 0);
}

// --- projections

void TCt3DControl::WorldToScreen(int& riX, int& riY, const float* pfWorld)
{
    riX = kOffScreen;
    riY = kOffScreen;
    MSnCamera* pCamera = MSnCamera::ActiveCamera(0, 0);
    if (!pCamera || !pCamera->MxCameraNode() || !pfWorld || pCamera->AspectRatio() == 0.0f ||
        pCamera->Aperture() == 0.0f)
        return;
    float v[3];
    // Into the camera node's space, where the view runs along -V, W is up and U points to the
    // screen's left. A point ahead thus has a negative v[1], which gives sx and sy their signs.
    GMtV3MultiplyM12(v, pfWorld, pCamera->MxCameraNode()->GIM());
    // A point in the camera's plane has no place on the screen.
    if (v[1] == 0.0f)
        return;
    // Half the picture's width in millimetres, about 8.39 at 80 degrees. A point 100 ahead and
    // 41.95 towards U gives sx = -8.39 and lands on x = 0; one straight ahead lands in the middle.
    const float hw = pCamera->Aperture() * kMmPerInch / 2.0f;
    const float hh = hw / pCamera->AspectRatio();
    const float f = pCamera->LengthOfFocus();
    const float sx = f * v[0] / v[1];
    const float sy = -f * v[2] / v[1];
    const float cx = static_cast<float>(m_iWidth) / 2.0f;
    const float cy = static_cast<float>(m_iHeight) / 2.0f;
    const float fX = sx / hw * cx + cx;
    const float fY = cy - sy / hh * cy;
    // A point far beside the view (or none) has no pixel: it stays off the screen.
    const float fLimit = 1.0e9f;
    // Written as a negated "less than" so that a NaN is caught too; converting such values to int
    // would be undefined.
    if (!(std::fabs(fX) < fLimit) || !(std::fabs(fY) < fLimit))
        return;
    riX = static_cast<int>(fX);
    riY = static_cast<int>(fY);
}

void TCt3DControl::GetPickPosition(int iX, int iY, float fHeight, float* pfOut)
{
    MSnCamera* pCamera = m_pCamera->GetCamera();
    if (!pCamera || !pfOut || !pCamera->MxCameraNode() || pCamera->AspectRatio() == 0.0f ||
        g_iResolutionX <= 0 || g_iResolutionY <= 0)
        return;
    // Gives half the width of the near plane as aperture x 25.4 / 2 x near / focal length, about
    // 10.5 with the default camera.
    const float k = 2.0f * pCamera->LengthOfFocus() / kMmPerInch;
    const float xr = pCamera->Aperture() * pCamera->NearPlane() / k;
    const float xl = -xr;
    const float yt = xr / pCamera->AspectRatio();
    const float yb = -yt;
    // The view rectangle runs from -1 to 1: x of -1 with a width of 2 covers the whole near plane.
    const float fLeft = xl + (pCamera->ViewX() + 1.0f) / 2.0f * (xr - xl);
    const float fRight = xl + (pCamera->ViewX() + pCamera->ViewW() + 1.0f) / 2.0f * (xr - xl);
    const float fBottom = yb + (pCamera->ViewY() + 1.0f) / 2.0f * (yt - yb);
    const float fTop = yb + (pCamera->ViewY() + pCamera->ViewH() + 1.0f) / 2.0f * (yt - yb);
    const float rx = static_cast<float>(g_iResolutionX), ry = static_cast<float>(g_iResolutionY);
    // The pixel as a point on the near plane. Pixel rows count downwards and camera y upwards,
    // hence ry - iY.
    const GMhVector q(fLeft + static_cast<float>(iX) * (fRight - fLeft) / rx,
                      fBottom + (ry - static_cast<float>(iY)) * (fTop - fBottom) / ry, -pCamera->NearPlane());
    // Camera space: x to the screen's right, y up, the view along -z; the camera node sees along its -V
    // with its W up and its U to the screen's left.
    MSnNodeEx* pNode = pCamera->MxCameraNode();
    const GMhM12& g = pNode->GM();
    const GMhVector u(g.U()), v(g.V()), w(g.W()), origin(g.Position());
    const GMhVector axes[3] = {GMhVector(-u[0], -u[1], -u[2]), w, v};
    auto toCamera = [&](const float* p)
    {
        const GMhVector r(p[0] - origin[0], p[1] - origin[1], p[2] - origin[2]);
        return GMhVector(GVtDot(r, axes[0]), GVtDot(r, axes[1]), GVtDot(r, axes[2]));
    };
    // Four points of the level plane at fHeight. Their size does not matter, as the plane is
    // treated as endless, but their order decides which way the normal points and so the sign test
    // on d.
    const float afPlane[4][3] = {{-100.0f, -100.0f, fHeight},
                                 {100.0f, -100.0f, fHeight},
                                 {100.0f, 100.0f, fHeight},
                                 {-100.0f, 100.0f, fHeight}};
    GMhVector c[4];
    for (int i = 0; i < 4; ++i)
        c[i] = toCamera(afPlane[i]);
    GMhVector n;
    GVtCross3P(n, c[0], c[1], c[2]);
    const float d = GVtDot(n, q);
    // The ray runs parallel to the plane or does not face its front. pfOut is left as it was, here
    // and when t is too small, so the caller should fill it beforehand.
    if (d >= 0.0f)
        return;
    // t is the plane's distance along the ray, measured in steps of origin to near-plane point.
    // Looking straight down from 400 above with a near plane of 25 gives 400 / 25 = 16. A value of
    // 1 or less would lie before the near plane.
    const float t = GVtDot(n, c[3]) / d;
    if (t > 1.0f)
        for (int k = 0; k < 3; ++k)
            pfOut[k] = origin[k] + t * (q[0] * axes[0][k] + q[1] * axes[1][k] + q[2] * axes[2][k]);
}

void TCt3DControl::GetCameraPosition(float* pfOut)
{
    if (!pfOut)
        return;
    // Zeros are the answer when there is no camera node, unlike GetPickPosition, which leaves its
    // output alone.
    pfOut[0] = pfOut[1] = pfOut[2] = 0.0f;
    if (m_pCamera && m_pCamera->GetCamera() && m_pCamera->GetCamera()->MxCameraNode())
    {
        const float* p = m_pCamera->GetCamera()->MxCameraNode()->Position();
        pfOut[0] = p[0];
        pfOut[1] = p[1];
        pfOut[2] = p[2];
    }
}

void TCt3DControl::StepBack()
{
    if (!m_pPlayer || !m_pCamera)
        return;
    const float* b = m_pCamera->GetGroundBack();
    const float* p = m_pPlayer->Position();
    // Goes through MoveToPosition, so a lock on control stops it, and an aimed skill or kick-out
    // mode ends as with any other walk.
    MoveToPosition(GMhVector(p[0] + b[0], p[1] + b[1], 0.0f), false);
}

int TCt3DControl::AddObserver(int* pFlag)
{
    return m_pCamera->AddObserver(pFlag);
}

void TCt3DControl::ReactivateCamera(int bFlag)
{
    // Puts the rig's camera back in charge after another was active; any flag but 1 does nothing.
    if (bFlag == 1 && m_pCamera->GetCamera())
        m_pCamera->GetCamera()->SetActive(0);
}
