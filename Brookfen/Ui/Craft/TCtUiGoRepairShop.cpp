/*
 * Lists the damaged items of the own inventory with another player's repair prices and sends a
 * request for the selected one. OnRepairShopInfo fills m_RepairData, builds the panel and shows
 * the first page; _ShowPage fills the rows and leaves the choice of one to _SelectRow. A click on
 * the repair button sends the item id and sets m_bWaitReply until OnRepairInShopResult arrives.
 * Page and row together are an index into the map's key order, so each change of the map has to be
 * followed by a new _ShowPage.
 */
#include "Brookfen/Ui/Craft/TCtUiGoRepairShop.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtDelete.h"

#include <cstdio>
#include <iterator>
#include <string>

const char* const TCtUiGoRepairShop::kLockReason = "TCtUiGoRepairShop";

namespace
{
GUtString Decimal(int i)
{
    return GUtString(std::to_string(i).c_str());
}

// The window passes 0 when it opens and 1 when it closes, both times with the same reason, so that
// the two calls belong together. Without a stage or a 3D control nothing happens.
void LockControl(int bUnlock, const char* pReason)
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr)
        pControl->LockControl(bUnlock, GUtString(pReason), 1);
}
} // namespace

TCtUiGoRepairShop::TCtUiGoRepairShop(GUiView* pParent)
    : TCtUiBase(0, 0, kWidth, kHeight, GUtString("uirpbg00"), GUiColor(255, 0, 255), TRUE, FALSE, pParent, TRUE)
{
    // The fonts live as long as the window, while the texts that use them are built anew at each
    // opening.
    m_pNormalFont = new GUiFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_White, GUiColor_White, FALSE, FALSE);
    m_pHighlightFont = new GUiFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor(250, 100, 0), GUiColor(250, 100, 0),
                                   FALSE, TRUE);
    m_pGrayFont = new GUiFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor(100, 100, 100), GUiColor(100, 100, 100),
                              FALSE, TRUE);
    m_pRedFont = new GUiFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_Red, GUiColor_Red, FALSE, TRUE);
    WindowMovable(TRUE);
    SetOpaque(0.8f);
    GUiWindow::Visible(FALSE, TRUE);
}

TCtUiGoRepairShop::~TCtUiGoRepairShop()
{
    // The texts go before the fonts they were given, so no text is left when its font is deleted.
    _DestroyPanel();
    for (GUiFont** pp : {&m_pNormalFont, &m_pHighlightFont, &m_pGrayFont, &m_pRedFont})
        GUtDeleteAndClear(*pp);
}

void TCtUiGoRepairShop::_CreatePanel()
{
    const int iLayer = GetLayerOffset();
    auto text = [&](int x, int y, int w, int h, const GUtString& s)
    {
        auto* p = new GUiText(x, y, w, h, this, s, GUiText::ALIGN_CENTER, *m_pNormalFont, FALSE);
        p->BackgroundColor(GUiColor_Purple);
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(iLayer + 2);
        return p;
    };
    // With bFrames the button uses frame 0 at rest, 1 under the mouse or checked, and 2 for both
    // together. Without it each state stays on frame 0, as for the repair button.
    auto touch = [&](int x, int y, int w, int h, const char* pImage, bool bFrames)
    {
        auto* p = new GUiTouch(x, y, w, h, this);
        p->SetImage(GUtString(pImage));
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, bFrames ? 1 : 0, 0.0f);
        p->SetImageSequence(GUiObject_ST_IDLE_CHECK, 0, bFrames ? 1 : 0, 0.0f);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, bFrames ? 2 : 0, 0.0f);
        p->SetLayerOffset(iLayer + 2);
        return p;
    };
    m_pBackground = new GUiView(0, 0, kWidth, kHeight, this);
    m_pBackground->SetImage(GUtString("uirpbg90"));
    m_pBackground->SetImageColorKey(GUiColor_Purple, TRUE);
    m_pBackground->SetLayerOffset(iLayer + 1);
    m_pBackground->Enable(FALSE, TRUE);
    m_pItemHead = text(15, 21, 134, 13, GameString(1001, "欲修理的物品"));
    m_pBeforeHead = text(156, 21, 142, 13, GameString(1002, "修理前的耐久度"));
    m_pAfterHead = text(156, 58, 142, 13, GameString(1003, "修理後的耐久度"));
    for (int r = 0; r < kRows; ++r)
    {
        m_apItemRow[r] = text(15, 38 + 15 * r, 135, 13, GUtString());
        m_apItemRow[r]->Enable(TRUE, TRUE);
    }
    m_pEnduringBefore = text(156, 38, 142, 13, GUtString());
    m_pEnduringAfter = text(156, 75, 142, 13, GUtString());
    m_pPriceHead = text(156, 96, 60, 13, GameString(538, "所需金額"));
    m_pPrice = text(226, 96, 71, 13, GUtString());
    m_pCloseButton = touch(280, 2, 16, 16, "uicmcl00", true);
    m_pRepairButton = touch(256, 206, 44, 14, "uicmbu02b", false);
    m_pPrevButton = touch(30, 191, 16, 12, "uifls03", true);
    m_pNextButton = touch(119, 191, 16, 12, "uifls04", true);
    m_pPageLabel = text(50, 190, 64, 12, GUtString());
    Create();
}

void TCtUiGoRepairShop::_DestroyPanel()
{
    GUtDeleteAndClear(m_pBackground);
    for (GUiText** pp : {&m_pItemHead, &m_pBeforeHead, &m_pAfterHead, &m_pEnduringBefore, &m_pEnduringAfter,
                         &m_pPriceHead, &m_pPrice, &m_pPageLabel})
        GUtDeleteAndClear(*pp);
    for (GUiText*& p : m_apItemRow)
        GUtDeleteAndClear(p);
    for (GUiTouch** pp : {&m_pCloseButton, &m_pRepairButton, &m_pPrevButton, &m_pNextButton})
        GUtDeleteAndClear(*pp);
}

void TCtUiGoRepairShop::OnRepairShopInfo(int iOwnerID, const TSsRepairShopPrices& prices)
{
    // A second price list must not get past this point: _CreatePanel would overwrite the pointers
    // of the panel that is already up, and those views would be lost.
    if (m_bOpen)
        return;
    m_bOpen = TRUE;
    LockControl(0, kLockReason);
    MoveTo((g_iResolutionX - kWidth) / 2, (g_iResolutionY - kHeight) / 2);
    m_iOwnerID = iOwnerID;
    m_RepairData.clear();
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr)
        for (const TIsItemRecord& record : pItems->GetInventory())
        {
            TIsItemRecordEx ex(record);
            const TIsItemTableEntry* pRow = ex.GetItemData();
            // Left out are items without a table row, items at exactly their full durability, and
            // parts 240 and 250.
            if (!pRow || record.m_iEnduring == pRow->m_iMaxEnduring || pRow->m_iPart == 240 || pRow->m_iPart == 250)
                continue;
            SRepairItemInfo info;
            ex.GetDisplayName(info.m_sName);
            info.m_iItemID = record.m_iUniqueID;
            info.m_iEnduring = record.m_iEnduring;
            info.m_iMaxEnduring = pRow->m_iMaxEnduring;
            // An item the shop has no price for stays in the list; _ShowPage draws it gray and
            // disables its row.
            info.m_bRepairable =
                TSsSkillSystem::FindPrice(prices, pRow->m_iItemLV, pRow->m_iPart, info.m_iPrice) == TRUE;
            m_RepairData[info.m_iItemID] = info;
        }
    m_iCurPage = 0;
    // Rounds up to whole pages of ten: 20 items give 2 pages, 21 give 3, and none give 0.
    m_iPageCount = ((int)m_RepairData.size() + 9) / 10;
    m_iSelRow = 0;
    m_bWaitReply = FALSE;
    _CreatePanel();
    // Shown before the page, which hides the rows it does not fill.
    Visible(TRUE, TRUE);
    _ShowPage(0);
}

const SRepairItemInfo* TCtUiGoRepairShop::_EntryAt(int iPosition) const
{
    if (iPosition < 0 || iPosition >= (int)m_RepairData.size())
        return nullptr;
    // The map has no random access, so this walks from the first key. Positions follow ascending
    // item ids and shift down when an earlier entry is erased.
    auto it = m_RepairData.begin();
    std::advance(it, iPosition);
    return &it->second;
}

void TCtUiGoRepairShop::_ShowPage(int iPage)
{
    if (!m_pPageLabel)
        return;
    if (iPage < 0)
        iPage = 0;
    // Falls back to the last page when the list has shrunk, and to page 0 when it is empty.
    if (iPage >= m_iPageCount)
        iPage = m_iPageCount - 1 < 0 ? 0 : m_iPageCount - 1;
    m_iCurPage = iPage;
    char s[32];
    std::snprintf(s, sizeof s, "%d/%d", iPage + 1, m_iPageCount);
    m_pPageLabel->Text(GUtString(s));
    int r = 0;
    for (; r < kRows; ++r)
    {
        // On page 2 row 3 shows position 23, counting all three from 0.
        const SRepairItemInfo* pEntry = _EntryAt(iPage * kRows + r);
        if (!pEntry)
            break;
        m_apItemRow[r]->Text(pEntry->m_sName);
        m_apItemRow[r]->Font(pEntry->m_bRepairable ? *m_pNormalFont : *m_pGrayFont);
        m_apItemRow[r]->Enable(pEntry->m_bRepairable ? TRUE : FALSE, TRUE);
        m_apItemRow[r]->Visible(TRUE, TRUE);
    }
    // Unfilled rows are disabled as well as hidden, so neither the search below nor a click can
    // select them.
    for (; r < kRows; ++r)
    {
        m_apItemRow[r]->Enable(FALSE, TRUE);
        m_apItemRow[r]->Visible(FALSE, TRUE);
    }
    // The first repairable row becomes the selection. With none on the page -1 goes to _SelectRow,
    // which empties the durability and price texts.
    int iFirst = -1;
    for (int i = 0; i < kRows && iFirst < 0; ++i)
        if (m_apItemRow[i]->IsVisible() && m_apItemRow[i]->IsEnable())
            iFirst = i;
    // No font is restored here, because the loop above has just set the fonts of the filled rows;
    // restoring would paint a gray row as a normal one.
    _SelectRow(iFirst, FALSE);
}

void TCtUiGoRepairShop::_SelectRow(int iRow, BOOL bRestore)
{
    // Comes before the highlight below, so a click on the row already selected ends highlighted.
    // The normal font fits because the selected row is a repairable one.
    if (m_iSelRow >= 0 && m_iSelRow < kRows && bRestore == TRUE)
        m_apItemRow[m_iSelRow]->Font(*m_pNormalFont);
    m_iSelRow = iRow;
    const SRepairItemInfo* pEntry = iRow >= 0 && iRow < kRows ? _EntryAt(m_iCurPage * kRows + iRow) : nullptr;
    if (!pEntry)
    {
        // The caller's row number is dropped too, so _GetSelectedItemID gives 0 and the repair
        // button sends nothing.
        m_iSelRow = -1;
        for (GUiText* p : {m_pEnduringBefore, m_pEnduringAfter, m_pPrice})
            p->Text(GUtString());
        return;
    }
    m_apItemRow[iRow]->Font(*m_pHighlightFont);
    m_pEnduringBefore->Text(Decimal(pEntry->m_iEnduring));
    m_pEnduringAfter->Text(Decimal(pEntry->m_iMaxEnduring));
    m_pPrice->Text(Decimal(pEntry->m_iPrice));
    TCtMe* pMe = TCtUiStage::Me();
    // Without a player the money counts as 0, which turns any price above 0 red. The color is only
    // a hint; the request is not held back by it.
    const int iMoney = pMe ? pMe->GetAttr(7) : 0;
    m_pPrice->Font(iMoney < pEntry->m_iPrice ? *m_pRedFont : *m_pNormalFont);
}

int TCtUiGoRepairShop::_GetSelectedItemID() const
{
    if (m_iSelRow < 0)
        return 0;
    // A row without an entry has nothing to repair.
    auto it = m_RepairData.begin();
    const int iPosition = m_iCurPage * kRows + m_iSelRow;
    if (iPosition >= (int)m_RepairData.size())
        return 0;
    std::advance(it, iPosition);
    return it->first;
}

int TCtUiGoRepairShop::OnLClick(GUiObject* pChild)
{
    if (!m_bOpen || !pChild)
        return 0;
    // The close button works while a reply is awaited, so an answer that never comes cannot hold the player.
    if (pChild == m_pCloseButton)
    {
        Close();
        return 1;
    }
    if (m_bWaitReply == TRUE)
        return 0;
    if (pChild == m_pPrevButton || pChild == m_pNextButton)
    {
        // Paging wraps around: with 3 pages, back from page 0 leads to page 2 and forward from
        // page 2 to page 0. For an empty list the -1 that can result is raised to 0 by _ShowPage.
        int iPage = m_iCurPage + (pChild == m_pPrevButton ? -1 : 1);
        if (iPage < 0)
            iPage = m_iPageCount - 1;
        else if (iPage >= m_iPageCount)
            iPage = 0;
        _ShowPage(iPage);
    }
    else if (pChild == m_pRepairButton)
    {
        const int iItemID = _GetSelectedItemID();
        TCtGameStage* pStage = TCtGameStage::GameStage();
        TCtSkillSystem* pSkills = pStage ? pStage->GetSkillSystem() : nullptr;
        // The wait begins only if the request was accepted for sending; otherwise the button stays
        // and the player can click again.
        if (iItemID != 0 && pSkills && pSkills->AskRepairInShop(m_iOwnerID, iItemID) == TRUE)
        {
            m_bWaitReply = TRUE;
            m_pRepairButton->Visible(FALSE, TRUE);
        }
    }
    else
        for (int r = 0; r < kRows; ++r)
            if (pChild == m_apItemRow[r] && m_apItemRow[r]->IsEnable() && m_apItemRow[r]->IsVisible())
                _SelectRow(r, TRUE);
    return 1;
}

void TCtUiGoRepairShop::OnRepairInShopResult(int iItemID, int iResult)
{
    // An answer that arrives after Close finds no panel, and the button used below would be null.
    if (!m_bOpen)
        return;
    if (iResult == 0)
    {
        // The recount and the redraw must follow the erase. With 11 items and the only one of page
        // 1 repaired, 10 remain on one page and _ShowPage moves back to page 0.
        m_RepairData.erase(iItemID);
        m_iPageCount = ((int)m_RepairData.size() + 9) / 10;
        _ShowPage(m_iCurPage);
        TCtUiStage::Message(GameString(1317, "Fixed Equipment"), 0);
    }
    // A refused repair ends the wait as well; its item stays in the list and can be asked for
    // again.
    m_bWaitReply = FALSE;
    m_pRepairButton->Visible(TRUE, TRUE);
}

void TCtUiGoRepairShop::Close()
{
    if (!m_bOpen)
        return;
    // Cleared first, so clicks and late answers are turned away from here on, before the panel is
    // deleted.
    m_bOpen = FALSE;
    m_bWaitReply = FALSE;
    LockControl(1, kLockReason);
    _DestroyPanel();
    Visible(FALSE, TRUE);
}
