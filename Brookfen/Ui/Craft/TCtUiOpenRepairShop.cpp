/*
 * Runs the window where a player sets a shop sign and a price per repair level, then asks for the
 * shop to be opened. Open filters the offered levels, builds the panel and locks the game
 * controls; Close tears the panel down and releases the lock. m_PriceMap is the record of prices,
 * keyed by position in m_LevelList, while the edit fields show just one page of it. A click first
 * commits the fields to the map, then acts. After OK the window waits, ignoring clicks, until
 * OnOpenShopResult reports the outcome.
 */
#include "Brookfen/Ui/Craft/TCtUiOpenRepairShop.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TSsSkillSystemMsg.h"
#include "Brookfen/Fight/TSsSkillTable.h"
#include "Brookfen/Stage/TCt3DControl.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiIMEEdit.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtDelete.h"
#include "KLib/Utility/GUtLog.h"

#include <algorithm>
#include <cstdio>
#include <string>

const char* const TCtUiOpenRepairShop::kLockReason = "TCtUiOpenRepairShop";

namespace
{
// The wire gives a priced level's skill slot 5 bits and the level count 5 bits.
const int kMaxWireSlot = 31;
const unsigned kMaxWireLevels = TSsAskOpenRepairShopFields::kMaxEntries;

GUtString Pair(int a, int b)
{
    char s[32];
    std::snprintf(s, sizeof s, "%d/%d", a, b);
    return GUtString(s);
}

void LockControl(int bUnlock, const char* pReason)
{
    // Open passes 0 to take the lock and Close passes 1 to release it, under the same reason.
    // Without a stage or 3D control nothing happens.
    TCtGameStage* pStage = TCtGameStage::GameStage();
    if (TCt3DControl* pControl = pStage ? pStage->Get3DControl() : nullptr)
        pControl->LockControl(bUnlock, GUtString(pReason), 1);
}
} // namespace

TCtUiOpenRepairShop::TCtUiOpenRepairShop(int iX, int iY, GUiView* pParent)
    : TCtUiBase(iX, iY, kWidth, kHeight, GUtString("uirsbg00"), GUiColor(255, 0, 255), TRUE, FALSE, pParent, TRUE)
{
    m_pNormalFont = new GUiFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_White, GUiColor_White, FALSE, FALSE);
    m_pBlackFont = new GUiFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_Black, GUiColor_Black, FALSE, FALSE);
    SetOpaque(0.8f);
    WindowMovable(TRUE);
}

TCtUiOpenRepairShop::~TCtUiOpenRepairShop()
{
    // The panel goes first, since its texts and fields were built with these fonts.
    _DestroyPanel();
    GUtDeleteAndClear(m_pNormalFont);
    GUtDeleteAndClear(m_pBlackFont);
}

void TCtUiOpenRepairShop::_CreatePanel()
{
    const int iLayer = GetLayerOffset();
    auto keyed = [&](GUiView* p, int iLayerDelta)
    {
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(iLayer + iLayerDelta);
    };
    auto text = [&](int x, int y, int w, int h, const GUtString& s, const GUiFont& font, int iAlign, int iLayerDelta)
    {
        auto* p = new GUiText(x, y, w, h, this, s, iAlign, font, FALSE);
        p->BackgroundColor(GUiColor_Purple);
        keyed(p, iLayerDelta);
        return p;
    };
    auto touch = [&](int x, int y, int w, int h, const char* pImage)
    {
        auto* p = new GUiTouch(x, y, w, h, this);
        p->SetImage(GUtString(pImage));
        p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
        p->SetImageSequence(GUiObject_ST_IDLE_CHECK, 0, 2, 0.0f);
        p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
        keyed(p, 2);
        return p;
    };

    m_pBackground = new GUiView(0, 0, kWidth, kHeight, this);
    m_pBackground->SetImage(GUtString("uirsbg90"));
    keyed(m_pBackground, 1);
    m_pTitle = text(20, 4, 120, 14, GameString(1302, "修理用商店"), *m_pBlackFont,
                    GUiText::ALIGN_LEFT, 0);
    m_pSignPrompt = text(15, 21, 278, 12, GameString(532, "請輸入招牌內容(20字)"), *m_pNormalFont,
                         GUiText::ALIGN_LEFT, 2);
    m_pSignField = new GUiIMEEdit(15, 39, 283, 15, this, GUtString(), GUiText::ALIGN_CENTER, *m_pNormalFont, FALSE);
    m_pSignField->BackgroundColor(GUiColor_Purple);
    m_pSignField->MaxStringByte(20);
    m_pSignField->IndicatorColor(GUiColor_White);
    m_pSignField->BGFocusColor(GUiColor_Purple);
    keyed(m_pSignField, 2);
    m_pLevelHead = text(34, 59, 114, 12, GameString(533, "修理等級"), *m_pNormalFont,
                        GUiText::ALIGN_CENTER, 2);
    m_pPriceHead = text(210, 59, 86, 12, GameString(534, "單價"), *m_pNormalFont,
                        GUiText::ALIGN_CENTER, 2);
    for (int r = 0; r < kRows; ++r)
    {
        m_apLevelName[r] = text(34, 78 + 14 * r, 115, 12, GUtString(), *m_pNormalFont, GUiText::ALIGN_CENTER, 2);
        m_apPriceField[r] = new GUiEdit(210, 78 + 14 * r, 86, 12, this, GUtString(), GUiText::ALIGN_RIGHT,
                                        *m_pNormalFont, FALSE);
        m_apPriceField[r]->BackgroundColor(GUiColor_Purple);
        m_apPriceField[r]->TypeNumberOnly(TRUE);
        // Nine digits reach at most 999999999, which fits a 32-bit int; _CommitPrices then applies
        // kMaxPrice.
        m_apPriceField[r]->MaxStringByte(9);
        keyed(m_apPriceField[r], 2);
    }
    m_pCloseButton = touch(279, 2, 16, 16, "uicmcl00");
    m_pPrevButton = touch(14, 231, 16, 12, "uifls03");
    m_pNextButton = touch(103, 231, 16, 12, "uifls04");
    m_pPageLabel = text(34, 230, 64, 12, GUtString(), *m_pNormalFont, GUiText::ALIGN_CENTER, 2);
    m_pCountLabel = text(127, 230, 86, 12, GUtString(), *m_pNormalFont, GUiText::ALIGN_CENTER, 2);
    m_pOKButton = touch(211, 246, 44, 14, "uicmbu02b");
    AddTip(m_pOKButton, GameString(239, "OK"));
    m_pCancelButton = touch(255, 246, 44, 14, "uicmbu03b");
    AddTip(m_pCancelButton, GameString(240, "Cancel"));
    Create();
    // Both flags are set before Open calls _ShowPage, because _PriceFieldOpen opens no field while
    // m_bEditEnable is off. A wait left from an earlier opening ends here.
    m_bWaitReply = FALSE;
    m_bEditEnable = TRUE;
}

void TCtUiOpenRepairShop::_DestroyPanel()
{
    // Tips and focus refer to the controls, so they are released before the controls are deleted.
    // Close and the destructor both come here, so the pointers may already be null.
    for (GUiTouch* p : {m_pOKButton, m_pCancelButton})
        if (p)
            RemoveTip(p);
    if (_IsEditField(GUiSystem::Focus()))
        GUiSystem::Focus(nullptr);
    GUtDeleteAndClear(m_pBackground);
    for (GUiText** pp : {&m_pTitle, &m_pSignPrompt, &m_pLevelHead, &m_pPriceHead, &m_pPageLabel, &m_pCountLabel})
        GUtDeleteAndClear(*pp);
    GUtDeleteAndClear(m_pSignField);
    for (int r = 0; r < kRows; ++r)
    {
        GUtDeleteAndClear(m_apLevelName[r]);
        GUtDeleteAndClear(m_apPriceField[r]);
    }
    for (GUiTouch** pp : {&m_pCloseButton, &m_pPrevButton, &m_pNextButton, &m_pOKButton, &m_pCancelButton})
        GUtDeleteAndClear(*pp);
}

void TCtUiOpenRepairShop::Open(int iSkillID, int iSkillLevel, unsigned uMaxLevelCount,
                               const TCtRepairSkillList& levels)
{
    if (m_bOpen)
        return;
    m_bOpen = TRUE;
    m_LevelList.clear();
    for (const TCtRepairSkillInfo& level : levels)
    {
        // A slot the wire cannot carry is not offered.
        if (level.m_iSkillSlot < 0 || level.m_iSkillSlot > kMaxWireSlot || !level.m_pRecipe)
        {
            debug_out << "TCtUiOpenRepairShop::Open(), repair level in skill slot " << level.m_iSkillSlot
                      << " is not offered\n";
            continue;
        }
        m_LevelList.push_back(level);
    }
    // Rounds up in pages of ten: 10 levels give 1 page, 11 give (11 + 9) / 10 = 2. The 10 has to
    // match kRows, by which _ShowPage steps.
    m_iPageCount = ((int)m_LevelList.size() + 9) / 10;
    m_iSkillID = iSkillID;
    m_iSkillLevel = iSkillLevel;
    // At most as many priced levels as the request's count field holds.
    m_iMaxLevelCount = std::min(uMaxLevelCount, kMaxWireLevels);
    // Prices belong to this opening: row keys are positions in this level list.
    m_PriceMap.clear();
    m_iCurPage = 0;
    MoveTo((g_iResolutionX - kWidth) / 2, (g_iResolutionY - kHeight) / 2);
    _CreatePanel();
    // Writes the first price count, such as 0/3, from the still unfilled fields; _ShowPage fills
    // them only after this.
    _CommitPrices();
    Visible(TRUE, TRUE);
    m_bShopOpened = FALSE;
    _ShowPage(0);
    LockControl(0, kLockReason);
}

bool TCtUiOpenRepairShop::_PriceFieldOpen(int iKey) const
{
    // A row that already has a price stays editable at the limit, so that it can be changed or
    // cleared. With a limit of 2 and prices at keys 0 and 4, key 4 is open and key 5 closed;
    // committing 0 for key 4 lets key 5 open again.
    return m_bEditEnable == TRUE && (m_PriceMap.count(iKey) || (unsigned)m_PriceMap.size() < m_iMaxLevelCount);
}

// Overwrites the price fields from m_PriceMap, so typed prices must be committed before the call
// or they are lost.
void TCtUiOpenRepairShop::_ShowPage(int iPage)
{
    if (m_LevelList.empty() || !m_pPageLabel)
        return;
    int r = 0;
    for (; r < kRows && iPage * kRows + r < (int)m_LevelList.size(); ++r)
    {
        const int iKey = iPage * kRows + r;
        m_apLevelName[r]->Text(m_LevelList[iKey].m_pRecipe->m_sSkillName);
        auto it = m_PriceMap.find(iKey);
        m_apPriceField[r]->Text(GUtString(std::to_string(it != m_PriceMap.end() ? it->second : 0).c_str()));
        m_apPriceField[r]->Enable(_PriceFieldOpen(iKey) ? TRUE : FALSE, TRUE);
    }
    for (; r < kRows; ++r)
    {
        m_apLevelName[r]->Text(GUtString());
        m_apPriceField[r]->Text(GUtString());
        m_apPriceField[r]->Enable(FALSE, TRUE);
    }
    // _CommitPrices reads the fields under m_iCurPage, so the page number has to change together
    // with the texts.
    m_iCurPage = iPage;
    m_pPageLabel->Text(Pair(iPage + 1, m_iPageCount));
}

void TCtUiOpenRepairShop::_CommitPrices()
{
    if (m_LevelList.empty() || !m_pCountLabel)
        return;
    for (int r = 0; r < kRows && m_iCurPage * kRows + r < (int)m_LevelList.size(); ++r)
    {
        // The unsigned cast sends a negative number far above kMaxPrice, so one test caps both it
        // and too large a price.
        unsigned uPrice = (unsigned)m_apPriceField[r]->Text().ToInteger();
        if (uPrice >= (unsigned)kMaxPrice)
            uPrice = kMaxPrice;
        const int iKey = m_iCurPage * kRows + r;
        // Zero means not offered: its entry is erased, so the map size is the number of priced
        // levels.
        if (uPrice != 0)
            m_PriceMap[iKey] = (int)uPrice;
        else
            m_PriceMap.erase(iKey);
    }
    m_pCountLabel->Text(Pair((int)m_PriceMap.size(), (int)m_iMaxLevelCount));
}

void TCtUiOpenRepairShop::_EnableEdits(BOOL bEnable, BOOL bSign)
{
    if (m_LevelList.empty() || !m_pSignField)
        return;
    // Set before the fields are updated, because _PriceFieldOpen reads it.
    m_bEditEnable = bEnable;
    if (bSign == TRUE)
        m_pSignField->Enable(bEnable, TRUE);
    if (bEnable != TRUE)
    {
        for (GUiEdit* p : m_apPriceField)
            p->Enable(FALSE, TRUE);
        return;
    }
    for (int r = 0; r < kRows; ++r)
    {
        const int iKey = m_iCurPage * kRows + r;
        m_apPriceField[r]->Enable(iKey < (int)m_LevelList.size() && _PriceFieldOpen(iKey) ? TRUE : FALSE, TRUE);
    }
}

void TCtUiOpenRepairShop::_ChangePage(int iDelta)
{
    // Pages wrap round: with 3 pages, next from page 2 goes to 0 and previous from 0 goes to 2.
    // With no levels the result can be -1, but _ShowPage returns before using it.
    int iPage = m_iCurPage + iDelta;
    if (iPage >= m_iPageCount)
        iPage = 0;
    else if (iPage < 0)
        iPage = m_iPageCount - 1;
    _ShowPage(iPage);
}

bool TCtUiOpenRepairShop::_IsEditField(const GUiObject* p) const
{
    if (!p)
        return false;
    if (p == m_pSignField)
        return true;
    for (GUiEdit* pField : m_apPriceField)
        if (p == pField)
            return true;
    return false;
}

void TCtUiOpenRepairShop::_DropEditFocus()
{
    if (_IsEditField(GUiSystem::Focus()))
        GUiSystem::Focus(nullptr);
}

void TCtUiOpenRepairShop::_CloseByPlayer()
{
    // Only a shop that has been opened is closed through the skill system; otherwise the window
    // just goes away.
    if (m_bShopOpened == TRUE)
    {
        TCtGameStage* pStage = TCtGameStage::GameStage();
        if (TCtSkillSystem* pSkills = pStage ? pStage->GetSkillSystem() : nullptr)
            pSkills->AskCloseShop();
    }
    CloseUi();
}

int TCtUiOpenRepairShop::OnLClick(GUiObject* pChild)
{
    if (m_bWaitReply == TRUE || !m_bOpen)
        return 1;
    // Committing comes first: a page change overwrites the fields, and OK takes its prices from
    // the map alone. _EnableEdits follows because the new count may open or close unpriced rows.
    _CommitPrices();
    if (!_IsEditField(pChild))
        _DropEditFocus();
    _EnableEdits(TRUE, FALSE);
    if (!pChild)
        return 1;
    if (pChild == m_pCloseButton || pChild == m_pCancelButton)
        _CloseByPlayer();
    else if (pChild == m_pPrevButton)
        _ChangePage(-1);
    else if (pChild == m_pNextButton)
        _ChangePage(1);
    else if (pChild == m_pOKButton)
    {
        // The sign is checked first, then the prices. The limit can be passed even though
        // _PriceFieldOpen watches it, since one commit takes every filled row of the page: with a
        // limit of 2, three filled rows make 3 and are refused.
        if (m_pSignField->Text().IsEmpty())
            TCtUiStage::Message(GameString(535, "店名沒有設定"), 0);
        else if (m_PriceMap.empty())
            TCtUiStage::Message(GameString(536, "修理等級沒有設定"), 0);
        else if ((unsigned)m_PriceMap.size() > m_iMaxLevelCount)
            TCtUiStage::Message(GameString(539, "所選擇修理等級數量超過最大上限"), 0);
        else
            _AskOpenShop();
    }
    return 1;
}

void TCtUiOpenRepairShop::_AskOpenShop()
{
    // OK, clicks and edits are blocked before sending, so the prices cannot change under a waiting
    // request; a failed send undoes all three below.
    m_pOKButton->Visible(FALSE, TRUE);
    SetWaitReply(TRUE);
    _DropEditFocus();
    _EnableEdits(FALSE, TRUE);
    std::vector<TSsRepairShopEntry> entries;
    for (const auto& price : m_PriceMap)
    {
        // Map keys index m_LevelList, which stays unchanged until the next Open. A price of 500 at
        // key 3 becomes the slot and level of entry 3 with 500.
        const TCtRepairSkillInfo& level = m_LevelList[price.first];
        entries.push_back({level.m_iSkillSlot, level.m_iLevel, price.second});
    }
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtSkillSystem* pSkills = pStage ? pStage->GetSkillSystem() : nullptr;
    // A request the message cannot hold goes nowhere; the player may try again.
    if (!pSkills || !pSkills->AskOpenRepairShop(m_iSkillID, m_iSkillLevel, m_pSignField->Text(), entries))
    {
        m_pOKButton->Visible(TRUE, TRUE);
        SetWaitReply(FALSE);
        _EnableEdits(TRUE, TRUE);
    }
}

void TCtUiOpenRepairShop::OnOpenShopResult(BOOL bSuccess)
{
    // Only the answer to a request that is waiting counts.
    if (!m_bOpen || m_bWaitReply != TRUE)
        return;
    // After success OK stays hidden and m_bShopOpened makes a later close by the player send
    // AskCloseShop; after a refusal OK returns for another try.
    if (bSuccess)
    {
        m_bShopOpened = TRUE;
        TCtUiStage::Message(GameString(1252, "Shop setup done"), 0);
    }
    else
        m_pOKButton->Visible(TRUE, TRUE);
    SetWaitReply(FALSE);
    _EnableEdits(TRUE, TRUE);
}

int TCtUiOpenRepairShop::OnKeyDown(BYTE uKey)
{
    if (!m_bOpen)
        return 0;
    // 27 is Escape and 13 below is Enter. Escape also works while an answer is awaited, unlike
    // clicks.
    if (uKey == 27)
    {
        _CloseByPlayer();
        return 1;
    }
    if (uKey == 13)
    {
        // Read before the drop, which clears the focus; Enter counts as handled only if an edit
        // field had it.
        const bool bHad = _IsEditField(GUiSystem::Focus());
        _DropEditFocus();
        return bHad ? 1 : 0;
    }
    return 0;
}

void TCtUiOpenRepairShop::Close()
{
    // A second call ends here, so the control lock is released once per Open.
    if (!m_bOpen)
        return;
    m_bOpen = FALSE;
    Visible(FALSE, TRUE);
    _DestroyPanel();
    LockControl(1, kLockReason);
}
