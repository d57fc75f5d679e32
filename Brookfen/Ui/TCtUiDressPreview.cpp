/*
 * Builds the preview in a fixed order, view scene, universe, figure, camera and light, and stops
 * at the first part that fails. Create has to run before the dressing calls, which return FALSE
 * while there is no figure. DressAsMe and ClothOff write looks and item slots into the figure,
 * have the model of its form made, then pass through Refresh for held items, pose and camera
 * place. Swing keeps its count, angle and step here between updates.
 */
#include "Brookfen/Ui/TCtUiDressPreview.h"

#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Ui/TCtUiPreview.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/LFnNode.h"

#include <new>

TCtUiDressPreview::TCtUiDressPreview(GUi3DView& view, const Setup& setup)
    : m_View(view), m_Setup(setup), m_iSwingCount(setup.iFirstSwing)
{
}

// Reverse order of making: the camera targets the figure, and both were made with the universe's
// index. Parts that Create never reached are null, which delete accepts.
TCtUiDressPreview::~TCtUiDressPreview()
{
    delete m_pCamera;
    delete m_pAvatar;
    delete m_pUniverse;
}

MSnUniverse* TCtUiDressPreview::_NewUniverse()
{
    return TCtUiPreview::MakeUniverse(m_View, m_Setup.iUniverse);
}

TCtPlayer* TCtUiDressPreview::_NewAvatar(int iUniverseIdx)
{
    return GUtCheckNewPtr(new (std::nothrow) TCtPlayer(iUniverseIdx), "TCtPlayer( BelongUniverseIndex() )",
                          __FILE__, __LINE__);
}

MSnCamera* TCtUiDressPreview::_NewCamera()
{
    // Uses the universe and the figure, so Create calls this after checking both.
    return TCtUiPreview::MakeCamera(m_View, *m_pUniverse, m_pAvatar, 25.0f, m_Setup.fFocus);
}

void TCtUiDressPreview::_Off(const char* pWhat)
{
    debug_out.DisplayMsg(1, "TCtUiDressPreview", "no %s: the preview of universe %d stays off", pWhat,
                         m_Setup.iUniverse);
}

BOOL TCtUiDressPreview::Create(int iX, int iY, int iWidth, int iHeight)
{
    // A failed universe leaves the pointer null, so a later call tries again from the start. After
    // a failed figure or camera the universe stays, and later calls return FALSE here.
    if (m_pUniverse)
        return IsOn();
    if (!m_View.Create3D(iX, iY, iWidth, iHeight))
        return FALSE;
    m_pUniverse = _NewUniverse();
    if (!m_pUniverse)
    {
        _Off("universe");
        return FALSE;
    }
    m_pAvatar = _NewAvatar(m_pUniverse->BelongUniverseIndex());
    if (!m_pAvatar)
    {
        _Off("figure");
        return FALSE;
    }
    m_pCamera = _NewCamera();
    if (!m_pCamera)
    {
        _Off("camera");
        return FALSE;
    }
    // Moved before Attach, which turns the camera to its target from the place it then has.
    if (MSnNodeEx* pNode = m_pCamera->MxCameraNode())
    {
        pNode->MoveForward(60.0f, FALSE, FALSE);
        pNode->MoveUp(10.0f, FALSE);
    }
    TCtUiPreview::Attach(m_View, *m_pCamera);
    TCtUiPreview::AddLight(m_View);
    return TRUE;
}

void TCtUiDressPreview::CopyOutfit(TPrPlayer& copy, const TPrPlayer& me, BOOL bFirstFromEquipment)
{
    TPrAppearanceAttrObj& a = *copy.GetAppearanceAttrObj();
    const BOOL bFashion = me.IsFashionMode();
    for (int i = 0; i < PR_HUMAN_EQUIP_NUM; ++i)
        a.m_iEquipItemNo[i] = me.GetHumanEquipItemNo(i);
    // In normal mode slot 2 takes equipment 1 and slot 3 takes equipment 2. Slot 1 matches no
    // branch and keeps the figure's old value.
    for (int j = 0; j < PR_FASHION_NUM; ++j)
    {
        if (bFashion)
            a.m_iFashionItemNo[j] = me.GetFashionItemNo(j);
        else if (j == 0)
            a.m_iFashionItemNo[j] = bFirstFromEquipment ? me.GetHumanEquipItemNo(0) : me.GetFashionItemNo(0);
        else if (j >= 2)
            a.m_iFashionItemNo[j] = me.GetHumanEquipItemNo(j - 1);
    }
    for (int i = 0; i < PR_ROBOT_EQUIP_NUM; ++i)
        a.m_iRobotEquipItemNo[i] = me.GetRobotEquipItemNo(i);
    // Robot slots go index to index, without the shift of the human ones.
    for (int j = 0; j < PR_FASHION_NUM; ++j)
        a.m_iRobotFashionItemNo[j] = bFashion ? me.GetRobotFashionItemNo(j) : me.GetRobotEquipItemNo(j);
}

BOOL TCtUiDressPreview::DressAsMe(BOOL bShowItems)
{
    const TCtMe* pMe = TCtUiStage::Me();
    if (!pMe || !m_View.Is3DCreated() || !m_pAvatar)
        return FALSE;
    TCtPlayer& a = *m_pAvatar;
    a.SetPartUpdateFlags(1);
    a.SetRobot(pMe->IsRobot(), 0);
    a.SetFashionMode(1, 1);
    a.SetHair(pMe->GetHair());
    a.SetFace(pMe->GetFace());
    a.SetSex(pMe->GetSex());
    a.PrFormType(pMe->GetFormType());
    // The mall's countdown reads the copy.
    a.SetMarketTime(pMe->GetMarketTime());
    // Copies the slots of both forms, whichever one shows; the form set above then picks the model
    // to make.
    CopyOutfit(a, *pMe, m_Setup.bFirstFromEquipment);
    if (a.IsRobot())
        a.CreateRobotModel(nullptr, FALSE);
    else
        a.CreateHumanModel(nullptr, FALSE);
    Refresh(a.IsRobot(), bShowItems);
    return TRUE;
}

BOOL TCtUiDressPreview::ClothOff()
{
    const TCtMe* pMe = TCtUiStage::Me();
    if (!pMe || !m_pAvatar)
        return FALSE;
    TCtPlayer& a = *m_pAvatar;
    TPrAppearanceAttrObj& slots = *a.GetAppearanceAttrObj();
    // Empties the slots of the current form; those of the other form keep their numbers.
    if (a.IsRobot())
    {
        for (int i = 0; i < PR_ROBOT_EQUIP_NUM; ++i)
            slots.m_iRobotEquipItemNo[i] = 0;
        for (int j = 0; j < PR_FASHION_NUM; ++j)
            slots.m_iRobotFashionItemNo[j] = 0;
        a.CreateRobotModel(nullptr, FALSE);
    }
    else
    {
        a.SetHair(pMe->GetHair());
        a.SetFace(pMe->GetFace());
        a.SetSex(pMe->GetSex());
        for (int i = 0; i < PR_HUMAN_EQUIP_NUM; ++i)
            slots.m_iEquipItemNo[i] = 0;
        for (int j = 0; j < PR_FASHION_NUM; ++j)
            slots.m_iFashionItemNo[j] = 0;
        a.CreateHumanModel(nullptr, FALSE);
    }
    Refresh(a.IsRobot(), FALSE);
    return TRUE;
}

void TCtUiDressPreview::Refresh(BOOL bRobot, BOOL bShowItems)
{
    if (!m_pAvatar)
        return;
    // Makes no body model, so callers that change slots make it first.
    m_pAvatar->UpdateWeaponModel(bShowItems);
    m_pAvatar->UpdateForearmItemModel(bShowItems);
    m_pAvatar->Pose(2, 2, 0, true, false);
    SetPreviewCameraForm(bRobot);
}

void TCtUiDressPreview::SetPreviewCameraForm(BOOL bRobot)
{
    const bool bWant = bRobot != 0;
    // The moves below are relative, so a repeated robot request would add up and raise the camera
    // 60 instead of 30.
    if (bWant == m_bRobotCamera || !m_pCamera)
        return;
    m_bRobotCamera = bWant;
    MSnNodeEx* pNode = m_pCamera->MxCameraNode();
    if (!pNode)
        return;
    // With an offset of 40 the robot form moves forward by -40 and up by 30; the way back moves by
    // 40 and -30, which cancels it.
    const float fSign = bWant ? -1.0f : 1.0f;
    pNode->MoveForward(fSign * m_Setup.fRobotOffset, FALSE, FALSE);
    pNode->MoveUp(-fSign * 30.0f, FALSE);
}

// Without a preview camera the count and angle still advance and TRUE still comes back.
BOOL TCtUiDressPreview::Swing(int iSteps)
{
    // The figure turns with the camera's target; the view's own camera turns with it.
    if (!TCtUiPreview::Swing(m_View, m_pCamera, m_iSwingCount, m_iSwingAngle, m_iSwingStep, iSteps, 10))
        return FALSE;
    // The step may just have turned round: when the angle reaches 45, the target and this camera
    // both turn by -3.
    if (m_View.Is3DCreated() && m_View.Camera())
    {
        LFnNode camera;
        camera.SetObjectID(m_View.Camera());
        camera.Rotate(2, static_cast<float>(m_iSwingStep), 2);
    }
    return TRUE;
}
