/*
 * Shows a numbered list of regions and asks the player system to travel to the one confirmed.
 * AddRegion appends a board row and pushes the region's number into m_vRegions in the same step,
 * so a row's group ID is also its index there. A click outside the buttons moves the highlight;
 * confirm turns the board's current group into a region and sends the request. Hiding the window
 * empties the list, so the request has to go out before the window is hidden.
 */
#include "Brookfen/Ui/House/TCtUiHouseRgnList.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Data/TSnSceneFNTable.h"
#include "Brookfen/Player/TCtPlayerSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Ui/House/TCtUiHouseParts.h"
#include "KLib/UI/GUiMsgBoardEx.h"
#include "KLib/UI/GUiMsgBoardRefined.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "Platform/PfCodePage.h"

#include <cstdio>
#include <string_view>

namespace
{
const char kSourcePath[] = "TCtUiHouseRgnList";
const char kLockReason[] = "TCtUiHouseRgnList";

// At most uMax bytes, cut before a character that would not fit whole.
std::string Cut(const std::string& s, size_t uMax)
{
    if (s.size() <= uMax)
        return s;
    // The cut can be shorter than uMax: when a two-byte character would straddle the limit, both
    // of its bytes are dropped.
    return s.substr(0, Pf::WholeCharacterLength(std::string_view(s), uMax, Pf::CODEPAGE_SYSTEM));
}

GUiTouch* Button(GUiView* pParent, int x, int y, int w, int h, const char* pImage, int iLayer)
{
    GUiTouch* p = TCtUiHouse::Button(pParent, x, y, w, h, pImage, iLayer);
    if (p)
        TCtUiHouse::PressLook(p);
    return p;
}
} // namespace

TCtUiHouseRgnList::TCtUiHouseRgnList(int iX, int iY, BOOL bMovable, GUiView* pParent)
    : TCtUiBase(iX, iY, kWidth, kHeight, GUtString("uipkbg91"), GUiColor_Purple, TRUE, bMovable, pParent, TRUE)
{
    SetDragArea(GUiRect(0, 0, kWidth, 20));
    const GUiColor aColour[3] = {GUiColor_White, GUiColor_Yellow, GUiColor_Green};
    // Index 0 is white for the prompt and headings; 1 (yellow) and 2 (green) are the fonts handed
    // to the board.
    for (int i = 0; i < 3; ++i)
        m_apFont[i] = new GUiFont(TCtUiHouse::Font(aColour[i], aColour[i]));
    const int iLayer = GetLayerOffset();
    m_pFace = GUtCheckNewPtr(new GUiView(0, 0, kWidth, kHeight, this), "GUiView(0, 0, 276, 200, this)", kSourcePath,
                             __LINE__);
    if (m_pFace)
    {
        m_pFace->SetImage(GUtString("uipkbg01"));
        m_pFace->SetImageColorKey(GUiColor_Purple, TRUE);
        m_pFace->SetOpaque(0.8f);
        m_pFace->SetLayerOffset(iLayer);
        m_pFace->Create();
    }
    m_pConfirm = Button(this, 175, 184, 44, 14, "uicmbu02b", iLayer + 2);
    m_pCancel = Button(this, 219, 184, 44, 14, "uicmbu03b", iLayer + 2);
    m_pClose = Button(this, 239, 2, 16, 16, "uicmcl00", iLayer + 2);
    if (m_pConfirm)
        AddTip(m_pConfirm, GameString(239, "confirm"));
    if (m_pCancel)
        AddTip(m_pCancel, GameString(240, "cancel"));
    m_pTitle = TCtUiHouse::Text(this, 13, 3, 80, 16, GameString(1024, "Housing Regions"), GUiText::ALIGN_CENTER,
                                TCtUiHouse::Font(GUiColor_Black, GUiColor_Black), iLayer + 4);
    m_pPrompt = TCtUiHouse::Text(this, 17, 21, 160, 16, GameString(1025, "Please select"), GUiText::ALIGN_LEFT,
                                 *m_apFont[0], iLayer + 4);
    m_pNumberHeading = TCtUiHouse::Text(this, 17, 41, 32, 16, GameString(720, "number"), GUiText::ALIGN_LEFT,
                                        *m_apFont[0], iLayer + 4);
    m_pNameHeading = TCtUiHouse::Text(this, 49, 41, 80, 16, GameString(1026, "Region name"), GUiText::ALIGN_LEFT,
                                      *m_apFont[0], iLayer + 4);
    // The board is given the pointer m_apFont[1] itself, so that font is deleted after the board
    // in the destructor.
    m_pBoard = GUtCheckNewPtr(new GUiMessageBoardEx(22, 60, 280, 116, kRowHeight, GUiMessageBoardEx::MSG_BEGIN_AT_TOP,
                                                    this, m_apFont[1], TRUE),
                              "GUiMessageBoardEx(22, 60, 280, 116, 15, MSG_BEGIN_AT_TOP, this)", kSourcePath, __LINE__);
    if (m_pBoard)
    {
        m_pBoard->AddFont(*m_apFont[1]);
        m_pBoard->AddFont(*m_apFont[2]);
        m_pBoard->BackgroundColor(GUiColor(255, 0, 0));
        m_pBoard->SetImageColorKey(GUiColor_Purple, TRUE);
        m_pBoard->SetLayerOffset(iLayer + 4);
        m_pBoard->ScrollBar(251, 58, 12, 122, TRUE, this);
        if (GUiScrollBar* pBar = m_pBoard->ScrollBar())
        {
            pBar->BarImage(12, 20, GUtString("uiitsc01"), 0, FALSE, GUiColor_Purple);
            pBar->ButtonImage(12, 16, GUtString("uifls01"), 0, FALSE, 12, 16, GUtString("uifls02"), 0, FALSE,
                              GUiColor_Purple);
        }
    }
    WindowMovable(TRUE);
    Create();
    // The window starts hidden. This runs the class's own Visible, which also resets the row
    // state, so it comes after the board exists.
    Visible(FALSE, TRUE);
}

TCtUiHouseRgnList::~TCtUiHouseRgnList()
{
    // Tips were added for these two buttons alone. They are removed while the button pointers are
    // still valid, before the deletes below.
    for (GUiTouch* p : {m_pConfirm, m_pCancel})
        if (p)
            RemoveTip(p);
    TCtUiHouse::DeleteAndClear(m_pConfirm);
    TCtUiHouse::DeleteAndClear(m_pCancel);
    TCtUiHouse::DeleteAndClear(m_pClose);
    TCtUiHouse::DeleteAndClear(m_pTitle);
    TCtUiHouse::DeleteAndClear(m_pPrompt);
    TCtUiHouse::DeleteAndClear(m_pNumberHeading);
    TCtUiHouse::DeleteAndClear(m_pNameHeading);
    TCtUiHouse::DeleteAndClear(m_pBoard);
    for (GUiFont*& p : m_apFont)
        TCtUiHouse::DeleteAndClear(p);
    TCtUiHouse::DeleteAndClear(m_pFace);
}

// Appends one row. The same region added twice gets two rows, as nothing looks for duplicates.
void TCtUiHouseRgnList::AddRegion(int iRegion)
{
    TSnSceneFNTableEntry* pEntry = g_pCommonData ? g_pCommonData->GetSceneFNEntry(iRegion) : nullptr;
    if (!pEntry || !m_pBoard)
        return;
    GUtString sName;
    pEntry->GetSceneName(sName, 0);
    // The table's names may carry colour tags; the row is plain text.
    sName = GUiMessageBoardRefined::RemoveColorTags(sName);
    char szNumber[8];
    // The modulo keeps the number to three digits, so it fits the four-wide column: the first row
    // shows 1, the 999th 999 and the 1000th 0. The group ID below is not wrapped.
    std::snprintf(szNumber, sizeof szNumber, "%d", (m_iRows + 1) % 1000);
    const std::string sShort = Cut(std::string(sName.c_str(), sName.Length()), kRowBytes);
    char szRow[128];
    // One space, four columns of number, then the name padded to 22. A name of 67 bytes makes 1 +
    // 4 + 67 = 72 bytes, which fits szRow but is over kRowBytes, so the whole row is cut again to
    // 67.
    std::snprintf(szRow, sizeof szRow, " %-4s%-22s", szNumber, sShort.c_str());
    // The group ID is the row count before the increment, which equals the index that push_back
    // gives the region below. Confirming relies on the two staying equal.
    m_pBoard->AddMessage(GUtString(Cut(szRow, kRowBytes).c_str()), 0, m_iRows);
    ++m_iRows;
    m_vRegions.push_back(iRegion);
}

// Board, region vector, row count and selection are reset together; a leftover in one of them
// would pair rows with the wrong regions.
void TCtUiHouseRgnList::ClearRegions()
{
    if (m_pBoard)
        m_pBoard->Reset();
    m_vRegions.clear();
    m_iRows = 0;
    m_iSelected = -1;
}

// Rows may be added before or after showing, since showing keeps them. Hiding drops them, so the
// next list starts again at number 1.
void TCtUiHouseRgnList::Visible(BOOL bVisible, BOOL bRecursive)
{
    GUiWindow::Visible(bVisible, bRecursive);
    TCtUiHouse::HoldWorld(bVisible, kLockReason);
    if (m_pBoard)
        m_pBoard->Visible(bVisible, TRUE);
    if (!bVisible)
        ClearRegions();
}

int TCtUiHouseRgnList::OnLClick(GUiObject* pChild)
{
    if (!pChild)
        return 1;
    if (pChild == m_pConfirm)
    {
        const int iGroup = m_pBoard ? m_pBoard->GetCurrentGroupID() : -1;
        // With no row chosen, or an empty list, the click is swallowed and the window stays open.
        if (iGroup < 0 || iGroup >= static_cast<int>(m_vRegions.size()))
            return 1;
        TCtGameStage* pStage = TCtGameStage::GameStage();
        if (TCtPlayerSystem* pPlayers = pStage ? pStage->GetPlayerSystem() : nullptr)
            pPlayers->AskGotoHouseRgn(m_vRegions[iGroup]);
        // Hiding clears m_vRegions, so this has to follow the lookup in the request above.
        Visible(FALSE, TRUE);
        return 1;
    }
    if (pChild == m_pCancel || pChild == m_pClose)
    {
        Visible(FALSE, TRUE);
        return 1;
    }
    // Whatever else was clicked, the board's current group decides the highlight. Without a board
    // both values are -1, so the block below, which uses the board unchecked, is skipped.
    const int iGroup = m_pBoard ? m_pBoard->GetCurrentGroupID() : -1;
    if (iGroup != m_iSelected)
    {
        // The previous row gets font 0 back before the new one takes font 1, so one row at a time
        // is highlighted. At -1 there is no earlier row to restore.
        if (m_iSelected != -1)
            m_pBoard->ChangeGroupFont(m_iSelected, 0);
        m_pBoard->ChangeGroupFont(iGroup, 1);
        m_iSelected = iGroup;
    }
    return 1;
}
