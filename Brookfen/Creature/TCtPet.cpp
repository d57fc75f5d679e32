/*
 * Runs a pet's avatar, which is moved in one of two ways. A pet owned by this client's player gets
 * a TCtPetFollow and walks after its owner by local decisions; while following is off, or for
 * other pets, the server's positions drive m_pSimMoveObj. Too many calls without a step switch
 * following off, and the owner moving far enough away switches it on again. Learned poses travel
 * through the m_iChangePose fields, which are filled before the pose state changes and read when
 * it is entered and left. TCtMyPet delays set-up until both of its data sets are in.
 */
#include "Brookfen/Creature/TCtPet.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Stage/TCtGameStageFactory.h"
#include "Brookfen/Creature/TCtPetSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TPathFindDataManager.h"
#include "Brookfen/Creature/TPtPetTable.h"
#include "Brookfen/Ui/Social/TCtUiEmotion.h"
#include "Brookfen/Ui/Social/TCtUiMsgBubble.h"
#include "Brookfen/Ui/Character/TCtUiPet.h"
#include "KLib/3D/G3DMSData.h"
#include "KLib/Math/GMhMatrix.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnBound.h"
#include "WLib/MSnSpace.h"
#include "WLib/MSnUniverse.h"

namespace
{
// 30 x 30 + 30 + 30, less 100: nearer than this the pet stays.
const float kNearSq = 30.0f * 30.0f + 30.0f + 30.0f - 100.0f;
// Squared like kNearSq, because both are compared with Dist2D: 500 units become 250000.
const float kFarSq = 500.0f * 500.0f;
// Used along two axes at once, so with unit vectors the target lies about 42 units from the owner.
const float kOffset = 30.0f;

// Gives the squared distance and ignores height: offsets of 3 and 4 give 25, not 5. Limits
// compared with it must be squared as well.
float Dist2D(const float* a, const float* b)
{
    const float dx = a[0] - b[0], dy = a[1] - b[1];
    return dx * dx + dy * dy;
}
} // namespace

// Counts consecutive calls, not steps, in which the pet did not move; one move starts the count
// again. While the owner cannot be found the count stands still, so the pet does not go idle for
// that reason.
void TCtPetFollow::Update()
{
    TCtCreature* pOwner = m_pPet->_FindCreature(m_iOwnerOID);
    if (!pOwner)
        return;
    if (m_pPet->FollowStep(pOwner))
        m_iIdleCount = 0;
    else
        ++m_iIdleCount;
    // The test is strict, so idling begins on the call after the limit has been reached.
    if (m_iIdleCount > kIdleLimit)
        m_pPet->OnEnterIdle();
}

TCtPet::TCtPet(int iOID) : TMbPet(iOID), TCtCreature(0)
{
    Name("Pet");
}

// The bubble and the follow object were both given this pet's pointer, so they are released while
// the pet still exists.
TCtPet::~TCtPet()
{
    delete m_pEMBubble;
    m_pEMBubble = nullptr;
    m_pSimMoveObj.reset();
    m_pFollow.reset();
}

MSnNode* TCtPet::_SceneSpace()
{
    return _UniverseSpace();
}

BOOL TCtPet::_InVisibleRoom()
{
    MSnSpace* pSpace = QueryAncestorSpace();
    return pSpace && pSpace->IsRoomVisible(CurBelongRoom());
}

// -1 without the common data; it is compared with the pet's owner to decide whether this pet
// follows locally.
int TCtPet::_OwnOID()
{
    return g_pCommonData ? g_pCommonData->m_iOID : -1;
}

TCtCreature* TCtPet::_FindCreature(int iOID)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetCreature(iOID) : nullptr;
}

// TRUE needs a stage, a player system, the own player and the flag together. If one is missing the
// answer is FALSE, which lets EnableFollow turn path finding on.
BOOL TCtPet::_NoPathFind()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers && pPlayers->GetMe() && pPlayers->GetPosFaceFlag() ? TRUE : FALSE;
}

SPathFindDataGroup* TCtPet::_SpacePathFindData()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TPathFindDataManager* pManager = pStage ? pStage->GetPathFindDataManager() : nullptr;
    MSnSpace* pSpace = QueryAncestorSpace();
    if (!pManager || !pSpace)
        return nullptr;
    // The data depends on scene name and bound size, which is why OnPostParentSpaceChange fetches
    // it anew.
    return pManager->GetPathFindData(GUtString(".\\data\\scene\\"), GUtString(pSpace->GetSceneName()),
                                     GetBoundSizeID());
}

TCtUiPet* TCtPet::_PetWindow()
{
    return TCtUiPet::StageWindow();
}

TCtPetSystem* TCtPet::_PetSystem()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetPetSystem() : nullptr;
}

// Carries a point from the coordinates of the given space into the world by that space's matrix.
// On FALSE pfOut is left untouched.
BOOL TCtPet::_WorldPosition(int iSpaceID, const float* pfIn, float* pfOut)
{
    MSnUniverse* pUniverse = TCtGameScene::Universe();
    MSnSpace* pSpace = pUniverse ? pUniverse->GetSpaceByID(iSpaceID) : nullptr;
    if (!pSpace)
        return FALSE;
    GMhVector v(pfIn[0], pfIn[1], pfIn[2]);
    GMhVector w = v.V4Multiply(pSpace->GM());
    for (int i = 0; i < 3; ++i)
        pfOut[i] = w[i];
    return TRUE;
}

void TCtPet::SetSpeedRatio(float fRatio)
{
    // Based on GetMbSpeed and not on the current move speed, so asking for 2.0 repeatedly stays at
    // double and does not build up.
    SetMoveSpeed(GetMbSpeed() * fRatio);
}

void TCtPet::OnReceiveCompleteData()
{
    TPtPetTableEntry* pRow = GetTPtPetTableEntry(MbID());
    // A pet without a table row returns before m_bReady is set, so poses, bubbles and the fade
    // stay off.
    if (!pRow)
    {
        debug_out.DisplayMsg(1, "TCtPet::OnReceiveCompleteData", "Pet type ID %d is invalid", MbID());
        return;
    }
    G3DMSData data;
    // One model name serves as skeleton, motion and skin.
    data.SkeletonFile(pRow->m_sModelName);
    data.MotionFile(pRow->m_sModelName);
    data.AddSkinFile(pRow->m_sModelName);
    Show(FALSE, -1, 2);
    ReNewObject(&data, FALSE, false, TRUE);
    _SettleInScene(0, _SceneSpace());
    float afPos[3];
    GetMbPosition(afPos);
    _StartSimMove(m_pSimMoveObj, afPos, GetMbFace());

    // Other players' pets get no follow object, which makes EnableFollow and the space-change
    // handling do nothing for them.
    if (GetMbOwner() == _OwnOID())
    {
        // Must exist before EnableFollow, which returns at once without it.
        m_pFollow = std::make_unique<TCtPetFollow>(GetMbOwner(), this);
        EnableFollow(TRUE);
        TCtUiPet* pWindow = _PetWindow();
        if (pWindow && pWindow->IsOpened())
            pWindow->NotifyCurrentPetEnable(1);
    }
    if (GetMbState() == kStateLearnedPose)
        _PlayLearnPoseRecord(GetMbLearnPlayPoseOrder(), TRUE);
    m_bReady = 1;
    ShowFlag(FALSE, TRUE, TRUE);
}

void TCtPet::_PlayLearnPoseRecord(int iOrder, BOOL bAtSetUp)
{
    const char* pTitle = bAtSetUp ? "TCtPet::OnReceiveCompleteData" : "TCtPet::OnAppearanceAttrChanged";
    TPtPetTableEntry* pRow = GetTPtPetTableEntry(MbID());
    if (!pRow)
    {
        debug_out.DisplayMsg(0, pTitle, "can't find pet entry %d", MbID());
        return;
    }
    // Unsigned, so -1 (no pose) is out of range.
    if ((unsigned)iOrder >= (unsigned)pRow->GetPoseDataSize())
    {
        // An order out of range is logged when it arrives as a change, but passed over silently
        // during set-up.
        if (!bAtSetUp)
            debug_out.DisplayMsg(0, pTitle, "learn pose order %d is out of range", iOrder);
        return;
    }
    TPtPoseInfo* pPose = pRow->GetPoseData(iOrder);
    if (!bAtSetUp)
    {
        // The arguments go in before the state change: GetPoseID answers kLearnedPoseState with
        // the stored pose id, and EnterPetPoseState reads the kind, parameter and effect.
        SetChangePoseArgu(pPose->m_iID, pPose->m_iPoseType, pPose->m_iContinuePoseID, pPose->m_sSFX.c_str());
        ShowEmotion(kLearnedPoseState, 0, GUtString());
        return;
    }
    if (pPose->m_iPoseType == 1)
    {
        SetChangePoseArgu(pPose->m_iID, 1, pPose->m_iContinuePoseID, pPose->m_sSFX.c_str());
        ShowEmotion(kLearnedPoseState, 0, GUtString());
    }
    else if (pPose->m_iPoseType == 2)
    {
        // Joins a type 2 pose already under way: the row's own pose and effect are left out, and
        // its continue pose becomes the idle pose in EnterPetPoseState.
        SetChangePoseArgu(kLearnedPoseEnd, 2, pPose->m_iContinuePoseID, "");
        ChangePoseState(kLearnedPoseState, 1, 0, 1);
    }
}

void TCtPet::OnAppearanceAttrChanged(GScElement* pElement)
{
    // The cases are element indexes: 3 the face, 5 the state, 6 the speed and 10 the learned pose
    // order.
    switch (pElement->GetIndex())
    {
    case 3:
        if (m_pSimMoveObj)
            m_pSimMoveObj->RequestDirection(GetMbFace());
        break;
    case 6:
        // The same 8/6 scale as for NPCs: 6 becomes 8.
        SetMoveSpeed(GetCurrentSpeed() * 8.0f / 6.0f);
        break;
    case 10:
    {
        const int iOrder = GetMbLearnPlayPoseOrder();
        debug_out.DisplayMsg(0, "PoseOrder change", "%d", iOrder);
        // A negative order means no pose, so it does not reach the range check and its log line.
        if (iOrder >= 0)
            _PlayLearnPoseRecord(iOrder, FALSE);
        break;
    }
    case 5:
        // Brings back the ordinary idle pose, which a type 2 learned pose has replaced. The
        // comparison avoids setting an idle pose that is already current.
        if (GetMbState() == kStateIdleAgain)
        {
            const int iIdle = GetPoseID(0, -1);
            if (iIdle != CurrentIdlePose())
                SetIdlePose(iIdle, iIdle, iIdle, iIdle);
        }
        break;
    default:
        break;
    }
}

void TCtPet::OnAppearanceAttrGroupChanged(int iGroup)
{
    if (iGroup != TMbPetAppAttrObj::kPosGroup || !m_pSimMoveObj)
        return;
    float afPos[3], afWorld[3];
    GetMbPosition(afPos);
    // The received position is relative to a space. If that space cannot be found the point is
    // dropped, since unconverted coordinates would send the pet elsewhere.
    if (!_WorldPosition(GetMbSpaceId(), afPos, afWorld))
        return;
    m_pSimMoveObj->AddPath(afWorld[0], afWorld[1], afWorld[2]);
}

void TCtPet::OnActiveUpdate(BOOL bActive)
{
    if (m_pSimMoveObj)
        m_pSimMoveObj->SetActive(bActive);
}

void TCtPet::OnControl(int iSteps)
{
    if (m_bAutoShowHide)
        _ShowHideStep(iSteps);
    TCtCreature::OnControl(iSteps);
    // Just one of the two movers runs: while following is enabled the server's path is not played,
    // or both would steer the pet.
    if (m_pSimMoveObj && (!m_pFollow || !m_pFollow->IsEnable()))
        m_pSimMoveObj->Update(iSteps);
    if (m_pFollow)
    {
        if (m_pFollow->IsEnable())
            m_pFollow->Update();
        // Asked again because Update may have reached OnEnterIdle and switched following off; the
        // start check can then run in the same call.
        if (m_pFollow && !m_pFollow->IsEnable())
            _FollowStartCheck();
    }
    if (m_pEMBubble && CheckMove())
        m_pEMBubble->SetUpdatePosition(1);
}

// The visibility check needs active updates, but the fade below stands outside that condition and
// runs on without them.
void TCtPet::_ShowHideStep(int iSteps)
{
    if (_IsActivelyUpdated())
    {
        m_iShowCountdown -= iSteps;
        if (m_iShowCountdown < 0)
        {
            if (!_InVisibleRange())
            {
                if (IsShow())
                    ShowFlag(FALSE, TRUE, TRUE);
            }
            else if (!IsShow() && _HasParentSpace())
            {
                if (_InVisibleRoom())
                {
                    ShowFlag(TRUE, TRUE, TRUE);
                    m_fFadeOpacity = 0.0f;
                    m_iFadeCountdown = 0;
                    m_bFadingIn = 1;
                }
                else
                    ShowFlag(FALSE, TRUE, TRUE);
            }
            // Added rather than assigned, so a countdown of -3 leaves the period less 3 and the
            // checks keep their average spacing.
            m_iShowCountdown += kShowCheckPeriod;
        }
    }
    if (m_bReady && m_bFadingIn)
    {
        _FadeInStep(iSteps, 5, m_fFadeOpacity, m_iFadeCountdown, m_bFadingIn);
    }
}

// TRUE means a move was ordered. Each FALSE counts towards idling in TCtPetFollow::Update.
BOOL TCtPet::FollowStep(TCtCreature* pOwner)
{
    const float* pOwnerPos = pOwner->Position();
    const float* pPetPos = Position();
    const float fDistSq = Dist2D(pOwnerPos, pPetPos);
    // kNearSq is 860, so the pet rests within roughly 29 units of its owner.
    if (fDistSq < kNearSq)
        return FALSE;
    const float* pF = pOwner->Face();
    const float* pR = pOwner->Right();
    // The angle is measured from the owner's back: 0 is straight behind, and the sides lie at 90
    // and -90.
    const float afBack[2] = {-pF[0], -pF[1]};
    const float afToPet[2] = {pPetPos[0] - pOwnerPos[0], pPetPos[1] - pOwnerPos[1]};
    float a = GVt2DSAngle(afBack, afToPet);
    // The angle runs in (-180, 180]: straight ahead of the owner is +180, also when rounding wraps it.
    if (a < -179.999f)
        a = 180.0f;
    if (a > -90.0f && a < 90.0f)
        return FALSE;
    // Beyond 500 units the pet runs at double speed to catch up; nearer, the ratio returns to 1.
    SetSpeedRatio(fDistSq > kFarSq ? 2.0f : 1.0f);
    float fR = 0.0f, fF = 0.0f;
    // The signs pick a corner around the owner: -135 gives fR -30 and fF 30, a point ahead and on
    // the side opposite to Right.
    if (a < -90.0f)
        fR = -kOffset, fF = kOffset;
    else if (a < 0.0f)
        fR = -kOffset, fF = -kOffset;
    else if (a < 90.0f)
        fR = kOffset, fF = -kOffset;
    else
        fR = kOffset, fF = kOffset;
    float afP[3];
    // With the owner at (100, 100), Face (0, 1), Right (1, 0) and both offsets 30, the target is
    // (130, 130).
    for (int i = 0; i < 3; ++i)
        afP[i] = pOwnerPos[i] + fR * pR[i] + fF * pF[i];
    // 25 is a squared distance: within 5 units of the target no move is ordered.
    if (Dist2D(afP, pPetPos) <= 25.0f)
        return FALSE;
    MoveThere(afP, 1.0f, TRUE);
    return TRUE;
}

void TCtPet::_FollowStartCheck()
{
    TCtCreature* pMe = _FindCreature(_OwnOID());
    if (!pMe || !_IsMoving(pMe))
        return;
    // Dist2D is squared, so this limit must hold a squared range too. A moving owner alone is not
    // enough; he must also be beyond it.
    if (Dist2D(pMe->Position(), Position()) <= NEEDFOLLOWRANGESQRT)
        return;
    EnableFollow(TRUE);
    if (TCtPetSystem* pSystem = _PetSystem())
        pSystem->OnEnterFollow();
}

void TCtPet::EnableFollow(BOOL bOn)
{
    if (!m_pFollow)
        return;
    // Following uses path finding unless _NoPathFind forbids it; switching off always ends it.
    if (bOn)
        EnablePathFind(_NoPathFind() ? FALSE : TRUE);
    else
    {
        // Once following is off, OnControl hands the pet back to m_pSimMoveObj. Clearing the path
        // keeps it from walking points queued in the meantime.
        if (m_pSimMoveObj)
            m_pSimMoveObj->ClearPath();
        EnablePathFind(FALSE);
    }
    m_pFollow->Enable(bOn);
}

void TCtPet::OnEnterIdle()
{
    EnableFollow(FALSE);
    if (TCtPetSystem* pSystem = _PetSystem())
        pSystem->OnEnterIdle();
}

void TCtPet::ClearSimMove()
{
    // An inactive object is left alone, because switching it off and on would leave it active.
    if (m_pSimMoveObj && m_pSimMoveObj->IsActive())
    {
        m_pSimMoveObj->SetActive(0);
        m_pSimMoveObj->SetActive(1);
    }
}

void TCtPet::SetChangePoseArgu(int iPoseID, int iKind, int iParameter, const char* pSFXName)
{
    m_iChangePoseID = iPoseID;
    m_iChangePoseKind = iKind;
    m_iChangePoseParameter = iParameter;
    // A null name becomes an empty string, which EnterPetPoseState takes as no effect.
    m_sChangePoseSFX = pSFXName ? GUtString(pSFXName) : GUtString();
}

void TCtPet::ShowEmotion(int iPoseState, int, const GUtString&)
{
    // 255 stands for no pose, and nothing is played before the set-up is complete.
    if (m_bReady && iPoseState != 255)
        ChangePoseState(iPoseState, 1, 0, 1);
}

int TCtPet::GetPoseID(int iPoseState, int iWeaponType)
{
    // A learned pose bypasses the pose table: its id comes straight from SetChangePoseArgu.
    if (iPoseState == kLearnedPoseState)
        return m_iChangePoseID;
    if (iWeaponType == -1)
        iWeaponType = GetWeaponType(0);
    if (!g_pCommonData)
        return -1;
    return g_pCommonData->m_PoseStateInfo.GetMonsterPoseID(iPoseState, iWeaponType);
}

int TCtPet::MoveForward(BOOL)
{
    return MSnCreature::MoveForward(GetMoveSpeed(), GetPoseID(GetPoseState(), -1), FALSE, TRUE) ? 1 : 0;
}

void TCtPet::ShowEMBubble(int iEmotion)
{
    // Game option 36 is EM_BUBBLE.
    if (!m_bReady || !IsShow() || !g_pCommonData ||
        !g_pCommonData->m_iaDisplaySwitch[TCtCommonData::DISPLAY_EM_BUBBLE])
        return;
    // Made on first use, so the display switch counts at the moment of each emotion, unlike the
    // NPC's, which is read at set-up.
    if (!m_pEMBubble)
        m_pEMBubble = new TCtUiEMBubble(GUiColor(255, 0, 255), TRUE, TRUE, this, TCtUiMsgBubble::DefaultParent());
    m_pEMBubble->ShowEmotion(iEmotion);
}

void TCtPet::EnterPetPoseState(int, int iPoseID, BOOL bArgument)
{
    int iMode = 1;
    // Kind 2 puts the continue pose in all four idle slots and plays in mode 1. Kind 1 keeps the
    // ordinary idle and plays in mode 3; other kinds use mode 1.
    if (m_iChangePoseKind == 2)
        SetIdlePose(m_iChangePoseParameter, m_iChangePoseParameter, m_iChangePoseParameter,
                    m_iChangePoseParameter);
    else
    {
        const int iIdle = GetPoseID(0, -1);
        if (iIdle != CurrentIdlePose())
            SetIdlePose(iIdle, iIdle, iIdle, iIdle);
        iMode = m_iChangePoseKind == 1 ? 3 : 1;
    }
    Pose(iPoseID, iMode, 0, true, bArgument ? true : false);
    if (!m_sChangePoseSFX.IsEmpty())
        m_iChangePoseSFX =
            GetSFXManager().AddSFx(m_iChangePoseSFX, m_sChangePoseSFX, TRUE, TRUE, m_iChangePoseKind == 1);
}

void TCtPet::LeavePetPoseState(int)
{
    if (m_iChangePoseSFX >= 0)
    {
        GetSFXManager().DeleteSFx(m_iChangePoseSFX);
        // Reset so that a second leave does not delete the same effect id again.
        m_iChangePoseSFX = -1;
    }
    // Poses with a continue pose get kLearnedPoseEnd on leaving; a parameter of 0 or less skips
    // it.
    if (m_iChangePoseParameter >= 1)
        Pose(kLearnedPoseEnd, 2, 0, true, false);
}

void TCtPet::OnPostParentSpaceChange(MSnSpace* pOldSpace)
{
    TCtCreature::OnPostParentSpaceChange(pOldSpace);
    if (!m_pFollow)
        return;
    if (_NoPathFind())
    {
        EnablePathFind(FALSE);
        return;
    }
    // The new space's data is set before path finding is enabled, so no search uses the old space.
    // It is enabled only while the pet follows.
    SetPathFindData(_SpacePathFindData());
    EnablePathFind(IsEnableFollow());
}

// The two data sets may complete in either order. Both handlers make the same test, so whichever
// comes last starts the set-up.
void TCtMyPet::OnReceiveCompleteAppearanceData()
{
    if (IsAppearanceDataOK() && IsPersonalDataOK())
        OnReceiveCompleteData();
}

void TCtMyPet::OnReceiveCompletePersonalData()
{
    if (IsAppearanceDataOK() && IsPersonalDataOK())
        OnReceiveCompleteData();
}

void TCtMyPet::OnPersonalAttrChanged(GScElement* pElement)
{
    // A null element skips the window lookup and ends in the same return as a closed window.
    TCtUiPet* pWindow = pElement ? _PetWindow() : nullptr;
    if (!pWindow || !pWindow->IsOpened())
        return;
    const int iIndex = pElement->GetIndex();
    // TP, hunger, familiarization and happiness have bars; 10 to 14 are the learn-pose experiences.
    if (iIndex == 6 || iIndex == 1 || iIndex == 3 || iIndex == 4)
        pWindow->UpdateAttrBar();
    else if (iIndex >= 10 && iIndex <= 14)
        pWindow->UpdateLearnPose();
}
