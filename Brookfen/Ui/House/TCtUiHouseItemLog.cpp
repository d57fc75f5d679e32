/*
 * Draws one house's log from answers kept in memory and asks the house system for new ones.
 * Opening builds the controls and picks kind 0; from there each drawing goes through Refresh,
 * which either fills the lines from the kept answer or, when that is stale, sends a request and
 * leaves the page as it is. The answer comes back later through SetItemLog, which stores it and
 * calls Refresh again if the open window shows that kind. The cache is a base class of the window,
 * so answers and page positions outlast the controls, which Close deletes.
 */
#include "Brookfen/Ui/House/TCtUiHouseItemLog.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Ui/House/TCtUiHouseParts.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckNewPtr.h"
#include "KLib/Utility/GUtNumber.h"
#include "Platform/PfClock.h"

#include <ctime>

namespace
{
const char kSourcePath[] = "TCtUiHouseItemLog";
const char kNoValue[] = "--------";

GUtString Decimal(int i)
{
    GUtString s;
    GUtInteger(i).ToString(s);
    return s;
}

GUiText* NewText(GUiView* pParent, int x, int y, int w, int h, const GUtString& s, int iAlign,
                 const GUiFont& font, int iLayer)
{
    return GUtCheckNewPtr(TCtUiHouse::Text(pParent, x, y, w, h, s, iAlign, font, iLayer),
                          "GUiText(x, y, w, h, this)", kSourcePath, __LINE__);
}
} // namespace

// ---- the kept answers -----------------------------------------------------------------------------------

void HouseItemLogCache::Store(int iHouse, const std::vector<THsItemLogEntry>& vRecords, int iKind, int iMoney)
{
    // Only the lowest bit of the kind counts, so the index stays inside the two-element arrays: 2
    // lands on 0 and 3 on 1.
    const int k = iKind & 1;
    // The stamp is per kind; a new answer of one kind does not make the other kind fresh.
    m_allStoredAt[k] = Pf::GetClock().GetCalendarTime();
    m_iCachedHouse = iHouse;
    m_avRecords[k] = vRecords;
    m_iMoney = iMoney;
}

BOOL HouseItemLogCache::IsExpired(int iHouse, int iKind) const
{
    if (iHouse != m_iCachedHouse)
        return TRUE;
    const double dAge = std::difftime(static_cast<time_t>(Pf::GetClock().GetCalendarTime()),
                                      static_cast<time_t>(m_allStoredAt[iKind & 1]));
    // The limit itself still counts as fresh: 60 seconds is kept, 61 is expired.
    return dAge > static_cast<double>(kFreshSeconds) ? TRUE : FALSE;
}

// ---- one record line ------------------------------------------------------------------------------------

_ItemLogRecordLine::_ItemLogRecordLine(GUiView* pParent, const GUiFont& font, int iY, int iLayer)
{
    const struct
    {
        int x, w;
    } kColumns[kTexts] = {{16, 194}, {219, 90}, {307, 90}, {399, 120}, {515, 60}};
    for (int i = 0; i < kTexts; ++i)
        m_apText[i] = NewText(pParent, kColumns[i].x, iY, kColumns[i].w, 12, GUtString(), GUiText::ALIGN_LEFT,
                              font, iLayer);
}

_ItemLogRecordLine::~_ItemLogRecordLine()
{
    // The texts were created on the parent view, not on this object, so the line has to delete
    // them itself.
    for (GUiText*& p : m_apText)
        TCtUiHouse::DeleteAndClear(p);
}

GUtString _ItemLogRecordLine::DateText(int iTime)
{
    // A time before 1970 is no time of a sale.
    std::tm local{};
    if (iTime < 0 || !Pf::ToLocalTime(iTime, local))
        return GUtString(kNoValue);
    char ac[256];
    // strftime returns 0 when the result does not fit, and the buffer's contents are then
    // unspecified, so it must not be shown.
    if (std::strftime(ac, sizeof(ac), "%m/%d %H:%M", &local) == 0)
        return GUtString(kNoValue);
    return GUtString(ac);
}

GUtString _ItemLogRecordLine::AmountText(int iAmount)
{
    return iAmount == 0 || iAmount == 255 ? GUtString(kNoValue) : Decimal(iAmount);
}

void _ItemLogRecordLine::SetRecord(const GUtString& sName, int iTime, int iPrice, const GUtString& sTarget,
                                   int iAmount)
{
    // The order is that of kColumns in the constructor and of the window's headings; a change to
    // one has to be made in all three.
    const GUtString asText[kTexts] = {sName, DateText(iTime), Decimal(iPrice), sTarget, AmountText(iAmount)};
    for (int i = 0; i < kTexts; ++i)
        if (m_apText[i])
            m_apText[i]->Text(asText[i]);
}

void _ItemLogRecordLine::Clear()
{
    for (GUiText* p : m_apText)
        if (p)
            p->Text(GUtString());
}

// ---- the window -----------------------------------------------------------------------------------------

TCtUiHouseItemLog::TCtUiHouseItemLog(GUiView* pParent, int iScreenID)
    : TCtUiBase(140, 115, kWidth, kHeight, GUtString("uihsbg00"), GUiColor_Purple, TRUE, TRUE, pParent,
                FALSE),
      m_iScreenID(iScreenID)
{
    SetOpaque(0.8f);
    WindowMovable(TRUE);
    Visible(FALSE, TRUE);
    CanBeCloseByESC(true);
}

TCtUiHouseItemLog::~TCtUiHouseItemLog()
{
    // If the window was never opened the control pointers are all still null, so this path relies
    // on DeleteAndClear accepting null.
    _DestroyControls();
}

void TCtUiHouseItemLog::Open(int iHouse)
{
    // Creating the controls twice would overwrite the pointers to the first set, which could then
    // no longer be deleted from here.
    if (m_bOpen)
        return;
    m_bOpen = TRUE;
    // Set before SetLogKind, because the refresh inside it compares this house with the cached
    // one.
    m_iHouse = iHouse;
    // The headings and lines must exist before SetLogKind writes to them; null ones are skipped
    // without a word and would stay blank.
    _CreateControls();
    // A fresh kept answer is drawn at once and a request still follows, so what is on show is
    // replaced as soon as the new answer arrives.
    Visible(TRUE, TRUE);
    // A stale answer was asked for by the refresh already: one request is enough.
    if (!SetLogKind(0))
        if (TCtHouseSystem* pSystem = TCtUiHouse::HouseSystem(m_pSystem))
            pSystem->AskItemLog(m_iHouse, m_iKind);
}

void TCtUiHouseItemLog::Close()
{
    if (!m_bOpen)
        return;
    // Page indexes and kept answers are left alone, so a reopened window starts at the page last
    // shown, clamped to the records then held.
    m_bOpen = FALSE;
    Visible(FALSE, TRUE);
    _DestroyControls();
}

void TCtUiHouseItemLog::ResetUI()
{
    CloseUi();
}

void TCtUiHouseItemLog::OnUiClose()
{
    Close();
}

int TCtUiHouseItemLog::OnLClick(GUiObject* pChild)
{
    // While the window is closed the button pointers are null, and a null child would match
    // m_pPrevious and turn the page.
    if (!pChild)
        return 0;
    if (pChild == m_pPrevious)
        TurnPage(0);
    else if (pChild == m_pNext)
        TurnPage(1);
    else if (pChild == m_pClose)
        CloseUi();
    else if (pChild == m_pGetMoney)
    {
        // An empty purse sends no request. The shown sum is not touched here; it changes when
        // Store takes in a new amount.
        if (GetMoney() != 0)
            if (TCtHouseSystem* pSystem = TCtUiHouse::HouseSystem(m_pSystem))
                pSystem->AskGetMoney(m_iHouse);
    }
    else
        return 0;
    return 1;
}

BOOL TCtUiHouseItemLog::SetLogKind(int iKind)
{
    struct Heading
    {
        int iString;
        const char* pDefault;
    };
    // The table hides the class constant of the same name, so the loop below has to qualify its
    // bound.
    static const Heading kHeadings[kKinds][TCtUiHouseItemLog::kHeadings] = {
        {{484, "ItemName"}, {485, "Date"}, {486, "Price"}, {487, "Target"}, {488, "Amount"}},
        {{484, "ItemName"}, {489, "Date"}, {490, "Price"}, {491, "Target"}, {492, "Remain usability"}}};
    m_iKind = iKind & 1;
    for (int i = 0; i < TCtUiHouseItemLog::kHeadings; ++i)
        if (m_apHeading[i])
            m_apHeading[i]->Text(GameString(kHeadings[m_iKind][i].iString, kHeadings[m_iKind][i].pDefault));
    return Refresh();
}

int TCtUiHouseItemLog::GetPageCount(int iKind) const
{
    // Rounds up: 10 records give 19 / 10 = 1 page, 11 give 20 / 10 = 2. No records give 0, which
    // becomes 1, so the page text reads 1/1 and the last index is never negative.
    const int iPages = (static_cast<int>(GetRecords(iKind).size()) + kLines - 1) / kLines;
    return iPages > 0 ? iPages : 1;
}

void TCtUiHouseItemLog::_ClampPage(int iKind)
{
    // With the index at 3 and a new answer of 12 records there are 2 pages, so the index drops to
    // 1.
    int& iPage = m_aiPage[iKind & 1];
    const int iCount = GetPageCount(iKind);
    // A shorter answer shows its last page.
    if (iPage >= iCount)
        iPage = iCount - 1;
    if (iPage < 0)
        iPage = 0;
}

BOOL TCtUiHouseItemLog::Refresh()
{
    // Nothing is drawn from a stale answer; the lines keep their old text until SetItemLog calls
    // back in.
    if (IsExpired(m_iHouse, m_iKind))
    {
        if (TCtHouseSystem* pSystem = TCtUiHouse::HouseSystem(m_pSystem))
            pSystem->AskItemLog(m_iHouse, m_iKind);
        return TRUE;
    }
    _ClampPage(m_iKind);
    const int iPage = m_aiPage[m_iKind];
    const std::vector<THsItemLogEntry>& vRecords = GetRecords(m_iKind);
    // Page index 2 starts at record 20. The clamp above keeps the start within the records, or at
    // 0 when there are none.
    size_t uRecord = static_cast<size_t>(iPage) * kLines;
    for (_ItemLogRecordLine* pLine : m_apLines)
    {
        if (!pLine)
            continue;
        if (uRecord >= vRecords.size())
        {
            // The line may still hold a record of the page shown before, so a short last page has
            // to blank it.
            pLine->Clear();
            continue;
        }
        const THsItemLogEntry& r = vRecords[uRecord++];
        // An item number without a table row still gets its line, with an empty name.
        const TIsItemTableEntry* pRow = TCtUiStage::ItemRow(r.m_iItemNo);
        pLine->SetRecord(pRow ? pRow->m_sName : GUtString(), r.m_iTime, r.m_iPrice, r.m_sTarget, r.m_iAmount);
    }
    if (m_pPageText)
    {
        GUtString s;
        s.Printf("%d/%d", iPage + 1, GetPageCount(m_iKind));
        m_pPageText->Text(s);
    }
    if (m_pMoneyText)
        m_pMoneyText->Text(Decimal(GetMoney()));
    return FALSE;
}

void TCtUiHouseItemLog::TurnPage(int iDirection)
{
    int& iPage = m_aiPage[m_iKind];
    const int iCount = GetPageCount(m_iKind);
    // Wraps at both ends: with 3 pages, forward from 2 goes to 0 and back from 0 goes to 2. A
    // value other than 1 turns back. If the answer has gone stale the index has moved all the
    // same, and that page is drawn when the new answer comes.
    if (iDirection == 1)
        iPage = iPage + 1 >= iCount ? 0 : iPage + 1;
    else
        iPage = iPage - 1 < 0 ? iCount - 1 : iPage - 1;
    Refresh();
}

void TCtUiHouseItemLog::SetItemLog(int iHouse, const std::vector<THsItemLogEntry>& vRecords, int iKind,
                                   int iMoney)
{
    // Must come before Refresh, which would otherwise find the old stamp and ask again instead of
    // drawing.
    Store(iHouse, vRecords, iKind, iMoney);
    _ClampPage(iKind);
    // An answer of the kind not on show is only kept.
    if (m_bOpen && (iKind & 1) == m_iKind)
        Refresh();
}

void TCtUiHouseItemLog::ResetLog(int iMoney)
{
    // Store handles one kind at a time, so both are overwritten. Their new stamps and the window's
    // own house let the Refresh below draw the empty page without a request.
    for (int k = 0; k < kKinds; ++k)
    {
        Store(m_iHouse, {}, k, iMoney);
        m_aiPage[k] = 0;
    }
    if (m_bOpen)
        Refresh();
}

void TCtUiHouseItemLog::_CreateControls()
{
    const GUiFont font = TCtUiHouse::Font(GUiColor_White, GUiColor_Red);
    const int iLayer = GetLayerOffset() + 2;
    m_pFace = GUtCheckNewPtr(new GUiView(0, 0, kWidth, kHeight, this), "GUiView(0, 0, 586, 250, this)",
                             kSourcePath, __LINE__);
    if (m_pFace)
    {
        m_pFace->SetImage(GUtString("uihsbg90"));
        m_pFace->SetImageColorKey(GUiColor_Purple, TRUE);
        m_pFace->SetLayerOffset(GetLayerOffset() + 1);
    }
    m_pTitle =
        NewText(this, 20, 18, 56, 12, GameString(495, "Sell Record"), GUiText::ALIGN_LEFT, font, iLayer);
    const struct
    {
        int x, w;
    } kHeadingRects[kHeadings] = {{17, 56}, {217, 60}, {307, 60}, {399, 60}, {515, 60}};
    for (int i = 0; i < kHeadings; ++i)
        m_apHeading[i] = NewText(this, kHeadingRects[i].x, 43, kHeadingRects[i].w, 12, GUtString(),
                                 GUiText::ALIGN_LEFT, font, iLayer);
    // Lines start at y 61 and are 15 apart; the tenth is at 196 and ends at 208, above the money
    // row at 218.
    for (int i = 0; i < kLines; ++i)
        m_apLines[i] = GUtCheckNewPtr(new _ItemLogRecordLine(this, font, 61 + 15 * i, iLayer),
                                      "_ItemLogRecordLine(this, font, y, layer)", kSourcePath, __LINE__);
    m_pMoneyLabel =
        NewText(this, 14, 218, 60, 12, GameString(483, "Money"), GUiText::ALIGN_LEFT, font, iLayer);
    m_pMoneyText = NewText(this, 86, 218, 123, 12, GUtString("0"), GUiText::ALIGN_RIGHT, font, iLayer);
    m_pPrevious = TCtUiHouse::Button(this, 219, 219, 16, 12, "uifls03", iLayer);
    m_pNext = TCtUiHouse::Button(this, 324, 219, 16, 12, "uifls04", iLayer);
    m_pPageText = NewText(this, 238, 218, 82, 12, GUtString(), GUiText::ALIGN_CENTER, font, iLayer);
    m_pGetMoney = TCtUiHouse::Button(this, 550, 234, 22, 14, "uihsbu02", iLayer);
    m_pClose = TCtUiHouse::Button(this, 524, 2, 16, 16, "uicmcl00", iLayer);
    for (GUiTouch* p : {m_pPrevious, m_pNext, m_pGetMoney, m_pClose})
        if (p)
            TCtUiHouse::NormalLook(p);
    if (m_pGetMoney)
        AddTip(m_pGetMoney, GameString(497, "Get money"));
    if (m_pPrevious)
        AddTip(m_pPrevious, GameString(236, "Previous page"));
    if (m_pNext)
        AddTip(m_pNext, GameString(237, "Next page"));
    Create();
}

void TCtUiHouseItemLog::_DestroyControls()
{
    // Tips go first, while the button pointers are still valid. The close button never got one.
    for (GUiTouch* p : {m_pGetMoney, m_pPrevious, m_pNext})
        if (p)
            RemoveTip(p);
    TCtUiHouse::DeleteAndClear(m_pFace);
    TCtUiHouse::DeleteAndClear(m_pTitle);
    for (GUiText*& p : m_apHeading)
        TCtUiHouse::DeleteAndClear(p);
    // Deleting a line also deletes its five texts through its destructor.
    for (_ItemLogRecordLine*& p : m_apLines)
        TCtUiHouse::DeleteAndClear(p);
    TCtUiHouse::DeleteAndClear(m_pMoneyLabel);
    TCtUiHouse::DeleteAndClear(m_pMoneyText);
    TCtUiHouse::DeleteAndClear(m_pPageText);
    TCtUiHouse::DeleteAndClear(m_pPrevious);
    TCtUiHouse::DeleteAndClear(m_pNext);
    TCtUiHouse::DeleteAndClear(m_pGetMoney);
    TCtUiHouse::DeleteAndClear(m_pClose);
}
