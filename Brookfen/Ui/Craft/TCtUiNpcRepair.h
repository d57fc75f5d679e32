#pragma once
// The NPC repair screen (92): damaged equipment repaired by an NPC for money. Its paged item list (rows of
// display names, one selected row in the orange shadow font, Close, OK, Cancel and page keys, a full
// refresh after every change) is the list the material repair and refining screens build on.
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Ui/TCtUiBase.h"

#include <functional>
#include <memory>
#include <vector>

class GUiText;
class GUiTouch;
class TCtItemSystem;
class TCtSkillSystem;
class TPrPlayer;

class TCtUiItemListScreen : public TCtUiBase
{
  public:
    ~TCtUiItemListScreen() override;

    // Close and Cancel hide the screen; OK, the page keys and the rows go to the screen's steps. Returns 1.
    int OnLClick(GUiObject* pChild) override;

    GUiView* GetBackView() const { return m_pBackView; }
    GUiTouch* GetCloseTouch() const { return m_pCloseTouch; }
    GUiTouch* GetOKTouch() const { return m_pOKTouch; }
    GUiTouch* GetCancelTouch() const { return m_pCancelTouch; }
    GUiTouch* GetPrevTouch() const { return m_pPrevTouch; }
    GUiTouch* GetNextTouch() const { return m_pNextTouch; }
    // Null past the last row.
    GUiText* GetRow(int i) const { return i >= 0 && i < (int)m_Rows.size() ? m_Rows[i] : nullptr; }
    int GetRowCount() const { return (int)m_Rows.size(); }
    unsigned GetCurPage() const { return m_iCurPage; }
    int GetSelect() const { return m_iSelect; }
    const TIsItemList& GetItemList() const { return m_ItemList; }
    const GUiFont& GetNormalFont() const { return *m_pNormalFont; }
    const GUiFont& GetSelectFont() const { return *m_pSelectFont; }
    // The repair screens' durability before and after the repair; null on the refining screen.
    GUiText* GetBeforeText() const { return m_pBeforeText; }
    GUiText* GetAfterText() const { return m_pAfterText; }

  protected:
    enum Hit
    {
        kHitNone,
        kHitClose,
        kHitOK,
        kHitCancel,
        kHitPrev,
        kHitNext,
        kHitRow,
    };
    // Frames of a key by touch state 0-3; states 4-7 show the state-0 frame.
    struct Frames
    {
        int a[4];
    };

    TCtUiItemListScreen(int iX, int iY, int iW, int iH, const char* pFrameImage, BOOL bVisible, GUiView* pParent);

    virtual void _Refresh() = 0;
    virtual void _OnOK() = 0;
    // Pages of the list as the page keys count them.
    virtual unsigned _PageCount() const = 0;
    // The page the next key goes to; the current one when it stays.
    virtual unsigned _NextPage() const { return m_iCurPage + 1 < _PageCount() ? m_iCurPage + 1 : m_iCurPage; }
    virtual void _ClearSelection() { m_iSelect = -1; }
    // Selects the row, an empty one too, and refreshes.
    virtual void _OnRow(int iRow);
    // Goes to the page with nothing selected.
    void _ShowPage(unsigned uPage);

    // The full-size picture one layer below the window.
    void _BuildBackground(const char* pImage);
    GUiText* _Text(int iX, int iY, int iW, int iH, const GUtString& sText, int iLayer,
                   int iAlign = 2 /* centre */);
    GUiTouch* _Touch(int iX, int iY, int iW, int iH, const char* pImage, int iLayer, const Frames& frames);
    // The row texts, enabled so that they take clicks.
    void _BuildRows(int iCount, int iX, int iY, int iStep, int iW, int iH, int iLayer);
    // Close at (280, 2), the page keys at (30, 191) and (119, 191), OK and Cancel at (212, y) and (256, y).
    void _BuildKeys(int iOKY, int iLayer, const Frames& close, const Frames& ok, const Frames& page);
    // The repair screens' list and durability titles and the two durability texts, at the layer.
    void _BuildDurability(int iLayer);
    // The record's durability and its row's maximum; empty texts for null.
    void _ShowDurability(const TIsItemRecord* pRecord);
    // Which key or row the child is; the row index goes to piRow.
    Hit _HitOf(const GUiObject* pChild, int* piRow) const;
    void _ClearRows();
    // Fills at most one page of rows from entry uFirst with display names, the selected row in the select
    // font. The selected entry is handed to onSelected before its name is shown; FALSE ends the walk there.
    // Returns the rows filled.
    int _FillRows(unsigned uFirst, const std::function<BOOL(const TIsItemRecord&)>& onSelected);
    // The entry at the index on the current page, or null.
    const TIsItemRecord* _Entry(int iRow) const;
    GUiView* _Own(GUiView* p);

    static TCtItemSystem* _Items();
    static TCtSkillSystem* _Skills();
    static TIsItemList* _Inventory();
    static TPrPlayer* _Me();
    static GUtString _Decimal(int i);

    std::unique_ptr<GUiFont> m_pNormalFont;
    std::unique_ptr<GUiFont> m_pSelectFont;
    TIsItemList m_ItemList;
    unsigned m_iCurPage = 0;
    int m_iSelect = -1;
    std::vector<GUiText*> m_Rows;
    GUiView* m_pBackView = nullptr;
    GUiTouch* m_pCloseTouch = nullptr;
    GUiTouch* m_pOKTouch = nullptr;
    GUiTouch* m_pCancelTouch = nullptr;
    GUiTouch* m_pPrevTouch = nullptr;
    GUiTouch* m_pNextTouch = nullptr;
    GUiText* m_pBeforeText = nullptr;
    GUiText* m_pAfterText = nullptr;

  private:
    std::vector<std::unique_ptr<GUiView>> m_Owned;
};

class TCtUiNpcRepair : public TCtUiItemListScreen
{
  public:
    enum
    {
        kScreenID = 92,
        kRows = 8,
    };
    explicit TCtUiNpcRepair(int iX = 0, int iY = 0, BOOL bVisible = FALSE, GUiView* pParent = nullptr);

    // A double click is not a second click.
    int OnLDBClick(const GUiObject*) override { return 0; }
    void ResetUI() override { Visible(FALSE, TRUE); }
    // Showing resets the page and the selection.
    void Visible(BOOL bVisible, BOOL bRecursive) override;

    // Page 0, no selection, everything rebuilt; the item system calls it after every inventory change.
    virtual void ResetList();

    GUiText* GetCostText() const { return m_pCostText; }
    GUiText* GetMoneyText() const { return m_pMoneyText; }
    GUiText* GetPageText() const { return m_pPageText; }
    int GetRepairID() const { return m_iRepairID; }
    unsigned GetPageCount() const { return m_iPageCount; }

  private:
    void _Refresh() override;
    void _OnOK() override;
    unsigned _PageCount() const override { return m_iPageCount; }
    void _BuildRepairList();

    int m_iRepairID = 0;
    unsigned m_iPageCount = 0;
    GUiText* m_pCostText = nullptr;
    GUiText* m_pMoneyText = nullptr;
    GUiText* m_pPageText = nullptr;
};
