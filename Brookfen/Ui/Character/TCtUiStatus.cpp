/*
 * Builds and fills the window that shows the own character's numbers, with one set of text rows
 * and bars shared by a player page and a robot page. The constructor creates the widgets once;
 * later work only rewrites texts, swaps images and toggles visibility. Two flags, m_bPlayerPage
 * and m_bSmallMode, steer the rest: OnUiOpen() reads them to refresh the data, show the page and
 * then apply the layout, in that order. The refresh methods pull values from the own player and
 * skip the lower rows in the small layout, so a change to the full layout must go through
 * OnUiOpen(). The small setters push single values in between and, where a row means different
 * things per page, ignore values for the page not shown.
 */
#include "Brookfen/Ui/Character/TCtUiStatus.h"

#include "Brookfen/Client/TCtClient.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/House/TCtHouseSystem.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Social/TCtGuildSystem.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "KLib/UI/GUiBar.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "Platform/PfStepTrace.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

// The constructor subtracts 7 from x and 16 from y to place these rows inside the frame: {18, 42}
// becomes (11, 26). A value cell takes its x from the value table but its y from the name table,
// so a name and its value stay on one line.
const int TCtUiStatus::m_iLeftAttrNamePos[kLeftRows][2] = {{18, 42},  {18, 58},  {18, 74},  {18, 90},
                                                           {18, 106}, {18, 122}, {18, 138}, {18, 154},
                                                           {18, 170}, {18, 186}, {18, 202}};
const int TCtUiStatus::m_iLeftAttrValPos[kLeftRows][2] = {{48, 42},  {48, 58},  {48, 74},  {48, 90},
                                                          {48, 106}, {48, 122}, {48, 138}, {48, 154},
                                                          {48, 170}, {83, 186}, {83, 202}};
const int TCtUiStatus::m_iRightAttrNamePos[kRightRows][2] = {{163, 42},  {163, 58},  {163, 74}, {163, 90},
                                                             {163, 106}, {163, 122}, {163, 138}, {163, 154},
                                                             {163, 170}, {163, 186}};
const int TCtUiStatus::m_iRightAttrValPos[kRightRows][2] = {{193, 42},  {193, 58},  {193, 74}, {208, 90},
                                                            {208, 106}, {208, 122}, {208, 138}, {208, 154},
                                                            {208, 170}, {208, 186}};
// Used without an offset, because the basic rows are children of the window and not of the frame.
// Entries 0 to 2 form the left column, 3 to 5 the right one.
const int TCtUiStatus::iBasicNamePos[kBasicRows][2] = {{18, 225},  {18, 241},  {18, 257},
                                                       {163, 225}, {163, 241}, {163, 257}};

namespace
{
const GUiColor kPurple(255, 0, 255);
// Indexed by RIGHT_ATTR_HP, RIGHT_ATTR_MP and RIGHT_ATTR_EXP, so the order must match that enum.
// SelectPage() replaces the middle image when the page changes.
const char* const kBarImage[TCtUiStatus::kBars] = {"uimHP", "uimMP", "uimEXP"};

GUiFont StatusFont(const GUiColor& color)
{
    return GUiFont(g_sStandardFont1, 12, 12, 1, 0, color, GUiColor_Red, FALSE, FALSE);
}

void Keyed(GUiView* p, int iLayer)
{
    p->BackgroundColor(kPurple);
    p->SetImageColorKey(kPurple, TRUE);
    p->SetLayerOffset(iLayer);
}

GUtString Number(int i)
{
    GUtString s;
    s.Printf("%d", i);
    return s;
}

GUtString Pair(int iCur, int iMax)
{
    GUtString s;
    s.Printf("%d/%d", iCur, iMax);
    return s;
}

GUtString Range(int iLow, int iHigh)
{
    GUtString s;
    s.Printf("%d ~ %d", iLow, iHigh);
    return s;
}

GUtString Percent(float fPercent)
{
    GUtString s;
    s.Printf("%0.2f%%", fPercent);
    return s;
}

// The string comes in by value, so the caller's text stays unchanged.
GUtString Joined(GUtString s, const char* pTail)
{
    s += pTail;
    return s;
}

// Gives all the listed states the same iRow, so states sharing a row look alike.
void SetCells(GUiTouch* p, std::initializer_list<int> states, int iRow)
{
    for (int iState : states)
        p->SetImageSequence(iState, 0, iRow, 0.0f);
}

void Show(GUiObject* p, bool bShow)
{
    if (p)
        p->Visible(bShow ? TRUE : FALSE, TRUE);
}
} // namespace

TCtUiStatus::TCtUiStatus(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(0, 0, UI_STATUSMAX_CAPTION_WIDTH, UI_STATUSMAX_FRAME_HEIGHT + UI_STATUSMAX_CAPTION_HEIGHT,
                GUtString(), colorKey, bUseColorKey, bVisible, pParent, FALSE)
{
    const GUiFont fontA = StatusFont(GUiColor_White);
    const GUiFont fontB = StatusFont(GUiColor_Black);
    // Layers are counted from the window's own offset, so the parts keep their order relative to
    // each other wherever the window is stacked.
    const int L = GetLayerOffset();
    auto view = [&](GUiView* pParentView, int x, int y, int w, int h, const char* pImage, int iLayer)
    {
        auto* p = new GUiView(x, y, w, h, pParentView);
        p->SetImage(pImage);
        Keyed(p, iLayer);
        return p;
    };
    auto text = [&](GUiView* pParentView, int x, int y, int w, const GUtString& s, int iAlign,
                    const GUiFont& font, int iLayer)
    {
        auto* p = new GUiText(x, y, w, 14, pParentView, s, iAlign, font, FALSE);
        Keyed(p, iLayer);
        return p;
    };
    auto touch = [&](int x, int y, int w, int h, const char* pImage, int iLayer)
    {
        auto* p = new GUiTouch(x, y, w, h, this, GUtString(), GUiText::ALIGN_CENTER);
        p->SetImage(pImage);
        Keyed(p, iLayer);
        return p;
    };

    m_pCaption = view(this, 0, 0, UI_STATUSMAX_CAPTION_WIDTH, UI_STATUSMAX_CAPTION_HEIGHT, "UiTp0100", L);
    m_pFrameShade = view(this, 7, 18, UI_STATUSMAX_FRAME_WIDTH, UI_STATUSMAX_FRAME_HEIGHT, "uim12000", L);
    m_pFrameShade->SetImageOpaque(0.8f);
    m_pFrame = view(this, 7, 18, UI_STATUSMAX_FRAME_WIDTH, UI_STATUSMAX_FRAME_HEIGHT, "uim12090", L + 2);
    m_pTitle = text(this, 20, 5, 100, GameString(261, "Status"), GUiText::ALIGN_LEFT, fontB, L + 3);
    m_pBValueText = text(this, 124, 24, 100, GUtString(), GUiText::ALIGN_RIGHT, fontA, L + 1);

    m_pPlayerButton = touch(13, 20, 26, 22, "uim01300", L + 8);
    AddTip(m_pPlayerButton, GameString(447, "Player"));
    m_pRobotButton = touch(41, 20, 26, 22, "uim01400", L + 8);
    AddTip(m_pRobotButton, GameString(448, "Robot"));
    // Needs both page buttons to exist already, and matches the initial m_bPlayerPage of 1.
    _SetPageButtons(true);
    m_pSmallButton = touch(260, 2, 16, 16, "uicmsm00", L + 7);
    m_pCloseButton = touch(279, 2, 16, 16, "uicmcl00", L + 7);
    for (GUiTouch* p : {m_pSmallButton, m_pCloseButton})
    {
        SetCells(p, {GUiObject_ST_IDLE}, 0);
        SetCells(p, {GUiObject_ST_IDLE_CHECK, GUiObject_ST_MOUSE_IN}, 1);
        SetCells(p, {GUiObject_ST_MOUSE_IN_CHECK}, 2);
    }

    for (int i = 0; i < kBars; ++i)
    {
        // Gives 26, 42 and 58, the same lines as the first three right rows after their offset (42
        // - 16 = 26), so each bar sits behind its text.
        const int y = 26 + 16 * i;
        m_pBarBase[i] = view(m_pFrame, 186, y, 102, 12, "uimBase", L + 3);
        m_pBar[i] = new GUiBar(186, y, 102, 12, m_pFrame);
        m_pBar[i]->SetFgImage(kBarImage[i], 0);
        m_pBar[i]->SetFgImageColorKey(kPurple, TRUE);
        Keyed(m_pBar[i], L + 4);
        m_pBar[i]->MinValue(0);
        // HP and MP end at 99, the experience at 100.
        m_pBar[i]->MaxValue(i == RIGHT_ATTR_EXP ? 100 : 99);
        m_pBar[i]->CurValue(0);
    }
    for (int i = 0; i < kLeftRows; ++i)
    {
        const int y = m_iLeftAttrNamePos[i][1] - 16;
        // The left names use the consecutive string ids 876 to 886. Row 1 is renamed later by
        // SetJobRow().
        m_pLeftAttrName[i] = text(m_pFrame, m_iLeftAttrNamePos[i][0] - 7, y, 56, GameString(876 + i, ""),
                                  GUiText::ALIGN_LEFT, fontA, L + 8);
        const bool bLeft = i <= 2 || i >= 9;
        m_pLeftAttrVal[i] = text(m_pFrame, m_iLeftAttrValPos[i][0] - 7, y, 102, GUtString(),
                                 bLeft ? GUiText::ALIGN_LEFT : GUiText::ALIGN_RIGHT, fontA, L + 8);
    }
    for (int i = 0; i < kRightRows; ++i)
    {
        const int y = m_iRightAttrNamePos[i][1] - 16;
        // Rows 0 to 8 use ids 887 to 895; the last row's id lies outside that run and is chosen
        // apart.
        m_pRightAttrName[i] = text(m_pFrame, m_iRightAttrNamePos[i][0] - 7, y, 56,
                                   GameString(i <= 8 ? 887 + i : 1375, ""), GUiText::ALIGN_LEFT, fontA, L + 8);
        // The first three values share their bar's x (193 - 7 = 186) and its width of 102, so the
        // centred text falls on the middle of the bar.
        const bool bBar = i <= RIGHT_ATTR_EXP;
        m_pRightAttrVal[i] = text(m_pFrame, m_iRightAttrValPos[i][0] - 7, y, bBar ? 102 : 84, GUtString(),
                                  bBar ? GUiText::ALIGN_CENTER : GUiText::ALIGN_RIGHT, fontA, L + 8);
    }
    for (int i = 0; i < kBasicRows; ++i)
    {
        const int x = iBasicNamePos[i][0], y = iBasicNamePos[i][1];
        m_pBasicName[i] = text(this, x, y, UI_STATUSMAX_BASICNAME_WIDTH, GameString(501 + i, ""),
                               GUiText::ALIGN_LEFT, fontA, L + 8);
        m_pBasicName[i]->Enable(TRUE, FALSE);
        // The cells of one row are offsets from x: value at 28, difference at 63, key at 93 and
        // cost at 106. With x = 18 the key covers 111 to 124 and the cost starts at 124, so
        // widening one cell means moving those after it.
        m_pBasicVal[i] = text(this, x + 28, y, UI_STATUSMAX_BASICATTR_WIDTH, GUtString(), GUiText::ALIGN_RIGHT,
                              fontA, L + 8);
        m_pBasicDiff[i] = text(this, x + 63, y, 30, GUtString(), GUiText::ALIGN_RIGHT, fontA, L + 8);
        m_pAddPoint[i] = touch(x + 93, y + 1, UI_STATUSMAX_ADDPOINT_WIDTH, UI_STATUSMAX_ADDPOINT_WIDTH,
                               "uim01600", L + 8);
        SetCells(m_pAddPoint[i], {GUiObject_ST_IDLE, GUiObject_ST_MOUSE_IN}, 0);
        SetCells(m_pAddPoint[i], {GUiObject_ST_IDLE_CHECK, GUiObject_ST_MOUSE_IN_CHECK}, 2);
        AddTip(m_pAddPoint[i], GameString(507 + i, ""));
        m_pPointCost[i] = text(this, x + 106, y, 21, GUtString("0"), GUiText::ALIGN_RIGHT, fontA, L + 8);
    }
    m_pLeftPointName = text(this, 163, 273, 90, GameString(904, "Left point"), GUiText::ALIGN_LEFT, fontA, L + 8);
    m_pLeftPointVal = text(this, 258, 273, 30, GUtString(), GUiText::ALIGN_LEFT, fontA, L + 8);

    WindowMovable(TRUE);
    Create();
    // The window starts hidden whatever bVisible was; SelectPage() is the way to open it.
    Visible(FALSE, TRUE);
}

TCtUiStatus::~TCtUiStatus()
{
    // The tips are tied to the key pointers, so they are removed while the keys still exist.
    for (GUiTouch* p : m_pAddPoint)
        RemoveTip(p);
    // Rows and bars live in the frame, so they go before it.
    auto drop = [](auto*& p)
    {
        delete p;
        p = nullptr;
    };
    for (int i = 0; i < kBars; ++i)
    {
        drop(m_pBar[i]);
        drop(m_pBarBase[i]);
    }
    for (int i = 0; i < kLeftRows; ++i)
    {
        drop(m_pLeftAttrName[i]);
        drop(m_pLeftAttrVal[i]);
    }
    for (int i = 0; i < kRightRows; ++i)
    {
        drop(m_pRightAttrName[i]);
        drop(m_pRightAttrVal[i]);
    }
    for (int i = 0; i < kBasicRows; ++i)
    {
        drop(m_pBasicName[i]);
        drop(m_pBasicVal[i]);
        drop(m_pBasicDiff[i]);
        drop(m_pAddPoint[i]);
        drop(m_pPointCost[i]);
    }
    drop(m_pLeftPointName);
    drop(m_pLeftPointVal);
    drop(m_pPlayerButton);
    drop(m_pRobotButton);
    drop(m_pSmallButton);
    drop(m_pCloseButton);
    drop(m_pBValueText);
    drop(m_pTitle);
    drop(m_pFrame);
    drop(m_pFrameShade);
    drop(m_pCaption);
}

TPrPlayer* TCtUiStatus::_Me()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr;
    return pPlayers ? pPlayers->GetMe() : nullptr;
}

// Without a client the clock reads 0, and HouseTimeText() then counts the whole end time as
// remaining: an end of 1000000 would show 11 days.
int64_t TCtUiStatus::_ServerTime()
{
    TCtClient* pClient = GetClient();
    return pClient ? pClient->GetServerTime() : 0;
}

// Finds the clicked child by pointer. The add-point keys are indexed from 0 but attributes are
// numbered from 1, so the key at index 2 asks for attribute 3. A click on another child does
// nothing and still returns 1.
int TCtUiStatus::OnLClick(GUiObject* pChild)
{
    if (pChild == m_pSmallButton)
        SwitchSmallMode();
    else if (pChild == m_pCloseButton)
        CloseUi();
    else if (pChild == m_pPlayerButton)
        SelectPage(true);
    else if (pChild == m_pRobotButton)
        SelectPage(false);
    else
        for (int i = 0; i < kBasicRows; ++i)
            if (pChild && pChild == m_pAddPoint[i])
                AskAddPoint(i + 1);
    return 1;
}

int TCtUiStatus::UIOnOffSwitch()
{
    SwitchOnPage(true);
    return 0;
}

// Runs one step of the cycle. Hidden, or showing the other page: select the wanted page and keep
// the current layout. Small on this page: grow to full. Full on this page: close. The next opening
// is small again because OnUiClose() resets the flag.
void TCtUiStatus::SwitchOnPage(bool bPlayer)
{
    if (!IsVisible() || IsPlayerPage() != bPlayer)
    {
        SelectPage(bPlayer);
        return;
    }
    if (IsSmallMode())
    {
        SwitchSmallMode();
        SelectPage(bPlayer);
        return;
    }
    CloseUi();
}

void TCtUiStatus::SelectPage(bool bPlayer)
{
    // Set before ShowUi(), because OnUiOpen() and Refresh() choose the page by this flag.
    m_bPlayerPage = bPlayer ? 1 : 0;
    // The second bar serves as MP or EP. Its image is swapped here, while its label is swapped in
    // ShowPlayerPage() and ShowRobotPage(), so a new entry to a page must take care of both.
    m_pBar[RIGHT_ATTR_MP]->SetFgImage(bPlayer ? "uimMP" : "uimEP", 0);
    ShowUi();
}

// Flips the flag first and then runs the whole opening again. The refresh in it is needed because
// the lower rows are not filled while the window is small.
void TCtUiStatus::SwitchSmallMode()
{
    m_bSmallMode = m_bSmallMode ? 0 : 1;
    OnUiOpen();
}

void TCtUiStatus::OnUiOpen()
{
    Refresh();
    if (m_bPlayerPage)
        ShowPlayerPage();
    else
        ShowRobotPage();
    // The layout comes after the page, since ApplySmallLayout() has to hide the basic block and
    // the left points whatever the page step did with them.
    if (m_bSmallMode)
        ApplySmallLayout();
    else
        ApplyFullLayout();
    Pf::TraceStep("status window %s page, %s layout", m_bPlayerPage ? "player" : "robot",
                  m_bSmallMode ? "small" : "full");
}

// Closing a visible window resets only the flag and leaves the rows as they were laid out; the
// next OnUiOpen() applies the small layout. Closing a hidden one keeps the flag.
void TCtUiStatus::OnUiClose()
{
    if (!IsVisible())
    {
        // Already hidden: only the layout of the flag is laid out again.
        if (m_bSmallMode)
            ApplySmallLayout();
        else
            ApplyFullLayout();
        Visible(FALSE, TRUE);
        return;
    }
    // Every opening after a close starts small.
    m_bSmallMode = 1;
    Visible(FALSE, TRUE);
}

// The selected button uses row 2 in its three states, so it looks the same under the mouse. The
// other one steps through rows 0, 1 and 2. Both go back to idle so that no earlier state lingers
// after the switch.
void TCtUiStatus::_SetPageButtons(bool bPlayer)
{
    GUiTouch* pShown = bPlayer ? m_pPlayerButton : m_pRobotButton;
    GUiTouch* pOther = bPlayer ? m_pRobotButton : m_pPlayerButton;
    SetCells(pShown, {GUiObject_ST_IDLE, GUiObject_ST_MOUSE_IN, GUiObject_ST_MOUSE_IN_CHECK}, 2);
    SetCells(pOther, {GUiObject_ST_IDLE}, 0);
    SetCells(pOther, {GUiObject_ST_MOUSE_IN}, 1);
    SetCells(pOther, {GUiObject_ST_MOUSE_IN_CHECK}, 2);
    pShown->SetState(GUiObject_ST_IDLE);
    pOther->SetState(GUiObject_ST_IDLE);
}

// bWithKeys counts only together with bShow: the keys and costs are never shown without their
// attribute rows.
void TCtUiStatus::_ShowBasicBlock(bool bShow, bool bWithKeys)
{
    for (int i = 0; i < kBasicRows; ++i)
    {
        Show(m_pBasicName[i], bShow);
        Show(m_pBasicVal[i], bShow);
        Show(m_pBasicDiff[i], bShow);
        Show(m_pAddPoint[i], bShow && bWithKeys);
        Show(m_pPointCost[i], bShow && bWithKeys);
    }
}

void TCtUiStatus::ShowPlayerPage()
{
    CloseAttachedTips();
    // ShowRobotPage() removes these tips, so they are attached again whenever the player page is
    // shown.
    for (int i = 0; i < kBasicRows; ++i)
        AddTip(m_pAddPoint[i], GameString(507 + i, ""));
    m_bPlayerPage = 1;
    Visible(TRUE, TRUE);
    m_pTitle->Text(GameString(1218, "Player Status"));
    _SetPageButtons(true);
    m_pRightAttrName[RIGHT_ATTR_MP]->Text(GameString(888, "MP"));
    _ShowBasicBlock(!m_bSmallMode, true);
}

void TCtUiStatus::ShowRobotPage()
{
    CloseAttachedTips();
    for (GUiTouch* p : m_pAddPoint)
        RemoveTip(p);
    m_bPlayerPage = 0;
    Visible(TRUE, TRUE);
    m_pTitle->Text(GameString(1219, "Robot Status"));
    _SetPageButtons(false);
    // The left points, keys and costs belong to the player page only. The basic names and values
    // stay in use here, as RefreshRobot() fills them with the robot's numbers.
    Show(m_pLeftPointName, false);
    Show(m_pLeftPointVal, false);
    m_pRightAttrName[RIGHT_ATTR_MP]->Text(GameString(897, "EP"));
    for (int i = 0; i < kBasicRows; ++i)
    {
        Show(m_pAddPoint[i], false);
        Show(m_pPointCost[i], false);
    }
}

// Window, shade and frame must have the same size, so they are changed together. The drag area is
// read back from the shade and therefore has to be set after the shade is resized.
void TCtUiStatus::_ApplyLayout(int iHeight, const char* pShade, const char* pFrame)
{
    SetSize(UI_STATUSMAX_FRAME_WIDTH, iHeight);
    m_pFrameShade->SetSize(UI_STATUSMAX_FRAME_WIDTH, iHeight);
    m_pFrameShade->SetImage(pShade);
    m_pFrame->SetSize(UI_STATUSMAX_FRAME_WIDTH, iHeight);
    m_pFrame->SetImage(pFrame);
    SetDragArea(GUiRect(0, 0, m_pFrameShade->Width(), m_pFrameShade->Height()));
}

// Shows the upper rows only; the six basic attributes are left to the page methods, as the two
// pages show different parts of them.
void TCtUiStatus::ApplyFullLayout()
{
    _ApplyLayout(UI_STATUSMAX_FRAME_HEIGHT, "uim12000", "uim12090");
    m_bSmallMode = 0;
    for (int i = 0; i < kLeftRows; ++i)
    {
        Show(m_pLeftAttrName[i], true);
        Show(m_pLeftAttrVal[i], true);
    }
    for (int i = 0; i < kRightRows; ++i)
    {
        Show(m_pRightAttrName[i], true);
        Show(m_pRightAttrVal[i], true);
    }
}

// Keeps rows 0 to 2, the ones the refresh methods fill before their small-mode return. The last of
// them starts at 74 - 16 = 58 in the frame and is 14 high, so it ends at 72, inside the height of
// 80.
void TCtUiStatus::ApplySmallLayout()
{
    _ApplyLayout(kSmallHeight, "uim01000", "uim01090");
    m_bSmallMode = 1;
    for (int i = 0; i < kLeftRows; ++i)
    {
        Show(m_pLeftAttrName[i], i <= 2);
        Show(m_pLeftAttrVal[i], i <= 2);
    }
    for (int i = 0; i < kRightRows; ++i)
    {
        Show(m_pRightAttrName[i], i <= 2);
        Show(m_pRightAttrVal[i], i <= 2);
    }
    _ShowBasicBlock(false, false);
    Show(m_pLeftPointName, false);
    Show(m_pLeftPointVal, false);
}

void TCtUiStatus::Refresh()
{
    if (m_bPlayerPage)
        RefreshPlayer();
    else
        RefreshRobot();
    m_bNeedRefresh = 0;
}

// Writes the text only; the bars are moved by _SetBars().
void TCtUiStatus::_SetPair(int iRow, int iCur, int iMax)
{
    m_pRightAttrVal[iRow]->Text(Pair(iCur, iMax));
}

// Takes a percentage, not the hundredths that _SetBars() takes: 45.67 gives the text "45.67%" and
// the bar value 45, the fraction being cut off.
void TCtUiStatus::_SetPercent(float fPercent)
{
    m_pRightAttrVal[RIGHT_ATTR_EXP]->Text(Percent(fPercent));
    m_pBar[RIGHT_ATTR_EXP]->CurValue(static_cast<int>(fPercent));
}

void TCtUiStatus::_SetBars(int iHP, int iMaxHP, int iMP, int iMaxMP, int iExp)
{
    // A maximum below 1 counts as 1.
    m_pBar[RIGHT_ATTR_HP]->CurValue(iHP * 100 / std::max(iMaxHP, 1));
    // Multiplying first keeps the integer division useful: 30 of 120 gives 3000 / 120 = 25, while
    // 30 / 120 alone would give 0.
    m_pBar[RIGHT_ATTR_MP]->CurValue(iMP * 100 / std::max(iMaxMP, 1));
    // The experience arrives in hundredths of a percent, so 4567 sets the bar to 45.
    m_pBar[RIGHT_ATTR_EXP]->CurValue(iExp / 100);
}

// Left row 1 is shared: job name on the player page, form name on the robot page. The label is
// rewritten with the value, because the other page may have used the row last.
void TCtUiStatus::SetJobRow(bool bPlayer, int iValue)
{
    if (bPlayer)
    {
        m_pLeftAttrName[1]->Text(Joined(GameString(877, "Job"), " "));
        m_pLeftAttrVal[1]->Text(TCtGetJobName(iValue));
        return;
    }
    // With no form entry the row keeps its former label and text.
    const TRobotFormEntry* pForm = g_pCommonData ? g_pCommonData->GetRobotFormEntry(iValue) : nullptr;
    if (!pForm)
        return;
    m_pLeftAttrName[1]->Text(Joined(GameString(1690, "Form"), " "));
    m_pLeftAttrVal[1]->Text(pForm->m_sName);
}

GUtString TCtUiStatus::HouseTimeText(uint32_t uEnd, uint32_t uNow)
{
    // An end time of 0 means there is no time to show.
    if (uEnd == 0)
        return GUtString();
    // Must come before the subtraction, which would wrap around in unsigned arithmetic. An end
    // equal to the current time passes and ends up as "soon".
    if (uEnd < uNow)
        return GameString(1369, "");
    const uint32_t r = uEnd - uNow;
    // Only the largest unit that is not zero is shown. For 93784 seconds left, uDays is 1, uHours
    // is 7384 / 3600 = 2 and uMinutes is 184 / 60 = 3, and the text names just the 1 day.
    const uint32_t uDays = r / 86400, uHours = r % 86400 / 3600, uMinutes = r % 3600 / 60;
    auto unit = [](int iID, const char* pDefault, uint32_t u)
    { return GUtCheckedFormat(GameString(iID, pDefault).c_str(), pDefault, 255, u); };
    if (uDays)
        return unit(1370, "%u day", uDays);
    if (uHours)
        return unit(1371, "%u hour", uHours);
    if (uMinutes)
        return unit(1372, "%u minit", uMinutes);
    // Reached with less than 60 seconds left.
    return GameString(1373, "It will end soon.");
}

// Address and time stay empty unless the house state is above 0, and they are written either way,
// so texts of an earlier state are cleared. The server time is cut to 32 bits to match the end
// time.
void TCtUiStatus::_HouseRows(TPrPlayer& me)
{
    GUtString sAddress, sTime;
    if (me.GetHouseState() > 0)
    {
        sAddress = TCtHouseAddressText(me.GetAttr(20), me.GetAttr(21));
        sTime = HouseTimeText(static_cast<uint32_t>(me.GetAttr(25)), static_cast<uint32_t>(_ServerTime()));
    }
    m_pLeftAttrVal[9]->Text(GameString(226 + me.GetHouseState(), ""));
    m_pLeftAttrVal[10]->Text(sAddress);
    m_pRightAttrVal[9]->Text(sTime);
}

// Expects nine values, v[0] to v[8], in an order both pages share. v[4] with v[5] and v[6] with
// v[7] are the low and high ends of two ranges; the others are single numbers.
void TCtUiStatus::_UiDataRows(const int* v)
{
    m_pLeftAttrVal[3]->Text(Range(v[4], v[5]));
    m_pRightAttrVal[3]->Text(Range(v[6], v[7]));
    m_pLeftAttrVal[4]->Text(Number(v[1]));
    m_pLeftAttrVal[5]->Text(Number(v[0]));
    m_pLeftAttrVal[6]->Text(Number(v[3]));
    m_pRightAttrVal[4]->Text(Number(v[8]));
    m_pRightAttrVal[5]->Text(Number(v[2]));
}

// A difference of 5 shows "+5" in green and -5 shows "-5" in red, whichever value bSigned has.
// Zero empties the text and leaves the visibility alone.
void TCtUiStatus::_ShowDiff(int i, int iDiff, bool bSigned)
{
    GUiText* p = m_pBasicDiff[i];
    if (iDiff == 0)
    {
        p->Text(GUtString());
        return;
    }
    GUtString s;
    if (iDiff > 0)
        s.Printf("+%d", iDiff);
    else if (bSigned)
        s.Printf("%d", iDiff);
    else
        s.Printf("-%d", -iDiff);
    p->Font(StatusFont(iDiff > 0 ? GUiColor_Green : GUiColor_Red));
    p->Text(s);
    // A refresh may run while the window is hidden, and must not make a single text appear then.
    if (IsVisible())
        p->Visible(TRUE, TRUE);
}

void TCtUiStatus::RefreshPlayer()
{
    TPrPlayer* pMe = _Me();
    if (!pMe)
        return;
    TPrPlayer& me = *pMe;
    const TPrPersonalAttrObj& per = *me.GetPersonalAttrObj();
    const int iHP = per.m_iHP.GetValue(), iMaxHP = per.m_iMaxHP.GetValue();
    const int iMP = per.m_iMP.GetValue(), iMaxMP = per.m_iMaxMP.GetValue();
    m_pLeftAttrVal[0]->Text(me.GetName());
    SetJobRow(true, me.GetAttr(1));
    m_pLeftAttrVal[2]->Text(Number(me.GetBasicAttr(0)));
    _SetPair(RIGHT_ATTR_HP, iHP, iMaxHP);
    _SetPair(RIGHT_ATTR_MP, iMP, iMaxMP);
    // Attribute 15 holds hundredths of a percent: 4567 is shown as "45.67%".
    m_pRightAttrVal[RIGHT_ATTR_EXP]->Text(Percent(me.GetAttr(15) / 100.0f));
    _SetBars(iHP, iMaxHP, iMP, iMaxMP, me.GetAttr(15));
    // For other jobs the text is left as it is.
    if (HasBValue(me.GetAttr(1)))
        m_pBValueText->Text(Joined(GUtString("B:"), Number(me.GetBValue()).c_str()));
    // The rows below are hidden in the small layout, so their lookups are skipped. OnUiOpen()
    // refreshes again when the window grows.
    if (m_bSmallMode)
        return;

    _HouseRows(me);
    m_pLeftAttrVal[7]->Text(TCtGetTypeName(me.GetAttr(5)));
    m_pRightAttrVal[6]->Text(Number(me.GetAttr(7)));
    m_pRightAttrVal[7]->Text(GameString(650 + me.GetFame(), ""));
    UpdateGuildInfo(&me);
    // When the own player is not a TCtPlayer, the nine values stay 0 and the rows show zeros.
    auto* pPlayer = dynamic_cast<TCtPlayer*>(&me);
    int aiValues[9] = {};
    for (int i = 0; i < 9; ++i)
        aiValues[i] = pPlayer ? pPlayer->GetMeUiData(i) : 0;
    _UiDataRows(aiValues);

    for (int i = 0; i < kBasicRows; ++i)
    {
        // Index 0 of the basic attributes is the level, written to left row 2 above, so the six
        // rows read indices 1 to 6.
        const int b = me.GetBasicAttr(i + 1), e = me.GetEffectBAttr(i + 1);
        m_pBasicVal[i]->Text(Number(b));
        if (b == e)
        {
            m_pBasicDiff[i]->Text(GUtString());
            m_pBasicDiff[i]->Visible(FALSE, TRUE);
        }
        else
            _ShowDiff(i, e - b, false);
        // The cost is that of the next point: with b = 20 the entry for 21 is looked up. The limit
        // below is looked up by attribute 1, the job.
        const TLpLevelPointTable1Entry* pCost =
            g_pCommonData ? static_cast<const TLpLevelPointTable1Entry*>(
                                g_pCommonData->m_LevelPointTable1.FindEntry(b + 1))
                          : nullptr;
        const TLpLevelPointTable2Entry* pLimit =
            g_pCommonData ? static_cast<const TLpLevelPointTable2Entry*>(
                                g_pCommonData->m_LevelPointTable2.FindEntry(me.GetAttr(1)))
                          : nullptr;
        const int iLimit = pLimit ? pLimit->m_iValue : 0;
        // The key goes away only when b has reached both the table's highest level and the job's
        // limit. If these were 100 and 120, a value of 110 would still keep its key. Without a
        // limit entry iLimit is 0 and the highest level alone decides.
        if (b >= TLpLevelPointTable1Entry::GetMaxLevel() && b >= iLimit)
        {
            m_pAddPoint[i]->Visible(FALSE, TRUE);
            m_pPointCost[i]->Visible(FALSE, TRUE);
            m_pPointCost[i]->Text(GUtString());
            continue;
        }
        // A missing cost entry gives an empty cost, but the key is still shown.
        m_pPointCost[i]->Text(pCost ? Number(pCost->m_iValue1) : GUtString());
        if (IsVisible())
        {
            m_pPointCost[i]->Visible(TRUE, TRUE);
            m_pAddPoint[i]->Visible(TRUE, TRUE);
        }
    }
    m_pLeftPointVal->Text(Number(me.GetAttr(3)));
}

void TCtUiStatus::RefreshRobot()
{
    TPrPlayer* pMe = _Me();
    if (!pMe)
        return;
    TPrPlayer& me = *pMe;
    // The robot's numbers come from other attributes of the same player object: HP in 8 and 16, EP
    // in 9 and 17, experience in 22 and level in 11.
    _SetPair(RIGHT_ATTR_HP, me.GetAttr(8), me.GetAttr(16));
    _SetPair(RIGHT_ATTR_MP, me.GetAttr(9), me.GetAttr(17));
    m_pRightAttrVal[RIGHT_ATTR_EXP]->Text(Percent(me.GetAttr(22) / 100.0f));
    _SetBars(me.GetAttr(8), me.GetAttr(16), me.GetAttr(9), me.GetAttr(17), me.GetAttr(22));
    m_pLeftAttrVal[0]->Text(me.GetName());
    SetJobRow(false, me.GetFormType());
    m_pLeftAttrVal[2]->Text(Number(me.GetAttr(11)));
    if (m_bSmallMode)
        return;

    _HouseRows(me);
    m_pLeftAttrVal[7]->Text(TCtGetTypeName(me.GetAttr(5)));
    m_pRightAttrVal[7]->Text(GameString(650 + me.GetFame(), ""));
    m_pRightAttrVal[6]->Text(Number(me.GetAttr(7)));
    auto* pPlayer = dynamic_cast<TCtPlayer*>(&me);
    int aiValues[9] = {};
    for (int i = 0; i < 9; ++i)
        aiValues[i] = pPlayer ? pPlayer->GetRobotUiValue(i) : 0;
    _UiDataRows(aiValues);

    // Without a form there are no rates to compute from, so the basic rows keep their former texts
    // while the rows above are already updated.
    const TRobotFormEntry* pForm = g_pCommonData ? g_pCommonData->GetRobotFormEntry(me.GetFormType()) : nullptr;
    if (!pForm)
        return;
    for (int i = 0; i < kBasicRows; ++i)
    {
        // The base value is rate times level plus 1, cut to an integer: a rate of 1.5 at level 7
        // gives 11.5 and shows 11. Rates are indexed from 0, the effective attributes from 1.
        const int iBase = static_cast<int>(pForm->GetAttrRate(i) * static_cast<float>(me.GetAttr(11)) + 1.0f);
        const int e = me.GetRobotEffectBAttr(i + 1);
        m_pBasicVal[i]->Text(Number(iBase));
        // Hidden first, so that only a difference other than zero becomes visible again through
        // _ShowDiff().
        m_pBasicDiff[i]->Visible(FALSE, TRUE);
        if (!m_bPlayerPage && !m_bSmallMode)
            _ShowDiff(i, e - iBase, true);
    }
}

// Fills row 8 on both sides, guild name left and position right. An attribute 6 below 1 counts as
// having no guild and clears both; a missing guild system clears them too.
void TCtUiStatus::UpdateGuildInfo(TPrPlayer* pPlayer)
{
    if (!pPlayer)
        return;
    if (pPlayer->GetAttr(6) < 1)
    {
        m_pLeftAttrVal[8]->Text(GUtString());
        m_pRightAttrVal[8]->Text(GUtString());
        return;
    }
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtGuildSystem* pGuilds = pStage ? pStage->GetGuildSystem() : nullptr;
    m_pLeftAttrVal[8]->Text(pGuilds ? pGuilds->GetGuildName() : GUtString());
    m_pRightAttrVal[8]->Text(pGuilds ? GameString(56 + pGuilds->GetPosition(), "") : GUtString());
}

// Ignored on the robot page, because the same row shows the robot's HP there. Nothing is lost:
// switching pages runs a refresh that reads the current value. The other page-bound setters below
// follow the same rule.
void TCtUiStatus::SetPlayerHP(int iCur, int iMax)
{
    if (m_bPlayerPage)
        _SetPair(RIGHT_ATTR_HP, iCur, iMax);
}

void TCtUiStatus::SetPlayerMP(int iCur, int iMax)
{
    if (m_bPlayerPage)
        _SetPair(RIGHT_ATTR_MP, iCur, iMax);
}

void TCtUiStatus::SetRobotHP(int iCur, int iMax)
{
    if (!m_bPlayerPage)
        _SetPair(RIGHT_ATTR_HP, iCur, iMax);
}

// EP uses the MP row, since the two share one place in the window.
void TCtUiStatus::SetRobotEP(int iCur, int iMax)
{
    if (!m_bPlayerPage)
        _SetPair(RIGHT_ATTR_MP, iCur, iMax);
}

// Expects a percentage such as 45.67, unlike the attribute read by RefreshPlayer(), which is in
// hundredths.
void TCtUiStatus::SetPlayerExp(float fPercent)
{
    if (m_bPlayerPage)
        _SetPercent(fPercent);
}

void TCtUiStatus::SetRobotExp(float fPercent)
{
    if (!m_bPlayerPage)
        _SetPercent(fPercent);
}

void TCtUiStatus::SetPlayerLevel(int iLevel)
{
    if (m_bPlayerPage)
        m_pLeftAttrVal[2]->Text(Number(iLevel));
}

void TCtUiStatus::SetRobotLevel(int iLevel)
{
    if (!m_bPlayerPage)
        m_pLeftAttrVal[2]->Text(Number(iLevel));
}

// Needs no page check, as both pages show the same attribute in this row.
void TCtUiStatus::SetMoney(int iMoney)
{
    m_pRightAttrVal[6]->Text(Number(iMoney));
}

// Writes at once only for a visible window and job 30. In other cases, including the further jobs
// accepted by HasBValue(), it marks the window for refresh and leaves the text to RefreshPlayer().
void TCtUiStatus::SetBValue(int iValue)
{
    TPrPlayer* pMe = _Me();
    if (!pMe)
        return;
    if (IsVisible() && pMe->GetAttr(1) == 30)
        m_pBValueText->Text(Joined(GUtString("B:"), Number(iValue).c_str()));
    else
        SetNeedRefresh(TRUE);
}

// iAttr is counted from 1. This only passes the request on and changes no number in the window;
// without a stage or player system it does nothing.
void TCtUiStatus::AskAddPoint(int iAttr)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr)
        pPlayers->AskAddPoint(iAttr);
}
