/*
 * Lets the player try another hair style, face or hair colour on a 3D copy and request the change.
 * Open stores the type and has ResetFromPlayer unpack the worn look into three indices and note
 * the starting value; OnUiOpen then shows the window, builds the model and looks for the paying
 * item. The arrows go through Step to RefreshPreview. OK leads to Confirm, which puts a question
 * in the common dialog, and the dialog's answer comes back as OnOK or OnCancel. The type decides
 * which index moves and which value is compared and sent, so it must be set before the rest runs.
 */
#include "Brookfen/Ui/Character/TCtUiFormatting.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/TCtUiPreview.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "Brookfen/Ui/TCtUiSystemTypes.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiRenderLayer.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtLog.h"
#include "WLib/MSnCamera.h"
#include "WLib/MSnUniverse.h"

#include <new>

namespace
{
const GUiColor kColorKey(255, 0, 255);
// Long enough for any item name and count the dialog's four lines can show.
const size_t kConfirmBytes = 256;

TCtGameStage* Stage()
{
    return TCtGameStage::GameStage();
}

using TCtUiStage::ItemRow;
using TCtUiStage::Me;
using TCtUiStage::Players;

// The arrows and the close cross pass TRUE and get frames for the checked states too; OK and
// Cancel do without them.
void ButtonFrames(GUiTouch* p, bool bFourStates)
{
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    if (!bFourStates)
        return;
    p->SetImageSequence(GUiObject_ST_IDLE_CHECK, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
}

// Below 0 the largest value, at the count 0 again.
void Wrap(int& riValue, int iDelta, int iCount)
{
    // Made for steps of one: with 16 values, 15 + 1 gives 16 and becomes 0, while 0 - 1 gives -1
    // and becomes 15. A larger step would land on the edge instead of carrying the remainder over.
    riValue += iDelta;
    if (riValue < 0)
        riValue = iCount - 1;
    else if (riValue >= iCount)
        riValue = 0;
}
} // namespace

// Centres the window: on a screen 1024 by 768 it starts at x (1024 - 262) / 2 = 381 and y (768 -
// 308) / 2 = 230.
TCtUiFormatting::TCtUiFormatting(int iScreenWidth, int iScreenHeight, const GUiColor& colorKey, BOOL bUseColorKey,
                                 BOOL bVisible, GUiView* pParent)
    : TCtUiBase((iScreenWidth - UI_FORMATTING_WIDTH) / 2, (iScreenHeight - UI_FORMATTING_HEIGHT) / 2,
                UI_FORMATTING_WIDTH, UI_FORMATTING_HEIGHT, GUtString(""), colorKey, bUseColorKey, bVisible, pParent,
                TRUE)
{
    const GUiFont titleFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_Red, FALSE, FALSE);
    const GUiFont textFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Red, FALSE, FALSE);
    const GUiFont redFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_Red, kColorKey, FALSE, TRUE);
    WindowMovable(1);
    SetDragArea(GUiRect(0, 0, UI_FORMATTING_WIDTH, 20));
    const int iWindowLayer = Layer();
    // Finishes a child and leaves it hidden until Visible shows the whole set. It returns the
    // pointer so that it can wrap the helper that made the child.
    auto hidden = [&](GUiView* p)
    {
        p->SetImageColorKey(kColorKey, TRUE);
        p->Create();
        p->Visible(FALSE, TRUE);
        return p;
    };
    auto view = [&](const char* pImage)
    {
        auto* p = new GUiView(0, 0, UI_FORMATTING_WIDTH, UI_FORMATTING_HEIGHT, this);
        p->SetImage(GUtString(pImage));
        p->SetLayer(1);
        return p;
    };
    auto touch = [&](int x, int y, int w, int h, const char* pImage, bool bFourStates)
    {
        auto* p = new GUiTouch(x, y, w, h, this, GUtString(""), GUiText::ALIGN_CENTER);
        p->SetImage(GUtString(pImage));
        ButtonFrames(p, bFourStates);
        p->SetLayer(1);
        return p;
    };
    auto text = [&](int x, int y, int w, int h, int iAlign, const GUiFont& font)
    {
        // The caption is a placeholder: ResetFromPlayer writes the real title and
        // RefreshRequiredItem the item label.
        auto* p = new GUiText(x, y, w, h, this, GameString(1272, "Game Option"), iAlign, font, FALSE);
        p->BackgroundColor(kColorKey);
        p->SetImageColorKey(kColorKey, TRUE);
        p->SetLayerOffset(iWindowLayer + 2);
        p->Visible(bVisible, TRUE);
        p->Create();
        return p;
    };

    m_pBackground = view("uichangestylebg");
    m_pBackground->SetOpaque(0.8f);
    hidden(m_pBackground);
    m_pFrame = hidden(view("uichangestylebg90"));
    m_pCloseTouch = touch(UI_FORMATTING_WIDTH - 36, 1, 16, 16, "UiCtrl00", true);
    hidden(m_pCloseTouch);
    m_pTitle = text(20, 3, 120, 14, GUiText::ALIGN_LEFT, titleFont);
    m_pItemBoard = new GUiMessageBoardEx(20, 253, 300, 12, 14, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, this, nullptr,
                                         FALSE);
    m_pItemBoard->BackgroundColor(kColorKey);
    m_pItemBoard->LockBoardAtEnd(0);
    m_pItemBoard->Font(textFont);
    // Has to stay the first and only added font. The item line uses m_bHaveItem as its font index,
    // so a second added font would take index 1 and recolour the line for an item the player has.
    m_pItemBoard->AddFont(redFont);
    m_pItemBoard->SetLayer(1);
    hidden(m_pItemBoard);
    m_pItemLabel = text(90, 241, 80, 12, GUiText::ALIGN_CENTER, textFont);
    m_pNextTouch = touch(160, 240, 16, 12, "uifls04", true);
    hidden(m_pNextTouch);
    m_pPrevTouch = touch(80, 240, 16, 12, "uifls03", true);
    hidden(m_pPrevTouch);
    m_pCancelTouch = touch(210, 293, 44, 14, "uicmbu03b", false);
    m_pCancelTouch->SetLayerOffset(GetLayerOffset() + 2);
    AddTip(m_pCancelTouch, GameString(326, "Cancel"));
    hidden(m_pCancelTouch);
    m_pOKTouch = touch(160, 293, 44, 14, "uicmbu02b", false);
    m_pOKTouch->SetLayerOffset(GetLayerOffset() + 2);
    AddTip(m_pOKTouch, GameString(324, "OK"));
    hidden(m_pOKTouch);

    Create();
    LayerSort();
    _BuildPreview();
}

// Builds the scene in order of need: the view, its universe, the player in that universe, then the
// camera, which is given the player. A failure on the way leaves the later pointers null; the
// window still works, because the methods that use the preview test for that.
void TCtUiFormatting::_BuildPreview()
{
    // Larger than the window and reaching out of it.
    mPreviewModel = new GUi3DView(-90, -30, 430, 260, this);
    mPreviewModel->SetImageColorKey(kColorKey, TRUE);
    mPreviewModel->SetLayerOffset(Layer() + 1);
    mPreviewModel->BackgroundColor(GUiColor_Blue);
    mPreviewModel->Create();
    if (!mPreviewModel->Create3D(-90, -30, 430, 260))
        return;
    mUniverse = TCtUiPreview::MakeUniverse(*mPreviewModel, eUiUniverseIndex_Formatting);
    // The screen never shows the view itself; the preview draws through its scene.
    mPreviewModel->Visible(FALSE, FALSE);
    if (!mUniverse)
        return;
    m_pPreviewPlayer = GUtCheckNewPtr(new (std::nothrow) TCtPlayer(mUniverse->BelongUniverseIndex()),
                                      "TCtPlayer( mUniverse->BelongUniverseIndex() )", __FILE__, __LINE__);
    if (m_pPreviewPlayer)
    {
        // The copy starts hidden. Visible shows and hides it along with the window from then on.
        m_pPreviewPlayer->SetRobot(0, 0);
        m_pPreviewPlayer->Show(0, -1, 2);
    }
    m_pCamera = TCtUiPreview::MakeCamera(*mPreviewModel, *mUniverse, m_pPreviewPlayer, 25.0f);
    if (m_pCamera)
    {
        if (MSnNodeEx* pNode = m_pCamera->MxCameraNode())
            pNode->MoveForward(85.0f, FALSE, FALSE);
        TCtUiPreview::Attach(*mPreviewModel, *m_pCamera);
        if (MSnNodeEx* pTarget = m_pCamera->MxTargetNode())
            pTarget->MoveUp(10.0f, FALSE);
    }
    TCtUiPreview::AddLight(*mPreviewModel);
}

TCtUiFormatting::~TCtUiFormatting()
{
    // The tips were registered for these two buttons, so they are taken off while the buttons
    // still exist.
    RemoveTip(m_pCancelTouch);
    RemoveTip(m_pOKTouch);
    delete m_pBackground;
    delete m_pFrame;
    delete m_pCloseTouch;
    delete m_pTitle;
    // The camera, the view and the player go before the universe they were built with.
    delete m_pCamera;
    delete mPreviewModel;
    delete m_pPreviewPlayer;
    delete mUniverse;
    delete m_pNextTouch;
    delete m_pPrevTouch;
    delete m_pOKTouch;
    delete m_pCancelTouch;
    delete m_pItemBoard;
    delete m_pItemLabel;
    // Deleting the icon does not delete its child, the count.
    delete m_pItemIcon;
    delete m_pItemCount;
}

// ---------------------------------------------------------------------------------------------------------
// Values.

int TCtUiFormatting::GetCurrentValue() const
{
    // Hair style and hair colour share one number, so both types return the combined value. Style
    // 3 with colour 5 gives 3 * 8 + 5 = 29, and a change of style therefore keeps the colour and
    // the other way round.
    switch (m_iFormattingType)
    {
    case 1:
    case 3:
        return GetHairValue();
    case 2:
        return m_iFace;
    default:
        return -1;
    }
}

void TCtUiFormatting::Step(BOOL bForward)
{
    // Moves the index of the current type and leaves the other two alone; with type 0, before the
    // first Open, nothing moves.
    const int iDelta = bForward ? 1 : -1;
    if (m_iFormattingType == 1)
        Wrap(m_iHairStyle, iDelta, kHairStyles);
    else if (m_iFormattingType == 2)
        Wrap(m_iFace, iDelta, kFaces);
    else if (m_iFormattingType == 3)
        Wrap(m_iHairColor, iDelta, kHairColors);
}

void TCtUiFormatting::Open(int iType)
{
    // Only hair style, face and hair colour exist: any other type leaves the screen as it was.
    if (iType < 1 || iType > 3)
    {
        debug_out.DisplayMsg(0, "Warning", "TCtUiFormatting::Open(), %d is no formatting type, refused\n", iType);
        return;
    }
    // The type comes first because ResetFromPlayer picks the title and the starting value by it,
    // and the reset comes before OnUiOpen because the preview is drawn from the values it loads.
    m_iFormattingType = iType;
    ResetFromPlayer();
    // For types 1 to 3 this happens when the player's stored look is negative: hair -1 splits into
    // style 0 and colour -1, which add up to -1 again. The screen then stays closed.
    if (GetCurrentValue() < 0)
        return;
    OnUiOpen();
    if (m_pUISystem)
    {
        // The lock set here and the picking switched off below last until OnUiClose undoes them,
        // so a new way of closing the screen has to reach that method.
        m_pUISystem->SetExclusiveUI(kScreenID);
        m_pUISystem->SetLockMode(1);
    }
    if (TCt3DControl* pControl = Stage() ? Stage()->Get3DControl() : nullptr)
        pControl->EnablePick(0);
}

void TCtUiFormatting::ResetFromPlayer()
{
    // Cleared until RefreshRequiredItem finds the item again; in between, Confirm and OnOK refuse.
    m_bHaveItem = 0;
    m_pTitle->Text(GameString(2057 + m_iFormattingType, "FormattingType"));
    TPrPlayer* pMe = Me();
    if (!pMe)
        return;
    // The values come from the player even without a preview: a change must start from the worn look.
    m_iFace = pMe->GetFace();
    // Reverses GetHairValue: 29 gives colour 29 % 8 = 5 and style 29 / 8 = 3. The 8 here, the 8 in
    // GetHairValue and kHairColors must stay equal, or a style step would change the colour as
    // well.
    const int h = pMe->GetHair();
    m_iHairColor = h % 8;
    m_iHairStyle = h / 8;
    // Read after the face and hair are unpacked, since GetCurrentValue works from those members.
    // Confirm compares against it to tell whether anything was changed.
    m_iInitialValue = GetCurrentValue();
    if (!m_pPreviewPlayer)
        return;
    TCtPlayer& copy = *m_pPreviewPlayer;
    copy.SetHair(GetHairValue());
    copy.SetFace(m_iFace);
    copy.SetSex(pMe->GetSex());
    copy.PrFormType(pMe->GetFormType());
    copy.SetFashionMode(pMe->IsFashionMode(), 1);
    // The head stays uncovered.
    TPrAppearanceAttrObj& a = *copy.GetAppearanceAttrObj();
    for (int i = 0; i < PR_HUMAN_EQUIP_NUM; ++i)
        a.m_iEquipItemNo[i] = i == 0 ? 0 : pMe->GetHumanEquipItemNo(i);
    // Outside fashion mode the fashion slots show the normal equipment shifted by one: slot 2
    // takes equipment 1, slot 3 takes equipment 2. Slots 0 and 1 are emptied, so equipment slot 0
    // is not copied here either. The shifted index fits as long as PR_FASHION_NUM is at most
    // PR_HUMAN_EQUIP_NUM + 1.
    for (int j = 0; j < PR_FASHION_NUM; ++j)
        a.m_iFashionItemNo[j] = j < 2                   ? 0
                                : pMe->IsFashionMode() ? pMe->GetFashionItemNo(j)
                                                       : pMe->GetHumanEquipItemNo(j - 1);
}

void TCtUiFormatting::RefreshPreview()
{
    // Without a 3D view or a player there is nothing to draw. Step has already changed the value
    // by then, so choosing and confirming still work without a picture.
    if (!mPreviewModel || !mPreviewModel->Is3DCreated() || !m_pPreviewPlayer)
        return;
    m_pPreviewPlayer->SetPartUpdateFlags(1);
    m_pPreviewPlayer->SetHair(GetHairValue());
    m_pPreviewPlayer->SetFace(m_iFace);
    m_pPreviewPlayer->CreateHumanModel(nullptr, 0);
}

void TCtUiFormatting::_SetItemIcon(const TIsItemTableEntry& row)
{
    // The icon is rebuilt instead of given a new image because its size follows the item: 28
    // pixels per cell, so an item 2 wide and 1 high gets 56 by 28. _SetItemCount must follow, as
    // the old count still has the deleted icon as its parent.
    delete m_pItemIcon;
    m_pItemIcon = new GUiView(37, 271, row.m_iWidth * 28, row.m_iHeight * 28, this);
    m_pItemIcon->SetImage(row.m_sIconName);
    m_pItemIcon->SetImageColorKey(kColorKey, TRUE);
    m_pItemIcon->SetLayerOffset(GetLayerOffset() + 5);
    m_pItemIcon->Movable(0);
    // Shown at once, because OnUiOpen has already run Visible over the children when this icon is
    // made.
    m_pItemIcon->Visible(TRUE, TRUE);
    m_pItemIcon->Create();
}

void TCtUiFormatting::_SetItemCount(int iCount)
{
    if (!m_pItemIcon)
        return;
    delete m_pItemCount;
    // Visible and the destructor both use this pointer, so it must not keep the deleted text when
    // the new count is 1 or less and no number is drawn.
    m_pItemCount = nullptr;
    if (iCount <= 1)
        return;
    const GUtString sCount(iCount);
    m_pItemCount = new GUiText(20, 18, GUiSystem::StringWidth(sCount), 14, this, GUtString(""),
                               GUiText::ALIGN_CENTER);
    m_pItemCount->Font(GUiFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Red, TRUE, FALSE));
    m_pItemCount->BackgroundColor(kColorKey);
    m_pItemCount->SetImageColorKey(kColorKey, TRUE);
    m_pItemCount->Parent(m_pItemIcon);
    m_pItemCount->Text(sCount);
    m_pItemCount->SetLayerOffset(m_pItemIcon->GetLayerOffset() + 1);
    m_pItemCount->Visible(TRUE, TRUE);
    m_pItemCount->Create();
}

void TCtUiFormatting::RefreshRequiredItem()
{
    // Stays 0 when the type has no cost row or the cost names no known item, so a change without a
    // known price cannot be confirmed.
    m_bHaveItem = 0;
    m_pItemBoard->Reset();
    const TIsFormattingTableEntry* pCost = GetFormattingEntry(m_iFormattingType);
    const TIsItemTableEntry* pRow = pCost ? ItemRow(pCost->GetItemNo()) : nullptr;
    if (!pRow)
        return;
    _SetItemIcon(*pRow);
    _SetItemCount(pCost->GetCount());
    m_pItemLabel->Text(GameString(2087 + m_iFormattingType, ""));
    // One stack must hold the whole count; stacks are not added up.
    if (TCtItemSystem* pItems = Stage() ? Stage()->GetItemSystem() : nullptr)
        for (const TIsItemRecord& record : pItems->GetInventory())
            if (record.m_iItemNo == pCost->GetItemNo() && record.m_iCount >= pCost->GetCount())
            {
                // A cost of 5 is met by one stack of 5 or more, but not by stacks of 3 and 4. The
                // first stack that fits ends the search.
                m_bHaveItem = 1;
                break;
            }
    // Font 0 is the red one; 1 is not in the list and takes the board's own white font.
    m_pItemBoard->AddMessage(GameString(1377, "必要アイテム"), m_bHaveItem, -1);
}

// ---------------------------------------------------------------------------------------------------------
// Life cycle.

void TCtUiFormatting::OnUiOpen()
{
    // Visible runs before RefreshRequiredItem, which replaces the icon and count and shows the new
    // ones itself. Confirm and OnOK later rely on the item flag found here and do not search the
    // inventory again.
    Visible(TRUE, TRUE);
    RefreshPreview();
    RefreshRequiredItem();
}

void TCtUiFormatting::OnUiClose()
{
    Visible(FALSE, TRUE);
    if (m_pUISystem)
        m_pUISystem->SetLockMode(0);
    if (TCt3DControl* pControl = Stage() ? Stage()->Get3DControl() : nullptr)
        pControl->EnablePick(1);
}

void TCtUiFormatting::Visible(BOOL bShow, BOOL bSecond)
{
    // The children are switched one by one after the window. The icon and the count are null until
    // an item has been set, hence the test in the loop.
    GUiWindow::Visible(bShow, bSecond);
    for (GUiView* p : {static_cast<GUiView*>(m_pBackground), static_cast<GUiView*>(m_pFrame),
                       static_cast<GUiView*>(m_pCloseTouch), static_cast<GUiView*>(m_pTitle),
                       static_cast<GUiView*>(m_pNextTouch), static_cast<GUiView*>(m_pPrevTouch),
                       static_cast<GUiView*>(m_pItemBoard), static_cast<GUiView*>(m_pOKTouch),
                       static_cast<GUiView*>(m_pCancelTouch), static_cast<GUiView*>(m_pItemLabel),
                       m_pItemIcon, static_cast<GUiView*>(m_pItemCount)})
        if (p)
            p->Visible(bShow, TRUE);
    // The view stays invisible by design, so the figure is switched through the player itself.
    if (m_pPreviewPlayer)
        m_pPreviewPlayer->Show(bShow, -1, 2);
}

void TCtUiFormatting::MoveTo(const GUiPoint& p)
{
    GUiView::MoveTo(p);
    if (mPreviewModel)
        mPreviewModel->MoveTo(p);
}

// ---------------------------------------------------------------------------------------------------------
// Input.

int TCtUiFormatting::OnLClick(GUiObject* pChild)
{
    if (pChild == m_pCloseTouch || pChild == m_pCancelTouch)
        CloseUi();
    else if (pChild == m_pNextTouch || pChild == m_pPrevTouch)
    {
        // The comparison doubles as the direction: true for the next arrow, false for the previous
        // one.
        Step(pChild == m_pNextTouch);
        RefreshPreview();
    }
    else if (pChild == m_pOKTouch)
        Confirm();
    else
        return GUiWindow::OnLClick(pChild);
    return 1;
}

GUtString TCtUiFormatting::ConfirmText(int iType, const GUtString& sItemName, int iCount)
{
    // The text number follows the type, so type 2 reads text 2085. The built-in question has no
    // placeholders, so falling back to it shows neither name nor count.
    const GUtString sFormat = GameString(2083 + iType, "Are you Use Item and Formatting?");
    return GUtCheckedFormat(sFormat.c_str(), "Are you Use Item and Formatting?", kConfirmBytes, sItemName.c_str(),
                            iCount);
}

void TCtUiFormatting::Confirm()
{
    const int v = GetCurrentValue();
    // A missing item, an unchanged look and a negative value all get the same message. Stepping
    // right round to the starting value counts as unchanged.
    if (!m_bHaveItem || v == m_iInitialValue || v < 0)
    {
        if (Stage())
            Stage()->AddMessage(GameString(2061, "Same Setting"), 3);
        return;
    }
    auto* pDialog = m_pUISystem ? dynamic_cast<TCtUiCommonDialog*>(m_pUISystem->Get(kCommonDialogScreen)) : nullptr;
    const TIsFormattingTableEntry* pCost = GetFormattingEntry(m_iFormattingType);
    const TIsItemTableEntry* pRow = pCost ? ItemRow(pCost->GetItemNo()) : nullptr;
    if (!pDialog || !pRow)
        return;
    // Nothing is requested yet. Passing this screen as the receiver is what brings the answer to
    // OnOK or OnCancel.
    pDialog->ShowDialog(ConfirmText(m_iFormattingType, pRow->m_sName, pCost->GetCount()), this, TRUE, FALSE,
                        GUiColor(255, 255, 255));
    m_pUISystem->SetExclusiveUI(kCommonDialogScreen);
}

void TCtUiFormatting::OnOK()
{
    // The conditions of Confirm are tested again because the answer arrives in a later call.
    const int v = GetCurrentValue();
    if (!m_bHaveItem || v == m_iInitialValue || v < 0)
        return;
    TCtPlayerSystem* pPlayers = Players();
    if (!pPlayers || !pPlayers->GetMe())
        return;
    // For types 1 and 3 the value sent is the combined hair number, not the bare style or colour.
    // This method does not touch the player's own look.
    pPlayers->AskFormatting(m_iFormattingType, v);
    CloseUi();
}

void TCtUiFormatting::OnCancel()
{
    // The restyle screen takes the input back from the dialog.
    if (m_pUISystem)
        m_pUISystem->SetExclusiveUI(kScreenID);
}

void TCtUiFormatting::OnControl(int iSteps)
{
    if (!IsVisible() || !m_pPreviewPlayer)
        return;
    // The player exists only if the view and the universe were made first, so the test above
    // covers the view as well. The swing's count, angle and step are members so that the motion
    // goes on from call to call.
    TCtUiPreview::Swing(*mPreviewModel, m_pCamera, m_iSwingCount, m_iSwingAngle, m_iSwingStep, iSteps, 4);
}

int TCtUiFormatting::OnMouseIn(const GUiObject* pChild)
{
    // The icon is null until an item has been set, so a null child would compare equal to it
    // without the first test.
    if (!pChild || pChild != m_pItemIcon)
        return 1;
    const TIsFormattingTableEntry* pCost = GetFormattingEntry(m_iFormattingType);
    auto* pDoc = m_pUISystem ? dynamic_cast<TCtUiItemDoc*>(m_pUISystem->Get(kItemDocScreen)) : nullptr;
    // An empty record goes with the item number from the cost table, since the tip describes the
    // required item and not a stack the player owns.
    if (pCost && pDoc)
        pDoc->ShowItemDoc(TIsItemRecord(), pCost->GetItemNo(), 0, m_pItemIcon,
                          GUiRect(m_pItemIcon->LX(), m_pItemIcon->LY(), m_pItemIcon->LX() + m_pItemIcon->Width(),
                                  m_pItemIcon->LY() + m_pItemIcon->Height()),
                          kScreenID, 0, 0);
    return 1;
}

int TCtUiFormatting::OnMouseOut(const GUiObject* pChild)
{
    // The document screen is closed through its base class, so no cast is needed here, unlike when
    // it is opened.
    if (pChild && pChild == m_pItemIcon)
        if (TCtUiBase* pDoc = m_pUISystem ? m_pUISystem->Get(kItemDocScreen) : nullptr)
            pDoc->CloseUi();
    return 1;
}
