// The gateway stage's 3D half: the scene the characters stand in three at a time, the camera, the preview
// characters, the focus and idle motions, the page walks and the creation showcase. Timed movement runs
// on the stage's tasker.
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Login/TCtEnterGWStage.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Login/TCtUiEnterGWStage.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtTasker.h"
#include "KLib/Utility/GUtUtil.h"
#include "Platform/PfStepTrace.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

// Public calls and gateway results check m_iState, arm a task on the tasker, hide or show the
// screens and move the state on; _RunTask then carries the movement out step by step. A moving
// task works in three parts: setup while m_bSet is on, a move on each call, and closing work once
// m_bFinished is on, ending in ResetTask. During a creation the new character is held twice, in
// m_pCreatePlayer and in its slot of m_pPlayers, so code that deletes it must clear both.
const float TCtEnterGWStage::kPlace[kSlotsPerPage][3] = {
    {553.0f, 237.0f, 23.0f}, {513.0f, 267.0f, 23.0f}, {465.0f, 280.0f, 23.0f}};
// A new character appears here and walks to kCreateSpot; both points lie apart from the three
// places of a page.
const float TCtEnterGWStage::kCreateStart[3] = {604.0f, 403.0f, 23.0f};
const float TCtEnterGWStage::kCreateSpot[3] = {266.0f, 390.0f, 23.0f};
const float TCtEnterGWStage::kPageEntry[3] = {653.0f, 267.0f, 23.0f};
// The camera's target node starts here, and the cancel and walk-to-slot tasks bring it back here.
const float TCtEnterGWStage::kCameraHome[3] = {513.0f, 267.0f, 53.0f};

namespace
{
// Compared without regard to case with the scene already loaded in the universe, so a matching
// scene is kept and not loaded twice.
const char* const kScene = "loginfly";
const char* const kSceneFolder = ".\\data\\scene\\";
const char* const kFocusEffect = "qmexp_ef001";
const float kUp[3] = {0.0f, 0.0f, 1.0f};
// _PlayIdle draws an index from 0 to 10 into this table, so its bounds must change together with
// the number of entries.
const int kIdlePoses[11] = {10, 11, 13, 23, 28, 30, 32, 35, 40, 41, 42};

// The ground-plane direction from a to b.
GMhVector GroundDir(const float* a, const float* b)
{
    // The height difference is dropped so that a walk stays level. The vector is not normalised,
    // and equal ground points give zero, which FaceAlong ignores.
    return GMhVector(b[0] - a[0], b[1] - a[1], 0.0f);
}

float GroundDistance(const float* a, const float* b)
{
    const float dx = b[0] - a[0], dy = b[1] - a[1];
    return std::sqrt(dx * dx + dy * dy);
}

// Faces along the direction (the node's forward walk goes that way); a zero direction keeps the facing.
void FaceAlong(MSnNodeEx* pNode, const GMhVector& dir)
{
    if (pNode && dir.SquareOfLength() > 0.0f)
        pNode->FaceDirTo(dir, kUp);
}
} // namespace

// Virtual so that a subclass can supply its own numbers. Callers count on both ends being
// possible: _PlayIdle draws from 0 to 3 and has a branch for 3.
int TCtEnterGWStage::_RandInt(int iMin, int iMax)
{
    return GUtRandInt(iMin, iMax);
}

// ---------------------------------------------------------------------------------------------------------
// Scene and camera

void TCtEnterGWStage::_CreateScene(int iWidth, int iHeight)
{
    // Without a login scene (none on data that lacks it) no earlier stage has started the scene layer.
    if (!MSnDominator::IsInitialized())
        MSnDominator::Initialize();
    // The universe may be missing. The stage then still creates its camera and previews, but the
    // previews get no parent node.
    if (g_pCommonData)
        m_pLoginUniverse = g_pCommonData->TakeUniverse();
    if (m_pLoginUniverse)
    {
        const char* pName = m_pLoginUniverse->GetSceneName();
        if (!pName || strcasecmp(pName, kScene) != 0)
        {
            m_pLoginUniverse->SetSPSPath(kSceneFolder);
            // A failed load is only logged; the environment and lighting calls below still run.
            if (!m_pLoginUniverse->LoadSPS(kScene, TRUE, TRUE, TRUE, TRUE, ""))
                debug_out << "TCtEnterGWStage: the scene \"" << kScene << "\" did not load\n";
            m_pLoginUniverse->LoadSceneEnvironmentCFG(kSceneFolder, kScene, nullptr);
            m_pLoginUniverse->MaxDistanceRender(3000.0f);
            m_pLoginUniverse->SetSceneEnvironmentLighting(MSnEnvStamp(12.0f, -1), TRUE);
            m_pLoginUniverse->FPSMode(TRUE);
        }
        // Outside the block above, so the object is hidden in a scene that was taken over already
        // loaded as well.
        if (MSnNodeEx* pObject = m_pLoginUniverse->FindObject(7, "obj_camera", FALSE, TRUE))
            pObject->ShowFlag(FALSE, TRUE, TRUE);
    }
    m_pCamera = GUtCheckNewPtr(new MSnCamera(0, 5), "MSnCamera()", __FILE__, __LINE__);
    // The cast keeps the division from being done in integers: 1024 by 768 gives about 1.333, not
    // 1. A height of zero or less falls back to 1.33.
    m_pCamera->Create(iHeight > 0 ? (float)iWidth / (float)iHeight : 1.33f, 50.0f, 1.5f, 20.0f, 30000.0f);
    // The target node is placed and turned first, then the camera is moved back and up, and
    // FaceToTarget comes last because those moves change the direction to the target.
    m_pCamera->SetTarget(nullptr, FALSE, kCameraHome, nullptr, nullptr);
    if (MSnNodeEx* pTarget = m_pCamera->MxTargetNode())
        pTarget->TurnRight(25.0f, FALSE);
    m_pCamera->MoveForward(-200.0f, FALSE, FALSE, 0.0f);
    m_pCamera->MoveUp(10.0f, FALSE, 0.0f);
    m_pCamera->FaceToTarget(TRUE);
    m_pCamera->SetActive(0);
    // Takes the camera's position and facing, so it has to follow the placement above.
    if (m_pLoginUniverse)
        m_pLoginUniverse->InitialSwitch(m_pCamera->Position(), m_pCamera->Face());
    m_pCamera->Show(FALSE, -1, 2);
    m_pCamera->FadeIn(0, 30, TRUE);
}

// ---------------------------------------------------------------------------------------------------------
// Preview characters

void TCtEnterGWStage::_AttachToScene(TCtPlayer* pPlayer)
{
    if (m_pLoginUniverse)
    {
        pPlayer->ParentNode(m_pLoginUniverse, false, 1, TRUE);
        pPlayer->PutToSpaceObjectList(TRUE);
    }
    pPlayer->JumpAbility(true);
    pPlayer->SlipAbility(true);
}

// Replaces the slot's preview with one built from m_PlayerData. It needs m_pCamera, so
// _CreateScene must have run. The preview starts hidden at its place, and _TaskTurnPage shows it
// when its page walks in.
void TCtEnterGWStage::_BuildPreview(int iSlot)
{
    _DeletePreview(iSlot);
    TCtPlayer* p = GUtCheckNewPtr(new TCtPlayer(), "TCtPlayer()", __FILE__, __LINE__);
    m_pPlayers[iSlot] = p;
    _AttachToScene(p);
    p->SetSFX(kFocusEffect, TRUE, FALSE);
    for (int k = 0; k < TEgMsgPlayerData::kEquipSlots; ++k)
        p->SetHumanEquipItemNo(k, m_PlayerData.m_aiEquipItem[k][iSlot], FALSE);
    for (int k = 0; k < TEgMsgPlayerData::kRobotEquipSlots; ++k)
        p->SetRobotEquipItemNo(k, m_PlayerData.m_aiRobotEquipItem[k][iSlot], FALSE);
    // Equipment, sex, hair and face are all set before CreateHumanModel, so a single model build
    // covers them.
    p->SetSex(m_PlayerData.m_aiList[TEgMsgPlayerData::kFieldSex][iSlot]);
    p->SetHair(m_PlayerData.m_aiList[TEgMsgPlayerData::kFieldHair][iSlot]);
    p->SetFace(m_PlayerData.m_aiList[TEgMsgPlayerData::kFieldFace][iSlot]);
    p->CreateHumanModel(nullptr, FALSE);
    // Slots share three places, one set per page: slot 4 is 4 % 3 = 1 and stands at the second
    // place of page 1.
    p->GMoveTo(kPlace[iSlot % kSlotsPerPage]);
    p->FaceToTarget(m_pCamera, 2);
    p->Show(FALSE, -1, 2);
    p->BSPShow(FALSE);
}

// Deletes the slot's character; an empty slot is left alone. If it is also the character being
// created, that pointer and its index are cleared too, and _TaskWalkToSlot stops when it finds
// them gone.
void TCtEnterGWStage::_DeletePreview(int iSlot)
{
    TCtPlayer* p = m_pPlayers[iSlot];
    if (!p)
        return;
    m_pPlayers[iSlot] = nullptr;
    p->DelSFX();
    if (p == m_pCreatePlayer)
    {
        m_pCreatePlayer = nullptr;
        m_iCreatePlayerIndex = -1;
    }
    delete p;
}

// Moves the focus effect from the old slot's character to the new one. A slot out of range, such
// as -1, removes the effect but leaves m_iFocusIndex as it was, which is why the branch for an
// unchanged slot turns the effect on again.
void TCtEnterGWStage::SetFocus(int iSlot)
{
    const auto Shown = [this](int i) { return i >= 0 && i < kSlots ? m_pPlayers[i] : nullptr; };
    if (iSlot == m_iFocusIndex)
    {
        if (TCtPlayer* p = Shown(iSlot))
            p->ShowSFX(TRUE);
        return;
    }
    if (TCtPlayer* pOld = Shown(m_iFocusIndex))
    {
        pOld->ShowSFX(FALSE);
        // The character losing the focus goes back to pose 0, which also lets _PlayIdle choose a
        // new motion for it.
        if (pOld->CurrentPose() != 0)
            pOld->Pose(0, 0, 0, true, false);
    }
    if (iSlot < 0 || iSlot >= kSlots)
        return;
    if (TCtPlayer* pNew = Shown(iSlot))
        pNew->ShowSFX(TRUE);
    m_iFocusIndex = iSlot;
}

// Mode 0 plays a random idle motion and sets the countdown again; any other mode plays one
// greeting and leaves the countdown alone.
void TCtEnterGWStage::_PlayIdle(int iSlot)
{
    TCtPlayer* p = m_pPlayers[iSlot];
    if (!p)
        return;
    if (m_iIdleMode[iSlot] == 0)
    {
        // A new motion starts only from pose 0, so one still playing is not cut short. The
        // countdown is set to 3 in both cases, so the check comes round again soon.
        if (p->CurrentPose() == 0)
            p->Pose(kIdlePoses[_RandInt(0, 10) % 11], 1, 0, true, false);
        m_iIdleCountdown[iSlot] = 3;
        return;
    }
    // One greeting; nothing more plays until the countdown is set again.
    const int r = _RandInt(0, 3);
    if (r == 3)
    {
        p->Pose(4, 1, 0, true, false);
        p->SetIdlePose(5, 5, 5, 5);
        return;
    }
    static const int kGreetings[3] = {24, 25, 33};
    // The index is held at 0 or above in case an override of _RandInt returns a negative number.
    // The greeting leads into pose 17, and 18 becomes the idle pose.
    p->Pose(kGreetings[r < 0 ? 0 : r], 1, 0, true, false);
    p->SetNextPose(17, 1, 0, 0.0f);
    p->SetIdlePose(18, 18, 18, 18);
}

// Showing the list also refreshes it with the focused slot selected, so changes made while it was
// hidden appear. Without the screen this does nothing.
void TCtEnterGWStage::_ShowSelectUi(BOOL bShow)
{
    TCtSelectCharUi* pUi = m_pSelectCharUiSystem ? m_pSelectCharUiSystem->GetSelectCharUi() : nullptr;
    if (!pUi)
        return;
    pUi->Visible(bShow, TRUE);
    pUi->Enable(bShow, FALSE);
    if (bShow)
    {
        _Refresh(m_iFocusIndex);
        Pf::TraceScreen("character list");
    }
}

// ---------------------------------------------------------------------------------------------------------
// Pages

void TCtEnterGWStage::PrevPage(BOOL bForce)
{
    // Pages turn only while waiting for the list or idle; a request, a creation or a page already
    // turning makes the call do nothing.
    if (m_iState != kStateWaitList && m_iState != kStateIdle)
        return;
    m_iPrevPage = m_iPage;
    // Held between 0 and m_iLastPage, so page 0 stays page 0. With bForce the walk runs even then,
    // and since both pages are equal _TaskTurnPage only brings the page in again.
    m_iPage = std::max(0, std::min(m_iPage - 1, m_iLastPage));
    if (bForce || m_iPage != m_iPrevPage)
    {
        m_pTasker->SetTask(kTaskTurnPage, 0, kPageTurnTicks, TRUE, 1);
        _ShowSelectUi(FALSE);
        m_iState = kStateTurningPage;
    }
}

void TCtEnterGWStage::NextPage(BOOL bForce)
{
    if (m_iState != kStateWaitList && m_iState != kStateIdle)
        return;
    m_iPrevPage = m_iPage;
    // From the initial page -1 this gives page 0 and leaves -1 in m_iPrevPage, which _TaskTurnPage
    // takes as no old page to walk out.
    m_iPage = std::max(0, std::min(m_iPage + 1, m_iLastPage));
    if (bForce || m_iPage != m_iPrevPage)
    {
        m_pTasker->SetTask(kTaskTurnPage, 0, kPageTurnTicks, TRUE, 1);
        _ShowSelectUi(FALSE);
        m_iState = kStateTurningPage;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Tasks

void TCtEnterGWStage::_RunTask(int iTask, int iSteps)
{
    switch (iTask)
    {
    case kTaskWalkIn:
        _TaskWalkIn(iSteps);
        break;
    case kTaskCreateTimer:
    case kTaskEndTimer:
        _TaskTimer(iTask);
        break;
    case kTaskWalkToSlot:
        _TaskWalkToSlot(iSteps);
        break;
    case kTaskTurnPage:
        _TaskTurnPage(iSteps);
        break;
    case kTaskCancelCreate:
        _TaskCancelCreate(iSteps);
        break;
    default:
        // An id without a handler is reset at once so that it does not go on running.
        m_pTasker->ResetTask(iTask);
        break;
    }
}

// Serves the two tasks that move nothing: it only takes note of the start and frees the task at
// its end.
void TCtEnterGWStage::_TaskTimer(int iTask)
{
    GUtTask* pTask = m_pTasker->GetTask(iTask);
    pTask->m_bSet = 0;
    if (pTask->m_bFinished)
        m_pTasker->ResetTask(iTask);
}

// Walks the old page's characters out and the new page's in, using the m_iPrevPage and m_iPage
// that PrevPage or NextPage left. The selection screen comes back at the end.
void TCtEnterGWStage::_TaskTurnPage(int iSteps)
{
    GUtTask* pTask = m_pTasker->GetTask(kTaskTurnPage);
    const int iOld = m_iPrevPage, iNew = m_iPage;
    const auto Each = [this](int iPage, auto&& fn)
    {
        if (iPage < 0)
            return;
        for (int c = 0; c < kSlotsPerPage; ++c)
        {
            // Page 1 with c = 2 is slot 5, standing at the third place.
            const int iSlot = iPage * kSlotsPerPage + c;
            // A creation granted while the list still walks in has its own walk.
            if (iSlot < kSlots && m_pPlayers[iSlot] && m_pPlayers[iSlot] != m_pCreatePlayer)
                fn(m_pPlayers[iSlot], kPlace[c]);
        }
    };
    if (pTask->m_bSet)
    {
        pTask->m_bSet = 0;
        // The new page is the higher one: the old characters leave a little further left.
        const float faExit[3] = {iNew > iOld ? 450.0f : 453.0f, 360.0f, 23.0f};
        if (iOld != iNew)
            Each(iOld, [&](TCtPlayer* p, const float* pfPlace) { FaceAlong(p, GroundDir(pfPlace, faExit)); });
        Each(iNew,
             [&](TCtPlayer* p, const float* pfPlace)
             {
                 // The whole new page starts from the same entry point, and each character is
                 // turned towards its own place, so they spread out as they walk.
                 p->GMoveTo(kPageEntry);
                 FaceAlong(p, GroundDir(kPageEntry, pfPlace));
                 p->Show(TRUE, -1, 2);
                 p->BSPShow(TRUE);
             });
    }
    // Four units a step, scaled by the steps in this call so that speed does not depend on how
    // often it runs.
    const float d = iSteps * 4.0f;
    if (iOld != iNew)
        Each(iOld, [&](TCtPlayer* p, const float*) { p->MoveForward(d, 1, FALSE, TRUE); });
    Each(iNew,
         [&](TCtPlayer* p, const float* pfPlace)
         {
             // Less than one move away, the character is put exactly on its place so it cannot
             // overshoot. The first place is about 104.4 units from the entry: after 26 single
             // steps about 0.4 is left, and the next call sets it down.
             if (GroundDistance(p->Position(), pfPlace) < d)
             {
                 p->GMoveTo(pfPlace);
                 p->FaceToTarget(m_pCamera, 2);
             }
             else
                 p->MoveForward(d, 1, FALSE, TRUE);
         });
    if (!pTask->m_bFinished)
        return;
    if (iOld != iNew)
        Each(iOld,
             [](TCtPlayer* p, const float*)
             {
                 p->Show(FALSE, -1, 2);
                 p->BSPShow(FALSE);
             });
    Each(iNew, [&](TCtPlayer* p, const float*) { p->FaceToTarget(m_pCamera, 2); });
    // Done before the state check below, so the task ends even when a request or creation keeps
    // its own state.
    m_pTasker->ResetTask(kTaskTurnPage);
    // The list's first walk-in runs in state 1: a request or a creation begun meanwhile keeps its state
    // and its screens.
    if (m_iState != kStateTurningPage && m_iState != kStateIdle)
        return;
    m_iState = kStateIdle;
    _ShowSelectUi(TRUE);
}

// Moves the camera by moving its target node. The step values are shared: whichever camera task
// was set last has filled them in.
void TCtEnterGWStage::_MoveCamera(int iSteps)
{
    MSnNodeEx* pTarget = m_pCamera ? m_pCamera->MxTargetNode() : nullptr;
    if (!pTarget)
        return;
    const float faDelta[3] = {m_vCameraStep[0] * iSteps, m_vCameraStep[1] * iSteps,
                              m_vCameraStep[2] * iSteps};
    pTarget->GMove(faDelta);
    pTarget->TurnRight(m_fCameraTurnStep * iSteps, FALSE);
}

// Opens a creation: the new character walks from kCreateStart to kCreateSpot while the camera
// swings over, then it turns to the camera, poses and the creation screen fades in.
void TCtEnterGWStage::_TaskWalkIn(int iSteps)
{
    GUtTask* pTask = m_pTasker->GetTask(kTaskWalkIn);
    MSnNodeEx* pTarget = m_pCamera ? m_pCamera->MxTargetNode() : nullptr;
    if (pTask->m_bSet)
    {
        pTask->m_bSet = 0;
        // Both end ticks count, so a start of 30 and an end of 90 give 61 steps; dividing by n
        // spreads the whole way over them.
        const float n = static_cast<float>(pTask->m_iEnd - pTask->m_iStart + 1);
        if (m_pCreatePlayer)
        {
            // Runs from the goal back to the start, against the walk. FaceTo is given the reverse
            // of what FaceAlong passes to FaceDirTo, so the two cannot be swapped without turning
            // the vector round.
            const GMhVector face(kCreateStart[0] - kCreateSpot[0], kCreateStart[1] - kCreateSpot[1], 0.0f);
            m_pCreatePlayer->FaceTo(face, kUp, FALSE);
            // The way is about 338.3 units, so over 61 steps each one is about 5.5.
            m_fWalkStep = GroundDistance(m_pCreatePlayer->Position(), kCreateSpot) / n;
        }
        const float* t = pTarget ? pTarget->Position() : kCameraHome;
        // The target stops 20 units short of the spot's coordinates on both axes. From
        // kCameraHome, x changes by 266 - 513 - 20 = -267 in all, about -4.4 a step.
        m_vCameraStep[0] = (kCreateSpot[0] - t[0] - 20.0f) / n;
        m_vCameraStep[1] = (kCreateSpot[1] - t[1] - 20.0f) / n;
        m_vCameraStep[2] = 0.0f;
        m_fCameraTurnStep = 90.0f / n;
    }
    if (m_pCreatePlayer)
        m_pCreatePlayer->MoveForward(m_fWalkStep * iSteps, 1, FALSE, TRUE);
    _MoveCamera(iSteps);
    if (!pTask->m_bFinished)
        return;
    if (m_pCreatePlayer)
    {
        // The direction from camera to character is turned round by -1, so the character faces the
        // camera.
        if (m_pCamera)
            FaceAlong(m_pCreatePlayer, GroundDir(m_pCamera->Position(), m_pCreatePlayer->Position()) * -1.0f);
        m_pCreatePlayer->Pose(23, 1, 0, true, false);
    }
    // A creation given up during the walk-up brings no creation screen.
    TCtCreatePlayerUi* pUi = m_pSelectCharUiSystem ? m_pSelectCharUiSystem->GetCreatePlayerUi() : nullptr;
    if (pUi && m_iState == kStateCreating)
        pUi->FadeIn(0.0f, 2.5f, TRUE);
    m_pTasker->ResetTask(kTaskWalkIn);
}

// Brings the camera home after a cancelled creation and only then deletes the character, which
// stays in view until the end.
void TCtEnterGWStage::_TaskCancelCreate(int iSteps)
{
    GUtTask* pTask = m_pTasker->GetTask(kTaskCancelCreate);
    if (pTask->m_bSet)
    {
        pTask->m_bSet = 0;
        const float n = static_cast<float>(pTask->m_iEnd - pTask->m_iStart + 1);
        MSnNodeEx* pTarget = m_pCamera ? m_pCamera->MxTargetNode() : nullptr;
        const float* t = pTarget ? pTarget->Position() : kCameraHome;
        // Measured from where the target is now, so the position comes back to kCameraHome even if
        // the walk-in had not finished. The turn undoes the 90 of the walk-in.
        m_vCameraStep[0] = (kCameraHome[0] - t[0]) / n;
        m_vCameraStep[1] = (kCameraHome[1] - t[1]) / n;
        m_vCameraStep[2] = 0.0f;
        m_fCameraTurnStep = -90.0f / n;
    }
    _MoveCamera(iSteps);
    if (!pTask->m_bFinished)
        return;
    if (m_pCreatePlayer)
    {
        // The slot still points to the same object, so it is emptied before the delete.
        for (TCtPlayer*& p : m_pPlayers)
            if (p == m_pCreatePlayer)
                p = nullptr;
        delete m_pCreatePlayer;
        m_pCreatePlayer = nullptr;
    }
    m_iCreatePlayerIndex = -1;
    _ShowSelectUi(TRUE);
    m_pTasker->ResetTask(kTaskCancelCreate);
}

// Walks a newly created character from the creation spot to its place on the page while the camera
// returns home, then hands it over to its slot as an ordinary preview.
void TCtEnterGWStage::_TaskWalkToSlot(int iSteps)
{
    GUtTask* pTask = m_pTasker->GetTask(kTaskWalkToSlot);
    if (!m_pCreatePlayer || m_iCreatePlayerIndex < 0)
    {
        // The character was taken away (deleted with its slot): nothing is left to walk.
        debug_out << "TCtEnterGWStage::_TaskWalkToSlot() without the new character, stopped\n";
        m_pTasker->ResetTask(kTaskWalkToSlot);
        return;
    }
    const float* pfPlace = kPlace[m_iCreatePlayerIndex % kSlotsPerPage];
    if (pTask->m_bSet)
    {
        pTask->m_bSet = 0;
        const float n = static_cast<float>(pTask->m_iEnd - pTask->m_iStart + 1);
        const GMhVector face(kCreateSpot[0] - pfPlace[0], kCreateSpot[1] - pfPlace[1], 0.0f);
        m_pCreatePlayer->FaceTo(face, kUp, FALSE);
        m_fWalkStep = GroundDistance(m_pCreatePlayer->Position(), pfPlace) / n;
        MSnNodeEx* pTarget = m_pCamera ? m_pCamera->MxTargetNode() : nullptr;
        const float* t = pTarget ? pTarget->Position() : kCameraHome;
        m_vCameraStep[0] = (kCameraHome[0] - t[0]) / n;
        m_vCameraStep[1] = (kCameraHome[1] - t[1]) / n;
        m_vCameraStep[2] = 0.0f;
        m_fCameraTurnStep = -90.0f / n;
    }
    m_pCreatePlayer->MoveForward(m_fWalkStep * iSteps, 1, FALSE, TRUE);
    _MoveCamera(iSteps);
    if (!pTask->m_bFinished)
        return;
    if (m_pCamera)
        FaceAlong(m_pCreatePlayer, GroundDir(m_pCamera->Position(), m_pCreatePlayer->Position()) * -1.0f);
    // The index is copied before it is cleared because the idle timing below still needs it.
    // Clearing m_pCreatePlayer loses nothing: m_pPlayers keeps the character.
    const int iSlot = m_iCreatePlayerIndex;
    m_pCreatePlayer = nullptr;
    m_iCreatePlayerIndex = -1;
    m_iIdleCountdown[iSlot] = _RandInt(15, 120);
    m_iIdleMode[iSlot] = 0;
    _ShowSelectUi(TRUE);
    m_pTasker->ResetTask(kTaskWalkToSlot);
}

// ---------------------------------------------------------------------------------------------------------
// Creation showcase

void TCtEnterGWStage::_BeginCreatePlayer(int iSlot)
{
    if (m_iState != kStateIdle || iSlot < 0 || iSlot >= kSlots)
        return;
    for (int i = 0; i < kSlots; ++i)
        if (i != iSlot)
        {
            // The other slots are set to greet the newcomer, each after its own random wait so
            // that they do not move together.
            m_iIdleCountdown[i] = _RandInt(4, 25);
            m_iIdleMode[i] = 1;
        }
    _ShowSelectUi(FALSE);
    m_pTasker->SetTask(kTaskWalkIn, 30, 90, TRUE, 1);
    m_pTasker->SetTask(kTaskCreateTimer, 30, 90, TRUE, 1);
    // A character already standing in the slot gives way to the new one.
    if (m_pPlayers[iSlot] && m_pPlayers[iSlot] != m_pCreatePlayer)
        _DeletePreview(iSlot);
    _CreatePreview(iSlot);
    m_sCreateName = GUtString();
    // Needs the new preview in m_pCreatePlayer and a state that allows a full reset; the state is
    // still idle here.
    _ResetCreateAttributes();
    m_pPlayers[iSlot] = m_pCreatePlayer;
    m_iIdleCountdown[iSlot] = 120;
    m_iIdleMode[iSlot] = 0;
    m_iState = kStateCreating;
}

void TCtEnterGWStage::_CreatePreview(int iSlot)
{
    GUT_ASSERT(iSlot != -1);
    if (m_pCreatePlayer)
    {
        // Still walking to its slot: the slot keeps it.
        BOOL bInList = FALSE;
        for (TCtPlayer* p : m_pPlayers)
            if (p == m_pCreatePlayer)
                bInList = TRUE;
        // Deleted only if no slot holds it, since otherwise m_pPlayers would keep a dead pointer.
        if (!bInList)
            delete m_pCreatePlayer;
        m_pCreatePlayer = nullptr;
        // The walk works on whatever m_pCreatePlayer points to, so left running it would move the
        // new character instead.
        m_pTasker->ResetTask(kTaskWalkToSlot);
    }
    m_iHairIndex = kHairs - 1;
    m_iHairSubIndex = 0;
    m_iCreatePlayerIndex = iSlot;
    TCtPlayer* p = GUtCheckNewPtr(new TCtPlayer(), "TCtPlayer()", __FILE__, __LINE__);
    m_pCreatePlayer = p;
    _AttachToScene(p);
    p->SetFace(11);
    // Starts with the last hair style and its first variant: 0 + 15 * 8 = 120.
    p->SetHair(m_iHairSubIndex + m_iHairIndex * kHairSubs);
    for (int k = 0; k < TEgMsgPlayerData::kEquipSlots; ++k)
        p->SetHumanEquipItemNo(k, 0, FALSE);
    p->CreateHumanModel(nullptr, FALSE);
    p->GMoveTo(kCreateStart);
    p->Show(TRUE, -1, 2);
    p->SetSFX(kFocusEffect, TRUE, FALSE);
    SetFocus(iSlot);
}

// While idle, creating or waiting for the create reply, clears the creation screen and sets basic
// attributes 1 to 6 to 1. In other states only the free points are restored.
void TCtEnterGWStage::_ResetCreateAttributes()
{
    TCtCreatePlayerUi* pUi = m_pSelectCharUiSystem ? m_pSelectCharUiSystem->GetCreatePlayerUi() : nullptr;
    if (m_iState != kStateIdle && m_iState != kStateCreating && m_iState != kStateCreateSent)
    {
        m_iFreePoints = kFreePoints;
        return;
    }
    if (pUi)
        pUi->Reset();
    if (m_pCreatePlayer)
        for (int a : {3, 4, 6, 1, 2, 5})
            m_pCreatePlayer->PrBasicAttr(a, 1);
    m_iFreePoints = kFreePoints;
}

void TCtEnterGWStage::_ShowCreateUi(BOOL bShow)
{
    if (m_pSelectCharUiSystem && m_pSelectCharUiSystem->GetCreatePlayerUi())
        m_pSelectCharUiSystem->GetCreatePlayerUi()->Visible(bShow, TRUE);
}

// Skips the slot in m_iCreatePlayerIndex, so it must run before that index is cleared. Empty slots
// keep their timing.
void TCtEnterGWStage::_CalmOthers()
{
    for (int i = 0; i < kSlots; ++i)
    {
        if (i == m_iCreatePlayerIndex || !m_pPlayers[i])
            continue;
        m_pPlayers[i]->Pose(0, 2, 0, true, false);
        m_pPlayers[i]->SetIdlePose(0, 0, 0, 0);
        m_iIdleCountdown[i] = _RandInt(15, 120);
        m_iIdleMode[i] = 0;
    }
}

// Works only while the character is being edited, not once the create request is sent. The state
// is idle at once, but the character is deleted and the selection screen shown only when
// _TaskCancelCreate ends.
void TCtEnterGWStage::CancelCreatePlayer()
{
    if (m_iState != kStateCreating || m_iCreatePlayerIndex < 0)
        return;
    _CalmOthers();
    m_iIdleCountdown[m_iCreatePlayerIndex] = 15;
    m_iIdleMode[m_iCreatePlayerIndex] = 1;
    _ShowCreateUi(FALSE);
    m_pTasker->SetTask(kTaskCancelCreate, 30, 90, TRUE, 1);
    m_pTasker->SetTask(kTaskEndTimer, 0, 30, TRUE, 1);
    _ResetCreateAttributes();
    m_iState = kStateIdle;
}

// Writes the new character into the list as the gateway would send it, so the slot reads like the
// others. m_pCreatePlayer must be set.
void TCtEnterGWStage::_StorePlayerData(int iSlot)
{
    const TCtPlayer& p = *m_pCreatePlayer;
    int(&list)[TEgMsgPlayerData::kListFields][TEgMsgPlayerData::kSlots] = m_PlayerData.m_aiList;
    list[TEgMsgPlayerData::kFieldID][iSlot] = p.GetOID();
    list[TEgMsgPlayerData::kFieldSex][iSlot] = p.GetSex();
    list[TEgMsgPlayerData::kFieldAttr5][iSlot] = p.GetAttr(5);
    list[TEgMsgPlayerData::kFieldAttr1][iSlot] = p.GetAttr(1);
    // Basic attributes 0, 1, 2, 3, 5, 4, 6 in fields 4 to 10.
    const int aiOrder[7] = {0, 1, 2, 3, 5, 4, 6};
    // Attributes 4 and 5 change places: i = 4 stores attribute 5 and i = 5 stores attribute 4.
    for (int i = 0; i < 7; ++i)
        list[TEgMsgPlayerData::kFieldBasicAttr0 + i][iSlot] = p.GetBasicAttr(aiOrder[i]);
    for (int k = 0; k < TEgMsgPlayerData::kEquipSlots; ++k)
        m_PlayerData.m_aiEquipItem[k][iSlot] = p.GetHumanEquipItemNo(k);
    m_PlayerData.m_asName[iSlot] = m_sCreateName;
}

void TCtEnterGWStage::_OnPlayerCreated(int iPlayerID)
{
    const int iSlot = m_iCreatePlayerIndex;
    if (iSlot < 0 || iSlot >= kSlots || !m_pCreatePlayer)
        return;
    _CalmOthers();
    // The id is set first because _StorePlayerData copies it into the list.
    m_pCreatePlayer->GetAppearanceAttrObj()->m_iPlayerOID = iPlayerID;
    // Has to come before _ResetCreateAttributes, which puts the preview's attributes back to 1.
    _StorePlayerData(iSlot);
    m_pCreatePlayer->Pose(23, 1, 0, true, false);
    // Counts the frames of the pose just set, so the walk waits for it to finish: with 40 frames
    // the task is set from 40 to 100.
    const int n = static_cast<int>(m_pCreatePlayer->CurrentPoseNumFrames());
    _ShowCreateUi(FALSE);
    m_pTasker->SetTask(kTaskWalkToSlot, n, n + 60, TRUE, 1);
    m_pTasker->SetTask(kTaskEndTimer, 0, 30, TRUE, 1);
    _ResetCreateAttributes();
    _CountPages();
    // Idle already, though the walk still runs; m_pCreatePlayer and its index stay set until
    // _TaskWalkToSlot clears them.
    m_iState = kStateIdle;
}

// ---------------------------------------------------------------------------------------------------------
// Looks and attributes of the character being created

void TCtEnterGWStage::_RebuildCreateModel()
{
    // Style and variant share one number: style 3 with variant 5 is 5 + 3 * 8 = 29, which the
    // getters split again by dividing by 8. Callers must have checked m_pCreatePlayer.
    m_pCreatePlayer->SetHair(m_iHairSubIndex + m_iHairIndex * kHairSubs);
    m_pCreatePlayer->CreateHumanModel(nullptr, FALSE);
}

void TCtEnterGWStage::SetCreateSex(int iSex)
{
    if (!m_pCreatePlayer || (iSex != 0 && iSex != 1))
        return;
    // While creating, choosing the same sex still rebuilds the model; in other states only a
    // change does.
    if (m_iState != kStateCreating && iSex == m_pCreatePlayer->GetSex())
        return;
    m_pCreatePlayer->SetSex(iSex);
    m_pCreatePlayer->CreateHumanModel(nullptr, FALSE);
}

int TCtEnterGWStage::GetCreateSex() const
{
    return m_pCreatePlayer ? m_pCreatePlayer->GetSex() : 0;
}

void TCtEnterGWStage::NextCreateFace()
{
    if (!m_pCreatePlayer || m_iState != kStateCreating)
        return;
    m_pCreatePlayer->SetFace((m_pCreatePlayer->GetFace() + 1) % kFaces);
    m_pCreatePlayer->CreateHumanModel(nullptr, FALSE);
}

void TCtEnterGWStage::PrevCreateFace()
{
    if (!m_pCreatePlayer || m_iState != kStateCreating)
        return;
    // kFaces is added first because % on a negative number stays negative in C++: from face 0 this
    // gives 19 % 20 = 19.
    m_pCreatePlayer->SetFace((m_pCreatePlayer->GetFace() + kFaces - 1) % kFaces);
    m_pCreatePlayer->CreateHumanModel(nullptr, FALSE);
}

int TCtEnterGWStage::GetCreateFace() const
{
    return m_pCreatePlayer ? m_pCreatePlayer->GetFace() : 0;
}

void TCtEnterGWStage::NextCreateHair()
{
    if (!m_pCreatePlayer || m_iState != kStateCreating)
        return;
    // After style 15 comes 0; the variant is kept across the change.
    m_iHairIndex = (m_iHairIndex + 1) % kHairs;
    _RebuildCreateModel();
}

void TCtEnterGWStage::PrevCreateHair()
{
    if (!m_pCreatePlayer || m_iState != kStateCreating)
        return;
    m_iHairIndex = (m_iHairIndex + kHairs - 1) % kHairs;
    _RebuildCreateModel();
}

int TCtEnterGWStage::GetCreateHair() const
{
    return m_pCreatePlayer ? m_pCreatePlayer->GetHair() / kHairSubs : 0;
}

void TCtEnterGWStage::NextCreateHairSub()
{
    if (!m_pCreatePlayer)
        return;
    // Wraps within the style: variant 7 of style 15 is number 127, and the next is 120.
    m_iHairSubIndex = (m_iHairSubIndex + 1) % kHairSubs;
    _RebuildCreateModel();
}

void TCtEnterGWStage::PrevCreateHairSub()
{
    if (!m_pCreatePlayer)
        return;
    m_iHairSubIndex = (m_iHairSubIndex + kHairSubs - 1) % kHairSubs;
    _RebuildCreateModel();
}

int TCtEnterGWStage::GetCreateHairSub() const
{
    return m_pCreatePlayer ? m_pCreatePlayer->GetHair() % kHairSubs : 0;
}

// Moves points between the free pool and one attribute. A reset leaves six attributes at 1 and 6
// free points, and each change keeps that total of 12.
void TCtEnterGWStage::AddBasicAttr(int iAttr, int iDelta)
{
    if (m_iState != kStateCreating || !m_pCreatePlayer || iAttr < 1 || iAttr > 6)
        return;
    const int v = m_pCreatePlayer->GetBasicAttr(iAttr);
    // An attribute cannot go below 1, and raising one needs a free point. With 6 free, raising a 1
    // by 1 gives 2 and leaves 5; lowering it again returns the point.
    if (v + iDelta < 1 || (m_iFreePoints < 1 && iDelta >= 1))
        return;
    m_pCreatePlayer->PrBasicAttr(iAttr, v + iDelta);
    m_iFreePoints -= iDelta;
    if (TCtCreatePlayerUi* pUi = m_pSelectCharUiSystem ? m_pSelectCharUiSystem->GetCreatePlayerUi() : nullptr)
    {
        pUi->SetBasicAttrText(iAttr, v + iDelta);
        pUi->SetFreePointText(m_iFreePoints);
    }
}

int TCtEnterGWStage::GetCreateBasicAttr(int iAttr) const
{
    // Zero stands for no preview or an attribute outside 1 to 6; AddBasicAttr itself does not go
    // below 1.
    return m_pCreatePlayer && iAttr >= 1 && iAttr <= 6 ? m_pCreatePlayer->GetBasicAttr(iAttr) : 0;
}
