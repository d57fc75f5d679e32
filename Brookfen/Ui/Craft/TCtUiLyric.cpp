/*
 * Runs a screen of three modes: mounting a word spirit in equipment, removing one from it, and
 * breaking a spirit's level limit. Drops and clicks store item ids and a selected slot, and
 * RefreshUI then rebuilds the panel of the current mode from the inventory. The execute button
 * runs the mode's check and puts a question through the common dialog; OnOK sends the request if
 * the subject is still the one asked about. After that m_bWaitResult holds back further clicks and
 * drags. The panels share the hint, description and cost boards, so each panel resets them before
 * it writes.
 */
#include "Brookfen/Ui/Craft/TCtUiLyric.h"

#include "Brookfen/Ui/Craft/TCtCraftWidgets.h"
#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemExtInfo.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "Brookfen/Ui/Trade/TCtUiTradeWidgets.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "KLib/Utility/GUtTimer.h"

#include <cmath>
#include <string>

namespace
{
// The size limit handed to each checked format, so a long item name cannot make a line grow
// without bound.
const size_t kLineBytes = 256;
// Font indexes of the boards that have the warning font added.
const int kWarningFont = 0;
const int kBoardFont = 1;
// OnUiOpen and OnUiClose must pass the same reason for the lock and its release to match.
const char kLockReason[] = "OPENLYRIC";

GUtString Decimal(long long i)
{
    return GUtString(std::to_string(i).c_str());
}

TCtItemSystem* Items()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetItemSystem() : nullptr;
}

TCt3DControl* Control()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->Get3DControl() : nullptr;
}

// A table text used as a format of the arguments given; a text that does not take them gives the default.
template <class... Args> GUtString Formatted(int iID, const char* pDefault, Args... args)
{
    const GUtString sTable = GameString(iID, pDefault);
    return GUtCheckedFormat(sTable.c_str(), pDefault, kLineBytes, args...);
}

// One attribute line of the description: the row's base value, the ids for a gain and a loss (the robot
// ids where a robot part has its own), the built-in text and whether the text is a format.
struct AttrLine
{
    // A plain function pointer is enough, since the lambdas of the table capture nothing. The cast
    // to int in QM_BASE lets fields of different integer types share this one signature.
    int (*pBase)(const TIsItemTableEntry&);
    int iPlus;
    int iMinus;
    // 0 in the robot ids means that the attribute has no robot wording, and _AttrLines then takes
    // the common ids.
    int iRobotPlus;
    int iRobotMinus;
    const char* pDefault;
    bool bFormat;
};

#define QM_BASE(field) [](const TIsItemTableEntry& r) { return static_cast<int>(r.field); }
// The order of the entries is the order of the lines on the description board.
const AttrLine kAttrLines[] = {
    {QM_BASE(m_iSTR), 820, 821, 0, 0, "Str", false},
    {QM_BASE(m_iVIT), 822, 823, 0, 0, "Vit", false},
    {QM_BASE(m_iAGI), 824, 825, 0, 0, "Agi", false},
    {QM_BASE(m_iDEX), 826, 827, 0, 0, "Dex", false},
    {QM_BASE(m_iINT), 828, 829, 0, 0, "Int", false},
    {QM_BASE(m_iWIS), 830, 831, 0, 0, "Wis", false},
    {QM_BASE(m_iHP), 1574, 1576, 0, 0, "HP", true},
    {QM_BASE(m_iEP), 1575, 1577, 1856, 1857, "MP", true},
    {QM_BASE(m_iHPRecovery), 1593, 1594, 0, 0, "HPRecover", true},
    {QM_BASE(m_iEPRecovery), 1595, 1596, 1854, 1855, "EPRecover", true},
    {QM_BASE(m_iMaxATK), 857, 858, 0, 0, "MaxAtk", false},
    {QM_BASE(m_iMinATK), 855, 856, 0, 0, "MinAtk", false},
    {QM_BASE(m_iDEF), 843, 844, 0, 0, "DEF", false},
    {QM_BASE(m_iHIT), 848, 849, 0, 0, "HIT", false},
    {QM_BASE(m_iEV), 850, 851, 0, 0, "ENV", false},
    {QM_BASE(m_iMaxMAtk), 861, 862, 0, 0, "MaxMAtk", false},
    {QM_BASE(m_iMinMAtk), 859, 860, 0, 0, "MinMAtk", false},
    {QM_BASE(m_iMDef), 846, 847, 0, 0, "MDEF", false},
    {QM_BASE(m_iSpeed), 852, 853, 0, 0, "Speed", false},
};
#undef QM_BASE

// The fit-part name of an option kind, and whether the kind is a robot part.
GUtString FitPart(int k, bool& rbRobot)
{
    // The flag is set before the name is looked up, because _AttrLines later needs it to choose
    // between the common and the robot ids.
    rbRobot = k == 150 || k == 171 || (k >= 100 && k <= 109) || k == 68;
    if (k == 50)
        return GameString(1774, "Weapon");
    if (k == 71)
        return GameString(1775, "Shield");
    if (k == 150)
        return GameString(1786, "Robot Weapon");
    if (k == 171)
        return GameString(1787, "Robot Shield");
    // Kinds 0 to 9 use texts 1764 to 1773, directly below the weapon's 1774.
    if (k >= 0 && k <= 9)
        return GameString(1764 + k, "Human Armar");
    // The offset takes the hundred into account: kind 100 gives text 1776, kind 103 gives 1779 and
    // kind 109 gives 1785.
    if (k >= 100 && k <= 109)
        return GameString(1676 + k, "Robot Armar");
    if (k == 68)
        return GameString(1788, "Robot Launcher");
    // Other kinds get an empty name. Among them is -1, which _CheckMounting accepts for any part.
    return GUtString("");
}

// Gives three states the same frame, so the picture of a mode button shows the chosen mode and
// does not change under the mouse. The state is set last, after the frames it refers to.
void SetFrames(GUiTouch* p, int iFrame)
{
    p->SetImageSequence(GUiObject_ST_IDLE, 0, iFrame, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, iFrame, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, iFrame, 0.0f);
    p->SetState(GUiObject_ST_IDLE);
}
} // namespace

TCtUiLyric::TCtUiLyric(const GUiColor&, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(LYRIC_UI_START_POS_X, LYRIC_UI_START_POS_Y, LYRIC_UI_WIDTH, LYRIC_UI_HEIGHT, GUtString(""),
                GUiColor_Purple, bUseColorKey, bVisible, pParent, TRUE)
{
    const int W = LYRIC_UI_WIDTH;
    const int H = LYRIC_UI_HEIGHT;
    const GUiFont titleFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_Black, GUiColor_White, FALSE, FALSE);
    const GUiFont captionFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_White, GUiColor_White, FALSE, FALSE);
    const GUiFont warningFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_Red, GUiColor_Red, FALSE, FALSE);
    const int iLayer = Layer();
    CanBeCloseByESC(true);
    SetDragArea(GUiRect(0, 0, Width(), 20));

    // Everything built through this helper starts hidden; Visible shows it with the window. The
    // purple background is for views whose empty area has to be keyed out.
    auto hidden = [](GUiView* p, int iLayerOffset, bool bBackground)
    {
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        if (bBackground)
            p->BackgroundColor(GUiColor_Purple);
        p->SetLayerOffset(iLayerOffset);
        p->Create();
        p->Visible(FALSE, TRUE);
        return p;
    };
    auto image = [&](const char* pImage) { return TCtCraftWidgets::Background(this, pImage); };
    auto touch = [&](int x, int y, int w, int h, const char* pImage, int iLayerOffset, bool bBackground)
    {
        auto* p = new GUiTouch(x, y, w, h, this, GUtString(""), GUiText::ALIGN_CENTER);
        p->SetImage(GUtString(pImage));
        TCtUiTrade::Rows(p, 0, 1, 1, 2);
        return static_cast<GUiTouch*>(hidden(p, iLayerOffset, bBackground));
    };
    // Only boards given a second font can take kWarningFont. The description board has none, so
    // its lines are added without a font index.
    auto board = [&](int x, int y, int w, int h, const GUiFont* pAdded, int iLayerOffset, bool bEnabled)
    {
        auto* p = new GUiMessageBoardEx(x, y, w, h, 14, GUiMessageBoardEx::MSG_BEGIN_AT_TOP, this, nullptr, FALSE);
        p->LockBoardAtEnd(FALSE);
        p->Font(captionFont);
        if (pAdded)
            p->AddFont(*pAdded);
        p->Enable(bEnabled ? TRUE : FALSE, TRUE);
        return static_cast<GUiMessageBoardEx*>(hidden(p, iLayerOffset, true));
    };
    auto label = [&](int x, int w)
    { return TCtUiTrade::Text(this, x, 68, w, 14, GUtString(""), captionFont, GUiText::ALIGN_CENTER, 1, FALSE); };

    m_pBackground = image("uilyric00");
    m_pBackground->SetOpaque(0.8f);
    m_pFrame = image("uilyric01");
    m_pCloseTouch = touch(W - 28, 1, 16, 16, "UiCtrl00", 1, false);
    m_pCloseButton = touch(W - 50, H - 20, 44, 14, "uicmbu03b", 2, false);
    AddTip(m_pCloseButton, GameString(1734, "Close Window"));
    m_pExecute = touch(W - 100, H - 20, 44, 14, "uicmbu02b", 2, false);
    AddTip(m_pExecute, GameString(1733, "Change The Form"));
    m_pTitle = TCtUiTrade::Text(this, 10, 3, 80, 14, GameString(1743, "Mounting"), titleFont, GUiText::ALIGN_CENTER,
                                1, FALSE);
    for (int i = 0; i < 3; ++i)
    {
        // Two buttons to a line: mode 0 stands at 10,22, mode 1 at 93,22 and mode 2 below the
        // first at 10,47.
        GUiTouch* p = touch(10 + (i % 2) * 83, 22 + (i / 2) * 25, 78, 18, "uisybu01", 1, true);
        p->Font(captionFont);
        // The mode number is the offset into the texts, 1743 to 1745 for the captions and 1841 to
        // 1843 for the tips, so the order of the modes must match the table.
        p->Caption(GameString(1743 + i, "Caption"));
        p->BorderHeight(2);
        AddTip(p, GameString(1841 + i, "tips menu."));
        // The caption is a new child, visible until the button is hidden again with it.
        p->Visible(FALSE, TRUE);
        m_pModeButton[i] = p;
    }
    m_pHintBoard = board(40, 135, 300, 100, &warningFont, iLayer + 1, false);
    m_pDescBoard = board(300, 30, 120, 180, nullptr, iLayer, false);
    m_pCostBoard = board(20, H - 55, 300, 40, &warningFont, 1, true);
    m_pLabel1 = label(35, 90);
    m_pLabel2 = label(115, 60);
    // Cells are 28 pixels wide and high, so 85 by 113 holds three by four of them with one pixel
    // over.
    m_pEquipGrid = new GUiView(35, 94, 85, 113, this);
    m_pEquipGrid->SetImage(GUtString("equipgrid"));
    m_pEquipGrid->SetOpaque(0.8f);
    hidden(m_pEquipGrid, iLayer, true);
    // Starts without a size, because _ShowEquipment sizes it by the item it shows.
    m_pEquipIcon = new GUiView(35, 94, 0, 0, this);
    m_pEquipIcon->SetImage(GUtString(""));
    hidden(m_pEquipIcon, iLayer + 2, true);
    for (int i = 0; i < kOptionRows; ++i)
        m_pOption[i] = new TCtSlotIcon(128, 94 + i * 40, 2, this, captionFont);
    m_pSpirit = new TCtSlotIcon(W - 135, H - 80, 3, this, captionFont);

    LayerSort();
    Create();
    WindowMovable(1);
}

TCtUiLyric::~TCtUiLyric()
{
    // The tips are taken off while the buttons they belong to still exist; the deletes come
    // afterwards.
    CloseAttachedTips();
    for (GUiTouch* p : m_pModeButton)
        RemoveTip(p);
    RemoveTip(m_pCloseButton);
    RemoveTip(m_pExecute);
    // Each slot deletes its own three views, so they are missing from the list of views below.
    for (TCtSlotIcon* p : m_pOption)
        delete p;
    delete m_pSpirit;
    for (GUiView* p : {m_pBackground, m_pFrame, static_cast<GUiView*>(m_pCloseTouch),
                       static_cast<GUiView*>(m_pCloseButton), static_cast<GUiView*>(m_pExecute),
                       static_cast<GUiView*>(m_pTitle), static_cast<GUiView*>(m_pHintBoard),
                       static_cast<GUiView*>(m_pDescBoard), static_cast<GUiView*>(m_pCostBoard),
                       static_cast<GUiView*>(m_pLabel1), static_cast<GUiView*>(m_pLabel2), m_pEquipGrid,
                       m_pEquipIcon})
        delete p;
    for (GUiTouch* p : m_pModeButton)
        delete p;
}

// ---------------------------------------------------------------------------------------------------------
// Opening, closing and every frame.

void TCtUiLyric::Visible(BOOL bShow, BOOL bSecond)
{
    // Treats all parts alike, including those the current mode keeps hidden, such as the execute
    // button. A caller that shows the window therefore has to run RefreshUI afterwards.
    GUiWindow::Visible(bShow, bSecond);
    for (GUiView* p : {m_pBackground, m_pFrame, static_cast<GUiView*>(m_pTitle), static_cast<GUiView*>(m_pCloseTouch),
                       static_cast<GUiView*>(m_pHintBoard), static_cast<GUiView*>(m_pDescBoard),
                       static_cast<GUiView*>(m_pCostBoard), static_cast<GUiView*>(m_pLabel1),
                       static_cast<GUiView*>(m_pLabel2), m_pEquipIcon, m_pEquipGrid,
                       static_cast<GUiView*>(m_pCloseButton), static_cast<GUiView*>(m_pExecute)})
        if (p)
            p->Visible(bShow, TRUE);
    for (TCtSlotIcon* p : m_pOption)
        if (p)
            p->Visible(bShow);
    if (m_pSpirit)
        m_pSpirit->Visible(bShow);
    for (GUiTouch* p : m_pModeButton)
        if (p)
            p->Visible(bShow, TRUE);
    // OnControl reads this flag and does nothing while the window is hidden.
    m_bOpened = bShow ? 1 : 0;
}

// A wait left from a request that never got its answer ends with the reopening.
void TCtUiLyric::OnUiOpen()
{
    m_bWaitResult = 0;
    Visible(TRUE, TRUE);
    // Has to follow Visible, which has just shown the parts of all modes; the panel now hides what
    // its mode does not use.
    RefreshUI();
    if (TCt3DControl* pControl = Control())
    {
        _CloseTradeUI();
        pControl->StopWalking();
        pControl->LockControl(0, GUtString(kLockReason), 1);
    }
}

void TCtUiLyric::OnUiClose()
{
    // Dropping the equipment and the spirit also settles a question still on the screen: its ids
    // no longer equal the present ones, so OnOK sends nothing. Mode and selected slot are kept for
    // the next opening.
    m_iEquipItemID = 0;
    m_pSpirit->ClearItem();
    Visible(FALSE, TRUE);
    CloseAttachedTips();
    if (TCt3DControl* pControl = Control())
        pControl->LockControl(1, GUtString(kLockReason), 1);
}

void TCtUiLyric::OnControl(int iSteps)
{
    if (!m_bOpened)
        return;
    // Repeated at each call while the window is open, so a trade window that opens later is closed
    // as well.
    _CloseTradeUI();
    TCtUiBase::OnControl(iSteps);
}

void TCtUiLyric::_CloseTradeUI()
{
    if (!m_pUISystem)
        return;
    for (int iScreen : {static_cast<int>(kPcTradeScreen), static_cast<int>(kNpcTradeScreen)})
        if (TCtUiBase* p = m_pUISystem->Get(iScreen))
            p->CloseUi();
}

// ---------------------------------------------------------------------------------------------------------
// Items of the inventory.

bool TCtUiLyric::_FindItem(uint32_t uItemID, TIsItemRecord& rOut) const
{
    TCtItemSystem* pItems = Items();
    // Id 0 stands for no item and is refused before the search. FindItem reports success with 0,
    // and rOut counts only when this returns true.
    return uItemID != 0 && pItems && pItems->GetInventory().FindItem(static_cast<int>(uItemID), rOut) == 0;
}

bool TCtUiLyric::_HasItem(uint32_t uItemID) const
{
    TIsItemRecord r;
    return _FindItem(uItemID, r);
}

// ---------------------------------------------------------------------------------------------------------
// Clicks and drags.

int TCtUiLyric::OnLClick(GUiObject* pChild)
{
    // While a request is out the click is reported as handled but has no effect.
    if (m_bWaitResult || !pChild)
        return 1;
    if (pChild == m_pCloseTouch || pChild == m_pCloseButton)
        CloseUi();
    else if (pChild == m_pExecute)
        _OnClickExecute();
    else if (pChild == m_pSpirit->GetIconView())
    {
        if (m_iSelectSlot != kSpiritSlot)
        {
            m_iSelectSlot = kSpiritSlot;
            RefreshUI();
        }
    }
    else
    {
        // A change of mode drops the selection, the equipment and the spirit, since the modes
        // accept different items. A click on the current mode keeps them all.
        for (int i = 0; i < 3; ++i)
            if (pChild == m_pModeButton[i] && i != m_iMode)
            {
                m_iMode = i;
                m_iSelectSlot = -1;
                m_iEquipItemID = 0;
                m_pEquipIcon->SetImage(GUtString(""));
                m_pSpirit->ClearItem();
                RefreshUI();
            }
        // A row beyond the equipment's own option count is unavailable and cannot be selected; an
        // empty row within the count can.
        for (int i = 0; i < kOptionRows; ++i)
            if (pChild == m_pOption[i]->GetIconView() && m_pOption[i]->GetSlotState() != TCtSlotIcon::kUnavailable &&
                m_iSelectSlot != i)
            {
                m_iSelectSlot = i;
                RefreshUI();
            }
    }
    return 1;
}

int TCtUiLyric::OnDragBegin(GUiView* pView, GUiDragInfo& info)
{
    if (m_bWaitResult)
        return 1;
    // The first two user values are the item id and item number, the same places from which
    // OnDragReceive reads them. The spirit is offered from the slot's stored values.
    if (pView && pView == m_pSpirit->GetIconView() && m_pSpirit->GetItemID() > 0)
    {
        info.m_aiUser[0] = static_cast<int>(m_pSpirit->GetItemID());
        info.m_aiUser[1] = m_pSpirit->GetItemNo();
        info.m_aiUser[2] = 1;
        return 1;
    }
    TIsItemRecord r;
    // For the equipment only the id is kept, so the record is looked up again; if the item has
    // left the inventory no drag starts.
    if (pView && pView == m_pEquipIcon && _FindItem(m_iEquipItemID, r) && r.m_iItemNo != 0)
    {
        info.m_aiUser[0] = r.m_iUniqueID;
        info.m_aiUser[1] = r.m_iItemNo;
        info.m_aiUser[2] = 1;
        return 1;
    }
    return 0;
}

void TCtUiLyric::OnDragReject(GUiDragInfo& info)
{
    // Letting go of the dragged picture this way empties the slot it came from. Only the window's
    // reference is dropped, as the item itself was in the inventory all along.
    if (info.m_pView && info.m_pView == m_pSpirit->GetIconView())
        m_pSpirit->ClearItem();
    else if (info.m_pView && info.m_pView == m_pEquipIcon && m_iEquipItemID != 0)
    {
        m_iEquipItemID = 0;
        m_pEquipIcon->SetImage(GUtString(""));
        RefreshUI();
    }
}

int TCtUiLyric::OnDragReceive(GUiView*, GUiDragInfo& info)
{
    // Drags that began in this window are ignored, as are drops during a wait.
    if (info.m_pWindow == this || m_bWaitResult)
        return 0;
    auto* pItems = m_pUISystem ? dynamic_cast<TCtUiItem*>(m_pUISystem->Get(kItemScreen)) : nullptr;
    // Only a page of the backpack is accepted as source, because the later checks look the item up
    // in the inventory.
    if (!pItems || !pItems->IsBackpackPage(dynamic_cast<const TCtUiBase*>(info.m_pWindow)))
        return 0;
    const int iItemID = info.m_aiUser[0];
    const int iItemNo = info.m_aiUser[1];
    const TIsItemTableEntry* pRow = iItemID != 0 ? TCtUiStage::ItemRow(iItemNo) : nullptr;
    if (!pRow)
        return 0;
    TIsItemRecord r;
    if (pRow->m_iPart != kSpiritPart)
    {
        const int c = GetPartCategory(pRow->m_iPart);
        // Equipment must be of categories 1 to 6 and not ammunition. Limit break works on a spirit
        // alone and takes no equipment.
        if (IsAmmoPart(pRow->m_iPart) || c < 1 || c > 6 || m_iMode == kModeLimitBreak)
            return 0;
        // The drag carries only numbers, so the item is looked up by its id, and its item number
        // must agree with the dragged one.
        if (!_FindItem(static_cast<uint32_t>(iItemID), r) || r.m_iItemNo != iItemNo)
            return 0;
        m_iEquipItemID = static_cast<uint32_t>(r.m_iUniqueID);
        RefreshUI();
        return 0;
    }
    // For removal the spirit is chosen among the equipment's option rows, so one from the backpack
    // has no place here.
    if (m_iMode == kModeRemoval)
        return 0;
    if (!_FindItem(static_cast<uint32_t>(iItemID), r) || r.m_iItemNo != iItemNo)
        return 0;
    // Fixes what the slot's values mean for a spirit: iValue is the limit break count, iValue2 the
    // durability, shown later as remaining life. The masks keep the low 8 or 16 bits, so a stored
    // level of 0x0105 would read 5.
    m_pSpirit->SetItem(static_cast<uint32_t>(r.m_iUniqueID), r.m_iItemNo, r.m_iOptionLv & 0xFF,
                       r.m_iLimitBreakCount & 0xFF, r.m_iEnduring & 0xFFFF, static_cast<uint32_t>(r.m_llExpireTime));
    // Needed after SetItem, which stores the values without drawing them.
    m_pSpirit->SetSlotState(TCtSlotIcon::kSelected, TRUE);
    m_iSelectSlot = kSpiritSlot;
    RefreshUI();
    // The result is 0 for an accepted drop too; the window only notes the item and does not take
    // it over.
    return 0;
}

// ---------------------------------------------------------------------------------------------------------
// The panels.

void TCtUiLyric::RefreshUI()
{
    m_pTitle->Text(GameString(1743 + m_iMode, "Title"));
    if (m_iMode == kModeMounting)
        _MountingPanel();
    else if (m_iMode == kModeRemoval)
        _RemovalPanel();
    else
        _LimitBreakPanel();
}

void TCtUiLyric::_SetModeButtons()
{
    // All buttons go back to frame 0 first, so the frame 2 of the previous mode does not stay.
    for (GUiTouch* p : m_pModeButton)
        SetFrames(p, 0);
    if (m_iMode >= 0 && m_iMode < 3)
        SetFrames(m_pModeButton[m_iMode], 2);
}

void TCtUiLyric::_ResetBoards(int iHintX, int iHintY, int iHintW, int iHintH)
{
    m_pHintBoard->MoveTo(iHintX, iHintY);
    // The boards must be emptied before a panel adds its lines, or those of the last refresh would
    // stay above the new ones.
    m_pHintBoard->Reset();
    m_pHintBoard->SetSize(iHintW, iHintH);
    m_pDescBoard->Reset();
    m_pCostBoard->Reset();
}

void TCtUiLyric::_NoEquipment()
{
    m_pEquipIcon->SetImage(GUtString(""));
    for (TCtSlotIcon* p : m_pOption)
    {
        // ClearItem also lifts the unavailable state that an earlier item may have left on a row.
        p->ClearItem();
        p->Visible(TRUE);
    }
    m_pHintBoard->AddMessage(GameString(1749, ""));
}

bool TCtUiLyric::_ShowEquipment(bool& rbFree, bool& rbHasOption)
{
    rbFree = false;
    rbHasOption = false;
    TIsItemRecord r;
    // The equipment can leave the inventory between two refreshes. Its id is then forgotten and
    // the hint to insert equipment appears as if none had been chosen.
    if (!_FindItem(m_iEquipItemID, r))
    {
        m_iEquipItemID = 0;
        m_pEquipIcon->Visible(FALSE, TRUE);
        for (TCtSlotIcon* p : m_pOption)
            p->ClearItem();
        m_pHintBoard->AddMessage(GameString(1749, ""));
        return false;
    }
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(r.m_iItemNo);
    if (!pRow)
        return false;
    // An item of 2 by 3 cells gets an icon of 56 by 84 pixels.
    m_pEquipIcon->SetSize(pRow->m_iWidth * 28, pRow->m_iHeight * 28);
    m_pEquipIcon->SetImage(pRow->m_sIconName);
    // The record comes from the server; there are three rows whatever it claims.
    const int n = r.m_iOptionCount < 0 ? 0 : r.m_iOptionCount > kOptionRows ? kOptionRows : r.m_iOptionCount;
    const TIsItemOptionList& options = r.m_OptionList;
    // Only rows within the option count decide the two results: an empty one sets rbFree, a filled
    // one rbHasOption. With a count of 2 and one option mounted both are true, and the third row
    // has no say.
    for (int i = 0; i < n; ++i)
    {
        if (options.GetOptionItemNo(i) > 0)
        {
            m_pOption[i]->SetItem(static_cast<uint32_t>(options.GetOptionID(i)), options.GetOptionItemNo(i),
                                  options.GetOptionLevel(i), options.GetOptionValue(i), options.GetOptionValue2(i),
                                  static_cast<uint32_t>(options.GetOptionExpireTime(i)));
            rbHasOption = true;
        }
        else
        {
            m_pOption[i]->ClearItem();
            rbFree = true;
        }
        // Draws the row and removes an old selection mark, so the panels mark the selected row
        // after this method has returned.
        m_pOption[i]->SetSlotState(TCtSlotIcon::kNormal, TRUE);
    }
    for (int i = n; i < kOptionRows; ++i)
    {
        m_pOption[i]->ClearItem();
        // The order matters, because ClearItem sets the state to normal.
        m_pOption[i]->SetSlotState(TCtSlotIcon::kUnavailable, TRUE);
    }
    return true;
}

// The cost in the warning font when the money does not reach it, the execute button when it does, then the
// money held.
void TCtUiLyric::_CostLines(int iCost, int iMoney)
{
    // Money equal to the cost is enough: 500 held against a cost of 500 gives the normal font and
    // the button, 499 gives the warning font and no button.
    m_pCostBoard->AddMessage(Formatted(1757, "%d", iCost) + SystemText("元"),
                             iMoney < iCost ? kWarningFont : kBoardFont);
    if (iCost <= iMoney)
        m_pExecute->Visible(TRUE, TRUE);
    m_pCostBoard->AddMessage(GameString(321, "Money") + ": " + Decimal(iMoney) + SystemText("元"), kBoardFont);
}

// What the mounting and removal panels start with alike; only mounting shows the word-spirit slot.
void TCtUiLyric::_StartEquipmentPanel(BOOL bSpirit)
{
    // The button is hidden at the start of each refresh and comes back only when the cost lines
    // are reached with enough money, so the early returns of the panels leave it hidden.
    m_pExecute->Visible(FALSE, TRUE);
    m_pSpirit->Visible(bSpirit);
    m_pEquipIcon->Visible(TRUE, TRUE);
    m_pEquipGrid->Visible(TRUE, TRUE);
    for (TCtSlotIcon* p : m_pOption)
        p->Visible(TRUE);
    _SetModeButtons();
    // Clears the boards as well, so this has to run before _ShowEquipment, which may already write
    // a hint.
    _ResetBoards(40, 135, 80, 90);
    m_pLabel1->Text(GameString(1220, "Equipment"));
    m_pLabel2->Text(GameString(1746, "Option"));
}

void TCtUiLyric::_MountingPanel()
{
    _StartEquipmentPanel(TRUE);
    if (m_iEquipItemID != 0)
    {
        bool bFree = false, bHasOption = false;
        if (!_ShowEquipment(bFree, bHasOption))
            return;
        // With no free slot there is no cost line, and the execute button stays hidden.
        if (bFree)
        {
            if (m_iSelectSlot >= 0 && m_iSelectSlot < kOptionRows &&
                m_pOption[m_iSelectSlot]->GetSlotState() != TCtSlotIcon::kUnavailable)
                m_pOption[m_iSelectSlot]->SetSlotState(TCtSlotIcon::kSelected, TRUE);
            if (m_iSelectSlot == kSpiritSlot)
            {
                // The spirit may have left the inventory since it was dropped here. Clearing the
                // slot also brings its item number to 0, so no cost is shown below.
                if (_HasItem(m_pSpirit->GetItemID()))
                    m_pSpirit->SetSlotState(TCtSlotIcon::kSelected, TRUE);
                else
                    m_pSpirit->ClearItem();
            }
            else
                m_pSpirit->SetSlotState(TCtSlotIcon::kNormal, TRUE);
            TIsItemExtInfo* pExt = GetItemExtInfo();
            const TCtMe* pMe = TCtUiStage::Me();
            if (!pExt || !pMe)
                return;
            const int iMoney = pMe->GetAttr(7);
            // This is a reference into the slot, read after the slot may have been cleared above.
            const TCtSlotIcon::ItemData& d = m_pSpirit->GetItemData();
            if (d.iItemNo > 0)
                _CostLines(pExt->GetCost(d.iItemNo, d.iLevel, 0), iMoney);
        }
    }
    else
        _NoEquipment();
    _ShowOptionDesc();
}

void TCtUiLyric::_RemovalPanel()
{
    _StartEquipmentPanel(FALSE);
    m_pTitle->Text(GameString(1744, "Removal"));
    if (m_iEquipItemID != 0)
    {
        bool bFree = false, bHasOption = false;
        if (!_ShowEquipment(bFree, bHasOption))
            return;
        if (bHasOption)
        {
            if (m_iSelectSlot >= 0 && m_iSelectSlot < kOptionRows)
            {
                // Written here as well as at the end, because the returns below would skip the
                // last call. The method resets its board first, so a second call does not double
                // the lines.
                _ShowOptionDesc();
                TCtSlotIcon& row = *m_pOption[m_iSelectSlot];
                if (row.GetSlotState() != TCtSlotIcon::kUnavailable)
                    row.SetSlotState(TCtSlotIcon::kSelected, TRUE);
                if (row.IsFilled())
                {
                    TIsItemExtInfo* pExt = GetItemExtInfo();
                    const TCtMe* pMe = TCtUiStage::Me();
                    if (!pExt || !pMe)
                        return;
                    const TCtSlotIcon::ItemData& d = row.GetItemData();
                    const int iRate = pExt->GetRemovalProb(d.iItemNo, d.iLevel);
                    // Without a removal rate, or with an option flag of 0, the board shows a
                    // notice in place of rate and cost. The button stays hidden, as _CostLines is
                    // not reached.
                    if (iRate <= 0 || pExt->GetOptionFlag(d.iItemNo) == 0)
                    {
                        m_pCostBoard->AddMessage(GameString(1755, ""), kBoardFont);
                        return;
                    }
                    // The line shows the rest to 100: a returned rate of 30 reads as 70%.
                    m_pCostBoard->AddMessage(GameString(1881, "Prob") + Decimal(100 - iRate) + "%", kBoardFont);
                    _CostLines(pExt->GetCost(d.iItemNo, d.iLevel, 1), pMe->GetAttr(7));
                }
            }
            else
                m_pCostBoard->AddMessage(GameString(1748, ""), kBoardFont);
        }
    }
    else
        _NoEquipment();
    _ShowOptionDesc();
}

void TCtUiLyric::_LimitBreakPanel()
{
    // This mode has no equipment. Dropping the id here keeps an old one from turning up again.
    m_iEquipItemID = 0;
    m_pExecute->Visible(FALSE, TRUE);
    m_pEquipIcon->Visible(FALSE, TRUE);
    m_pEquipGrid->Visible(FALSE, TRUE);
    for (TCtSlotIcon* p : m_pOption)
        p->Visible(FALSE);
    m_pSpirit->Visible(TRUE);
    _SetModeButtons();
    _ResetBoards(25, 90, 300, 100);
    m_pTitle->Text(GameString(1745, "LimitBreak"));
    m_pLabel1->Text(GameString(1004, "Need Material"));
    m_pLabel2->Text(GUtString(""));
    TIsItemExtInfo* pExt = GetItemExtInfo();
    TCtItemSystem* pItems = Items();
    if (!pExt || !pItems)
        return;
    // A spirit that has been used up or moved out of the inventory is dropped before its values
    // are read.
    if (!_HasItem(m_pSpirit->GetItemID()))
        m_pSpirit->ClearItem();
    const TCtSlotIcon::ItemData& d = m_pSpirit->GetItemData();
    if (d.uItemID == 0 || !TCtUiStage::ItemRow(d.iItemNo))
    {
        m_pDescBoard->AddMessage(Formatted(1747, "%s", GameString(1745, "LimitBreak").c_str()));
        return;
    }
    // The description decides whether to go on: 0 means the spirit is below its level cap or
    // cannot be broken further, with a hint already on the board.
    if (!_ShowLimitBreakDesc())
        return;
    int aiItemNo[3] = {0, 0, 0};
    int aiCount[3] = {0, 0, 0};
    if (!pExt->GetLimitBreakMaterials(d.iItemNo, d.iLevel, d.iValue, aiItemNo, aiCount))
        return;
    bool bShort = false;
    const GUtString sLineFormat = SystemText("%-10s × %d");
    for (int i = 0; i < 3; ++i)
    {
        // Up to three materials are possible, and item number 0 marks an unused place.
        if (aiItemNo[i] == 0)
            continue;
        const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(aiItemNo[i]);
        if (!pRow)
            return;
        // Each material is judged on its own: 3 held of 5 needed puts that line in the warning
        // font, and a single lacking one is enough to set bShort.
        const bool bLacking = TCtItemSystem::GetItemCount(pItems->GetInventory(), aiItemNo[i]) < aiCount[i];
        bShort = bShort || bLacking;
        // Names come from the data; the line is cut, never overrun.
        m_pHintBoard->AddMessage(
            GUtCheckedFormat(sLineFormat.c_str(), sLineFormat.c_str(), kLineBytes, pRow->m_sName.c_str(),
                             aiCount[i]),
            bLacking ? kWarningFont : kBoardFont);
    }
    if (m_iSelectSlot == kSpiritSlot)
        m_pSpirit->SetSlotState(TCtSlotIcon::kSelected, TRUE);
    if (bShort)
        m_pCostBoard->AddMessage(GameString(1760, ""), kBoardFont);
    const TCtMe* pMe = TCtUiStage::Me();
    if (!pMe)
        return;
    const int iProb = pExt->GetLimitBreakProb(d.iItemNo, d.iLevel);
    if (iProb <= 0)
    {
        m_pCostBoard->AddMessage(GameString(1755, ""), kBoardFont);
        return;
    }
    // With materials lacking the line shows a dash where the probability would stand.
    m_pCostBoard->AddMessage(GameString(995, "Probability") + ": " + (bShort ? GUtString("-") : Decimal(iProb)) + "%",
                             kBoardFont);
    const int iMoney = pMe->GetAttr(7);
    const int iCost = pExt->GetCost(d.iItemNo, d.iLevel, 2);
    m_pCostBoard->AddMessage(GameString(444, "Cost") + ": " + Decimal(iCost) + SystemText("元"),
                             iMoney < iCost ? kWarningFont : kBoardFont);
    // Only money decides about the button here; lacking materials are refused by _CheckLimitBreak
    // after the click.
    if (iCost <= iMoney)
        m_pExecute->Visible(TRUE, TRUE);
    m_pCostBoard->AddMessage(GameString(321, "Money") + ": " + Decimal(iMoney) + SystemText("元"), kBoardFont);
}

// ---------------------------------------------------------------------------------------------------------
// The checks.

// The last step of every check: no cost entry refuses silently, too little money with its line.
bool TCtUiLyric::_PaysCost(int iCost, int iMoney)
{
    // Cost 0 has to be caught first, since any amount of money would satisfy the comparison below.
    if (iCost == 0)
        return false;
    if (iMoney >= iCost)
        return true;
    m_pCostBoard->AddMessage(GameString(1145, "No Money"), kBoardFont);
    return false;
}

bool TCtUiLyric::_CheckMounting()
{
    TIsItemRecord equip;
    const TCtSlotIcon::ItemData& d = m_pSpirit->GetItemData();
    TIsItemExtInfo* pExt = GetItemExtInfo();
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(d.iItemNo);
    const TCtMe* pMe = TCtUiStage::Me();
    // Looks everything up again, because the inventory may have changed since the panel was drawn.
    // These refusals write no message.
    if (!_FindItem(m_iEquipItemID, equip) || d.uItemID == 0 || d.iItemNo == 0 || d.iLevel == 0 || !pExt || !pRow ||
        !pMe || pRow->m_iPart != kSpiritPart)
        return false;
    bool bFree = false;
    for (int i = 0; i < kOptionRows; ++i)
        bFree = bFree || equip.m_OptionList.GetOptionID(i) == 0;
    if (!bFree)
    {
        m_pCostBoard->AddMessage(GameString(1762, "No Money"), kBoardFont);
        return false;
    }
    const TIsItemTableEntry* pEquipRow = TCtUiStage::ItemRow(equip.m_iItemNo);
    if (!pEquipRow)
        return false;
    const int iKind = pExt->GetOptionKind(d.iItemNo);
    const int p = pEquipRow->m_iPart;
    const int c = GetPartCategory(p);
    // A spirit fits if its kind equals the equipment's part or is -1. Kind 50 also fits the whole
    // of category 1 and kind 150 the whole of category 3, so for these the exact part does not
    // matter.
    if (!(iKind == p || iKind == -1 || (iKind == 50 && c == 1) || (iKind == 150 && c == 3)))
    {
        m_pCostBoard->AddMessage(GameString(1761, ""), kBoardFont);
        return false;
    }
    // The last argument of GetCost selects the operation: 0 mounting, 1 removal, 2 limit break.
    // The panels use the same numbers, so the price shown and the price checked agree.
    return _PaysCost(pExt->GetCost(d.iItemNo, d.iLevel, 0), pMe->GetAttr(7));
}

bool TCtUiLyric::_CheckRemoval()
{
    TIsItemRecord equip;
    if (!_FindItem(m_iEquipItemID, equip) || m_iSelectSlot < 0 || m_iSelectSlot >= kOptionRows)
        return false;
    const TCtSlotIcon::ItemData& d = m_pOption[m_iSelectSlot]->GetItemData();
    TIsItemExtInfo* pExt = GetItemExtInfo();
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(d.iItemNo);
    TCtItemSystem* pItems = Items();
    const TCtMe* pMe = TCtUiStage::Me();
    // The option flag is tested as in _RemovalPanel, where 0 gives the notice and no cost.
    if (d.uItemID == 0 || d.iItemNo == 0 || d.iLevel == 0 || !pExt || !pRow || !pItems || !pMe ||
        pRow->m_iPart != kSpiritPart || pExt->GetOptionFlag(d.iItemNo) == 0)
        return false;
    bool bHeld = false;
    // The row holds values copied at the last refresh. The equipment's present record must still
    // contain that option id, or the removal would concern something no longer mounted.
    for (int i = 0; i < kOptionRows; ++i)
        bHeld = bHeld || static_cast<uint32_t>(equip.m_OptionList.GetOptionID(i)) == d.uItemID;
    if (!bHeld)
        return false;
    // Tries the 6 by 10 cells of each backpack page as a place for the spirit and stops at the
    // first that fits, so a backpack with free cells in the wrong shape can still be refused.
    bool bRoom = false;
    for (int iPage = 0; iPage < pMe->GetBackpackPageNum() && !bRoom; ++iPage)
        for (int x = 0; x < 6 && !bRoom; ++x)
            for (int y = 0; y < 10 && !bRoom; ++y)
                bRoom = pItems->CanPlaceItem(d.iItemNo, x, y, iPage) != 0;
    if (!bRoom)
    {
        m_pCostBoard->AddMessage(GameString(1070, "No Money"), kBoardFont);
        return false;
    }
    return _PaysCost(pExt->GetCost(d.iItemNo, d.iLevel, 1), pMe->GetAttr(7));
}

bool TCtUiLyric::_CheckLimitBreak()
{
    const TCtSlotIcon::ItemData& d = m_pSpirit->GetItemData();
    TIsItemExtInfo* pExt = GetItemExtInfo();
    TCtItemSystem* pItems = Items();
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(d.iItemNo);
    const TCtMe* pMe = TCtUiStage::Me();
    if (d.uItemID == 0 || d.iItemNo == 0 || d.iLevel == 0 || !pExt || !pItems || !pRow || !pMe)
        return false;
    if (pRow->m_iPart != kSpiritPart)
    {
        m_pCostBoard->AddMessage(SystemText("言霊じゃないものは限界突破できません"), kBoardFont);
        return false;
    }
    // Only a spirit at its present cap may be broken: with a cap of 10, level 9 ends here with a
    // hint and level 10 goes on.
    if (d.iLevel < pExt->GetMaxOptionLevel(d.iItemNo, d.iLevel, d.iValue))
    {
        m_pHintBoard->AddMessage(GameString(1754, ""), kBoardFont);
        return false;
    }
    if (!pExt->CanLimitBreak(d.iItemNo, d.iLevel))
    {
        m_pCostBoard->AddMessage(GameString(1759, "Limit"), kBoardFont);
        return false;
    }
    int aiItemNo[3] = {0, 0, 0};
    int aiCount[3] = {0, 0, 0};
    if (!pExt->GetLimitBreakMaterials(d.iItemNo, d.iLevel, d.iValue, aiItemNo, aiCount))
        return false;
    // Unused places need no special case: with a need of 0 no count is too small.
    for (int i = 0; i < 3; ++i)
        if (TCtItemSystem::GetItemCount(pItems->GetInventory(), aiItemNo[i]) < aiCount[i])
        {
            m_pCostBoard->AddMessage(GameString(1760, ""), kBoardFont);
            return false;
        }
    return _PaysCost(pExt->GetCost(d.iItemNo, d.iLevel, 2), pMe->GetAttr(7));
}

// ---------------------------------------------------------------------------------------------------------
// Execute, the question and the answer.

TCtUiLyric::Asked TCtUiLyric::_Subject() const
{
    // Describes what a request would be about at this moment. _Confirm stores the result and OnOK
    // builds it again to compare, so both must take their ids by the same rules.
    Asked a;
    a.iMode = m_iMode;
    // Limit break reports 0 for the equipment, since it concerns the spirit alone.
    a.uEquipID = m_iMode == kModeLimitBreak ? 0 : m_iEquipItemID;
    if (m_iMode == kModeRemoval)
        a.uItemID = m_iSelectSlot >= 0 && m_iSelectSlot < kOptionRows ? m_pOption[m_iSelectSlot]->GetItemID() : 0;
    else
        a.uItemID = m_pSpirit->GetItemID();
    return a;
}

void TCtUiLyric::_Confirm(const GUtString& sText, const GUiColor& color)
{
    auto* pDialog = m_pUISystem ? dynamic_cast<TCtUiCommonDialog*>(m_pUISystem->Get(kCommonDialogScreen)) : nullptr;
    if (!pDialog)
        return;
    // Stored only when the dialog exists. A new question replaces the subject of the previous one.
    m_Asked = _Subject();
    pDialog->ShowDialog(sText, this, TRUE, FALSE, color);
}

void TCtUiLyric::_OnClickExecute()
{
    TIsItemExtInfo* pExt = GetItemExtInfo();
    if (!pExt)
        return;
    TIsItemRecord equip;
    const bool bEquip = _FindItem(m_iEquipItemID, equip);
    const TIsItemTableEntry* pEquipRow = bEquip ? TCtUiStage::ItemRow(equip.m_iItemNo) : nullptr;
    // Points into the item table's text and not into the local record; without equipment it is an
    // empty string, so the formats below get a valid pointer.
    const char* pEquipName = pEquipRow ? pEquipRow->m_sName.c_str() : "";
    if (m_iMode == kModeMounting)
    {
        if (!_CheckMounting())
            return;
        const TCtSlotIcon::ItemData& d = m_pSpirit->GetItemData();
        const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(d.iItemNo);
        if (!pEquipRow || !pRow)
            return;
        // Three questions, tested in this order. A spirit with option flag 0 gets its own, since
        // _CheckRemoval would refuse to take it out again; one with a remaining life of exactly 1
        // is asked about in red; the rest name both items.
        if (pExt->GetOptionFlag(d.iItemNo) == 0)
            _Confirm(GameString(1756, ""), GUiColor_White);
        else if (d.iValue2 == 1)
            _Confirm(GameString(1880, ""), GUiColor_Red);
        else
            _Confirm(Formatted(1751, "%s %s", pEquipName, pRow->m_sName.c_str()), GUiColor_White);
    }
    else if (m_iMode == kModeRemoval)
    {
        if (!_CheckRemoval())
            return;
        // _CheckRemoval has confirmed that the selected slot is an option row, so it can be used
        // as an index here.
        const TCtSlotIcon::ItemData& d = m_pOption[m_iSelectSlot]->GetItemData();
        const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(d.iItemNo);
        // A spirit with no life left gets the red question without names.
        if (d.iValue2 > 0 && pRow)
            _Confirm(Formatted(1752, "%s %s", pEquipName, pRow->m_sName.c_str()), GUiColor_White);
        else
            _Confirm(GameString(1830, ""), GUiColor_Red);
    }
    else
    {
        if (!_CheckLimitBreak())
            return;
        const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(m_pSpirit->GetItemNo());
        _Confirm(Formatted(1753, "%s", pRow ? pRow->m_sName.c_str() : ""), GUiColor_White);
    }
}

// The question is not modal: what it asked about may have changed before the answer, and then nothing
// is sent.
void TCtUiLyric::OnOK()
{
    const Asked now = _Subject();
    const Asked asked = m_Asked;
    // The stored subject is used up before anything is sent, so it does not remain for a later
    // answer.
    m_Asked = Asked();
    // Mode and both ids must all agree. If the player has swapped the spirit or selected another
    // option row meanwhile, the answer is dropped.
    if (now.iMode != asked.iMode || now.uEquipID != asked.uEquipID || now.uItemID != asked.uItemID)
        return;
    TCtItemSystem* pItems = Items();
    if (!pItems)
        return;
    if (m_iMode == kModeMounting)
    {
        // The slots are emptied and the wait begins only when the request was accepted; otherwise
        // everything stays in place for another try. The ids are read for the call before they are
        // cleared.
        if (m_iEquipItemID != 0 &&
            pItems->AskMountingOption(static_cast<int>(m_iEquipItemID), static_cast<int>(m_pSpirit->GetItemID())))
        {
            m_pSpirit->ClearItem();
            m_iEquipItemID = 0;
            m_bWaitResult = 1;
        }
    }
    else if (m_iMode == kModeRemoval)
    {
        if (m_iEquipItemID != 0 && m_iSelectSlot >= 0 && m_iSelectSlot < kOptionRows &&
            pItems->AskRemovalOption(static_cast<int>(m_iEquipItemID),
                                     static_cast<int>(m_pOption[m_iSelectSlot]->GetItemID())))
        {
            // Empties only the row on the screen. The equipment id goes too, so the item has to be
            // inserted again for the next removal.
            m_pOption[m_iSelectSlot]->ClearItem();
            m_iEquipItemID = 0;
            m_bWaitResult = 1;
        }
    }
    else if (pItems->AskLimitBreakOption(static_cast<int>(m_pSpirit->GetItemID())))
    {
        m_pSpirit->ClearItem();
        m_bWaitResult = 1;
    }
}

void TCtUiLyric::OnResultOption(int bSuccess)
{
    // Success uses texts 1789 to 1791 and failure 1792 to 1794, by mode: a failed removal, mode 1,
    // gives 1793.
    if (bSuccess)
        TCtUiStage::Message(GameString(1789 + m_iMode, "成功"), 0);
    else
        TCtUiStage::Message(GameString(1792 + m_iMode, "失敗"), 0);
}

// ---------------------------------------------------------------------------------------------------------
// Descriptions.

bool TCtUiLyric::_Expired(const TCtSlotIcon::ItemData& d, const TIsItemTableEntry& row) const
{
    // Without a client (tools, tests) the local clock stands in for the server's.
    TCtClient* pClient = GetClient();
    const uint32_t uNow = static_cast<uint32_t>(pClient ? pClient->GetServerTime() : GUtGetTime());
    // An item without a life span does not expire, whatever its expiry time says. For the others
    // the very second of expiry already counts as expired.
    return row.GetOptionLifeSpan() > 0 && d.uExpireTime <= uNow;
}

bool TCtUiLyric::_HeaderLines(const TCtSlotIcon::ItemData& d, const TIsItemTableEntry& row, bool bLifeFirst,
                              bool& rbRobot)
{
    rbRobot = false;
    // Items of this sort get no description, and false tells the caller to add nothing more.
    if (row.IsOptionLifeItem())
        return false;
    // Used without a test for null, so both callers make sure of the table before they come here.
    TIsItemExtInfo* pExt = GetItemExtInfo();
    const int n = d.iItemNo;
    m_pDescBoard->AddMessage(row.m_sName + " " + Decimal(d.iLevel) + "/" +
                             Decimal(pExt->GetMaxOptionLevel(n, d.iLevel, d.iValue)));
    const GUtString sLife = Formatted(1832, "RemainderLife", d.iValue2);
    // Text 1796 is the heading and the rank is added to the same number: rank 2 takes its name
    // from 1798.
    const GUtString sRank = GameString(1796, "") + GameString(1796 + pExt->GetOptionRank(n), "");
    if (bLifeFirst)
    {
        m_pDescBoard->AddMessage(sLife);
        m_pDescBoard->AddMessage(sRank);
    }
    else
    {
        m_pDescBoard->AddMessage(sRank);
        m_pDescBoard->AddMessage(sLife);
    }
    m_pDescBoard->AddMessage(GameString(1763, "Fit Part") + FitPart(pExt->GetOptionKind(n), rbRobot));
    const GUtString sJob = pExt->GetOptionText(n);
    if (!sJob.IsEmpty())
        m_pDescBoard->AddMessage(GameString(1922, "Job") + sJob);
    return true;
}

// The level is passed apart from the item's values, so the limit break screen can show a level the
// spirit does not have yet.
void TCtUiLyric::_AttrLines(const TCtSlotIcon::ItemData& d, const TIsItemTableEntry& row, int iLevel, bool bRobot)
{
    TIsItemExtInfo* pExt = GetItemExtInfo();
    for (const AttrLine& a : kAttrLines)
    {
        // The growth is worked out from the row's base value. A result of 0 gives no line, so the
        // board lists only attributes that change.
        const int v = static_cast<int>(pExt->GetGrowthValue(d.iItemNo, iLevel, a.pBase(row)));
        if (v == 0)
            continue;
        const bool bOwnRobotIds = bRobot && a.iRobotPlus != 0;
        // The sign chooses the text: HP of 30 uses 1574, HP of -30 uses 1576. For a robot part MP
        // takes 1856 or 1857 instead, as HP has no robot ids.
        const int iID = v > 0 ? (bOwnRobotIds ? a.iRobotPlus : a.iPlus) : (bOwnRobotIds ? a.iRobotMinus : a.iMinus);
        if (a.bFormat)
            m_pDescBoard->AddMessage(Formatted(iID, a.pDefault, v));
        else
            m_pDescBoard->AddMessage(GameString(iID, a.pDefault) + Decimal(v));
    }
}

// Rates are single precision; the percentages are taken from them in double and cut toward zero, so a
// rate stored as 0.8 reads 19.
void TCtUiLyric::_RateLines(const TCtSlotIcon::ItemData& d)
{
    TIsItemExtInfo* pExt = GetItemExtInfo();
    auto rate = [&](int iKind, int iID, const char* pDefault)
    {
        const float f = pExt->GetOptionRate(d.iItemNo, d.iLevel, iKind);
        // A rate of exactly 1 changes nothing and gets no line. Otherwise 1.5 reads as 50 with the
        // plus text and 0.75 as 25 with the minus text.
        if (f == 1.0f)
            return;
        const double dRate = static_cast<double>(f);
        if (f > 1.0f)
            m_pDescBoard->AddMessage(GameString(iID, pDefault) + Decimal((long long)std::trunc(dRate * 100.0 - 100.0)) +
                                     GameString(1928, "% plus"));
        else
            m_pDescBoard->AddMessage(GameString(iID, pDefault) + Decimal((long long)std::trunc(100.0 - dRate * 100.0)) +
                                     GameString(1927, "% minus"));
    };
    rate(20, 1924, "cast time:");
    rate(21, 1925, "recast time:");
    // Kind 22 is an amount and not a factor, so it is cut to a whole number and shown as it is;
    // anything between -1 and 1 gives no line.
    const int v = static_cast<int>(std::trunc(pExt->GetOptionRate(d.iItemNo, d.iLevel, 22)));
    if (v != 0)
        m_pDescBoard->AddMessage(GameString(1926, "Speed") + Decimal(v));
}

// The skill line the row's skill numbers could give is left out: they are fighting skills, and no table
// this screen may read names them.
void TCtUiLyric::_ShowOptionDesc()
{
    // Limit break writes its own text on this board through _ShowLimitBreakDesc, which the reset
    // below would erase.
    if (m_iMode == kModeLimitBreak)
        return;
    m_pDescBoard->Reset();
    // Starts empty, so when neither branch fills it item number 0 leads to the general hints at
    // the end.
    TCtSlotIcon::ItemData d;
    if (m_iSelectSlot >= 0 && m_iSelectSlot < kOptionRows)
    {
        d = m_pOption[m_iSelectSlot]->GetItemData();
        if (d.iItemNo == 0)
        {
            m_pDescBoard->AddMessage(GameString(1758, "空のスロット"));
            return;
        }
    }
    else if (m_iSelectSlot == kSpiritSlot && m_iMode == kModeMounting)
        d = m_pSpirit->GetItemData();
    if (!GetItemExtInfo())
        return;
    if (d.iItemNo > 0)
    {
        const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(d.iItemNo);
        bool bRobot = false;
        if (!pRow || !_HeaderLines(d, *pRow, true, bRobot))
            return;
        m_pDescBoard->AddMessage(GUtString(""));
        // Element 0 means none. Element 1 takes its name from text 807, element 2 from 808.
        if (pRow->mItemElm != 0)
            m_pDescBoard->AddMessage(Formatted(1750, "%s", GameString(806 + pRow->mItemElm, "").c_str()));
        // An expired spirit keeps its heading lines but shows no effects.
        if (_Expired(d, *pRow))
            return;
        _AttrLines(d, *pRow, d.iLevel, bRobot);
        _RateLines(d);
        return;
    }
    if (m_iMode == kModeMounting)
    {
        if (m_pSpirit->GetItemNo() == 0)
            m_pDescBoard->AddMessage(Formatted(1747, "%s", GameString(1743, "Mounting").c_str()));
        else
            m_pDescBoard->AddMessage(GUtString(""));
    }
    else
        m_pDescBoard->AddMessage(GameString(1748, ""));
}

// Returns 1 when the spirit may be broken and the panel should go on to materials and cost, and 0
// otherwise.
int TCtUiLyric::_ShowLimitBreakDesc()
{
    if (m_iMode != kModeLimitBreak)
        return 0;
    m_pDescBoard->Reset();
    const TCtSlotIcon::ItemData d = m_pSpirit->GetItemData();
    TIsItemExtInfo* pExt = GetItemExtInfo();
    if (!pExt || d.iItemNo <= 0)
        return 0;
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(d.iItemNo);
    bool bRobot = false;
    if (!pRow || !_HeaderLines(d, *pRow, false, bRobot))
        return 0;
    const int iCap = pExt->GetMaxOptionLevel(d.iItemNo, d.iLevel, d.iValue);
    // The level cap is tested before the break itself, in the same order as in _CheckLimitBreak,
    // so the hint and a later refusal name the same reason.
    if (d.iLevel < iCap)
    {
        m_pHintBoard->AddMessage(GameString(1754, ""));
        return 0;
    }
    if (!pExt->CanLimitBreak(d.iItemNo, d.iLevel))
    {
        m_pHintBoard->AddMessage(GameString(1759, "Limit"));
        return 0;
    }
    m_pDescBoard->AddMessage(GameString(1795, ""));
    // Still 1 for an expired spirit: only the preview of its effects is left out, and the panel
    // goes on.
    if (_Expired(d, *pRow))
        return 1;
    // Previews the attributes of the first level beyond the cap: a spirit at level 10 with a cap
    // of 10 shows the values of level 11.
    _AttrLines(d, *pRow, iCap + 1, bRobot);
    _RateLines(d);
    return 1;
}
