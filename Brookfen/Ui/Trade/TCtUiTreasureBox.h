#pragma once
// The treasure box (screen 22): six pages of 6 x 15 cells holding the items bought in the mall, and a
// preview mode in the same frame. The screen changes no item itself; every move, split, owner change and
// destroy is a request, and the item list that answers it rebuilds the page.
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Ui/Item/TCtUiItem.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"

#include <memory>
#include <vector>

class GUi3DView;
class TCtUiDressPreview;
class GUiButton;
class GUiText;
class GUiTouch;
class TCtItemSystem;
class TIsItemTableEntry;

class TCtUiTreasureBox : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        kScreenID = 22,
        kCommonDialogScreen = 4,
        kItemDocScreen = 13,
        kBackpackScreen = 49,
        kNumberScreen = 59,
        kMallStorage = 7,
        kColumns = 6,
        kRows = 15,
        kPages = 6,
        kShiftKey = 16,
        UI_TREASUREBOX_WIDTH = 222,
        UI_TREASUREBOX_HEIGHT = 527,
        UI_TREASUREBOX_GRID_X = 26,
        UI_TREASUREBOX_GRID_Y = 47,
    };
    // What the open number dialog is for.
    enum
    {
        kNumberNone = 0,
        kNumberSplit = 1,
        kNumberDestroy = 2,
    };

    TCtUiTreasureBox(int iScreenWidth, int iScreenHeight, const GUiColor& colorKey, BOOL bUseColorKey,
                     BOOL bVisible, GUiView* pParent);
    // On a 1024 x 768 screen.
    explicit TCtUiTreasureBox(GUiView* pParent)
        : TCtUiTreasureBox(1024, 768, GUiColor(255, 0, 255), TRUE, TRUE, pParent)
    {
    }
    ~TCtUiTreasureBox() override;

    int OnLClick(GUiObject* pView) override;
    int OnRClick(GUiObject*) override { return 0; }
    int OnDragBegin(GUiView* pView, GUiDragInfo& info) override;
    int OnDragReceive(GUiView* pView, GUiDragInfo& info) override;
    void OnDragAccept(GUiDragInfo& info) override;
    void OnDragReject(GUiDragInfo& info) override;
    GUtString UiName() override { return GUtString("UiTreasureBox"); }
    int OnMouseIn(const GUiObject* pView) override;
    int OnMouseOut(const GUiObject* pView) override;
    int OnLDBClick(const GUiObject*) override { return 0; }
    // A cancelled destroy leaves the box as it was.
    void OnCancel() override {}
    void ResetUI() override { CloseUi(); }
    void OnUiOpen() override;
    void OnUiClose() override;
    int OnLMouseDown(const GUiEvent& e) override;
    int OnRMouseDown(const GUiEvent& e) override;
    void OnControl(int iSteps) override;
    // The preview's viewport follows the window.
    void MoveTo(const GUiPoint& p) override;
    using GUiView::MoveTo;

    using TCtUiBase::OnOK;
    // The common dialog's OK confirms the destroy; the number dialog's answer splits or destroys.
    void OnOK() override;
    void OnNumOK(int iValue, GUiDragInfo*) override;
    // A cancelled count neither splits nor destroys.
    void OnNumFail() override {}

    // The preview figure follows the own player's appearance once the client is ready.
    virtual void OnClientReady() { _ResetCloth(); }
    // The own player's look changed while the box is shown: the figure follows at once in preview mode,
    // at the next switch to it in box mode; the page is rebuilt.
    virtual void OnPlayerAppearanceChanged();
    // While the box is hidden the player only marks the figure stale.
    virtual void SetPreviewDirty(int bDirty) { m_bPreviewDirty = bDirty; }
    int IsPreviewDirty() const { return m_bPreviewDirty; }
    // A dragged item dropped into the world: the count is asked for, then the destroy confirmed.
    virtual void AskDestroyItem(int iItemId, int iCount);
    // Rebuilds the page on show from the item system's mall storage.
    virtual void RefreshItems();
    // While set the box refuses its own item operations (an item is on its way to an inventory).
    virtual void SetBusy(int bBusy) { m_bBusy = bBusy != 0; }
    int IsBusy() const { return m_bBusy ? 1 : 0; }

    // 2 its own place, 0 free, 1 a stack of the same item starts there (copied into rTarget), -1 blocked.
    int _TestPlace(int iColumn, int iRow, int iPage, const TIsItemTableEntry* pRow, TIsItemRecord& rTarget,
                   int iItemID);
    void _SplitTo(const TIsItemRecord& record, int iCount);

    int IsBoxMode() const { return m_bBoxMode ? 1 : 0; }
    int GetPage() const { return m_iPage; }
    int GetNumberPurpose() const { return m_iNumberPurpose; }
    const TCtUiItemSlotList& GetCells() const { return m_vCells; }
    // The item id covering the cell, -1 when free or outside.
    int GetGridCell(int iColumn, int iRow) const;
    GUiButton* GetTab(int i) const { return i >= 0 && i < kPages ? m_apTab[i] : nullptr; }
    GUiTouch* GetCloseButton() const { return m_pClose; }
    GUiTouch* GetBoxButton() const { return m_pBoxMode; }
    GUiTouch* GetPreviewButton() const { return m_pPreviewMode; }
    GUiTouch* GetClothOffButton() const { return m_pClothOff; }
    GUiTouch* GetResetClothButton() const { return m_pResetCloth; }
    GUiView* GetBoxLayer() const { return m_pLayer1; }
    GUiView* GetPreviewLayer() const { return m_pLayer3; }
    GUi3DView* GetPreviewView() const { return m_pProductViewer; }
    TCtUiDressPreview& GetPreview() const { return *m_pPreview; }
    GUiText* GetTitle() const { return m_pTitle; }

  protected:
    // What the screen reaches; the game stage's by default.
    virtual TCtItemSystem* _Items();
    virtual TCtUiBase* _Screen(int iID);

  private:
    void _ShowBox();
    void _ShowPreview();
    void _ResetCloth();
    void _ShowAvatar(BOOL bShow);
    void _ShowTabs(int n);
    void _ShowCells(BOOL bShow);
    void _BuildPage(int iPage);
    void _AddItemCell(const TIsItemRecord& record);
    void _DeleteCells();
    void _SelectTab(int iTab);
    void _SetCells(int iColumn, int iRow, int iWidth, int iHeight, int iItemID);
    GUiPoint _PointToCell(const GUiPoint& p);
    TCtUiItemSlotList::iterator _CellOfView(const GUiObject* pView);
    // The cell of the view and its item's record copied out; the end when either is missing.
    TCtUiItemSlotList::iterator _CellRecord(const GUiObject* pView, TIsItemRecord& rRecord);
    void _ConfirmDestroy(int iCount);
    void _AskNumber(int iPurpose, int iCount, const GUiDragInfo* pInfo);
    void _CloseItemDoc();
    void _Message(int iID, const char* pDefault, int iKind);

    bool m_bBusy = false;
    bool m_bBoxMode = true;
    int m_bPageDirty = 1;
    int m_bPreviewDirty = 1;
    int m_iPage = 0;
    int m_iNumberPurpose = kNumberNone;
    int m_iDestroyItemId = 0;
    int m_iDestroyCount = 0;
    std::vector<int> m_piGrid;
    TIsItemRecord m_DropRecord;
    TCtUiItemSlotList m_vCells;

    GUiView* m_pLayer1 = nullptr;
    GUiView* m_pLayer3 = nullptr;
    GUiView* m_pLayer2 = nullptr;
    GUiTouch* m_pClose = nullptr;
    GUiText* m_pTitle = nullptr;
    GUi3DView* m_pProductViewer = nullptr;
    GUiButton* m_apTab[kPages] = {};
    GUiTouch* m_pBoxMode = nullptr;
    GUiTouch* m_pPreviewMode = nullptr;
    GUiTouch* m_pClothOff = nullptr;
    GUiTouch* m_pResetCloth = nullptr;
    std::unique_ptr<TCtUiDressPreview> m_pPreview;
};
