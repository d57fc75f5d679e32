/*
 * Builds and drives a scrolling window over the unplaced items of one house. Open creates the
 * controls and ends in Refresh, which does all the drawing: it reads the house's list again, fits
 * the scroll position to it, fills the rows and marks the selected one. Row clicks and slider
 * events lead back into Refresh instead of changing rows themselves. The selection is kept as an
 * item key, not a row number, so it follows its item through scrolling and list changes. PickUp
 * checks that key once more before it asks the house system for the item.
 */
#include "Brookfen/Ui/House/TCtUiHouseBackgroundItemList.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/House/CHouseBackgroundItem.h"
#include "Brookfen/House/TCtHouse.h"
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Ui/House/TCtUiHouseParts.h"
#include "KLib/UI/GUiEvent.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"

namespace
{
const char kSourcePath[] = "TCtUiHouseBackgroundItemList";

enum
{
    HBIL_CAPTION_STRING_POSITION_X = 20,
    HBIL_CAPTION_STRING_POSITION_Y = 4,
    HBIL_CAPTION_STRING_WIDTH = 192,
    HBIL_CAPTION_STRING_HEIGHT = 12,
    HBIL_ITEM_NAME_POSITION_X = 16,
    HBIL_ITEM_NAME_WIDTH = 308,
    HBIL_ITEM_NAME_HEIGHT = 12,
    HBIL_ITEM_COUNT_POSITION_X = 320,
    HBIL_ITEM_COUNT_WIDTH = 32,
    HBIL_SELECT_BG_WIDTH = 336,
    HBIL_SCROLL_X = 358,
    HBIL_SCROLL_Y = 22,
    HBIL_SCROLL_WIDTH = 12,
    HBIL_SCROLL_HEIGHT = 170,
    HBIL_SCROLL_ARROW_WIDTH = 12,
    HBIL_SCROLL_ARROW_HEIGHT = 16,
    HBIL_PICK_UP_POSITION_X = 13,
    HBIL_PICK_UP_POSITION_Y = 195,
    HBIL_PICK_UP_WIDTH = 44,
    HBIL_PICK_UP_HEIGHT = 13,
    HBIL_TOTAL_COUNT_POSITION_X = 320,
    HBIL_TOTAL_COUNT_POSITION_Y = 196,
    HBIL_TOTAL_COUNT_WIDTH = 32,
};

// The list's key of an item: its record's unique id, widened.
uint64_t KeyOf(const CHouseBackgroundItem& item)
{
    // The cast through uint32_t keeps a negative id from spreading its sign into the upper half:
    // -1 becomes 0x00000000FFFFFFFF. The upper 32 bits are therefore 0 for every key, and key 0 is
    // what the window uses for "nothing selected".
    return static_cast<uint64_t>(static_cast<uint32_t>(item.GetRecord().m_iUniqueID));
}
} // namespace

TCtUiHouseBackgroundItemList::TCtUiHouseBackgroundItemList(GUiView* pParent, int iScreenID)
    : TCtUiBase(408, 288, HBIL_WIDTH, HBIL_HEIGHT, GUtString("uihsbgil000_0"), GUiColor_Purple, TRUE, TRUE, pParent,
                FALSE),
      m_iScreenID(iScreenID)
{
    CanBeCloseByESC(false);
    SetOpaque(0.8f);
    WindowMovable(TRUE);
    SetDragArea(GUiRect(0, 0, HBIL_WIDTH, 20));
    // The window starts hidden and without controls; Open builds and shows them.
    Visible(FALSE, TRUE);
}

TCtUiHouseBackgroundItemList::~TCtUiHouseBackgroundItemList()
{
    DestroyControls();
}

TCtHouseSystem* TCtUiHouseBackgroundItemList::_System() const
{
    return TCtUiHouse::HouseSystem(m_pSystem);
}

void TCtUiHouseBackgroundItemList::Open(TCtHouse* pHouse)
{
    // A second opening does not leave the first one's controls behind.
    DestroyControls();
    // Only the id is kept, and GetHouse looks the house up on each use, so no house pointer is
    // held between calls. With -1 GetHouse returns null and Refresh leaves the window hidden.
    m_iHouseID = pHouse ? pHouse->GetHouseID() : -1;
    m_uTop = 0;
    m_uSelection = 0;
    m_pCaptionFont = new GUiFont(TCtUiHouse::Font(GUiColor_Black, GUiColor_Black));
    m_pRowFont = new GUiFont(TCtUiHouse::Font(GUiColor_White, GUiColor(250, 100, 0)));
    const int iLayer = GetLayerOffset();

    m_pFace = GUtCheckNewPtr(new GUiView(0, 0, HBIL_WIDTH, HBIL_HEIGHT, this), "GUiView(0, 0, 384, 214, this)",
                             kSourcePath, __LINE__);
    m_pFace->SetImage(GUtString("uihsbgil000_1"));
    m_pFace->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pFace->SetLayerOffset(iLayer + 1);
    // iAbove is the layer distance from the window. The face lies at 1, the selection bar at 2 and
    // the row texts at 3, so the bar is drawn between the background and the text.
    auto text = [&](int x, int y, int w, int h, const GUtString& s, int iAlign, const GUiFont& font, int iAbove)
    {
        GUiText* p = TCtUiHouse::Text(this, x, y, w, h, s, iAlign, font, iLayer + iAbove);
        p->Enable(TRUE, TRUE);
        return p;
    };
    m_pCaption = text(HBIL_CAPTION_STRING_POSITION_X, HBIL_CAPTION_STRING_POSITION_Y, HBIL_CAPTION_STRING_WIDTH,
                      HBIL_CAPTION_STRING_HEIGHT, GameString(1355, "depository temporarily"), GUiText::ALIGN_LEFT,
                      *m_pCaptionFont, 2);
    for (int i = 0; i < kRows; ++i)
    {
        // Rows start 14 apart from 24, so the twelfth is at 178 and ends at 190, just above the
        // pick-up button at 195.
        const int y = kRowY + kRowStep * i;
        m_apName[i] = text(HBIL_ITEM_NAME_POSITION_X, y, HBIL_ITEM_NAME_WIDTH, HBIL_ITEM_NAME_HEIGHT, GUtString(),
                           GUiText::ALIGN_LEFT, *m_pRowFont, 3);
        m_apCount[i] = text(HBIL_ITEM_COUNT_POSITION_X, y, HBIL_ITEM_COUNT_WIDTH, HBIL_ITEM_NAME_HEIGHT, GUtString(),
                            GUiText::ALIGN_RIGHT, *m_pRowFont, 3);
    }
    // The bar spans a whole row: from 16 with width 336 it ends at 352, the right edge of the
    // count column (320 + 32). Refresh moves it to the selected row.
    m_pSelect = GUtCheckNewPtr(new GUiView(HBIL_ITEM_NAME_POSITION_X, kRowY, HBIL_SELECT_BG_WIDTH,
                                           HBIL_ITEM_NAME_HEIGHT, this),
                               "GUiView(16, 24, 336, 12, this)", kSourcePath, __LINE__);
    m_pSelect->SetImage(GUtString("uihsbgil001"));
    m_pSelect->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pSelect->SetLayerOffset(iLayer + 2);

    m_pScroll = GUtCheckNewPtr(new GUiScrollBar(HBIL_SCROLL_X, HBIL_SCROLL_Y, HBIL_SCROLL_WIDTH, HBIL_SCROLL_HEIGHT,
                                                TRUE, FALSE, this, 0, 1),
                               "GUiScrollBar(358, 22, 12, 170, TRUE, FALSE, this)", kSourcePath, __LINE__);
    m_pScroll->BarImage(12, 20, GUtString("uiitsc01"), 0, FALSE, GUiColor_Purple);
    m_pScroll->SetLayerOffset(iLayer + 3);
    m_pUp = new GUiTouch(0, 0, HBIL_SCROLL_ARROW_WIDTH, HBIL_SCROLL_ARROW_HEIGHT, m_pScroll);
    m_pDown = new GUiTouch(0, HBIL_SCROLL_HEIGHT - HBIL_SCROLL_ARROW_HEIGHT, HBIL_SCROLL_ARROW_WIDTH,
                           HBIL_SCROLL_ARROW_HEIGHT, m_pScroll);
    m_pUp->SetImage(GUtString("uifls01"));
    m_pDown->SetImage(GUtString("uifls02"));
    for (GUiTouch* p : {m_pUp, m_pDown})
    {
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        TCtUiHouse::PressLook(p);
    }
    m_pScroll->ButtonIcons(m_pUp, m_pDown);

    m_pPickUp = GUtCheckNewPtr(new GUiTouch(HBIL_PICK_UP_POSITION_X, HBIL_PICK_UP_POSITION_Y, HBIL_PICK_UP_WIDTH,
                                            HBIL_PICK_UP_HEIGHT, this),
                               "GUiTouch(13, 195, 44, 13, this)", kSourcePath, __LINE__);
    m_pPickUp->SetImage(GUtString("uicmbu02b"));
    m_pPickUp->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pPickUp->SetLayerOffset(iLayer + 1);
    TCtUiHouse::PressLook(m_pPickUp);
    AddTip(m_pPickUp, GameString(1356, "Pick Up"));
    m_pTotal = text(HBIL_TOTAL_COUNT_POSITION_X, HBIL_TOTAL_COUNT_POSITION_Y, HBIL_TOTAL_COUNT_WIDTH,
                    HBIL_ITEM_NAME_HEIGHT, GUtString(), GUiText::ALIGN_RIGHT, *m_pRowFont, 3);
    Create();
    Visible(TRUE, TRUE);
    // This must come last, because it needs the scroll bar and the rows, and it hides the window
    // again when the house is missing or has no items.
    Refresh();
}

void TCtUiHouseBackgroundItemList::DestroyControls()
{
    Visible(FALSE, TRUE);
    // The tip is registered for the button, so it goes before the button is deleted. The pointer
    // is null on the first Open, which also passes through here.
    if (m_pPickUp)
        RemoveTip(m_pPickUp);
    TCtUiHouse::DeleteAndClear(m_pFace);
    TCtUiHouse::DeleteAndClear(m_pCaptionFont);
    TCtUiHouse::DeleteAndClear(m_pCaption);
    TCtUiHouse::DeleteAndClear(m_pRowFont);
    for (int i = 0; i < kRows; ++i)
    {
        TCtUiHouse::DeleteAndClear(m_apName[i]);
        TCtUiHouse::DeleteAndClear(m_apCount[i]);
    }
    TCtUiHouse::DeleteAndClear(m_pSelect);
    // The bar gives up its arrow buttons before they are deleted, so that it is not left with
    // pointers to them; the bar itself follows after its children.
    if (m_pScroll)
        m_pScroll->ButtonIcons(nullptr, nullptr);
    TCtUiHouse::DeleteAndClear(m_pUp);
    TCtUiHouse::DeleteAndClear(m_pDown);
    TCtUiHouse::DeleteAndClear(m_pScroll);
    TCtUiHouse::DeleteAndClear(m_pPickUp);
    TCtUiHouse::DeleteAndClear(m_pTotal);
}

TCtHouse* TCtUiHouseBackgroundItemList::GetHouse() const
{
    TCtHouseSystem* pSystem = _System();
    return m_iHouseID == -1 || !pSystem ? nullptr : pSystem->GetHouse(m_iHouseID);
}

bool TCtUiHouseBackgroundItemList::IsSelectionValid() const
{
    TCtHouse* pHouse = GetHouse();
    return pHouse && m_uSelection != 0 && pHouse->GetBackgroundItems().Find(m_uSelection);
}

void TCtUiHouseBackgroundItemList::Refresh()
{
    if (!m_pScroll)
        return;
    // Hiding first means that both early returns below, for no house and for an empty list, leave
    // the window hidden.
    Visible(FALSE, TRUE);
    TCtHouse* pHouse = GetHouse();
    if (!pHouse)
        return;
    const CHouseBackgroundItemList& list = pHouse->GetBackgroundItems();
    const int iCount = list.GetCount();
    // The highest first row that still fills the page: 15 items give 3, while 12 or fewer give 0.
    const int iMaxTop = iCount >= kRows ? iCount - kRows : 0;
    // Written only on a difference. Should the change raise a slider event, OnEvent would call
    // Refresh again, and that inner call finds the value already set.
    if (m_pScroll->MaxValue() != iMaxTop)
        m_pScroll->MaxValue(iMaxTop);
    if (iCount == 0)
        return;
    Visible(TRUE, TRUE);
    // The selected item may have left the list since the last look.
    if (!IsSelectionValid())
        m_uSelection = 0;
    m_pSelect->Visible(FALSE, TRUE);
    int iTop = m_pScroll->CurValue();
    // The list may have shrunk below the scroll position: going from 15 items to 13 lowers the
    // limit from 3 to 1, and a position of 3 is pulled back to 1.
    if (iTop > iMaxTop)
    {
        m_pScroll->CurValue(iMaxTop);
        iTop = iMaxTop;
    }
    m_uTop = static_cast<unsigned int>(iTop < 0 ? 0 : iTop);
    for (int r = 0; r < kRows; ++r)
    {
        GUiText* pName = m_apName[r];
        GUiText* pCount = m_apCount[r];
        pName->Visible(FALSE, TRUE);
        pCount->Visible(FALSE, TRUE);
        pName->HighLight(0);
        pCount->HighLight(0);
        // GetAt is relied on to give null past the end, so with 5 items rows 5 to 11 stay hidden.
        // They keep their old text, which is why _RowOf ignores hidden rows.
        const CHouseBackgroundItem* pItem = list.GetAt(static_cast<int>(m_uTop) + r);
        if (!pItem)
            continue;
        GUtString sName;
        TIsItemRecordEx(pItem->GetRecord()).GetDisplayName(sName);
        pName->Text(sName);
        // The count is shown as an unsigned 16-bit number, so a stored -1 would read 65535.
        pCount->Text(GUtString(static_cast<int>(static_cast<uint16_t>(pItem->GetRecord().m_iCount))));
        pName->Visible(TRUE, TRUE);
        pCount->Visible(TRUE, TRUE);
        // Matching by key means a selected item that is scrolled out of view stays selected; the
        // bar is just hidden until its row returns.
        if (m_uSelection != 0 && KeyOf(*pItem) == m_uSelection)
        {
            pName->HighLight(1);
            pCount->HighLight(1);
            m_pSelect->MoveTo(pName->LX(), pName->LY());
            m_pSelect->Visible(TRUE, TRUE);
        }
    }
    // The total covers the whole list, not only the rows in view.
    m_pTotal->Text(GUtString(iCount));
    m_pTotal->Visible(TRUE, TRUE);
    if (iMaxTop == 0)
        m_pScroll->Visible(FALSE, TRUE);
}

void TCtUiHouseBackgroundItemList::PickUp()
{
    TCtHouseSystem* pSystem = _System();
    // The list can change after the last Refresh, so the selection is checked against it again
    // here.
    if (!pSystem || !IsSelectionValid())
        return;
    // The 64-bit key is passed as its low and high halves; an id of 70000 goes out as 70000 and 0.
    // The selection is not cleared here: Refresh drops it once the item has left the list.
    pSystem->AskLockBackgroundItem(static_cast<int>(static_cast<uint32_t>(m_uSelection)),
                                   static_cast<int>(static_cast<uint32_t>(m_uSelection >> 32)));
}

int TCtUiHouseBackgroundItemList::_RowOf(const GUiObject* p) const
{
    for (int i = 0; i < kRows; ++i)
        if (p && p == m_apName[i] && m_apName[i]->IsVisible())
            return i;
    return -1;
}

int TCtUiHouseBackgroundItemList::OnLClick(GUiObject* pChild)
{
    const int iRow = _RowOf(pChild);
    if (iRow >= 0)
    {
        TCtHouse* pHouse = GetHouse();
        if (!pHouse)
            return 1;
        const CHouseBackgroundItemList& list = pHouse->GetBackgroundItems();
        // m_uTop is the value the last Refresh drew with, so the index matches what the player
        // sees: top 3 and row 2 give item 5.
        const int iIndex = static_cast<int>(m_uTop) + iRow;
        // Only an index the list holds; the row may show what an earlier look left.
        if (iIndex < list.GetCount())
            m_uSelection = KeyOf(*list.GetAt(iIndex));
        // Runs even when the index was out of range, which brings outdated rows up to date.
        Refresh();
        return 1;
    }
    if (pChild && pChild == m_pPickUp)
    {
        PickUp();
        return 1;
    }
    return GUiWindow::OnLClick(pChild);
}

int TCtUiHouseBackgroundItemList::OnEvent(GUiObject* pSource, const GUiEvent& e)
{
    // The bar may appear as the source or as the sender, and either is accepted. The test for
    // m_pScroll keeps a null source from matching while no controls exist.
    if (e.EventID() == GUIEVENT_SLIDER_CHANGED && m_pScroll && (pSource == m_pScroll || e.Sender() == m_pScroll))
    {
        Refresh();
        return 1;
    }
    return TCtUiBase::OnEvent(pSource, e);
}
