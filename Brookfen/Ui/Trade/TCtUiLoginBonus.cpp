/*
 * Shows ten numbered days of login rewards and lets the player collect the current one. Opening
 * the window either redraws from the day and flag kept in the object or, once their time stamp is
 * 60 seconds old, sends a query. SetLoginBonus takes the state in: it stamps the time, fills the
 * rows and ends the busy state. Collecting sends a different message, and OnReceiveResult takes
 * its outcome, refilling the window on success and asking again on failure. While m_bBusy is set,
 * clicks on anything but the close button are ignored.
 */
#include "Brookfen/Ui/Trade/TCtUiLoginBonus.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Player/TPrMsg.h"
#include "Brookfen/Ui/Hud/TCtUiRobotFunctionBar.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "Brookfen/Ui/Trade/TCtUiTradeWidgets.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtCheckedFormat.h"
#include "Platform/PfClock.h"
#include "Platform/PfCodePage.h"

#include <functional>
#include <string>

namespace
{
// The byte limit handed to the formatter for one day label.
const size_t kLineBytes = 255;
// Names of fewer bytes are shown whole; longer ones keep this many.
const int kWholeNameBytes = 12;
const size_t kCutNameBytes = 10;
const int kCellPixels = 28;

int64_t Now()
{
    // Calendar time in seconds, the unit kReuseSeconds is compared in.
    return Pf::GetClock().GetCalendarTime();
}

GUtString DayNumber(int iFormat, int n)
{
    // The wording comes from the game's strings; "%d" is both the fallback text and the argument
    // pattern given to the checked formatter, so the text has to take exactly one integer.
    const GUtString sFormat = GameString(iFormat, "%d");
    return GUtCheckedFormat(sFormat.c_str(), "%d", kLineBytes, n);
}

GUtString Times(int iCount)
{
    return SystemText(" × ") + GUtString(iCount);
}
} // namespace

// The window is centred by halving the space left over: on a 1024 by 768 screen it lands at (1024
// - 520) / 2 = 252 and (768 - 334) / 2 = 217.
TCtUiLoginBonus::TCtUiLoginBonus(int iScreenWidth, int iScreenHeight, const GUiColor& colorKey, BOOL bUseColorKey,
                                 BOOL bVisible, GUiView* pParent)
    : TCtUiBase((iScreenWidth - UI_LOGINBONUS_WIDTH) / 2, (iScreenHeight - UI_LOGINBONUS_HEIGHT) / 2,
                UI_LOGINBONUS_WIDTH, UI_LOGINBONUS_HEIGHT, GUtString(""), colorKey, bUseColorKey, bVisible, pParent,
                TRUE)
{
    const GUiFont titleFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Black, GUiColor_Red, FALSE, FALSE);
    const GUiFont normalFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Red, FALSE, FALSE);
    const GUiFont noteFont(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Red, GUiColor_Red, FALSE, FALSE);
    const int iWindowLayer = Layer();
    // Last step for the plain views and buttons: image and layer are set before it, purple becomes
    // the transparent colour, and the widget starts hidden whatever bVisible says.
    auto hidden = [&](GUiView* p)
    {
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->Create();
        p->Visible(FALSE, TRUE);
        return p;
    };
    auto image = [&](int x, int y, int w, int h, const char* pImage)
    {
        auto* p = new GUiView(x, y, w, h, this);
        // The reward icon and the row hover areas pass null here and start without a picture.
        if (pImage)
            p->SetImage(GUtString(pImage));
        return p;
    };
    auto text = [&](int x, int y, int w, int h, const GUtString& s, const GUiFont& font, int iAlign)
    { return TCtUiTrade::Text(this, x, y, w, h, s, font, iAlign, iWindowLayer + 2, bVisible); };
    auto rows = [](GUiTouch* p) { TCtUiTrade::Rows(p, 0, 1, 1, 2); };

    m_pBackground = image(0, 0, UI_LOGINBONUS_WIDTH, UI_LOGINBONUS_HEIGHT, "uiloginbg");
    m_pBackground->SetLayer(1);
    m_pBackground->SetOpaque(0.8f);
    hidden(m_pBackground);
    m_pFrame = image(0, 0, UI_LOGINBONUS_WIDTH, UI_LOGINBONUS_HEIGHT, "uiloginbg90");
    m_pFrame->SetLayer(1);
    hidden(m_pFrame);
    m_pCloseTouch = new GUiTouch(UI_LOGINBONUS_WIDTH - 36, 1, 16, 16, this, GUtString(""), GUiText::ALIGN_CENTER);
    m_pCloseTouch->SetImage(GUtString("UiCtrl00"));
    rows(m_pCloseTouch);
    m_pCloseTouch->SetLayer(1);
    hidden(m_pCloseTouch);
    m_pTitle = text(20, 3, 120, 14, GameString(2094, "LoginBonus"), titleFont, GUiText::ALIGN_LEFT);
    m_pReceiveTouch = new GUiTouch(130, 200, 80, 18, this, GUtString(""), GUiText::ALIGN_CENTER);
    m_pReceiveTouch->SetImage(GUtString("uisybu01"));
    m_pReceiveTouch->Font(normalFont);
    m_pReceiveTouch->Caption(GameString(2097, ""));
    m_pReceiveTouch->BorderHeight(2);
    rows(m_pReceiveTouch);
    m_pReceiveTouch->SetLayerOffset(GetLayerOffset() + 2);
    hidden(m_pReceiveTouch);
    // This text has the same rectangle as the receive button above. SetReceivable shows one of the
    // two and hides the other, so they must keep the same place.
    m_pNoReceiveText = text(130, 200, 80, 18, GameString(2104, ""), normalFont, GUiText::ALIGN_CENTER);
    m_pNextText = text(45, 265, 260, 16, GameString(2098, ""), normalFont, GUiText::ALIGN_LEFT);
    m_pDayText = text(100, 40, 140, 16, GUtString(""), normalFont, GUiText::ALIGN_CENTER);
    m_pNote = text(210, 314, 300, 16, GameString(2099, ""), noteFont, GUiText::ALIGN_RIGHT);
    m_pHeading = text(350, 25, 140, 16, GameString(2101, ""), normalFont, GUiText::ALIGN_CENTER);
    m_pItemGrid = image(128, 73, 85, 113, "equipgrid");
    m_pItemGrid->SetOpaque(0.8f);
    m_pItemGrid->SetLayerOffset(iWindowLayer);
    hidden(m_pItemGrid);
    // Starts with no size and no picture, since both depend on the day's item; SetLoginBonus
    // supplies them.
    m_pRewardIcon = image(128, 73, 0, 0, nullptr);
    m_pRewardIcon->SetLayerOffset(iWindowLayer + 2);
    hidden(m_pRewardIcon);
    for (int i = 0; i < kRows; ++i)
    {
        // Rows stand 25 pixels apart, so row 0 is at y = 55 and row 9 at y = 280.
        m_pRowText[i] = text(335, 55 + 25 * i, 166, 16, GUtString(""), normalFont, GUiText::ALIGN_LEFT);
        m_pRowText[i]->SetLayerOffset(GetLayerOffset() + 3);
        // The hover area covers its row's text exactly and lies one layer above it. It is the
        // widget that OnMouseIn and OnMouseOut compare against, not the text.
        m_pRowHover[i] = image(335, 55 + 25 * i, 166, 16, nullptr);
        m_pRowHover[i]->SetLayerOffset(GetLayerOffset() + 4);
        hidden(m_pRowHover[i]);
    }

    WindowMovable(1);
    // The window can be dragged by its top 20 pixels.
    SetDragArea(GUiRect(0, 0, Width(), 20));
    Create();
    // The sort comes last because it has to see the children made above.
    LayerSort();
}

TCtUiLoginBonus::~TCtUiLoginBonus()
{
    // The std::ref wrappers make p refer to the members themselves, so the null written after each
    // delete reaches the member and not a copy in the list.
    for (GUiView*& p : {std::ref(m_pBackground), std::ref(m_pFrame), std::ref(m_pItemGrid), std::ref(m_pRewardIcon)})
    {
        delete p;
        p = nullptr;
    }
    delete m_pCloseTouch;
    m_pCloseTouch = nullptr;
    delete m_pReceiveTouch;
    m_pReceiveTouch = nullptr;
    for (GUiText*& p : {std::ref(m_pNoReceiveText), std::ref(m_pTitle), std::ref(m_pDayText), std::ref(m_pNextText),
                        std::ref(m_pHeading), std::ref(m_pNote)})
    {
        delete p;
        p = nullptr;
    }
    for (int i = 0; i < kRows; ++i)
    {
        delete m_pRowText[i];
        m_pRowText[i] = nullptr;
        delete m_pRowHover[i];
        m_pRowHover[i] = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Data.

const TIsLoginBonusTableEntry* TCtUiLoginBonus::_Day(int iDay)
{
    // Days count from 1. Day 0, a negative day or absent common data gives null, so each caller
    // tests the result before using it.
    return iDay > 0 && g_pCommonData ? g_pCommonData->GetLoginBonusEntry(iDay) : nullptr;
}

GUtString TCtUiLoginBonus::ShortName(const GUtString& sName)
{
    // Length is measured in bytes: a name of 11 bytes stays whole, while one of 12 keeps at most
    // 10 and gains three dots, so a shortened name never exceeds 13 bytes.
    if (sName.Length() < kWholeNameBytes)
        return sName;
    const std::string_view text(sName.c_str(), static_cast<size_t>(sName.Length()));
    // In a double-byte code page a cut at exactly 10 could split a character, so the length is
    // first pulled back to a whole one.
    const size_t n = Pf::WholeCharacterLength(text, kCutNameBytes, Pf::CODEPAGE_SYSTEM);
    return GUtString(std::string(text.substr(0, n)).c_str()) + GUtString("...");
}

void TCtUiLoginBonus::SetReceivable(int iReceivable)
{
    // The flag is kept as well as shown: OnLClick checks it before collecting, and a reopening
    // passes it back to SetLoginBonus.
    m_bReceivable = iReceivable;
    m_pReceiveTouch->Visible(iReceivable ? TRUE : FALSE, TRUE);
    m_pNoReceiveText->Visible(iReceivable ? FALSE : TRUE, TRUE);
}

void TCtUiLoginBonus::SetLoginBonus(int iDay, int iReceivable)
{
    // New state counts as the answer to whatever was asked, so clicks are accepted again from
    // here.
    m_bBusy = 0;
    m_iDay = iDay;
    m_llDataTime = Now();
    SetReceivable(iReceivable);
    const GUiFont white(g_sStandardFont1, 12, 12, 1, 0, GUiColor_White, GUiColor_Red, FALSE, FALSE);
    const GUiFont yellow(g_sStandardFont1, 12, 12, 1, 0, GUiColor_Yellow, GUiColor_Red, FALSE, FALSE);
    for (int i = 0; i < kRows; ++i)
    {
        // Row i stands for day i + 1. A day without a table entry or item is passed over, and its
        // row stays hidden as Visible left it.
        const int n = i + 1;
        const TIsLoginBonusTableEntry* pRow = _Day(n);
        const TIsItemTableEntry* pItem = pRow ? TCtUiStage::ItemRow(pRow->m_iItemNo) : nullptr;
        if (!pItem)
            continue;
        m_pRowText[i]->Font(n == iDay ? yellow : white);
        m_pRowText[i]->Text(DayNumber(2096, n) + ShortName(pItem->m_sName) + Times(pRow->m_iValue));
        m_pRowText[i]->Visible(TRUE, TRUE);
        m_pRowHover[i]->Visible(TRUE, TRUE);
    }
    // A day outside the table ends the fill here. The rows and the receive flag are set by then,
    // but the day label, the icon and the next reward are left as they were.
    const TIsLoginBonusTableEntry* pToday = _Day(iDay);
    if (!pToday)
        return;
    m_pDayText->Text(DayNumber(2100, iDay));
    const TIsItemTableEntry* pItem = TCtUiStage::ItemRow(pToday->m_iItemNo);
    if (!pItem)
        return;
    // Item sizes are in cells: an item 2 wide and 3 high becomes 56 by 84 pixels.
    m_pRewardIcon->SetSize(pItem->m_iWidth * kCellPixels, pItem->m_iHeight * kCellPixels);
    m_pRewardIcon->SetImage(pItem->m_sIconName);
    // The days run in a circle of ten: after day 9 comes 9 % 10 + 1 = 10, and after day 10 comes
    // 10 % 10 + 1 = 1.
    const TIsLoginBonusTableEntry* pNext = _Day(iDay % 10 + 1);
    const TIsItemTableEntry* pNextItem = pNext ? TCtUiStage::ItemRow(pNext->m_iItemNo) : nullptr;
    if (pNextItem)
        m_pNextText->Text(GameString(2098, "") + pNextItem->m_sName + Times(pNext->m_iValue));
}

void TCtUiLoginBonus::_Send(bool bReceive)
{
    m_bBusy = 1;
    TCtPlayerSystem* pPlayers = TCtUiStage::Players();
    TCtMe* pMe = pPlayers ? pPlayers->GetMe() : nullptr;
    if (!pMe)
        return;
    // The first synchronised integer of the appearance.
    const int iFirst = pMe->GetAppearanceAttrObj()->m_iPlayerOID.GetValue();
    // Both requests carry the player's object id and the same appearance value; only the message
    // type tells collecting from asking.
    if (bReceive)
    {
        TPrMsgReceiveLoginBonus msg;
        msg.m_iOID = pMe->GetOID();
        msg.m_iAppearanceValue = iFirst;
        pPlayers->SendRequest(&msg);
        return;
    }
    TPrMsgAskLoginBonus msg;
    msg.m_iOID = pMe->GetOID();
    msg.m_iAppearanceValue = iFirst;
    pPlayers->SendRequest(&msg);
}

void TCtUiLoginBonus::AskLoginBonus()
{
    _Send(false);
}

void TCtUiLoginBonus::ReceiveLoginBonus()
{
    _Send(true);
}

void TCtUiLoginBonus::OnReceiveResult(int iSuccess, int iDay)
{
    m_bBusy = 0;
    GUtString sMessage;
    if (iSuccess)
    {
        m_iDay = iDay;
        // Passing 0 swaps the receive button for the text that stands in its place, so the same
        // day cannot be collected twice from this window.
        SetLoginBonus(iDay, 0);
        sMessage = GameString(2103, "");
        // The function bar may be absent or the id may belong to another class; the cast then
        // gives null and only the mark is skipped.
        if (auto* pBar = m_pUISystem ? dynamic_cast<TCtUiRobotFunctionBar*>(m_pUISystem->Get(kRobotFunctionBarScreen))
                                     : nullptr)
            pBar->SetLoginBonusNewMark(0);
    }
    else
    {
        sMessage = GameString(2102, "");
        // A refusal means the shown state may not match the server's, so it is asked for again,
        // which sets the busy flag once more.
        AskLoginBonus();
    }
    TCtUiStage::Message(sMessage, 3);
}

// ---------------------------------------------------------------------------------------------------------
// Life cycle and input.

void TCtUiLoginBonus::OnUiOpen()
{
    // Must come before the fill: Visible hides the rows and the receive widgets, and SetLoginBonus
    // then shows the ones it has data for.
    Visible(TRUE, TRUE);
    // With data stamped at 1000, an opening at 1059 redraws the kept state and one at 1060 asks.
    // The stamp starts at 0, so the first opening asks.
    if (Now() - m_llDataTime >= kReuseSeconds)
        AskLoginBonus();
    else
        SetLoginBonus(m_iDay, m_bReceivable);
    if (m_pUISystem)
    {
        // The exclusive screen and the lock mode are taken together; OnUiClose has to set the lock
        // mode back to 0.
        m_pUISystem->SetExclusiveUI(kScreenID);
        m_pUISystem->SetLockMode(1);
    }
}

void TCtUiLoginBonus::OnUiClose()
{
    Visible(FALSE, TRUE);
    // A request still unanswered must not leave the next opening deaf to clicks.
    m_bBusy = 0;
    if (m_pUISystem)
        m_pUISystem->SetLockMode(0);
}

void TCtUiLoginBonus::Visible(BOOL bShow, BOOL bSecond)
{
    // The null tests cover members that are not built yet, because the constructor creates the
    // window through this class while pointers start null.
    GUiWindow::Visible(bShow, bSecond);
    for (GUiView* p : {m_pBackground, m_pFrame, static_cast<GUiView*>(m_pCloseTouch), static_cast<GUiView*>(m_pTitle),
                       m_pRewardIcon, m_pItemGrid})
        if (p)
            p->Visible(bShow, TRUE);
    // A later fill shows what it fills.
    for (GUiView* p : {static_cast<GUiView*>(m_pReceiveTouch), static_cast<GUiView*>(m_pNoReceiveText)})
        if (p)
            p->Visible(FALSE, TRUE);
    for (int i = 0; i < kRows; ++i)
    {
        if (m_pRowText[i])
            m_pRowText[i]->Visible(FALSE, TRUE);
        if (m_pRowHover[i])
            m_pRowHover[i]->Visible(FALSE, TRUE);
    }
}

int TCtUiLoginBonus::OnLClick(GUiObject* pChild)
{
    // Tested before the busy flag, so the window can be closed while an answer is still awaited.
    if (pChild && pChild == m_pCloseTouch)
    {
        CloseUi();
        return 1;
    }
    if (m_bBusy)
        return 0;
    if (pChild && pChild == m_pReceiveTouch)
    {
        // The flag decides, not the button's visibility, so a click on it sends nothing once the
        // reward is taken.
        if (!m_bReceivable)
            return 0;
        ReceiveLoginBonus();
        return 1;
    }
    return GUiWindow::OnLClick(pChild);
}

int TCtUiLoginBonus::OnMouseIn(const GUiObject* pChild)
{
    for (int i = 0; i < kRows; ++i)
    {
        GUiView* v = m_pRowHover[i];
        if (!pChild || pChild != v)
            continue;
        // The hovered row gives the day, and the table gives its item. A missing entry, item or
        // tip window only means that no tip appears; the base class still gets the event.
        const TIsLoginBonusTableEntry* pRow = _Day(i + 1);
        auto* pDoc = m_pUISystem ? dynamic_cast<TCtUiItemDoc*>(m_pUISystem->Get(kItemDocScreen)) : nullptr;
        if (pRow && TCtUiStage::ItemRow(pRow->m_iItemNo) && pDoc)
        {
            const GUiPoint at = v->GPosition();
            pDoc->ShowItemDoc(TIsItemRecord(), pRow->m_iItemNo, 0, v,
                              GUiRect(at.X(), at.Y(), at.X() + v->Width(), at.Y() + v->Height()), kScreenID, 0, 0);
        }
    }
    return TCtUiBase::OnMouseIn(pChild);
}

int TCtUiLoginBonus::OnMouseOut(const GUiObject* pChild)
{
    for (int i = 0; i < kRows; ++i)
        if (pChild && pChild == m_pRowHover[i])
        {
            // Leaving a row closes the tip that entering it opened, and the event ends here
            // instead of going on to the base class.
            if (TCtUiBase* pDoc = m_pUISystem ? m_pUISystem->Get(kItemDocScreen) : nullptr)
                pDoc->CloseUi();
            return 1;
        }
    return TCtUiBase::OnMouseOut(pChild);
}
