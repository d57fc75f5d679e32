#pragma once
// The visitor window of another player's repair shop (70): the damaged items of the own backpack with the
// shop's price by item level and part, ten a page, and the repair request for the selected one. The panel
// exists only while the window is open.
#include "Brookfen/Fight/TSsSkillSystemMsg.h"
#include "Brookfen/Ui/TCtUiBase.h"

#include <map>

class GUiText;
class GUiTouch;

struct SRepairItemInfo
{
    int m_iItemID = 0;
    int m_iEnduring = 0;
    int m_iMaxEnduring = 0;
    int m_iPrice = 0; // 0 when the shop cannot repair the item
    bool m_bRepairable = false;
    GUtString m_sName;
};

class TCtUiGoRepairShop : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 70,
        kWidth = 314,
        kHeight = 222,
        kRows = 10,
    };
    static const char* const kLockReason;

    explicit TCtUiGoRepairShop(GUiView* pParent);
    ~TCtUiGoRepairShop() override;

    // The shop's price list opens the window on the own damaged items; ignored while open.
    void OnRepairShopInfo(int iOwnerID, const TSsRepairShopPrices& prices);
    // The answer to a repair request: 0 repaired.
    void OnRepairInShopResult(int iItemID, int iResult);
    BOOL IsOpen() const { return m_bOpen; }
    void Close();

    int OnLClick(GUiObject* pChild) override;
    void ResetUI() override { Close(); }

    int GetOwnerID() const { return m_iOwnerID; }
    int GetCurPage() const { return m_iCurPage; }
    int GetPageCount() const { return m_iPageCount; }
    int GetSelRow() const { return m_iSelRow; }
    BOOL IsWaitReply() const { return m_bWaitReply; }
    const std::map<int, SRepairItemInfo>& GetRepairData() const { return m_RepairData; }
    GUiText* GetItemRow(int i) const { return i >= 0 && i < kRows ? m_apItemRow[i] : nullptr; }
    GUiText* GetEnduringBefore() const { return m_pEnduringBefore; }
    GUiText* GetEnduringAfter() const { return m_pEnduringAfter; }
    GUiText* GetPrice() const { return m_pPrice; }
    GUiText* GetPageLabel() const { return m_pPageLabel; }
    GUiTouch* GetCloseButton() const { return m_pCloseButton; }
    GUiTouch* GetRepairButton() const { return m_pRepairButton; }
    GUiTouch* GetPrevButton() const { return m_pPrevButton; }
    GUiTouch* GetNextButton() const { return m_pNextButton; }
    const GUiFont& GetNormalFont() const { return *m_pNormalFont; }
    const GUiFont& GetGrayFont() const { return *m_pGrayFont; }
    const GUiFont& GetRedFont() const { return *m_pRedFont; }
    const GUiFont& GetHighlightFont() const { return *m_pHighlightFont; }

  private:
    void _CreatePanel();
    void _DestroyPanel();
    void _ShowPage(int iPage);
    void _SelectRow(int iRow, BOOL bRestore);
    int _GetSelectedItemID() const;
    // The entry at a position of the map's key order; null past its end.
    const SRepairItemInfo* _EntryAt(int iPosition) const;

    GUiFont* m_pNormalFont = nullptr;
    GUiFont* m_pHighlightFont = nullptr;
    GUiFont* m_pGrayFont = nullptr;
    GUiFont* m_pRedFont = nullptr;
    GUiView* m_pBackground = nullptr;
    GUiText* m_pItemHead = nullptr;
    GUiText* m_pBeforeHead = nullptr;
    GUiText* m_pAfterHead = nullptr;
    GUiText* m_apItemRow[kRows] = {};
    GUiText* m_pEnduringBefore = nullptr;
    GUiText* m_pEnduringAfter = nullptr;
    GUiText* m_pPriceHead = nullptr;
    GUiText* m_pPrice = nullptr;
    GUiTouch* m_pCloseButton = nullptr;
    GUiTouch* m_pRepairButton = nullptr;
    GUiTouch* m_pPrevButton = nullptr;
    GUiTouch* m_pNextButton = nullptr;
    GUiText* m_pPageLabel = nullptr;

    BOOL m_bOpen = FALSE;
    std::map<int, SRepairItemInfo> m_RepairData;
    int m_iCurPage = 0;
    int m_iPageCount = 0;
    int m_iSelRow = -1;
    BOOL m_bWaitReply = FALSE;
    int m_iOwnerID = 0;
};
