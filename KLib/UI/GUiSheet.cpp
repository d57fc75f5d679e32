/*
 * Keeps pages and tab buttons in two parallel vectors, where the same index names a page and its
 * tab, and m_iActivePage selects the pair on show. Adding, removing, selecting and clicking each
 * change that state first and then call _ShowActivePage, which brings visibility and tab states
 * into line with it. A tab decoration must be set before the first page is added, since the tabs
 * are copies of it. Pages outlive the sheet unless RemovePage deletes them.
 */
#include "KLib/UI/GUiSheet.h"

#include "KLib/Utility/GUtLog.h"

#include <algorithm>

namespace
{
const char kAddTitle[] = "GUiSheet::AddPage() error !!";
const char kRemoveTitle[] = "GUiSheet::RemovePage() error !!";
} // namespace

GUiSheet::GUiSheet(int iX, int iY, int iW, int iH, const GUiPoint& pagePosition, const GUiPoint& tabOrigin,
                   const GUtString& sFontName, GUiView* pParent)
    : GUiWindow(iX, iY, iW, iH, pParent), m_PagePosition(pagePosition), m_TabOrigin(tabOrigin)
{
    m_pTabFont =
        new GUiFont(sFontName, 11, 11, 1, 1, GUiColor(15, 15, 15), GUiColor(15, 15, 15), FALSE, FALSE);
    Create();
    Mediator(this);
    EventHandler(this);
}

GUiSheet::~GUiSheet()
{
    // Pages belong to whoever made them; tabs, decoration and font are the sheet's.
    m_WindowPtrList.clear();
    for (GUiButton* p : m_TabButtons)
        delete p;
    m_TabButtons.clear();
    delete m_pTabDecoration;
    m_pTabDecoration = nullptr;
    delete m_pTabFont;
    m_pTabFont = nullptr;
}

// Takes ownership of the button. Passing the current one again returns early, as it would
// otherwise be deleted and then kept. Null drops the decoration, after which AddPage refuses
// pages.
void GUiSheet::TabDecoration(GUiButton* pButton)
{
    if (pButton == m_pTabDecoration)
        return;
    delete m_pTabDecoration;
    m_pTabDecoration = pButton;
    if (pButton)
    {
        pButton->Visible(FALSE, TRUE);
        pButton->Enable(FALSE, TRUE);
    }
}

void GUiSheet::SetTabFont(const GUiFont& font)
{
    delete m_pTabFont;
    m_pTabFont = new GUiFont(font);
}

// An index out of range gives null, which also covers the active index of -1 in an empty sheet.
GUiView* GUiSheet::Page(int iIndex) const
{
    return iIndex >= 0 && iIndex < PageCount() ? m_WindowPtrList[static_cast<size_t>(iIndex)] : nullptr;
}

GUiView* GUiSheet::ActivePage() const
{
    return Page(m_iActivePage);
}

GUiButton* GUiSheet::TabButton(int iIndex) const
{
    return iIndex >= 0 && iIndex < static_cast<int>(m_TabButtons.size())
               ? m_TabButtons[static_cast<size_t>(iIndex)]
               : nullptr;
}

void GUiSheet::AddPage(GUiView* pView, const GUtString& sCaption)
{
    // Scripts add pages: a bad call is refused before anything changes.
    if (!pView)
    {
        debug_out.DisplayMsg(1, kAddTitle, "%s", "view != 0");
        return;
    }
    if (!m_pTabDecoration)
    {
        debug_out.DisplayMsg(1, kAddTitle, "%s", "m_pTabDecoration != 0");
        return;
    }
    if (std::find(m_WindowPtrList.begin(), m_WindowPtrList.end(), pView) != m_WindowPtrList.end())
    {
        debug_out.DisplayMsg(1, kAddTitle, "%s", "the view is a page already");
        return;
    }
    if (!pView->IsCreated())
        pView->Create();
    pView->Parent(this);
    pView->SetLayer(GetLayer() + 1);
    // Both tests must hold before a page is fixed in place: this class ID and being a GUiWindow.
    // Other pages keep their own setting.
    if (pView->ClassID() == 0x2000016)
        if (auto* pWindow = dynamic_cast<GUiWindow*>(pView))
            pWindow->WindowMovable(FALSE);
    m_WindowPtrList.push_back(pView);
    // The newest page becomes the active one: the third page gets index 2. Its tab must be in the
    // list before _ShowActivePage runs, because pages and tabs are paired by index.
    m_iActivePage = PageCount() - 1;
    GUiButton* pTab = _MakeTab(sCaption);
    m_TabButtons.push_back(pTab);
    _LayoutTabs();
    _ShowActivePage();
    // _ShowActivePage unchecks the tabs, the active one included, so the mark can only be set
    // after it.
    pTab->Check(TRUE);
}

GUiButton* GUiSheet::_MakeTab(const GUtString& sCaption)
{
    auto* pTab = new GUiButton(*m_pTabDecoration);
    pTab->Parent(this);
    // Splits the height left over by the text evenly above and below: a tab 23 high with text
    // height 11 gets a border of 6.
    pTab->BorderHeight((pTab->Height() - m_iTabTextHeight) / 2);
    pTab->SetLayer(GetLayer() + 2);
    // The copy already carries the decoration's image with its load parameter.
    pTab->SetImageColorKey(m_TabColor, m_bTabColorKey);
    pTab->BackgroundColor(m_TabColor);
    // Idle and mouse-in get the same values, so hovering does not change the sequence; only the
    // checked states differ.
    pTab->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    pTab->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 0, 0.0f);
    pTab->SetImageSequence(GUiObject_ST_IDLE_CHECK, 0, 1, 0.0f);
    pTab->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 1, 0.0f);
    if (m_pTabFont)
        pTab->Font(*m_pTabFont);
    pTab->Caption(sCaption);
    // The decoration is kept hidden and disabled, so the copy's state is set explicitly rather
    // than relied on.
    pTab->Visible(TRUE, TRUE);
    pTab->Enable(TRUE, FALSE);
    pTab->Check(FALSE);
    // As mediator the sheet hears of clicks on the tab in WidgetChanged.
    pTab->Mediator(this);
    pTab->Create();
    return pTab;
}

// Places the tabs from the origin afresh, which also closes the gap after a removal. With origin x
// 10 and tabs 40 wide they stand at 10, 50 and 90.
void GUiSheet::_LayoutTabs()
{
    GUiPoint p = m_TabOrigin;
    for (GUiButton* pTab : m_TabButtons)
    {
        pTab->MoveTo(p);
        p.SetX(p.X() + pTab->Width());
    }
}

void GUiSheet::_ShowActivePage()
{
    // An index that names no page shows none (a sheet whose pages are all gone).
    const int iActive = m_iActivePage >= 0 && m_iActivePage < PageCount() ? m_iActivePage : -1;
    for (int i = 0; i < PageCount(); ++i)
    {
        GUiView* pPage = m_WindowPtrList[static_cast<size_t>(i)];
        GUiButton* pTab = TabButton(i);
        if (i == iActive)
        {
            // Follows the sheet's own visibility, so switching pages in a hidden sheet does not
            // make a page appear.
            pPage->Visible(IsVisible(), TRUE);
            pPage->MoveTo(m_PagePosition);
            // The active tab is disabled while its page is on show and enabled again once another
            // page takes over.
            if (pTab)
                pTab->Enable(FALSE, FALSE);
        }
        else
        {
            pPage->Visible(FALSE, TRUE);
            if (pTab)
                pTab->Enable(TRUE, FALSE);
        }
        if (pTab)
            pTab->Check(FALSE);
    }
}

void GUiSheet::RemovePage(GUiView* pView)
{
    if (!pView)
    {
        debug_out.DisplayMsg(1, kRemoveTitle, "%s", "view");
        return;
    }
    auto it = std::find(m_WindowPtrList.begin(), m_WindowPtrList.end(), pView);
    if (it == m_WindowPtrList.end())
        return;
    // Taken before the erase invalidates the iterator; it then finds the tab and corrects the
    // active index. With page 2 active, removing page 0 makes it 1, removing page 3 leaves it 2,
    // and removing page 2 itself selects page 0.
    const int iRemoved = static_cast<int>(it - m_WindowPtrList.begin());
    m_WindowPtrList.erase(it);
    delete pView;
    if (iRemoved < static_cast<int>(m_TabButtons.size()))
    {
        delete m_TabButtons[static_cast<size_t>(iRemoved)];
        m_TabButtons.erase(m_TabButtons.begin() + iRemoved);
    }
    // The active index keeps naming the page it named, or the first page, or -1 when none is left.
    if (m_WindowPtrList.empty())
        m_iActivePage = -1;
    else if (iRemoved == m_iActivePage)
        m_iActivePage = 0;
    else if (iRemoved < m_iActivePage)
        --m_iActivePage;
    _LayoutTabs();
    _ShowActivePage();
}

void GUiSheet::SetActivePage(int iIndex)
{
    // A bad index is ignored and the current page stays.
    if (iIndex < 0 || iIndex >= PageCount())
        return;
    m_iActivePage = iIndex;
    _ShowActivePage();
    if (GUiButton* pTab = TabButton(iIndex))
        pTab->Check(TRUE);
}

// Turns a left mouse release on a tab into a page switch, raises the sheet and reports the event
// as handled. Other widgets and events go on to GUiWindow.
int GUiSheet::WidgetChanged(GUiWidget* pWidget)
{
    const GUiEvent* pEvent = pWidget ? pWidget->ChangedEvent() : nullptr;
    if (pEvent && pEvent->EventID() == GUIEVENT_L_MOUSE_UP)
    {
        for (size_t i = 0; i < m_TabButtons.size(); ++i)
        {
            if (static_cast<GUiWidget*>(m_TabButtons[i]) != pWidget)
                continue;
            m_iActivePage = static_cast<int>(i);
            _ShowActivePage();
            LayerTop();
            return 1;
        }
    }
    return GUiWindow::WidgetChanged(pWidget);
}
