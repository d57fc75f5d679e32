#pragma once
// The inventory (screen 49): the controller that owns one grid page per open inventory (backpack,
// containers, bank, account bank), the pages with their slots, tabs and cool-down bars, and the drag, drop,
// split, equip and use rules of those pages. The item slot record is shared by every item grid.
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"

#include <cstdint>
#include <map>
#include <vector>

class GUiFont;
class GUiText;
class GUiTouch;
class TCt3DControl;
class TCtGameUiSystem;
class TCtHouseSystem;
class TCtItemSystem;
class TCtPlayerSystem;
class TCtTradeSystem;
class TCtUiItem;
class TCtUiItemDoc;
class TIsItemTableEntry;
class TPrPlayer;

enum
{
    TCTUIITEM_GRID_SIZE = 28,
    TCTUIPAGE_GRID_X = 12,
    TCTUIPAGE_GRID_Y = 39,
    UIPAGE_CAPTION_HEIGHT = 20,
};

// One item's icon on an item grid; its views are children of the icon and belong to the grid's owner.
struct TCtUiItemSlot
{
    GUiView* pView = nullptr;
    GUiView* pMask = nullptr;
    GUiView* pCashBorder = nullptr;
    GUiText* pCount = nullptr;
    int iItemID = 0;
    uint8_t btGridX = 0;
    uint8_t btGridY = 0;
    uint8_t btBroken = 0;

    // The item's size in cells, from the icon's size.
    int GetGridWidth() const;
    int GetGridHeight() const;
    void SetBroken(int bBroken);
};
using TCtUiItemSlotList = std::vector<TCtUiItemSlot>;

// The first slot that starts at the cell, else the end.
TCtUiItemSlotList::iterator FindItemSlot(TCtUiItemSlotList& list, int iX, int iY);
// The slot whose icon is the view, else the end.
TCtUiItemSlotList::iterator FindItemSlot(TCtUiItemSlotList& list, const GUiObject* pView);

// One inventory window: 6 x 10 cells of one page of an item list, with up to six tab buttons.
class TCtUiPage : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        kWidth = 194,
        kHeight = 344,
        kTabs = 6,
        kShiftKey = 16,
    };

    TCtUiPage(int iX, int iY, int row, int column, int iOwnerID, int iLocus, BOOL bMovable,
              TIsItemList* pItemlist, GUiView* pParent);
    ~TCtUiPage() override;

    void RefreshTab(int iTab);
    void RefreshCurrentTab();
    // 0 done, -1 no table row, -2 past the right edge, -3 past the bottom.
    int AddSlot(const TIsItemRecord& record);
    int RemoveSlot(int iX, int iY);
    int UpdateSlot(const TIsItemRecord& record);
    // -1 without a slot at the old cell, -2 when the new cell cannot hold the item (the tab is rebuilt).
    int MoveSlot(int iFromX, int iFromY, int iToX, int iToY, BOOL bShow);
    int ShowSlot(int iX, int iY);
    bool IsAreaFree(int iX, int iY, int iWidth, int iHeight) const;
    GUiPoint PointToCell(const GUiPoint& p) const;
    // 0 to 6.
    int GetTabCount();
    int GetTabIndex(const GUiObject* pView) const;
    bool CanOperate();
    void SetCoolDown(float fGroup, float fElapsed, float fTotal);
    void UpdateCoolDownBar(int iItemID, GUiView* pIcon, float fElapsed, float fTotal);
    void ClearCoolDownBars();
    // The change hook: the server's answer lays the page out again, so a change itself does nothing.
    void OnItemsChanged(int) {}

    // 2 its own place, 0 free, 1 a stack of the same item starts there (copied into rFound), -1 blocked.
    int CheckDropPlace(int iX, int iY, int iPage, const TIsItemTableEntry* pRow, TIsItemRecord& rFound,
                       int iItemID);
    void SplitItem(const TIsItemRecord& record, int iCount);
    bool CanPlaceInLocus(int iItemNo, int iX, int iY, int iPage);

    int OnLClick(GUiObject* pWidget) override;
    int OnRClick(GUiObject*) override { return 0; }
    int OnDragBegin(GUiView* pView, GUiDragInfo& info) override;
    int OnDragReceive(GUiView* pView, GUiDragInfo& info) override;
    void OnDragAccept(GUiDragInfo& info) override;
    void OnDragReject(GUiDragInfo& info) override;
    // The pages run their own steps; the controller has none.
    void OnControl(int) override {}
    int OnMouseIn(const GUiObject* pChild) override;
    int OnMouseOut(const GUiObject* pChild) override;
    int OnLDBClick(const GUiObject* pChild) override;
    void OnUiClose() override;
    void Visible(BOOL bVisible, BOOL bRecursive) override;
    int OnLMouseDown(const GUiEvent& e) override;
    int OnRMouseDown(const GUiEvent& e) override;
    void OnNumOK(int iCount, GUiDragInfo*) override;
    void OnNumFail() override {}
    GUtString UiName() override { return m_sUiName; }

    int GetOwnerID() const { return m_iOwnerID; }
    int GetLocus() const { return m_iLocus; }
    int GetCurrentTab() const { return m_iCurrentTab; }
    TIsItemList* GetItemList() const { return m_pItemList; }
    const TCtUiItemSlotList& GetSlots() const { return m_Slots; }
    // The item id covering the cell, -1 when free or outside.
    int GetCell(int iX, int iY) const;
    GUiTouch* GetTab(int i) const { return i >= 0 && i < kTabs ? m_apTab[i] : nullptr; }
    GUiTouch* GetCloseButton() const { return m_pClose; }
    GUiView* GetCoolDownBar(int iItemID) const;
    const TIsItemRecord& GetPendingRecord() const { return m_PendingRecord; }

  private:
    TCtUiItem* _Controller() const;
    const TIsItemTableEntry* _Row(int iItemNo) const;
    TPrPlayer* _Me() const;
    // Every write of the occupancy grid; a cell outside it is skipped.
    void _SetCell(int iX, int iY, int iItemID);
    void _SetCells(int iX, int iY, int iWidth, int iHeight, int iItemID);
    void _BuildSlotViews(TCtUiItemSlot& slot, const TIsItemRecord& record, const TIsItemTableEntry& row);
    static void _DeleteSlotViews(TCtUiItemSlot& slot);
    void _DeleteAllSlots();
    void _SelectTab(int iTab);
    void _ApplyLayers();
    TCtUiItemSlotList::iterator _SlotOfView(const GUiObject* pView);
    // The record and the document window of an icon under the mouse; -1 no slot, 0 no record, else 1.
    int _TipTarget(const GUiObject* pView, TCtUiItemSlotList::iterator& rSlot, TIsItemRecord& rRecord,
                   TCtUiItemDoc*& rpDoc);
    TIsItemList* _ListOf(int iLocus, int iOwnerID) const;
    void _NotifyLocus(int iLocus, int iOwnerID);
    int _DropFromEquipment(const GUiDragInfo& info);
    void _Message(int iID, const char* pDefault, int iColour);

    TIsItemList* m_pItemList;
    TIsItemRecord m_PendingRecord;
    TCtUiItemSlotList m_Slots;
    std::vector<int> m_Grid;
    GUiTouch* m_pClose = nullptr;
    GUiView* m_pBackground = nullptr;
    GUiView* m_pCaptionBar = nullptr;
    GUiText* m_pCaption = nullptr;
    GUiView* m_pFrame = nullptr;
    GUiTouch* m_apTab[kTabs] = {};
    int m_iOwnerID;
    int m_iLocus;
    int m_iRows;
    int m_iColumns;
    int m_iCurrentTab = 0;
    std::map<int, GUiView*> m_CoolDownBars;
    GUiFont* m_pCaptionFont = nullptr;
    GUiFont* m_pCountFont = nullptr;
    GUtString m_sUiName;
};

class TCtUiItem : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        kBackpack = 0,
        kContainer = 1,
        kBank = 2,
        kMallStorage = 7,
        kAccountBank = 10,
        kRows = 10,
        kColumns = 6,
        kTradeNpcScreen = 50,
        kTreasureBoxScreen = 22,
        kFashionScreen = 11,
        kNumberScreen = 59,
        kShopScreen = 68,
        kItemDocScreen = 13,
    };
    struct PageEntry
    {
        int iOwnerID;
        int iLocus;
        TCtUiPage* pPage;
    };

    explicit TCtUiItem(GUiView* pParent);
    ~TCtUiItem() override;

    virtual int BackpackOnOffSwitch();
    virtual BOOL IsBackpackOpened() const { return m_bBackpackOpened ? TRUE : FALSE; }
    virtual int OpenContainer(int bOpen, int iContainerID);
    virtual int OpenBank(int bOpen);
    virtual int OpenAccountBank(int bOpen);
    virtual void RefreshBackpack();
    virtual void RefreshContainer(int iContainerID);
    virtual void RefreshBank();
    virtual void RefreshAccountBank();
    virtual void NotifyBackpackChanged(int bChanged);
    virtual void NotifyContainerChanged(int iContainerID, int bChanged);
    virtual void NotifyBankChanged(int bChanged);
    virtual void NotifyAccountBankChanged(int bChanged);
    virtual void NotifyChanged(int iLocus, int iOwnerID, int bChanged);
    virtual int AddBackpackSlot(const TIsItemRecord& record);
    virtual int UpdateBackpackSlot(const TIsItemRecord& record);
    virtual int RemoveBackpackSlot(int iX, int iY, int iPage);
    virtual int MoveBackpackSlot(int iOldX, int iOldY, int iOldPage, int iX, int iY, int iPage);
    virtual void ShowItemSlot(int iX, int iY, int iPage, int iOwnerID, int iLocus, int iOtherOwnerID,
                              int iOtherLocus);
    virtual void SetCoolDown(float fGroup, float fElapsed, float fTotal);
    // 1 when the view is one of the controller's pages.
    virtual int ContainsItem(const GUiView* pView) const;
    virtual BOOL IsBackpackPage(const TCtUiBase* pScreen) const;
    virtual BOOL IsContainerPage(const TCtUiBase* pScreen) const;
    virtual BOOL IsBankPage(const TCtUiBase* pScreen) const;
    virtual BOOL IsAccountBankPage(const TCtUiBase* pScreen) const;
    void QueuePageClose(TCtUiPage* pPage);
    // A page shown again stays.
    void UnqueuePageClose(TCtUiPage* pPage);

    TCtUiPage* FindPage(int iOwnerID, int iLocus) const;
    const std::vector<PageEntry>& GetPages() const { return m_Pages; }
    const std::vector<TCtUiPage*>& GetPendingClose() const { return m_PendingClose; }

    void Visible(BOOL bVisible, BOOL bRecursive) override;
    void OnControl(int iSteps) override;
    GUtString UiName() override { return GUtString("UI_ITEM"); }
    void OnCancel() override;
    void ResetUI() override;
    void OnOK() override;

    // What the windows reach; the game stage's by default.
    virtual TCtItemSystem* _ItemSystem();
    virtual TCtPlayerSystem* _PlayerSystem();
    virtual TCtTradeSystem* _TradeSystem();
    virtual TCt3DControl* _3DControl();
    virtual TCtHouseSystem* _HouseSystem();
    virtual int _OwnID();
    virtual void _AddMessage(const GUtString& sText, int iColour);
    virtual GUtString _GameString(int iID, const char* pDefault);
    TCtGameUiSystem* _GameUi() const;
    TCtUiBase* _Screen(int iID) const;

  protected:
    TCtUiPage* CreatePage(int iRows, int iColumns, int iOwnerID, int iLocus, TIsItemList* pList);
    void DeleteAllPages();

  private:
    // Bank and account bank share one pattern.
    int _OpenOwnStore(int bOpen, int iLocus);
    void _RestorePosition(TCtUiPage* pPage, const char* pKey);
    void _SavePosition(TCtUiPage* pPage, const char* pKey);
    void _RefreshPage(TCtUiPage* pPage);
    // A slot added or updated on the showing tab of the backpack; 1 for another tab.
    int _ChangeBackpackSlot(const TIsItemRecord& record, int (TCtUiPage::*pChange)(const TIsItemRecord&));
    void _SendQuery(int iOwnerID, int iLocus);
    bool _OtherOpenPage(int iLocus, const TCtUiPage* pExcept) const;

    int m_bBackpackOpened = 0;
    std::vector<PageEntry> m_Pages;
    std::vector<TCtUiPage*> m_PendingClose;
};
