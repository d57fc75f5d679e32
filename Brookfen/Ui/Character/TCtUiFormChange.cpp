/*
 * Runs the window in which a player looks through the robot forms and asks to change into one.
 * SetFormData stores the level and experience of the forms, OnUiOpen selects the player's current
 * form, and Refresh redraws the preview, list, details and skill page from m_iSelectedForm. Clicks
 * on rows, tabs and page arrows only change the selection or page and then call Refresh again. The
 * change button leads through ConfirmChange and its dialog to OnOK, which sends the request.
 * OnUiClose empties the records, so SetFormData has to run again before the next opening, and it
 * does not redraw by itself.
 */
#include "Brookfen/Ui/Character/TCtUiFormChange.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Ui/Character/TCtUiCharacterWidgets.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Hud/TCtUiShortcut.h"
#include "Brookfen/Ui/TCtUiNumbers.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "Brookfen/Ui/TCtUiSystemTypes.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnUniverse.h"
#include "engine/world/LFnCamera.h"

#include <algorithm>
#include <string>

namespace
{
using CharacterUi::kColorKey;
const size_t kMaxLine = 1023;

TCtGameStage* Stage()
{
    return TCtGameStage::GameStage();
}

// Gives null while the stage or its player system does not exist, so callers test the result.
TPrPlayer* Me()
{
    TCtGameStage* pStage = Stage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

// Accepts null, so parts that were not built can be passed without a test at the call.
void Show(GUiView* p, BOOL bShow, BOOL bSecond = TRUE)
{
    if (p)
        p->Visible(bShow, bSecond);
}

// An index outside the row's value array gives 0 instead of reading past it. RefreshDetails then
// shows such an attribute as 1.
float AttrRate(const TRobotFormEntry& row, int i)
{
    return i >= 0 && i < TRobotFormEntry::FLOAT_COUNT ? row.m_faValue[i] : 0.0f;
}

// A table text that is joined to a format of our own: its '%' signs stay text.
GUtString LiteralPercents(const GUtString& s)
{
    std::string out;
    for (const char* p = s.c_str(); *p; ++p)
    {
        // Each '%' is written twice: "5%" becomes "5%%", which a printf-style format prints as
        // "5%" again without looking for an argument.
        out += *p;
        if (*p == '%')
            out += '%';
    }
    return GUtString(out.c_str());
}
} // namespace

// Parts are kept in the order they were made. The destructor relies on this: it removes the newest
// first, so a child such as the popup's title goes before the view that is its parent.
template <class T> T* TCtUiFormChange::Own(T* p)
{
    m_vOwned.emplace_back(p);
    return p;
}

TCtUiFormChange::TCtUiFormChange(const GUiColor&, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(0, 0, FORM_CHANGE_UI_WIDTH, FORM_CHANGE_UI_HEIGHT, GUtString(), kColorKey, bUseColorKey, bVisible,
                pParent, TRUE)
{
    const GUiFont titleFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor(15, 15, 15), GUiColor(255, 255, 255), FALSE,
                            FALSE);
    const GUiFont captionFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_White, GUiColor_White, FALSE, FALSE);
    const GUiFont listFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_White, kColorKey, FALSE, FALSE);
    const GUiFont warningFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor(255, 0, 0), kColorKey, FALSE, TRUE);
    const int L = GetLayerOffset();

    const int iRows = TableSize();
    // Table rows are numbered from 1, and m_iValue5 is a category that also counts from 1. The
    // highest one sets the number of tabs, so rows in categories 1, 1 and 3 lead to three tabs
    // even though category 2 has no row.
    for (int i = 1; i <= iRows; ++i)
        if (const TRobotFormEntry* pRow = GetRobotFormEntry(i))
            m_iCategoryCount = std::max(m_iCategoryCount, pRow->m_iValue5);
    CanBeCloseByESC(true);
    SetDragArea(GUiRect(0, 0, FORM_CHANGE_UI_WIDTH, 20));

    // Every part starts hidden: Visible shows the window's parts one by one.
    auto view = [&](int x, int y, int w, int h, GUiView* pParent, const char* pImage, int iLayer) {
        GUiView* p = Own(CharacterUi::KeyedView(x, y, w, h, pParent, pImage, iLayer));
        p->Visible(FALSE, TRUE);
        return p;
    };
    auto text = [&](int x, int y, int w, int h, GUiView* pParent, const GUtString& s, int iAlign,
                    const GUiFont& font, int iLayer) {
        GUiText* p = Own(CharacterUi::KeyedText(x, y, w, h, pParent, s, iAlign, font, iLayer));
        p->Visible(FALSE, TRUE);
        return p;
    };
    auto touch = [&](int x, int y, int w, int h, const char* pImage) {
        GUiTouch* p = Own(CharacterUi::KeyedTouch(x, y, w, h, this, pImage, L + 1));
        p->Visible(FALSE, TRUE);
        return p;
    };
    // Unlike the helpers above, this one neither creates nor hides the board. The caller calls
    // Create after adding its fonts, and the Visible call at the end of the constructor settles
    // which boards are seen.
    auto board = [&](int x, int y, int w, int h, GUiView* pParent, const GUiFont& font, BOOL bLock) {
        auto* p = Own(new GUiMessageBoardEx(x, y, w, h, 14, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, pParent, &font));
        p->BackgroundColor(kColorKey);
        p->SetImageColorKey(kColorKey, TRUE);
        p->LockBoardAtEnd(bLock);
        p->SetLayerOffset(L + 1);
        return p;
    };

    m_pBackground = view(START_POSX, START_POSY, FORM_CHANGE_UI_WIDTH, FORM_CHANGE_UI_HEIGHT, this, "uifrmchg00", L + 1);
    m_pBackground->SetOpaque(0.8f);
    m_pFrame = view(START_POSX, START_POSY, FORM_CHANGE_UI_WIDTH, FORM_CHANGE_UI_HEIGHT, this, "uifrmchg01", L + 1);
    m_pTitle = text(20, 3, 80, 14, this, GameString(1732, "Form Change"), GUiText::ALIGN_CENTER, titleFont, L + 1);
    m_pCloseCross = touch(414, 1, 16, 16, "UiCtrl00");
    m_pInfoBoard = board(57, 35, 170, 133, this, captionFont, FALSE);
    m_pInfoBoard->AddFont(captionFont);
    m_pInfoBoard->AddFont(warningFont);
    m_pInfoBoard->Create();
    m_pRequirementBoard = board(40, 290, 230, 267, this, captionFont, FALSE);
    m_pRequirementBoard->AddFont(captionFont);
    m_pRequirementBoard->AddFont(warningFont);
    m_pRequirementBoard->Create();
    m_pExpBase = view(87, 51, 102, 12, this, "uimBase", L + 1);
    m_pExpBar = Own(new GUiBar(87, 51, 102, 12, this));
    m_pExpBar->SetFgImage("uimEXP", 0);
    m_pExpBar->SetFgImageColorKey(kColorKey, TRUE);
    m_pExpBar->SetLayerOffset(L + 1);
    // The bar's scale is 0 to 100, so an experience value of 50 fills half of it.
    m_pExpBar->MinValue(0);
    m_pExpBar->MaxValue(100);
    m_pExpBar->Create();
    m_pExpBar->CurValue(0);
    m_pFormList = board(246, 76, 180, 70, this, listFont, TRUE);
    m_pFormList->AddFont(listFont);
    m_pFormList->AddFont(warningFont);
    m_pFormList->Create();
    m_pCloseButton = touch(400, 460, 44, 14, "uicmbu03b");
    AddTip(m_pCloseButton, GameString(1734, "Close Window"));
    m_pChangeButton = touch(350, 460, 44, 14, "uicmbu02b");
    AddTip(m_pChangeButton, GameString(1733, "Change The Form"));
    // The index of a tab is its category minus 1, and OnLClick depends on that. Tabs stand 34
    // pixels apart: index 2 lies at x = 240 + 68 = 308.
    for (int i = 0; i < m_iCategoryCount; ++i)
        m_vTabs.push_back(touch(240 + 34 * i, 28, 34, 20, "ui_formtype100"));
    m_pSkillCaption = text(250, 180, 100, 13, this, GameString(1740, ""), GUiText::ALIGN_LEFT, captionFont, L + 1);
    // The slots are built empty and reused for each page. RefreshSkillPage later gives them images
    // and names, or clears them. They are 35 pixels apart, so the icon with index 2 starts at y =
    // 275.
    for (int i = 0; i < kSkillSlots; ++i)
    {
        m_pSkillIcon[i] = Own(new GUiView(250, 205 + 35 * i, 28, 28, this));
        m_pSkillIcon[i]->SetImageColorKey(kColorKey, TRUE);
        m_pSkillIcon[i]->SetLayer(2);
        m_pSkillIcon[i]->Create();
        m_pSkillIcon[i]->Visible(FALSE, TRUE);
        m_pSkillName[i] = text(286, 214 + 35 * i, 168, 13, this, GUtString(), GUiText::ALIGN_LEFT, captionFont, L + 1);
    }
    m_pPageLabel = text(296, 388, 85, 14, this, GUtString(), GUiText::ALIGN_CENTER, captionFont, L + 1);
    m_pNextPage = touch(371, 388, 16, 12, "uifls04");
    m_pPrevPage = touch(286, 388, 16, 12, "uifls03");
    // The captions use consecutive text numbers, so the order of the attributes must match the
    // order of the texts: index 2 takes text 926 and sits at y = 155. The values are filled in by
    // RefreshDetails.
    for (int i = 0; i < kAttrs; ++i)
    {
        m_pAttrLabel[i] =
            text(20, 95 + 30 * i, 30, 13, this, GameString(924 + i, ""), GUiText::ALIGN_LEFT, captionFont, L + 1);
        m_pAttrValue[i] = text(30, 95 + 30 * i, 45, 13, this, GUtString(), GUiText::ALIGN_RIGHT, captionFont, L + 1);
    }
    LayerSort();
    Build3D();

    // The popup's box and frame are two views of equal size, both children of the window. The
    // title and text board are children of the box alone, so ShowSkillTip has to place box and
    // frame separately but not the other two.
    m_pPopUpBoad = view(0, 0, 262, 106, this, "skd_uicmbgm3", L + 2);
    m_pPopUpFrame = view(0, 0, 262, 106, this, "skd_uicmbg03", L + 2);
    m_pPopUpFrame->SetOpaque(0.8f);
    m_pPopUpBoad->Enable(TRUE, FALSE);
    m_pPopUpFrame->Enable(TRUE, FALSE);
    m_pPopUpTitle = text(20, 4, 100, 14, m_pPopUpBoad, GUtString(), GUiText::ALIGN_LEFT, titleFont, L + 1);
    m_pPopUpTitle->BackgroundColor(GUiColor(206, 239, 239));
    m_pPopUpTitle->SetImageColorKey(GUiColor(206, 239, 239), TRUE);
    m_pPopUpBoard = board(15, 24, 235, 120, m_pPopUpBoad, captionFont, TRUE);
    m_pPopUpBoard->Create();
    m_pPopUpBoard->Visible(FALSE, TRUE);
    WindowMovable(TRUE);
    // This comes last because Visible walks over all the parts, and the helpers have left most of
    // them hidden.
    Visible(bVisible, TRUE);
}

// The order matters. Tips are removed while their buttons still exist. The model and camera were
// created inside the universe and go before it, and the universe is deleted last, after the views.
// Deleting a null pointer does nothing, which covers a preview that was never fully built.
TCtUiFormChange::~TCtUiFormChange()
{
    RemoveTip(m_pCloseButton);
    RemoveTip(m_pChangeButton);
    delete m_pModel;
    m_pModel = nullptr;
    delete m_pCamera;
    m_pCamera = nullptr;
    while (!m_vOwned.empty())
        m_vOwned.pop_back();
    delete m_pUniverse;
}

// A missing table counts as empty, so the loops from 1 to this size simply do not run.
int TCtUiFormChange::TableSize() const
{
    TRobotFormTable* pTable = GetRobotFormTable();
    return pTable ? pTable->Size() : 0;
}

// Prepares the preview in steps that depend on each other: the view, its 3D part, the universe
// made from the view's indices, then the model and the camera that targets it. It can stop early
// and leave m_pModel null, which is why the methods that use the model test it first.
void TCtUiFormChange::Build3D()
{
    const int L = GetLayerOffset();
    m_pPreviewModel = Own(new GUi3DView(52, 30, 205, 260, this));
    m_pPreviewModel->SetImageColorKey(kColorKey, TRUE);
    m_pPreviewModel->SetLayerOffset(L + 1);
    m_pPreviewModel->BackgroundColor(GUiColor(0, 0, 255));
    m_pPreviewModel->Create();
    if (!m_pPreviewModel->Create3D(52, 30, 205, 260))
        return;
    // Scene nodes need the scene layer; without it the preview stays empty.
    if (MSnDominator::IsInitialized())
    {
        m_pUniverse = new MSnUniverse(eUiUniverseIndex_FormChange, m_pPreviewModel->GWIdx(), m_pPreviewModel->SNIdx(),
                                      m_pPreviewModel->VPIdx(), 10);
        m_pModel = new TCtPlayer(eUiUniverseIndex_FormChange);
        m_pModel->SetRobot(1, 0);
        m_pModel->Show(FALSE, -1, 2);
        m_pCamera = new MSnCamera(eUiUniverseIndex_FormChange, 5);
        // The first value is the width of the preview divided by its height, about 0.79. If the
        // view's size changes, this must change with it or the model looks stretched.
        m_pCamera->Create(205.0f / 260.0f, 26.0f, 0.86f, 10.0f, 10000.0f);
        const float aOffset[3] = {0.0f, 0.0f, 25.0f};
        m_pCamera->SetTarget(m_pModel, TRUE, aOffset, nullptr, nullptr);
        if (MSnNodeEx* pNode = m_pCamera->MxCameraNode())
        {
            pNode->MoveForward(105.0f, FALSE, FALSE);
            pNode->MoveUp(40.0f);
        }
        // The camera is first moved into place and then turned to the model. The two moves further
        // down come after this turn, so they shift the picture without the camera being aimed
        // again.
        m_pCamera->FaceToTarget();
        m_pCamera->SetActive(0);
        m_pPreviewModel->SetUserCamera(m_pCamera->CameraNode());
        if (MSnNodeEx* pNode = m_pCamera->MxCameraNode())
            pNode->MoveForward(-25.0f, FALSE, FALSE);
        if (MSnNodeEx* pTarget = m_pCamera->MxTargetNode())
            pTarget->MoveUp(20.0f);
    }
    // This test is separate from the one above: the light depends only on the view having a scene,
    // not on the scene layer being initialized.
    if (m_pPreviewModel->Scene().GetObjectID())
    {
        LFnLight light;
        light.SetObjectID(m_pPreviewModel->Scene().CreateLight(0));
        light.SetType(1);
        light.SetRange(1000.0f);
        light.Translate(200.0f, -200.0f, 300.0f, 1);
        light.SetVisible(1);
    }
    m_pPreviewModel->Visible(FALSE, FALSE);
}

// Replaces all earlier records and copies the values, so the caller keeps its map. Null stands for
// no data from the caller: each form in the table then gets level 1 and no experience.
void TCtUiFormChange::SetFormData(const std::map<int, std::pair<int, float>>* pRecords)
{
    m_FormRecords.clear();
    const int iRows = TableSize();
    if (!pRecords)
    {
        for (int i = 1; i <= iRows; ++i)
            m_FormRecords[i] = FormRecord{i, 1, 0.0f};
        return;
    }
    for (const auto& r : *pRecords)
    {
        // No more records are kept than the table has rows. The map is walked in rising key order,
        // so with 10 rows and 12 entries the two highest keys are dropped.
        if (static_cast<int>(m_FormRecords.size()) >= iRows)
            break;
        m_FormRecords[r.first] = FormRecord{r.first, r.second.first, r.second.second};
    }
}

// A row holds up to two requirements, each a form number and the lowest level it must have. A
// number of 0 or less means no requirement. With the pair 3 and 20, a record of form 3 at level 19
// fails and one at level 20 passes; a form without a record fails too. Without a row for the
// selection the answer is false.
bool TCtUiFormChange::CanChangeForm()
{
    const TRobotFormEntry* pRow = GetRobotFormEntry(m_iSelectedForm);
    if (!pRow)
        return false;
    const int aNeed[2][2] = {{pRow->m_iValue1, pRow->m_iValue2}, {pRow->m_iValue3, pRow->m_iValue4}};
    for (const auto& need : aNeed)
    {
        if (need[0] <= 0)
            continue;
        auto it = m_FormRecords.find(need[0]);
        if (it == m_FormRecords.end() || it->second.m_iLevel < need[1])
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Showing, moving, opening and closing.

// The window's own sprite alone, then its parts: the preview without its children, the popup never.
void TCtUiFormChange::Visible(BOOL bShow, BOOL)
{
    GUiWindow::Visible(bShow, FALSE);
    // The popup board is the last part the constructor makes, so while it is null the window is
    // still being built and its parts are left alone.
    if (!m_pPopUpBoard)
        return;
    for (GUiView* p : {static_cast<GUiView*>(m_pBackground), static_cast<GUiView*>(m_pFrame),
                       static_cast<GUiView*>(m_pTitle), static_cast<GUiView*>(m_pCloseCross),
                       static_cast<GUiView*>(m_pInfoBoard), static_cast<GUiView*>(m_pExpBase),
                       static_cast<GUiView*>(m_pExpBar), static_cast<GUiView*>(m_pFormList),
                       static_cast<GUiView*>(m_pRequirementBoard), static_cast<GUiView*>(m_pCloseButton),
                       static_cast<GUiView*>(m_pChangeButton), static_cast<GUiView*>(m_pNextPage),
                       static_cast<GUiView*>(m_pPrevPage), static_cast<GUiView*>(m_pPageLabel),
                       static_cast<GUiView*>(m_pSkillCaption)})
        Show(p, bShow);
    for (GUiTouch* p : m_vTabs)
        Show(p, bShow);
    for (int i = 0; i < kSkillSlots; ++i)
    {
        Show(m_pSkillIcon[i], bShow);
        Show(m_pSkillName[i], bShow);
    }
    for (int i = 0; i < kAttrs; ++i)
    {
        Show(m_pAttrLabel[i], bShow);
        Show(m_pAttrValue[i], bShow);
    }
    Show(m_pPreviewModel, bShow, FALSE);
    for (GUiView* p : {m_pPopUpBoad, m_pPopUpFrame, static_cast<GUiView*>(m_pPopUpTitle),
                       static_cast<GUiView*>(m_pPopUpBoard)})
        Show(p, FALSE);
}

void TCtUiFormChange::MoveTo(const GUiPoint& p)
{
    TCtUiBase::MoveTo(p);
    if (m_pPreviewModel)
        m_pPreviewModel->MoveTo(p);
}

void TCtUiFormChange::OnUiOpen()
{
    // This must come before Refresh. Visible switches on the experience bar, the skill slots and
    // the change button without regard to the selection, and Refresh then hides those that do not
    // apply.
    Visible(TRUE, TRUE);
    TPrPlayer* pMe = Me();
    // Without a player the window opens on form 1.
    m_iSelectedForm = pMe ? pMe->GetFormType() : 1;
    Refresh();
    if (TCtUiSystem* pUI = GetUISystem())
    {
        pUI->SetExclusiveUI(kScreenID);
        // Lock mode and the picking switched off below stay in force while the window is open.
        // OnUiClose reverses both, so a change to one method needs the same change in the other.
        pUI->SetLockMode(1);
    }
    if (TCt3DControl* pControl = Stage() ? Stage()->Get3DControl() : nullptr)
        pControl->EnablePick(0);
}

void TCtUiFormChange::OnUiClose()
{
    m_iSelectedForm = 1;
    m_iSkillPage = 1;
    if (m_pModel)
        m_pModel->Show(FALSE, -1, 2);
    m_FormRecords.clear();
    Visible(FALSE, TRUE);
    if (TCtUiSystem* pUI = GetUISystem())
        pUI->SetLockMode(0);
    if (TCt3DControl* pControl = Stage() ? Stage()->Get3DControl() : nullptr)
        pControl->EnablePick(1);
}

// ---------------------------------------------------------------------------------------------------------
// The contents.

void TCtUiFormChange::Refresh()
{
    // The selection decides the category: m_iValue5 of 3 gives tab index 2. When no row is found
    // the category stays as it is, which lets a click on a tab show a new category with nothing
    // selected.
    if (const TRobotFormEntry* pRow = GetRobotFormEntry(m_iSelectedForm))
        m_iCurrentCategory = pRow->m_iValue5 - 1;
    // The preview has to be refreshed before the skill page, because the skill list is read from
    // the preview model after it has been given its form and level.
    RefreshPreview();
    RefreshFormList();
    RefreshDetails();
    RefreshSkillPage();
    m_pChangeButton->SetVisible(CanChangeForm() ? 1 : 0);
}

void TCtUiFormChange::RefreshPreview()
{
    if (!m_pPreviewModel || !m_pPreviewModel->Is3DCreated() || !m_pModel)
        return;
    auto it = m_FormRecords.find(m_iSelectedForm);
    // The model is stripped of hair, face and equipment before the new form is set, so nothing
    // from an earlier form stays on it. It is rebuilt and shown only if the form has a record;
    // otherwise control falls through to the last line, which hides it.
    if (m_iSelectedForm > 0)
    {
        m_pModel->SetPartUpdateFlags(1);
        m_pModel->SetHair(0);
        m_pModel->SetFace(0);
        m_pModel->SetSex(0);
        m_pModel->SetFashionMode(1, 1);
        // Each worn list by its own length: the human one is shorter than the robot one.
        for (int i = 0; i < PR_HUMAN_EQUIP_NUM; ++i)
            m_pModel->SetHumanEquipItemNo(i, 0, 0);
        for (int i = 0; i < PR_ROBOT_EQUIP_NUM; ++i)
            m_pModel->SetRobotEquipItemNo(i, 0, 0);
        m_pModel->PrFormType(m_iSelectedForm);
        if (it != m_FormRecords.end())
        {
            // The level is set before the model is built. RefreshSkillPage passes this same model
            // to the skill system, so the level matters beyond the picture.
            m_pModel->PrBasicAttr(0, it->second.m_iLevel);
            m_pModel->CreateRobotModel(nullptr, FALSE);
            m_pModel->Pose(2, 2, 0, true, false);
            m_pModel->Show(TRUE);
            return;
        }
    }
    m_pModel->Show(FALSE, -1, 2);
}

void TCtUiFormChange::RefreshFormList()
{
    m_pFormList->CleanMessage();
    const int iRows = TableSize();
    const GUtString sFormat = SystemText("%3d\xE6\xAE\xB5  %s");
    for (int i = 1; i <= iRows; ++i)
    {
        const TRobotFormEntry* pRow = GetRobotFormEntry(i);
        if (!pRow || pRow->m_iValue5 != m_iCurrentCategory + 1)
            continue;
        auto it = m_FormRecords.find(i);
        // A form without a record is still listed, with level 1.
        const int iLevel = it != m_FormRecords.end() ? it->second.m_iLevel : 1;
        // The last argument ties the row to its form number. OnLClick reads it back as the group
        // ID, since the position of a row says nothing about the form once other categories are
        // left out.
        m_pFormList->AddMessage(GUtCheckedFormat(sFormat.c_str(), sFormat.c_str(), kMaxLine, iLevel, pRow->m_sName.c_str()),
                                i == m_iSelectedForm ? 1 : 0, i);
    }
    m_pFormList->Refresh();
}

// Three cases are told apart: nothing selected shows a prompt, a form without a row or record
// leaves both boards blank, and otherwise everything is filled in. The experience bar is visible
// only in the last case.
void TCtUiFormChange::RefreshDetails()
{
    m_pInfoBoard->CleanMessage();
    m_pRequirementBoard->CleanMessage();
    const TRobotFormEntry* pRow = GetRobotFormEntry(m_iSelectedForm);
    auto it = m_FormRecords.find(m_iSelectedForm);
    if (m_iSelectedForm == 0)
    {
        m_pInfoBoard->AddMessage(GameString(1735, "Choose The Form"), 0);
        Show(m_pExpBase, FALSE);
        Show(m_pExpBar, FALSE);
    }
    else if (!pRow || it == m_FormRecords.end())
    {
        Show(m_pExpBase, FALSE);
        Show(m_pExpBar, FALSE);
    }
    else
    {
        Show(m_pExpBase, TRUE);
        Show(m_pExpBar, TRUE);
        const int iLevel = it->second.m_iLevel;
        // The table text is escaped so that %-10s is the one conversion left, matching the one
        // argument passed. It pads a shorter name to ten characters: a name of four gets six
        // spaces before the level text.
        const GUtString sFormat = LiteralPercents(GameString(1690, "Form :")) + GUtString(": %-10s");
        GUtString sLine = GUtCheckedFormat(sFormat.c_str(), "Form :: %-10s", kMaxLine, pRow->m_sName.c_str());
        sLine += GameString(878, "Lv ");
        sLine += ": ";
        sLine += GUtString(iLevel);
        m_pInfoBoard->AddMessage(sLine, 0);
        GUtString sExp = GameString(889, "Exp :");
        sExp += ": ";
        m_pInfoBoard->AddMessage(sExp, 0);
        // The server's experience reaches the bar finite: NaN gives 0, values past the int range its limit.
        m_pExpBar->CurValue(TCtUiNumbers::TruncClamped(it->second.m_fExp));
        // The product is cut to a whole number before 1 is added. A rate of 1.5 at level 7 gives
        // 10.5, then 10, and 11 is shown.
        for (int i = 0; i < kAttrs; ++i)
            m_pAttrValue[i]->Text(GUtString(static_cast<int>(AttrRate(*pRow, i) * iLevel) + 1));
        const int iGroup = m_iSelectedForm;
        if (const TFormCaptionEntry* pCaption = GetFormCaptionEntry(m_iSelectedForm))
        {
            m_pRequirementBoard->AddMessage(pCaption->m_sText2, 0, iGroup);
            m_pRequirementBoard->AddMessage(GUtString(), 0, iGroup);
            m_pRequirementBoard->AddMessage(GameString(1737, "Weapons can be equipped with"), 0, iGroup);
            m_pRequirementBoard->AddMessage(pCaption->m_sText1, 0, iGroup);
            m_pRequirementBoard->AddMessage(GUtString(), 0, iGroup);
        }
        m_pRequirementBoard->AddMessage(GameString(1736, "term"), 0, iGroup);
        GUtString sNeed;
        bool bFirst = true;
        // These are the same pairs that CanChangeForm tests, and its answer picks the style of the
        // finished line, so both places must read the row alike. Requirements of 20 and 10 on two
        // forms appear as "name(20), name(10)".
        const int aNeed[2][2] = {{pRow->m_iValue1, pRow->m_iValue2}, {pRow->m_iValue3, pRow->m_iValue4}};
        for (const auto& need : aNeed)
        {
            if (need[0] <= 0)
                continue;
            if (!bFirst)
                sNeed += ", ";
            bFirst = false;
            if (const TRobotFormEntry* pNeed = GetRobotFormEntry(need[0]))
            {
                sNeed += pNeed->m_sName;
                sNeed += "(";
                sNeed += GUtString(need[1]);
                sNeed += ")";
            }
        }
        // With no requirement the line would be empty, so a fixed text takes its place.
        if (!sNeed.Length())
            sNeed = SystemText("\xE3\x81\xAA\xE3\x81\x97");
        m_pRequirementBoard->AddMessage(sNeed, CanChangeForm() ? 0 : 1, iGroup);
    }
    m_pInfoBoard->Refresh();
    m_pRequirementBoard->Refresh();
}

// Setting the ID to 0 is what tells ShowSkillTip that the slot has nothing to describe.
void TCtUiFormChange::ClearSkillSlot(int i)
{
    m_aiSkillID[i] = 0;
    m_pSkillIcon[i]->SetImage("");
    Show(m_pSkillIcon[i], FALSE);
    Show(m_pSkillName[i], FALSE);
}

void TCtUiFormChange::RefreshSkillPage()
{
    if (m_iSelectedForm == 0 || !m_pModel)
    {
        for (int i = 0; i < kSkillSlots; ++i)
            ClearSkillSlot(i);
        return;
    }
    TSsSkillInfoList list;
    TCtSkillSystem::GetSkillsOfKind(list, m_pModel, 1);
    const int n = static_cast<int>(list.size());
    // Rounds up to whole pages and never gives less than one. If a page had 4 slots, 8 skills
    // would need 7 / 4 + 1 = 2 pages and 9 skills 8 / 4 + 1 = 3.
    m_iSkillPages = n > 0 ? (n - 1) / kSkillSlots + 1 : 1;
    // A form may have fewer pages than the one shown before: page 3 becomes page 2 when only two
    // exist.
    m_iSkillPage = std::min(m_iSkillPage, m_iSkillPages);
    const int iStart = (m_iSkillPage - 1) * kSkillSlots;
    // With no skills the start is 0 and n is 0, so an empty list ends here.
    if (iStart < 0 || iStart >= n)
    {
        for (int i = 0; i < kSkillSlots; ++i)
            ClearSkillSlot(i);
        m_pPageLabel->Text(GUtString("1 / 1"));
        return;
    }
    TSsSkillTable* pTable = GetSkillTable();
    const GUtString sFormat = SystemText("%3d\xE6\xAE\xB5 %s");
    int k = 0;
    // The slot index k moves on only after a slot is filled. Entries with ID 0 or without a table
    // row are passed over and leave no gap on the page.
    for (int e = iStart; e < n && k < kSkillSlots; ++e)
    {
        const TSsSkillTableEntry* pRow =
            list[e].iSkillID != 0 && pTable ? pTable->Find(list[e].iSkillID) : nullptr;
        if (!pRow)
            continue;
        m_aiSkillID[k] = list[e].iSkillID;
        m_pSkillIcon[k]->SetImage(pRow->m_sFileName);
        m_pSkillIcon[k]->ImageClip(0, 0, 1);
        Show(m_pSkillIcon[k], TRUE);
        Show(m_pSkillName[k], TRUE);
        m_pSkillName[k]->Text(GUtCheckedFormat(sFormat.c_str(), sFormat.c_str(), kMaxLine, pRow->m_iStartLevel,
                                               pRow->m_sSkillName.c_str()));
        ++k;
    }
    // Slots left over on a short page are cleared, or they would keep the skills of the page shown
    // before.
    for (; k < kSkillSlots; ++k)
        ClearSkillSlot(k);
    m_pPageLabel->Text(GUtCheckedFormat("%d / %d", "%d / %d", kMaxLine, m_iSkillPage, m_iSkillPages));
}

// ---------------------------------------------------------------------------------------------------------
// Input.

int TCtUiFormChange::OnLClick(GUiObject* pChild)
{
    if (pChild == m_pCloseCross || pChild == m_pCloseButton)
        CloseUi();
    else if (pChild == m_pChangeButton)
        ConfirmChange();
    else if (pChild == m_pFormList)
    {
        // A newly chosen form has its own skill list, so paging starts again at the first page.
        m_iSkillPage = 1;
        m_iSelectedForm = std::min(m_pFormList->GetCurrentGroupID(), static_cast<int>(m_FormRecords.size()));
        Refresh();
    }
    else if (pChild == m_pNextPage || pChild == m_pPrevPage)
    {
        const int iPage = m_iSkillPage + (pChild == m_pNextPage ? 1 : -1);
        // The upper limit was worked out by the last RefreshSkillPage. A click beyond either end
        // changes nothing but still counts as handled.
        if (iPage >= 1 && iPage <= m_iSkillPages)
        {
            m_iSkillPage = iPage;
            Refresh();
        }
    }
    else
    {
        for (int i = 0; i < static_cast<int>(m_vTabs.size()); ++i)
            if (pChild == m_vTabs[i])
            {
                // Clicking the tab that is already open keeps the selected form. On another tab
                // the selection is set to 0, since the old form would belong to a different
                // category.
                if (i != m_iCurrentCategory)
                {
                    m_iCurrentCategory = i;
                    m_iSelectedForm = 0;
                    m_iSkillPage = 1;
                    Refresh();
                }
                return 1;
            }
        return GUiWindow::OnLClick(pChild);
    }
    return 1;
}

// Nothing is requested from the player system here. The dialog receives this window as its owner
// and becomes the exclusive screen; OnOK takes that role back. If the screen is missing or of
// another type, the cast gives null and the click has no effect.
void TCtUiFormChange::ConfirmChange()
{
    TCtUiSystem* pUI = GetUISystem();
    auto* pDialog = pUI ? dynamic_cast<TCtUiCommonDialog*>(pUI->Get(kCommonDialogScreen)) : nullptr;
    if (!CanChangeForm() || !pDialog)
        return;
    pDialog->ShowDialog(GameString(1728, "Are you Take off All Equipment?"), this, TRUE, FALSE,
                        GUiColor(255, 255, 255));
    pUI->SetExclusiveUI(kCommonDialogScreen);
}

void TCtUiFormChange::OnOK()
{
    // Done before the checks below, so the window becomes the exclusive screen again even when no
    // request follows.
    if (TCtUiSystem* pUI = GetUISystem())
        pUI->SetExclusiveUI(kScreenID);
    TCtGameStage* pStage = Stage();
    if (m_iSelectedForm < 1 || m_iSelectedForm > TableSize())
    {
        if (pStage)
            pStage->AddMessage(GameString(1735, "Choose The Form"), 0);
        return;
    }
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    // The window closes only if the player system reports success; otherwise it stays open with
    // its selection.
    if (pPlayers && pPlayers->AskChangeForm(m_iSelectedForm))
        CloseUi();
}

int TCtUiFormChange::OnMouseIn(const GUiObject* pChild)
{
    for (int i = 0; i < kSkillSlots; ++i)
        if (pChild == m_pSkillIcon[i])
            ShowSkillTip(i, true);
    return TCtUiBase::OnMouseIn(pChild);
}

int TCtUiFormChange::OnMouseOut(const GUiObject* pChild)
{
    for (int i = 0; i < kSkillSlots; ++i)
        if (pChild == m_pSkillIcon[i])
            ShowSkillTip(i, false);
    return TCtUiBase::OnMouseOut(pChild);
}

void TCtUiFormChange::ShowSkillTip(int i, bool bShow)
{
    m_pPopUpBoard->CleanMessage();
    // An empty slot has ID 0 and stops here, after the old text has already been removed.
    if (i < 0 || i >= kSkillSlots || m_aiSkillID[i] < 1)
        return;
    for (GUiView* p : {m_pPopUpBoad, m_pPopUpFrame, static_cast<GUiView*>(m_pPopUpTitle),
                       static_cast<GUiView*>(m_pPopUpBoard)})
        Show(p, bShow ? TRUE : FALSE);
    const GUiPoint at = m_pSkillIcon[i]->GPosition();
    // The window's position is subtracted because MoveTo on a child takes a place inside the
    // window. With the window at x = 100 and an icon at 350, a popup 262 wide goes to 350 - 100 -
    // 262 - 10 = -22, so its right edge ends 10 pixels left of the icon.
    const GUiPoint local(at.X() - LX() - m_pPopUpBoad->Width() - 10, at.Y() - LY() - 10);
    m_pPopUpBoad->MoveTo(local);
    m_pPopUpFrame->MoveTo(local);
    m_pPopUpTitle->Text(GameString(1687, "skill doc"));
    TCtGameStage* pStage = Stage();
    if (pStage && pStage->GetSkillSystem())
    {
        m_pPopUpBoard->AddMessage(GetSkillName(m_aiSkillID[i]), 0);
        m_pPopUpBoard->AddMessage(GUtString(), 0);
        m_pPopUpBoard->AddMessage(GetSkillLevelDoc(m_aiSkillID[i], 0), 0);
    }
    m_pPopUpBoard->Refresh();
}

// Swings the preview slowly from side to side while the window is visible. The turn happens once
// the countdown drops below 0; with one step per call, a countdown of 10 means every eleventh
// call.
void TCtUiFormChange::OnControl(int iSteps)
{
    if (!IsVisible() || !m_pPreviewModel || !m_pModel)
        return;
    m_iTurnCountdown -= iSteps;
    if (m_iTurnCountdown >= 0)
        return;
    m_fTurnAngle += m_fTurnStep;
    // The step changes sign when the running angle reaches 45 degrees on either side. With a step
    // of 5 the angle goes 40, 45, 40 and on down to -45, where it turns round again.
    if (m_fTurnAngle >= 45.0f || m_fTurnAngle <= -45.0f)
        m_fTurnStep = -m_fTurnStep;
    if (m_pPreviewModel->Get3DLayerData() && m_pCamera && m_pCamera->MxTargetNode())
        m_pCamera->MxTargetNode()->TurnRight(m_fTurnStep, FALSE);
    m_iTurnCountdown = 10;
}
