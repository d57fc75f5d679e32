#pragma once
// The big map (screen 79): the current region's 16 x 16 cells of 182 x 182 pixels, shown 3 x 3 at picture
// scale (the detail view, scrolled by arrows or arrow keys) or all at 34 pixels a cell (the world view),
// with the own mark and the marks of party members in the own quarter.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtPlayer;
class TSnSceneFNTableEntry;

class TCtUiMap : public TCtUiBase
{
  public:
    enum
    {
        MAP_WIDTH = 570,
        MAP_HEIGHT = 564,
        MAP_GRID_SIZE = 182,
        MAP_FRAME_OFFSET_X = 12,
        MAP_FRAME_OFFSET_Y = 16,
        MAP_BIGMAP_SIZE = 544,
        MAP_NOTE_SIZE_WIDTH = 11,
        MAP_NOTE_SIZE_HEIGHT = 10,
        kGridCells = 16,
        kWorldCell = 34,
        kCells = 9,
        kGroupMarks = 6,
    };
    explicit TCtUiMap(GUiView* pParent);
    ~TCtUiMap() override;

    int WidgetChanged(GUiWidget* pWidget) override;
    using TCtUiBase::WidgetChanged;
    int OnLClick(GUiObject* pChild) override;
    int OnRClick(GUiObject* pChild) override;
    int OnKeyDown(BYTE uKey) override;
    int OnRDBClick(const GUiObject* pChild) override;
    void OnUiOpen() override;
    void OnUiClose() override;

    void UpdateOwnMark();
    virtual void UpdateGroupMarks();
    void SetWorldView(bool bOn);
    void ScrollUp();
    void ScrollDown();
    void ScrollLeft();
    void ScrollRight();
    void CentreOnOwnPosition();
    void RefreshMarks();
    void SetViewOrigin(int iColumn, int iRow);
    void UpdateCellImages(int iColumn, int iRow);
    // The offset inside the cell of world point (x, y), in cell pixels; false without a scene row or a
    // quarter rectangle of no size.
    bool WorldToCell(float& fOX, float& fOY, float fX, float fY, bool bSetOwnCell);
    void PlaceGroupMark(int iSlot, int iX, int iY);
    bool FindAreaName(int iColumn, int iRow, GUtString& sName);

    bool IsWorldView() const { return m_bWorldView; }
    int GetViewColumn() const { return m_iViewColumn; }
    int GetViewRow() const { return m_iViewRow; }
    int GetOwnColumn() const { return m_iOwnColumn; }
    int GetOwnRow() const { return m_iOwnRow; }
    GUiView* GetOwnMark() const { return m_pOwnMark; }
    GUiView* GetGroupMark(int i) const { return i >= 0 && i < kGroupMarks ? m_pGroupMark[i] : nullptr; }
    GUiView* GetCell(int i) const { return i >= 0 && i < kCells ? m_pCell[i] : nullptr; }
    GUiView* GetWorldPicture() const { return m_pWorldMap; }
    GUiView* GetGridLines() const { return m_pGridLine; }
    GUiView* GetMouseFrame() const { return m_pMouseFrame; }
    GUiText* GetAreaName() const { return m_pAreaName; }
    GUiTouch* GetArrow(int i) const { return i >= 0 && i < 4 ? m_pArrow[i] : nullptr; }
    GUiTouch* GetWorldButton() const { return m_pWorldButton; }
    GUiTouch* GetCloseButton() const { return m_pCloseButton; }

  protected:
    virtual TSnSceneFNTableEntry* _SceneRow();
    virtual TCtPlayer* _Me();

  private:
    void _ScrollBy(int iColumns, int iRows);
    // The mark's offset in its cell: the fixed one of a fixed-mark region (which also sets the own cell to
    // the point's quarter), else WorldToCell's.
    bool _MarkOffset(TSnSceneFNTableEntry& row, float fX, float fY, bool bOwn, float& fOX, float& fOY);
    // Places a mark at offset (ox, oy) of cell (c, r) in the current view; in the detail view a cell
    // outside the 3 x 3 window hides it.
    void _PlaceMark(GUiView* pMark, int iColumn, int iRow, float fOX, float fOY);

    GUiView* m_pOwnMark = nullptr;
    GUiView* m_pGroupMark[kGroupMarks] = {};
    GUiView* m_pBackground = nullptr;
    GUiView* m_pGridLine = nullptr;
    GUiView* m_pSelectLayer = nullptr;
    GUiView* m_pWorldMap = nullptr;
    GUiView* m_pCell[kCells] = {};
    GUiText* m_pTitle = nullptr;
    GUiText* m_pLegend[2] = {};
    GUiView* m_pLegendIcon[2] = {};
    GUiView* m_pMouseFrame = nullptr;
    GUiText* m_pAreaName = nullptr;
    GUiTouch* m_pArrow[4] = {}; // up, down, left, right
    GUiTouch* m_pWorldButton = nullptr;
    GUiTouch* m_pCloseButton = nullptr;
    GUtString m_sMemberName[kGroupMarks];
    bool m_bWorldView = true;
    int m_iViewColumn = 0;
    int m_iViewRow = 0;
    int m_iOwnColumn = 0;
    int m_iOwnRow = 0;
};
