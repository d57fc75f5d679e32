#pragma once
// Menus: a control that lays its children out in one row or column and sizes itself to them, and the
// popup menu the game opens on a right click: a column of text items, optionally framed by a top
// decoration with a caption, an item decoration every item copies and a bottom decoration, with hover
// highlighting, paging by "..." arrow items when there are more items than fit, and a notification to
// its owner when an item is chosen or the menu pages.
#include "KLib/UI/GUiTouch.h"

#include <vector>

class GUiMenuEventHandler : public GUiViewEventHandler
{
  public:
    // A left down is taken without action; a touch up from an item ends in the menu's OnItemClick.
    int OnEvent(GUiObject* pView, const GUiEvent& e) override;
    static GUiMenuEventHandler& Shared();
};

class GUiMenu : public GUiControl
{
  public:
    enum
    {
        STYLE_HORIZONTAL = 1,
        STYLE_VERTICAL = 2,
    };
    // Horizontal lays the children out left to right, any other value top to bottom.
    explicit GUiMenu(int iOrientation, GUiView* pParent = nullptr);

    uint32_t ClassID() const override { return 0x2000008; }
    GUiObject* Clone() const override { return nullptr; }
    BOOL Create() override;
    virtual int OnItemClick(const GUiEvent& /*e*/) { return 0; }
    int Orientation() const { return m_iOrientation; }

  protected:
    // Places the views one after another from (0, 0) and sizes the menu to them.
    void _Layout(const std::vector<GUiView*>& order);

    int m_iOrientation;
};

struct GUiPopupMenuItem
{
    GUtString ItemName;
    int ItemID = 0;
    BOOL ItemEnable = TRUE;
};

class GUiPopupMenu : public GUiMenu, public GUiMediator
{
  public:
    GUiPopupMenu(GUiView* pParent, const GUtString& sFontFace);
    GUiPopupMenu(const GUiPopupMenu&) = delete;
    GUiPopupMenu& operator=(const GUiPopupMenu&) = delete;
    ~GUiPopupMenu() override;

    uint32_t ClassID() const override { return 0x2000013; }
    // A menu without items never shows.
    void Visible(BOOL bVisible, BOOL bRecursive) override;
    int OnItemClick(const GUiEvent& e) override;
    int WidgetChanged(GUiWidget* pWidget) override;
    void CreateWidgets() override {}

    // FALSE when an item with the same id is stored (the arrow ids never count as taken).
    BOOL AppendMenuItem(const GUiPopupMenuItem& item);
    // FALSE also when the position is past the end.
    BOOL InsertMenuItem(unsigned int uPosition, const GUiPopupMenuItem& item);
    BOOL RemoveMenuItem(unsigned int uPosition);
    // Shown at the next relayout.
    BOOL ModifyMenuItem(unsigned int uPosition, const GUiPopupMenuItem& item);
    // Kept for the owner to read; the menu does not act on it.
    BOOL EnableMenuItem(unsigned int uPosition, BOOL bEnable);
    // Arrows included.
    int GetMenuItemCount() const { return static_cast<int>(m_Items.size()); }
    const GUiPopupMenuItem* GetMenuItem(int i) const;
    GUiTouch* GetMenuTouch(int i) const;
    void ClearMenu();
    void AutoRefresh(BOOL bOn);
    // Only without auto refresh: with it every change relayouts at once.
    void RefreshMenu();
    void SetPerPageMaxItem(int i) { m_iPerPage = i; }
    void SetNotifyID(int i) { m_iNotifyID = i; }
    int FirstVisible() const { return m_iFirstVisible; }
    void IndicatorColor(const GUiColor& c) { m_IndicatorColor = c; }
    void NormalColor(const GUiColor& c);
    void SelectColor(const GUiColor& c);
    void TopDecoration(int iWidth, int iHeight, const GUtString& sImage);
    void BottomDecoration(int iWidth, int iHeight, const GUtString& sImage);
    void ItemDecoration(int iWidth, int iHeight, const GUtString& sImage);
    // Only with a top decoration.
    void SetCaption(const GUtString& sText);
    GUiText* Caption() const { return m_pCaption; }
    int MenuWidth() const;
    int MenuHeight() const;
    void SetOpaque(float f);
    void SetTopOpaque(float f);
    void SetItemOpaque(float f);
    void SetBottomOpaque(float f);
    // The views laid out by the last relayout, top to bottom.
    const std::vector<GUiView*>& Shown() const { return m_Shown; }

  protected:
    GUiTouch* _MakeTouch();
    void _Relayout();
    // Keeps a touch whose own event may be running until the next relayout.
    void _Retire(GUiTouch* pTouch);
    void _DeleteRetired();
    int _TouchIndex(const GUiObject* p) const;
    GUiView* _MakeDecoration(int iWidth, int iHeight, const GUtString& sImage);
    void _Changed();
    void _Forget(GUiView* pView);

    std::vector<GUiTouch*> m_Touches;
    std::vector<GUiPopupMenuItem*> m_Items;
    std::vector<GUiTouch*> m_Retired;
    std::vector<GUiView*> m_Shown;
    GUiText* m_pCaption = nullptr;
    GUiView* m_pTopDecoration = nullptr;
    GUiTouch* m_pItemDecoration = nullptr;
    GUiView* m_pBottomDecoration = nullptr;
    GUiFont* m_pNormalFont = nullptr;
    GUiFont* m_pSelectFont = nullptr;
    GUiColor m_IndicatorColor{8, 36, 107};
    GUiColor m_KeyColor{255, 0, 255};
    int m_iFontSize = 13;
    int m_iPerPage = 10;
    int m_iFirstVisible = 0;
    int m_iNotifyID = 0;
    BOOL m_bAutoRefresh = TRUE;
    BOOL m_bNeedsRefresh = FALSE;
    GUtString m_sUpCaption{"..."};
    GUtString m_sDownCaption{"..."};
};
