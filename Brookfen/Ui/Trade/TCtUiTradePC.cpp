/*
 * Runs the window in which two players lay out items and money side by side and agree on the
 * exchange. Clicks, drops and typed money become calls on m_pTradeSystem, whose reports come back
 * through methods such as OpenTrade, OnPartnerMoney and OnSelfConfirmed. The two item lists are
 * held only as pointers, and _RefreshPage rebuilds the cells of both grids from them. An exchange
 * goes through in stages: the own side confirms, the report of that sets m_bSelfConfirmed, and
 * only then does the trade button ask for the deal. A new list or a change of money goes through
 * ResetConfirm, which takes the window back to the unconfirmed state.
 */
#include "Brookfen/Ui/Trade/TCtUiTradePC.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TCtTradeSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Ui/Hud/TCtUiCommonDialog.h"
#include "Brookfen/Ui/Hud/TCtUiNumberDialog.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/TCtUiNumbers.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "Brookfen/Ui/Trade/TCtUiTradeWidgets.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/UI/GUiWindow.h"

#include <string>

namespace
{
const char* const kLockReason = "OPENTRADEPC";
const int kEnter = 13;
// OnControl acts once its count falls below zero, so with steps of 1 a picture changes on every
// 16th step.
const int kBlinkSteps = 15;

GUtString Num(long long i)
{
    return GUtString(std::to_string(i).c_str());
}
} // namespace

// The window is built hidden and stays so until OpenTrade shows it.
TCtUiTradePC::TCtUiTradePC(int iX, int iY, GUiView* pParent)
    : TCtUiBase(iX, iY, iUiWidth, iUiHeight, GUtString(""), GUiColor_Purple, FALSE, FALSE, pParent, TRUE)
{
    CanBeCloseByESC(true);
    WindowMovable(1);
    SetImage(GUtString("uitrbg00"));
    SetImageColorKey(GUiColor_Purple, TRUE);
    SetOpaque(0.8f);
    SetDragArea(GUiRect(0, 0, iUiWidth, 20));
    GUiFont font(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Yellow, GUiColor_Yellow, FALSE, FALSE);
    const int iBase = GetLayerOffset();
    using namespace TCtUiTrade;

    m_pFrame = Picture(this, 0, 0, iUiWidth, iUiHeight, "uitrbg90", iBase + 1);
    m_pFrame->Enable(FALSE, FALSE);
    // The own overlay lies over the left grid at x 15, the partner's over the right one at x 263.
    // Each shows only while that side stands as confirmed.
    for (GUiView** pp : {&m_pOwnOverlay, &m_pPartnerOverlay})
    {
        *pp = Picture(this, pp == &m_pOwnOverlay ? 15 : 263, 39, 170, 282, "uitrbu05", iBase - 1);
        (*pp)->SetOpaque(0.8f);
        (*pp)->Enable(FALSE, FALSE);
    }
    m_pConfirmTouch = Button(this, 346, 380, 44, 14, "uicmbu02b", iBase + 2);
    AddTip(m_pConfirmTouch, GameString(325, "Confirm"));
    m_pCancelTouch = Button(this, 390, 380, 44, 14, "uicmbu03b", iBase + 2);
    AddTip(m_pCancelTouch, GameString(326, "Cancel"));
    m_pTradeTouch = Button(this, 302, 380, 44, 14, "uitrbu00b", iBase + 2);
    AddTip(m_pTradeTouch, GameString(324, "Trade"));
    // The font is captured by reference, so each Color call further down affects the texts made
    // after it: names and amounts are yellow, the two money labels cyan and the title black.
    auto text = [&](int x, int y, int w, const GUtString& s, int iAlign)
    { return TCtUiTrade::Text(this, x, y, w, 14, s, font, iAlign, iBase + 2, TRUE); };
    m_pPartnerName = text(265, 23, 164, GUtString("OOOOOOOO"), GUiText::ALIGN_CENTER);
    m_pOwnName = text(17, 23, 164, g_pCommonData ? g_pCommonData->m_sName : GUtString(""), GUiText::ALIGN_CENTER);
    m_pMoneyEdit = new GUiEdit(65, 351, 114, 14, this, GUtString(""), GUiText::ALIGN_RIGHT, font, FALSE);
    m_pMoneyEdit->TypeNumberOnly(TRUE);
    // With digits only and nine bytes, the largest amount that can be typed is 999999999;
    // _ApplyMoney still checks it against kMaxMoney.
    m_pMoneyEdit->MaxStringByte(9);
    m_pMoneyEdit->BackgroundColor(GUiColor_Purple);
    m_pMoneyEdit->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pMoneyEdit->SetLayerOffset(iBase + 2);
    m_pMoneyEdit->Create();
    m_pPartnerMoney = text(313, 351, 114, GUtString(""), GUiText::ALIGN_RIGHT);
    m_pChangeTouch = Button(this, 185, 349, 20, 16, "uitrbu03", iBase + 2);
    AddTip(m_pChangeTouch, GameString(1260, "Change"));
    m_pPartnerMoneySign = Picture(this, 242, 349, 20, 16, "uitrsg00", iBase + 2);
    font.Color(GUiColor_Cyan);
    m_pOwnMoneyLabel = text(17, 351, 42, GameString(135, "MONEY"), GUiText::ALIGN_RIGHT);
    m_pPartnerMoneyLabel = text(265, 351, 42, GameString(135, "MONEY"), GUiText::ALIGN_RIGHT);
    font.Color(GUiColor_Black);
    m_pTitle = text(15, 4, 400, GUtString(""), GUiText::ALIGN_LEFT);

    // The children must exist by now, as _ResetSigns clips the buttons and the sign and hides both
    // overlays through their pointers.
    Create();
    _ResetSigns();
    Visible(FALSE, TRUE);
}

// Either side may go first: the trade system forgets the screen it found, as the screen forgets it.
TCtUiTradePC::~TCtUiTradePC()
{
    if (m_pTradeSystem)
        m_pTradeSystem->ForgetPCScreen(this);
    _ResetCells();
    // The tips are registered by view, so they go while the buttons still exist. A button given a
    // tip in the constructor belongs in this list too.
    for (GUiView* p : {static_cast<GUiView*>(m_pConfirmTouch), static_cast<GUiView*>(m_pCancelTouch),
                       static_cast<GUiView*>(m_pTradeTouch), static_cast<GUiView*>(m_pChangeTouch)})
        RemoveTip(p);
    // The window deletes its children itself, so a view added in the constructor must be added
    // here as well.
    for (GUiView* p :
         {m_pFrame, m_pOwnOverlay, m_pPartnerOverlay, static_cast<GUiView*>(m_pConfirmTouch),
          static_cast<GUiView*>(m_pCancelTouch), static_cast<GUiView*>(m_pTradeTouch),
          static_cast<GUiView*>(m_pPartnerName), static_cast<GUiView*>(m_pOwnName),
          static_cast<GUiView*>(m_pMoneyEdit), static_cast<GUiView*>(m_pPartnerMoney),
          static_cast<GUiView*>(m_pChangeTouch), m_pPartnerMoneySign, static_cast<GUiView*>(m_pOwnMoneyLabel),
          static_cast<GUiView*>(m_pPartnerMoneyLabel), static_cast<GUiView*>(m_pTitle)})
        delete p;
}

// Sets the picture and notes its number in the caller's field. _Blink works from that field, so a
// picture changed without this method would leave the two out of step.
void TCtUiTradePC::_Clip(GUiView* pView, int& riShown, int iClip)
{
    riShown = iClip;
    pView->ImageClip(0, 0, iClip);
}

// Swaps pictures 0 and 1. Any other picture goes to 0 first, so a button resting on 2 runs 2, 0,
// 1, 0.
void TCtUiTradePC::_Blink(GUiView* pView, int& riShown)
{
    _Clip(pView, riShown, riShown == 0 ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------------------
// What the trade system reports.

void TCtUiTradePC::SetPartnerName(const GUtString& sName)
{
    m_pPartnerName->Text(sName);
    m_pTitle->Text(sName + GameString(1261, "to") + GameString(324, "trade"));
}

// Keeps the pointers, not copies, so both lists must stay alive until the next call or
// _ClearTrade. With bReset FALSE the typed and shown money stays and only the items are drawn
// anew; the confirmation is dropped in both cases.
void TCtUiTradePC::OpenTrade(const TIsItemList* pOwn, const TIsItemList* pPartner, BOOL bReset)
{
    m_pOwnItems = pOwn;
    m_pPartnerItems = pPartner;
    if (bReset)
    {
        m_pMoneyEdit->Text(GUtString(""));
        // Read back from the field so that an untouched field compares equal in _ApplyMoney and
        // sends nothing.
        m_sLastMoney = m_pMoneyEdit->Text();
        m_pPartnerMoney->Text(GUtString(""));
        _ResetSigns();
        // Must come before _RefreshPage, which writes this state only when an item calls for it
        // and never clears it by itself.
        m_iPassState = kPassNone;
    }
    _ResetCells();
    Visible(TRUE, TRUE);
    ResetConfirm();
    _RefreshPage();
    _RefreshBackpack();
}

void TCtUiTradePC::OnPartnerMoney(int iAmount)
{
    m_pPartnerMoney->Text(Num(iAmount));
    _Clip(m_pPartnerMoneySign, m_iSignClip, 1);
    // The partner has changed the offer, so a confirmation given for the old amount no longer
    // stands.
    ResetConfirm();
}

// Changes only what this window holds and shows; nothing is sent to the trade system. It also
// lifts the lock, so items can be dropped in again.
void TCtUiTradePC::ResetConfirm()
{
    m_bSelfConfirmed = FALSE;
    m_bDealRequested = FALSE;
    _Clip(m_pTradeTouch, m_iTradeClip, 2);
    m_pOwnOverlay->Visible(FALSE, TRUE);
    m_pPartnerOverlay->Visible(FALSE, TRUE);
    m_bLocked = FALSE;
}

// The one place that sets m_bSelfConfirmed: the confirm button merely asks, and the state changes
// when the report arrives. From here drops are refused and OnControl blinks the trade button
// instead of the confirm button.
void TCtUiTradePC::OnSelfConfirmed()
{
    m_bSelfConfirmed = TRUE;
    _Clip(m_pConfirmTouch, m_iConfirmClip, 2);
    m_pOwnOverlay->Visible(TRUE, TRUE);
    m_bLocked = TRUE;
}

// Display only; the trade button tests the own confirmation, not this one.
void TCtUiTradePC::OnPartnerConfirmed()
{
    m_pPartnerOverlay->Visible(TRUE, TRUE);
}

void TCtUiTradePC::_ResetSigns()
{
    _Clip(m_pPartnerMoneySign, m_iSignClip, 0);
    m_bMoneyDirty = FALSE;
    _Clip(m_pChangeTouch, m_iChangeClip, 2);
    ResetConfirm();
}

// ---------------------------------------------------------------------------------------------------------
// The two grids.

void TCtUiTradePC::_ResetCells()
{
    TCtUiTrade::DeleteCells(m_vOwnCells);
    TCtUiTrade::DeleteCells(m_vPartnerCells);
}

// Throws away all cells and builds them again from the two lists. Along the way it works out
// m_iPassState and finds out whether the item description this screen opened still belongs to an
// item on show.
void TCtUiTradePC::_RefreshPage()
{
    _ResetCells();
    auto* pDoc = dynamic_cast<TCtUiItemDoc*>(m_pUISystem ? m_pUISystem->Get(kItemDocScreen) : nullptr);
    // The description window is shared with other screens, so it is only closed below when this
    // screen opened it.
    const bool bOwnDoc = pDoc && pDoc->GetOwnerId() == kScreenID;
    bool bStillShown = false;
    TCtItemSystem* pItems = TCtGameStage::GameStage() ? TCtGameStage::GameStage()->GetItemSystem() : nullptr;
    auto side = [&](const TIsItemList* pList, TCtUiItemSlotList& cells, int iOriginX, int iOriginY)
    {
        if (!pList)
            return;
        for (size_t i = 0; i < pList->size(); ++i)
        {
            const TIsItemRecord& r = (*pList)[i];
            const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(r.m_iItemNo);
            // A record without a table row is reported and skipped; the rest of the list is still
            // drawn.
            if (!pRow || !pItems)
            {
                TCtUiStage::Message(GUtString("TCtUiTradePC::_RefreshPage Can't find ItemNo(") + Num(r.m_iItemNo) + ")",
                                    0);
                continue;
            }
            // A record that does not fit gets no cell, but it still counts for the description and
            // the pass state below.
            if (TCtUiTrade::FitsGrid(r.m_iColumn, r.m_iRow, pRow->m_iWidth, pRow->m_iHeight, m_iColumn, m_iRow))
            {
                TCtUiItemSlot cell =
                    TCtUiTrade::MakeCell(this, iOriginX, iOriginY, r.m_iColumn, r.m_iRow, pRow->m_iWidth,
                                         pRow->m_iHeight, r.m_iCount, pRow->m_sIconName, GetLayerOffset() + 4,
                                         GetLayerOffset() + 4);
                // Holds the index into the list, not the item's id. _RecordOf and OnLClick read it
                // that way, so the cells must be rebuilt whenever a list changes.
                cell.iItemID = static_cast<int>(i);
                cell.SetBroken(r.m_iEnduring == 0 ? 1 : 0);
                cells.push_back(cell);
            }
            if (bOwnDoc && pDoc->IsShowing(r.m_iUniqueID, r.m_iItemNo) == 1)
                bStillShown = true;
            // Kept as the game has it: the last item looked at decides, whichever side it lies on.
            if (pRow->IsMarketItem())
                m_iPassState = pItems->CheckItemRenewal(r);
            // Comes after the renewal check, so an option result of 1 or 2 replaces what that
            // check gave for the same item; other results leave it alone.
            const int iOptions = pItems->CheckItemOptions(&r);
            if (iOptions == 1 || iOptions == 2)
                m_iPassState = iOptions;
        }
    };
    side(m_pOwnItems, m_vOwnCells, TRADE_PC_GRID_X_1, TRADE_PC_GRID_Y_1);
    side(m_pPartnerItems, m_vPartnerCells, TRADE_PC_GRID_X_2, TRADE_PC_GRID_Y_2);
    if (bOwnDoc && !bStillShown)
        pDoc->CloseUi();
    m_bLocked = FALSE;
    LayerSort();
}

void TCtUiTradePC::_RefreshBackpack()
{
    if (auto* pItems = dynamic_cast<TCtUiItem*>(m_pUISystem ? m_pUISystem->Get(kItemScreen) : nullptr))
        pItems->RefreshBackpack();
}

// Finds the record behind a cell by comparing view pointers, own side first. Gives null for a view
// that is no cell, for a missing list and for an index outside the list; a negative index turns
// into a huge size_t and fails the same test.
const TIsItemRecord* TCtUiTradePC::_RecordOf(const GUiObject* pView) const
{
    for (const auto& side : {std::make_pair(&m_vOwnCells, m_pOwnItems), std::make_pair(&m_vPartnerCells, m_pPartnerItems)})
        for (const TCtUiItemSlot& cell : *side.first)
            if (pView && static_cast<const GUiObject*>(cell.pView) == pView && side.second &&
                static_cast<size_t>(cell.iItemID) < side.second->size())
                return &(*side.second)[static_cast<size_t>(cell.iItemID)];
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------
// Money, clicks and drops.

int TCtUiTradePC::OnKeyDown(BYTE uKey)
{
    if (GUiSystem::Focus() != m_pMoneyEdit)
        return 0;
    // Any key but Enter marks the amount as unsent, which makes the change button blink until
    // _ApplyMoney has dealt with it.
    if (uKey == kEnter)
        _ApplyMoney();
    else
        m_bMoneyDirty = TRUE;
    return 1;
}

// Sends the typed amount if it differs from the last one accepted. Enter, the change button and
// the confirm button all come through here. For example, "500" is sent as 500 and remembered, so a
// second press with the same text returns at once and leaves the confirmation standing.
void TCtUiTradePC::_ApplyMoney()
{
    const GUtString sText = m_pMoneyEdit->Text();
    if (sText == m_sLastMoney)
        return;
    if (!sText.IsEmpty() && m_pTradeSystem)
    {
        // A text that is no integer or lies past 18 digits counts as out of range: 0 is sent and shown.
        int64_t llValue = -1;
        if (TCtUiNumbers::ParseSignedDecimal(sText, 18, llValue) && llValue >= 0 && llValue <= kMaxMoney)
        {
            if (m_pTradeSystem->AddMoney(llValue))
            {
                _Clip(m_pChangeTouch, m_iChangeClip, 1);
                m_sLastMoney = sText;
            }
            else
            {
                // Refused: the field is emptied and m_sLastMoney keeps the last accepted text.
                m_pMoneyEdit->Text(GUtString(""));
                _Clip(m_pChangeTouch, m_iChangeClip, 2);
            }
        }
        else
        {
            const int bSent = m_pTradeSystem->AddMoney(0);
            m_pMoneyEdit->Text(GUtString("0"));
            _Clip(m_pChangeTouch, m_iChangeClip, bSent ? 1 : 2);
            // Remembered only when it was accepted, so after a refusal the "0" in the field still
            // differs and can be sent again.
            if (bSent)
                m_sLastMoney = GUtString("0");
        }
        m_bMoneyDirty = FALSE;
    }
    ResetConfirm();
    // Without the focus, OnKeyDown passes keys on until the player enters the field again.
    GUiSystem::Focus(nullptr);
}

int TCtUiTradePC::OnLClick(GUiObject* pChild)
{
    if (pChild == m_pConfirmTouch)
    {
        if (!m_bSelfConfirmed)
        {
            // The amount goes first: a typed but unsent sum would otherwise be missing from what
            // is confirmed, and _ApplyMoney may end in ResetConfirm, which must not follow the
            // confirmation.
            _ApplyMoney();
            if (m_pTradeSystem)
                m_pTradeSystem->Confirm_1(1);
        }
        else if (m_pTradeSystem)
        {
            m_pTradeSystem->Confirm_1(0);
            // Withdrawing takes effect in the window at once, without waiting for a report.
            m_bSelfConfirmed = FALSE;
            m_pOwnOverlay->Visible(FALSE, TRUE);
        }
        return 1;
    }
    if (pChild == m_pCancelTouch)
    {
        CloseUi();
        return 1;
    }
    if (pChild == m_pTradeTouch)
    {
        if (!m_bSelfConfirmed || !m_pTradeSystem)
            return 1;
        // Set before the question is asked, so the trade button stops blinking while the dialog is
        // open.
        m_bDealRequested = TRUE;
        auto* pDialog =
            dynamic_cast<TCtUiCommonDialog*>(m_pUISystem ? m_pUISystem->Get(kCommonDialogScreen) : nullptr);
        // In the ticket state the player is asked first and OnOK closes the deal. Without the
        // dialog the deal is closed directly.
        if (m_iPassState == kPassTicket && pDialog)
            pDialog->ShowDialog(GameString(1862, "Use aTicket. Would you like?"), this, TRUE, FALSE,
                                GUiColor_White);
        else
        {
            m_pTradeSystem->CloseDeal();
            m_bLocked = TRUE;
        }
        return 1;
    }
    if (pChild == m_pChangeTouch)
    {
        _ApplyMoney();
        return 1;
    }
    // A click on an own item takes it back out of the trade. The partner's cells are not searched,
    // so clicking them does nothing.
    for (const TCtUiItemSlot& cell : m_vOwnCells)
        if (pChild && static_cast<GUiObject*>(cell.pView) == pChild)
        {
            if (m_pTradeSystem && m_pOwnItems && static_cast<size_t>(cell.iItemID) < m_pOwnItems->size())
                m_pTradeSystem->RemoveItem((*m_pOwnItems)[static_cast<size_t>(cell.iItemID)].m_iUniqueID);
            // Leave the loop at once: if the removal leads back to OpenTrade, m_vOwnCells has been
            // rebuilt and the iteration is no longer valid.
            break;
        }
    return 1;
}

// The player agreed to the question asked by the trade button, so the deal is closed as it would
// have been without one.
void TCtUiTradePC::OnOK()
{
    if (!m_pTradeSystem)
        return;
    m_pTradeSystem->CloseDeal();
    m_bLocked = TRUE;
}

// Adds a single item as well as a chosen part of a stack. The limit is 2 to the 14th less 1, so a
// count of 20000 is sent as 16383.
void TCtUiTradePC::_AddItem(int iItemID, int iCount)
{
    // Counts travel in 14 bits.
    if (m_pTradeSystem)
        m_pTradeSystem->AddItem(iItemID, std::min(iCount, 16383));
}

// Takes an item dragged from the item screen; 0 refuses the drop, 1 accepts it. In the drag's
// numbers, 0 is the item's id, 1 its table number and 2 its count; number 3 must be zero.
int TCtUiTradePC::OnDragReceive(GUiView*, GUiDragInfo& info)
{
    // Once the own side has confirmed or asked for the deal, the offer must not change any more.
    if (m_bLocked)
        return 0;
    auto* pItemScreen = dynamic_cast<TCtUiItem*>(m_pUISystem ? m_pUISystem->Get(kItemScreen) : nullptr);
    if (!pItemScreen || !pItemScreen->ContainsItem(info.m_pWindow) || info.m_aiUser[3] != 0)
        return 0;
    const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(info.m_aiUser[1]);
    TCtItemSystem* pItems = TCtGameStage::GameStage() ? TCtGameStage::GameStage()->GetItemSystem() : nullptr;
    if (!pRow || !pItems)
        return 0;
    TIsItemRecord record;
    pItems->FindItemInPlace(info.m_aiUser[0], g_pCommonData ? g_pCommonData->m_iOID : 0, 0, record);
    if (pRow->IsMarketItem())
        m_iPassState = pItems->CheckItemRenewal(record);
    if (pItems->CheckItemOptions(&record) == 3)
    {
        TCtUiStage::Message(GameString(1869, "this item's option, trade is impossible."), 3);
        return 0;
    }
    // The state was set just above for a market item. For other items it may stem from an earlier
    // one, hence the test of the item kind.
    const bool bMarketRefused = pRow->IsMarketItem() && m_iPassState == kPassNone;
    if (pRow->IsQuestItem() || pRow->m_iBinding || bMarketRefused)
    {
        GUtString s;
        // The binding outranks the market reason: a bound market item that is no quest item skips
        // both branches and gets the binding text.
        if (pRow->IsMarketItem() && !pRow->m_iBinding)
            s = GameString(1873, "Cant Trade MarketItem");
        else if (pRow->IsQuestItem())
            s = pRow->m_sName + GameString(547, "This is quest item , You can't trade it");
        else
            s = GameString(1200, "This is binding item , u can't trade it");
        TCtUiStage::Message(s, 3);
        return 0;
    }
    const int iCount = info.m_aiUser[2];
    // A single item needs no question. For a stack of 30 the dialog accepts 1 to 30, and the item
    // is added only in OnNumOK.
    if (iCount == 1)
    {
        _AddItem(info.m_aiUser[0], 1);
        return 1;
    }
    if (auto* pDialog =
            dynamic_cast<TCtUiNumberDialog*>(m_pUISystem ? m_pUISystem->Get(kNumberDialogScreen) : nullptr))
    {
        pDialog->ShowDialog(iCount, TRUE, this, &info);
        pDialog->SetRange(1, iCount);
    }
    return 1;
}

void TCtUiTradePC::OnNumOK(int iValue, GUiDragInfo* pInfo)
{
    // The item's id comes back with the drag data; without it there is nothing to add.
    if (pInfo)
        _AddItem(pInfo->m_aiUser[0], iValue);
}

// ---------------------------------------------------------------------------------------------------------
// Tips, blinking, showing and closing.

int TCtUiTradePC::OnMouseIn(const GUiObject* pChild)
{
    const TIsItemRecord* p = _RecordOf(pChild);
    if (!p || p->m_iUniqueID == 0 || p->m_iItemNo == 0)
        return 1;
    if (auto* pDoc = dynamic_cast<TCtUiItemDoc*>(m_pUISystem ? m_pUISystem->Get(kItemDocScreen) : nullptr))
    {
        auto* pView = const_cast<GUiView*>(static_cast<const GUiView*>(pChild));
        // Passing kScreenID marks the description as opened here, which _RefreshPage checks before
        // closing it.
        pDoc->ShowItemDoc(*p, p->m_iItemNo, p->m_iUniqueID, pView,
                          TCtUiTrade::ScreenRect(pView),
                          kScreenID, 1, 1);
    }
    return 1;
}

int TCtUiTradePC::OnMouseOut(const GUiObject* pChild)
{
    const TIsItemRecord* p = _RecordOf(pChild);
    if (!p)
        return 1;
    if (auto* pDoc = dynamic_cast<TCtUiItemDoc*>(m_pUISystem ? m_pUISystem->Get(kItemDocScreen) : nullptr))
        if (pDoc->IsShowing(p->m_iUniqueID, p->m_iItemNo) == 1)
            pDoc->CloseUi();
    return 1;
}

void TCtUiTradePC::OnControl(int iSteps)
{
    TCtUiBase::OnControl(iSteps);
    if (!IsVisible())
        return;
    m_iBlinkCount -= iSteps;
    if (m_iBlinkCount >= 0)
        return;
    // The change button blinks on its own account, next to whichever of confirm and trade is the
    // next step. After the deal is requested neither of those two blinks.
    if (m_bMoneyDirty)
        _Blink(m_pChangeTouch, m_iChangeClip);
    if (!m_bSelfConfirmed)
        _Blink(m_pConfirmTouch, m_iConfirmClip);
    else if (!m_bDealRequested)
        _Blink(m_pTradeTouch, m_iTradeClip);
    m_iBlinkCount = kBlinkSteps;
}

// Lets go of the lists, then clears and hides the window. It tells the trade system nothing;
// OnUiClose does that beforehand.
void TCtUiTradePC::_ClearTrade()
{
    m_pOwnItems = nullptr;
    m_pPartnerItems = nullptr;
    _ResetCells();
    // Also drops the confirmation and the lock, as OnPartnerMoney ends in ResetConfirm.
    OnPartnerMoney(0);
    Visible(FALSE, TRUE);
    _RefreshBackpack();
    m_iPassState = kPassNone;
}

void TCtUiTradePC::OnUiClose()
{
    // Only a trade still running is cancelled, so closing the window after a finished one sends no
    // cancel.
    if (m_pTradeSystem && m_pTradeSystem->IsTrading())
        m_pTradeSystem->CancelTrade();
    _ClearTrade();
}

void TCtUiTradePC::Visible(BOOL bShow, BOOL bAll)
{
    TCtUiBase::Visible(bShow, bAll);
    if (!m_pOwnOverlay)
        return;
    // Passes 0 when the window shows and 1 when it hides, under the same reason both times, so the
    // two calls belong together.
    if (TCt3DControl* pControl = _3DControl())
        pControl->LockControl(bShow ? 0 : 1, GUtString(kLockReason), 1);
}

// Looked up afresh at each use; null without a stage, which Visible allows for.
TCt3DControl* TCtUiTradePC::_3DControl()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->Get3DControl() : nullptr;
}
