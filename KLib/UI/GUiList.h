#pragma once
// A grid of check buttons: columns x rows equal cells, each a button with a caption. In single-check mode
// exactly one item is checked (the first at creation), like radio buttons; in multi-check mode every item
// toggles on its own. The list keeps a focused item for the mouse and the arrow keys; Enter toggles it
// and the pointer follows the keys to the focused item.
#include "KLib/UI/GUiTouch.h"

#include <vector>

class GUiList;

// A left button up tells the item's list before the item's own click toggles it; a mouse in focuses it.
class GUiListItemEventHandler : public GUiButtonEventHandler
{
  public:
    int OnEvent(GUiObject* pView, const GUiEvent& e) override;
};

class GUiList : public GUiControl
{
  public:
    GUiList(int iX, int iY, int iWidth, int iHeight, int iColumns, int iRows, BOOL bMultiCheck,
            GUiView* pParent = nullptr);
    GUiList(const GUiList&) = delete;
    GUiList& operator=(const GUiList&) = delete;
    ~GUiList() override;

    uint32_t ClassID() const override { return 0x2000018; }
    GUiObject* Clone() const override { return nullptr; }
    // Makes the items; a list is created once.
    BOOL Create() override;
    void Font(const GUiFont& font) override;
    using GUiView::Font;
    int OnMouseOut(const GUiEvent& e) override;
    int OnKeyDown(const GUiEvent& e) override;
    virtual int OnItemCheck(GUiButton* pItem);
    virtual int OnItemFocus(GUiButton* pItem);

    // Taken at Create.
    void SeperateSpace(int i) { m_iSeparateSpace = i; }
    int SeperateSpace() const { return m_iSeparateSpace; }
    void ItemBorderWidth(int i) { m_iItemBorderWidth = i; }
    int ItemBorderWidth() const { return m_iItemBorderWidth; }
    void ItemBorderHeight(int i) { m_iItemBorderHeight = i; }
    int ItemBorderHeight() const { return m_iItemBorderHeight; }

    // A column or row out of range reads column (row) 0; empty before Create.
    GUtString Item(int iColumn, int iRow) const;
    // Nothing before Create or out of range.
    void Item(int iColumn, int iRow, const GUtString& sText);
    void ItemHelpView(int iColumn, int iRow, GUiView* pView);
    BOOL Check(int iColumn, int iRow) const;
    void Check(int iColumn, int iRow, BOOL bCheck);

    int Columns() const { return m_iColumns; }
    int Rows() const { return m_iRows; }
    int ItemWidth() const { return m_iItemWidth; }
    int ItemHeight() const { return m_iItemHeight; }
    int CheckedItem() const { return m_iChecked; }
    int FocusedItem() const { return m_iFocused; }
    // Null out of range or before Create.
    GUiButton* ItemButton(int iIndex) const;

  protected:
    int _IndexOf(const GUiObject* pItem) const;
    // Null out of range.
    GUiButton* _At(int iColumn, int iRow) const;

    std::vector<GUiButton*> m_Items;
    int m_iColumns;
    int m_iRows;
    BOOL m_bMultiCheck;
    int m_iItemWidth = 0;
    int m_iItemHeight = 0;
    int m_iItemBorderWidth = 0;
    int m_iItemBorderHeight = 0;
    int m_iSeparateSpace = 1;
    int m_iChecked = -1;
    int m_iFocused = -1;
    GUiListItemEventHandler m_ItemHandler;
};
