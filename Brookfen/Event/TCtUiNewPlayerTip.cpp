/*
 * Builds and runs three tip screens: pages of pictures, pages of text, and an animated button that
 * asks the tip system for the next tip. The constructors make their child controls through the
 * Make helpers, which also record them in the screen's own deque for the destructor to delete.
 * OnLClick finds out what was hit by comparing the clicked object with the stored child pointers,
 * and page clicks go through StepPage before the page is drawn again. On closing, a window passes
 * the player's choice to the tip system, hides, drops its content and then asks for the button, in
 * that order.
 */
#include "Brookfen/Event/TCtUiNewPlayerTip.h"

#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Stage/TCtGameStage.h"
#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Event/TCtNewPlayerTipSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

#include <string>

namespace
{
// One value serves as the image color key and as the background color of views and texts, so a
// change here reaches both.
const GUiColor kPurple(255, 0, 255);

GUiFont Font12(const GUiColor& color, const GUiColor& highlight)
{
    return GUiFont(g_sStandardFont1, 12, 12, 1, 0, color, highlight, FALSE, FALSE);
}

// Records p and hands it back with its own type, so making and recording fit in one expression.
// Parents have to be recorded before their children, because DeleteAll works from the back.
template <class T> T* Own(std::deque<GUiObject*>& owned, T* p)
{
    owned.push_back(p);
    return p;
}

// pImage may be null, which leaves the view without an image: the picture view gets one later from
// _DrawPage, and the button's click area stays without.
GUiView* MakeView(std::deque<GUiObject*>& owned, int x, int y, int w, int h, GUiView* pParent,
                  const char* pImage, int iLayer)
{
    GUiView* p = Own(owned, new GUiView(x, y, w, h, pParent));
    if (pImage)
        p->SetImage(pImage);
    p->SetImageColorKey(kPurple, TRUE);
    p->BackgroundColor(kPurple);
    p->SetLayerOffset(iLayer);
    p->Create();
    return p;
}

GUiText* MakeText(std::deque<GUiObject*>& owned, int x, int y, int w, int h, GUiView* pParent,
                  const GUtString& sText, const GUiColor& color, const GUiColor& highlight, int iLayer)
{
    GUiText* p = Own(owned, new GUiText(x, y, w, h, pParent, sText, GUiText::ALIGN_CENTER,
                                        Font12(color, highlight), FALSE));
    p->SetImageColorKey(kPurple, TRUE);
    p->BackgroundColor(kPurple);
    p->SetLayerOffset(iLayer);
    p->Create();
    return p;
}

// pImage is passed on without a null test, unlike in MakeView, so callers have to name an image.
GUiTouch* MakeTouch(std::deque<GUiObject*>& owned, int x, int y, int w, int h, GUiView* pParent,
                    const char* pImage, int iLayer)
{
    GUiTouch* p = Own(owned, new GUiTouch(x, y, w, h, pParent));
    p->SetImage(pImage);
    p->SetImageColorKey(kPurple, TRUE);
    p->SetLayerOffset(iLayer);
    p->Create();
    return p;
}

// States 0, 1, 2 and 3 get the image values 0, 1, 1 and 2, so states 1 and 2 look alike.
void CloseSequences(GUiTouch* p)
{
    p->SetImageSequence(0, 0, 0, 0);
    p->SetImageSequence(2, 0, 1, 0);
    p->SetImageSequence(1, 0, 1, 0);
    p->SetImageSequence(3, 0, 2, 0);
}

// Differs from CloseSequences in state 1, which gets a value of its own, 3.
void PageSequences(GUiTouch* p)
{
    p->SetImageSequence(0, 0, 0, 0);
    p->SetImageSequence(2, 0, 1, 0);
    p->SetImageSequence(3, 0, 2, 0);
    p->SetImageSequence(1, 0, 3, 0);
}

// Pages count from 0 inside and from 1 on screen: page 0 with last page 2 gives "1/3", and a last
// page of 0 gives "1/1".
GUtString Counter(int iPage, int iLastPage)
{
    return GUtString((std::to_string(iPage + 1) + "/" + std::to_string(iLastPage + 1)).c_str());
}

void DeleteAll(std::deque<GUiObject*>& owned)
{
    // Children first, so no view outlives the parent it is registered with.
    while (!owned.empty())
    {
        delete owned.back();
        owned.pop_back();
    }
}

// Null while there is no game stage, so callers test the result before use.
TCtNewPlayerTipSystem* StageTips()
{
    TCtGameStage* pStage = TCtGameStage::GameStage();
    return pStage ? pStage->GetNewPlayTipSystem() : nullptr;
}

// Moves the page one step within 0..last; true when it moved, so the page is drawn again.
bool StepPage(int& iPage, int iStep, int iLast)
{
    // Steps first and puts the page back if it left the range: page 2 of last page 2 with step 1
    // becomes 3, is set to 2 again and returns false, so nothing is redrawn.
    iPage += iStep;
    if (iStep < 0 && iPage < 0)
    {
        iPage = 0;
        return false;
    }
    if (iStep > 0 && iPage > iLast)
    {
        iPage = iLast;
        return false;
    }
    return true;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
// Picture window.

TCtUiNewPlayerTipByPic::TCtUiNewPlayerTipByPic(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, UI_AUTO_TIP_VIEW_WIDTH_PIC, 498, GUtString(), kPurple, TRUE, bVisible, pParent, FALSE)
{
    WindowMovable(TRUE);
    CanBeCloseByESC(true);
    // Frame and picture sit at L + 1, while the second frame image and the controls sit one layer
    // higher so that the picture does not cover them.
    const int L = Layer();
    m_pFrame = MakeView(m_vOwned, 0, 0, UI_AUTO_TIP_VIEW_WIDTH_PIC, UI_AUTO_TIP_VIEW_HEIGHT_PIC, this,
                        "uilayerdirect_b_00", L + 1);
    m_pFrame->SetImageOpaque(0.8f);
    // Made without an image, since there are no pictures yet; _DrawPage sets the one for the
    // current page.
    m_pPicture = MakeView(m_vOwned, 56, 0, 642, 454, this, nullptr, L + 1);
    MakeView(m_vOwned, 0, 0, UI_AUTO_TIP_VIEW_WIDTH_PIC, UI_AUTO_TIP_VIEW_HEIGHT_PIC, m_pFrame,
             "uilayerdirect_b_01", L + 2);
    MakeText(m_vOwned, 10, 2, 3, 12, m_pFrame, GameString(1141, "do not use auto tip view"), GUiColor_Yellow,
             GUiColor_Red, L + 2);
    m_pClose = MakeTouch(m_vOwned, 668, 2, 16, 16, m_pFrame, "uicmcl00", L + 2);
    CloseSequences(m_pClose);
    m_pCheck = MakeTouch(m_vOwned, 511, 469, 12, 12, m_pFrame, "uipigp01", L + 2);
    // The value 1 matches m_bKeepTips, which starts at 1.
    m_pCheck->SetImageSequence(0, 0, 1, 0);
    MakeText(m_vOwned, 471, 469, 200, 22, m_pFrame, GameString(1141, "use auto tip view"), GUiColor_White,
             GUiColor_White, L + 2);
    // The text is a placeholder until the first _DrawPage.
    m_pCounter =
        MakeText(m_vOwned, 320, 469, 106, 22, m_pFrame, "00/00", GUiColor_White, GUiColor_White, L + 2);
    m_pPrevious = MakeTouch(m_vOwned, 309, 469, 16, 12, m_pFrame, "uiflsg04", L + 2);
    PageSequences(m_pPrevious);
    m_pNext = MakeTouch(m_vOwned, 415, 469, 16, 12, m_pFrame, "uifls04", L + 2);
    PageSequences(m_pNext);
    Create();
    // The window ends up hidden whatever bVisible was. Inside the constructor this call reaches
    // this class's own Visible, not that of a subclass.
    Visible(FALSE, TRUE);
}

// The children go here, before the base destructor runs, so the window they hang on still exists
// while they are deleted.
TCtUiNewPlayerTipByPic::~TCtUiNewPlayerTipByPic()
{
    DeleteAll(m_vOwned);
}

const GUtString& TCtUiNewPlayerTipByPic::GetCounterText() const
{
    return m_pCounter->Text();
}

const GUtString& TCtUiNewPlayerTipByPic::GetPictureName() const
{
    return m_pPicture->GetImageName();
}

// Only extends the list and the page range; three pictures give a last page of 2. Nothing is
// redrawn, so pictures belong before the window is shown, or they appear at the next page change.
void TCtUiNewPlayerTipByPic::AddPicture(const GUtString& sName)
{
    m_vPictures.push_back(sName);
    m_iLastPage = static_cast<int>(m_vPictures.size()) - 1;
}

// Showing draws the current page, which is how pictures added while the window was hidden get on
// screen.
void TCtUiNewPlayerTipByPic::Visible(BOOL bShow, BOOL bFlag)
{
    SetSize(UI_AUTO_TIP_VIEW_WIDTH_PIC, 498);
    TCtUiBase::Visible(bShow, bFlag);
    if (bShow)
        _DrawPage();
}

void TCtUiNewPlayerTipByPic::_DrawPage()
{
    // Opened without pictures the window draws nothing.
    if (m_iPage < 0 || m_iPage >= static_cast<int>(m_vPictures.size()))
        return;
    m_pPicture->SetImage(m_vPictures[m_iPage]);
    m_pCounter->Text(Counter(m_iPage, m_iLastPage));
}

// Returns to page 0 as well, so the next set of pictures does not open in the middle or beyond its
// end.
void TCtUiNewPlayerTipByPic::_Clear()
{
    m_iPage = 0;
    m_pPicture->SetImage(GUtString());
    m_vPictures.clear();
    m_iLastPage = 0;
}

// Returns 1 for a click on one of the window's own controls, even if the page could not move, and
// 0 for everything else.
int TCtUiNewPlayerTipByPic::OnLClick(GUiObject* pClicked)
{
    if (pClicked == m_pPrevious || pClicked == m_pNext)
    {
        if (StepPage(m_iPage, pClicked == m_pNext ? 1 : -1, m_iLastPage))
            _DrawPage();
        return 1;
    }
    if (pClicked == m_pCheck)
    {
        m_bKeepTips = m_bKeepTips == 1 ? 0 : 1;
        // The three states get the same value, so the mark stays the same when the box changes
        // between them.
        for (int iState : {0, 2, 1})
            m_pCheck->SetImageSequence(iState, 0, m_bKeepTips, 0);
        m_pCheck->SetState(2);
        return 1;
    }
    if (pClicked == m_pClose)
    {
        CloseUi();
        return 1;
    }
    return 0;
}

// The tip system may be null; the window is then still hidden and emptied. DisableTips runs before
// ShowButtonIfPending, so the player's choice is already known when the button is asked for.
void TCtUiNewPlayerTipByPic::OnUiClose()
{
    TCtNewPlayerTipSystem* pTips = _TipSystem();
    if (!m_bKeepTips && pTips)
        pTips->DisableTips();
    Visible(FALSE, TRUE);
    _Clear();
    if (pTips)
        pTips->ShowButtonIfPending();
}

TCtNewPlayerTipSystem* TCtUiNewPlayerTipByPic::_TipSystem()
{
    return StageTips();
}

// ---------------------------------------------------------------------------------------------------------
// Text window.

TCtUiNewPlayerTipByText::TCtUiNewPlayerTipByText(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, UI_AUTO_TIP_VIEW_WIDTH_TEXT, 185, GUtString(), kPurple, TRUE, bVisible, pParent,
                FALSE)
{
    WindowMovable(TRUE);
    CanBeCloseByESC(true);
    // Unlike in the picture window, all children share one layer here.
    const int L = Layer() + 1;
    GUiView* pFrame = MakeView(m_vOwned, 0, 0, UI_AUTO_TIP_VIEW_WIDTH_TEXT, UI_AUTO_TIP_VIEW_HEIGHT_TEXT,
                               this, "uilayerdirect_s_00", L);
    pFrame->SetImageOpaque(0.8f);
    MakeView(m_vOwned, 0, 0, UI_AUTO_TIP_VIEW_WIDTH_TEXT, UI_AUTO_TIP_VIEW_HEIGHT_TEXT, this,
             "uilayerdirect_s_01", L);
    const GUiColor kBlack(15, 15, 15);
    // Rows are 16 apart, so the tops run from 44 for row 0 to 124 for row 5.
    for (int i = 0; i < kLines; ++i)
        m_pLines[i] = MakeText(m_vOwned, 102, 44 + 16 * i, 512, 69, this, GUtString(), kBlack, kBlack, L);
    m_pClose = MakeTouch(m_vOwned, 592, 2, 16, 16, this, "uicmcl00", L);
    CloseSequences(m_pClose);
    m_pCheck = MakeTouch(m_vOwned, 490, 165, 12, 12, this, "uipigp01", L);
    m_pCheck->SetImageSequence(0, 0, 1, 0);
    m_pCheck->SetImageSequence(2, 0, 1, 0);
    MakeText(m_vOwned, 451, 165, 200, 22, this, GameString(1141, "use auto tip view"), GUiColor_White,
             GUiColor_White, L);
    m_pCounter = MakeText(m_vOwned, 260, 165, 160, 22, this, "00/00", GUiColor_White, GUiColor_White, L);
    m_pPrevious = MakeTouch(m_vOwned, 274, 165, 16, 12, this, "uiflsg04", L);
    PageSequences(m_pPrevious);
    m_pNext = MakeTouch(m_vOwned, 380, 165, 16, 12, this, "uifls04", L);
    PageSequences(m_pNext);
    Create();
    Visible(FALSE, TRUE);
}

TCtUiNewPlayerTipByText::~TCtUiNewPlayerTipByText()
{
    DeleteAll(m_vOwned);
}

// Reads a row on screen, not an entry of m_vLines. The index is not checked and must lie in
// 0..kLines - 1.
const GUtString& TCtUiNewPlayerTipByText::GetLineText(int i) const
{
    return m_pLines[i]->Text();
}

const GUtString& TCtUiNewPlayerTipByText::GetCounterText() const
{
    return m_pCounter->Text();
}

// Replaces the old text, cuts the new one into lines by byte count, works out the last page and
// draws page 0. Spaces and line breaks get no special treatment. The window is not shown by this;
// an empty text leaves blank rows and the counter "1/1".
void TCtUiNewPlayerTipByText::SetText(const GUtString& sText)
{
    _Clear();
    const std::string s = sText.c_str();
    size_t i = 0;
    while (i < s.size())
    {
        // A rest that fits goes in whole, with no need to look for character borders.
        if (s.size() - i <= static_cast<size_t>(m_iLineBytes))
        {
            m_vLines.push_back(GUtString(s.substr(i).c_str()));
            break;
        }
        size_t n = 0;
        while (i + n < s.size())
        {
            // A lead byte with a byte after it starts a double-byte character, which moves whole.
            const size_t c = static_cast<unsigned char>(s[i + n]) >= 0x81 && i + n + 1 < s.size() ? 2 : 1;
            // With 67 single bytes taken and a double-byte character next, 67 + 2 is over 68, so
            // the line ends at 67 bytes and the character starts the next one.
            if (n + c > static_cast<size_t>(m_iLineBytes))
                break;
            n += c;
        }
        m_vLines.push_back(GUtString(s.substr(i, n).c_str()));
        i += n;
    }
    // From the lines, not the bytes: double-byte lines break early, and a text of exactly one page's
    // bytes would get an empty second page.
    const int iLines = static_cast<int>(m_vLines.size());
    // Rounds up to whole pages and then makes the number zero-based: 12 lines give 17 / 6 - 1 = 1,
    // and 13 lines give 18 / 6 - 1 = 2.
    m_iLastPage = iLines > 0 ? (iLines + m_iLinesPerPage - 1) / m_iLinesPerPage - 1 : 0;
    _DrawPage();
}

void TCtUiNewPlayerTipByText::_DrawPage()
{
    for (int k = 0; k < kLines; ++k)
    {
        const size_t iLine = static_cast<size_t>(m_iPage * m_iLinesPerPage + k);
        m_pLines[k]->Text(iLine < m_vLines.size() ? m_vLines[iLine] : GUtString());
    }
    m_pCounter->Text(Counter(m_iPage, m_iLastPage));
}

// Blanks the rows as well as the stored lines. The counter keeps its old text until the next
// _DrawPage.
void TCtUiNewPlayerTipByText::_Clear()
{
    m_iPage = 0;
    m_iLastPage = 0;
    for (GUiText* p : m_pLines)
        p->Text(GUtString());
    m_vLines.clear();
}

// No drawing is needed here, as SetText has already filled the rows.
void TCtUiNewPlayerTipByText::Visible(BOOL bShow, BOOL bFlag)
{
    SetSize(UI_AUTO_TIP_VIEW_WIDTH_TEXT, 185);
    TCtUiBase::Visible(bShow, bFlag);
}

int TCtUiNewPlayerTipByText::OnLClick(GUiObject* pClicked)
{
    if (pClicked == m_pPrevious || pClicked == m_pNext)
    {
        if (StepPage(m_iPage, pClicked == m_pNext ? 1 : -1, m_iLastPage))
            _DrawPage();
        return 1;
    }
    if (pClicked == m_pCheck)
    {
        m_bKeepTips = m_bKeepTips ? 0 : 1;
        m_pCheck->SetImageSequence(0, 0, m_bKeepTips, 0);
        m_pCheck->SetImageSequence(2, 0, m_bKeepTips, 0);
        return 1;
    }
    if (pClicked == m_pClose)
    {
        CloseUi();
        return 1;
    }
    return 0;
}

void TCtUiNewPlayerTipByText::OnUiClose()
{
    TCtNewPlayerTipSystem* pTips = _TipSystem();
    if (!m_bKeepTips)
    {
        if (pTips)
            pTips->DisableTips();
        // Ticks the box again, so the player's choice to switch tips off counts for this closing
        // only and the next opening starts from the default.
        m_bKeepTips = 1;
        m_pCheck->SetImageSequence(0, 0, 1, 0);
    }
    Visible(FALSE, TRUE);
    _Clear();
    if (pTips)
        pTips->ShowButtonIfPending();
}

TCtNewPlayerTipSystem* TCtUiNewPlayerTipByText::_TipSystem()
{
    return StageTips();
}

// ---------------------------------------------------------------------------------------------------------
// Tip button.

TCtUiNewPlayerTipButton::TCtUiNewPlayerTipButton(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, 40, 40, GUtString(), kPurple, TRUE, bVisible, pParent, FALSE)
{
    WindowMovable(FALSE);
    SetTopWindowLayer(3);
    const int L = Layer();
    // Built directly rather than with MakeTouch, because this constructor call also takes a text
    // and an alignment.
    m_pAnimation = Own(m_vOwned, new GUiTouch(0, 0, 47, 47, this, GUtString(), GUiText::ALIGN_CENTER));
    m_pAnimation->SetImage("uidirect_check_bumov");
    m_pAnimation->SetImageColorKey(kPurple, TRUE);
    m_pAnimation->BackgroundColor(kPurple);
    m_pAnimation->SetLayerOffset(L + 1);
    m_pAnimation->Create();
    // Has to be paired with UnRegisterTickEvent, which the destructor calls.
    m_pAnimation->RegisterTickEvent();
    m_pAnimation->Tick(1);
    m_pAnimation->ImageClip(0, 0, 0);
    m_pAnimation->ImageLoopType(1, 5, 1);
    // An imageless view of the same size one layer above the animation; this is the object
    // OnLClick compares with, not the animation.
    m_pClickArea = MakeView(m_vOwned, 0, 0, 47, 47, this, nullptr, L + 2);
    Create();
    Visible(FALSE, TRUE);
}

TCtUiNewPlayerTipButton::~TCtUiNewPlayerTipButton()
{
    // Must come before DeleteAll, which deletes the animation; afterwards the tick registration
    // would refer to a dead object.
    if (m_pAnimation)
        m_pAnimation->UnRegisterTickEvent();
    DeleteAll(m_vOwned);
}

void TCtUiNewPlayerTipButton::Visible(BOOL bShow, BOOL bFlag)
{
    // Replaces the 40 by 40 given to the base constructor, so the window matches its 47 by 47
    // children.
    SetSize(47, 47);
    TCtUiBase::Visible(bShow, bFlag);
}

// A click on the click area counts as handled even when there is no tip system to ask.
int TCtUiNewPlayerTipButton::OnLClick(GUiObject* pClicked)
{
    if (pClicked != m_pClickArea)
        return 0;
    if (TCtNewPlayerTipSystem* pTips = _TipSystem())
        pTips->ShowNextTip();
    return 1;
}

TCtNewPlayerTipSystem* TCtUiNewPlayerTipButton::_TipSystem()
{
    return StageTips();
}
