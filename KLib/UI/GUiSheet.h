#pragma once
// Tab sheets: a window that shows one of its pages at a time, with a row of tab buttons cloned from a tab
// decoration and captioned with the pages' names.
#include "KLib/UI/GUiTouch.h"
#include "KLib/UI/GUiWindow.h"

#include <vector>

class GUiSheet : public GUiWindow
{
  public:
    GUiSheet(int iX, int iY, int iW, int iH, const GUiPoint& pagePosition, const GUiPoint& tabOrigin,
             const GUtString& sFontName, GUiView* pParent = nullptr);
    ~GUiSheet() override;

    uint32_t ClassID() const override { return 0x2000014; }
    int WidgetChanged(GUiWidget* pWidget) override;
    using GUiWindow::WidgetChanged;

    // A null view, or no tab decoration yet, is refused with a log line.
    void AddPage(GUiView* pView, const GUtString& sCaption);
    // Deletes the page and its tab; a view that is not a page is ignored.
    void RemovePage(GUiView* pView);
    void SetActivePage(int iIndex);
    GUiView* Page(int iIndex) const;
    GUiView* ActivePage() const;
    int ActivePageIndex() const { return m_iActivePage; }
    int PageCount() const { return static_cast<int>(m_WindowPtrList.size()); }
    GUiButton* TabButton(int iIndex) const;

    // The button every later tab is cloned from; the sheet owns it and keeps it hidden.
    void TabDecoration(GUiButton* pButton);
    GUiButton* TabDecoration() const { return m_pTabDecoration; }
    void SetTabFont(const GUiFont& font);
    void SetPagePosition(const GUiPoint& p) { m_PagePosition = p; }
    void SetTabOrigin(const GUiPoint& p) { m_TabOrigin = p; }

  protected:
    GUiButton* _MakeTab(const GUtString& sCaption);
    void _LayoutTabs();
    void _ShowActivePage();

    std::vector<GUiView*> m_WindowPtrList;
    std::vector<GUiButton*> m_TabButtons;
    GUiPoint m_PagePosition;
    GUiPoint m_TabOrigin;
    GUiButton* m_pTabDecoration = nullptr;
    GUiFont* m_pTabFont = nullptr;
    GUiColor m_TabColor{0, 0, 0};
    int m_bTabColorKey = 1;
    int m_iTabTextHeight = 11;
    int32_t m_iActivePage = -1;
};
