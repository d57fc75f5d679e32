#pragma once
// The refining screen (64): an item refined by one level with the materials, rate and money of its refine
// row, and two support-item slots filled by drags from the backpack. It keeps the NPC repair screen's list,
// ten rows a page; OK leaves it open, and the item system resets it after every inventory change.
#include "Brookfen/Ui/Craft/TCtUiNpcRepair.h"

#include <memory>

class TCtUiRefineSlot;
class TSsSkillTable7Entry;

class TCtUiRefine : public TCtUiItemListScreen
{
  public:
    enum
    {
        kScreenID = 64,
        kRows = 10,
        kMaterials = 5,
        kSlots = 2,
        kItemScreen = 49,
        kRates = 20,
    };
    explicit TCtUiRefine(int iX = 0, int iY = 0, BOOL bVisible = FALSE, GUiView* pParent = nullptr);
    ~TCtUiRefine() override;

    int OnDragBegin(GUiView* pView, GUiDragInfo& info) override;
    int OnDragReceive(GUiView* pView, GUiDragInfo& info) override;
    // An accepted drop leaves the support item in its slot.
    void OnDragAccept(GUiDragInfo&) override {}
    void OnDragReject(GUiDragInfo& info) override;
    int OnLDBClick(const GUiObject*) override { return 0; }
    void ResetUI() override { Visible(FALSE, TRUE); }
    // Showing resets the page, the selection and the refine row; the slots stay filled.
    void Visible(BOOL bVisible, BOOL bRecursive) override;

    virtual void ResetList();

    TCtUiRefineSlot* GetSupport(int i) const { return i >= 0 && i < kSlots ? m_pSupport[i].get() : nullptr; }
    GUiText* GetMaterialName(int i) const { return i >= 0 && i < kMaterials ? m_pMaterialName[i] : nullptr; }
    GUiText* GetMaterialCount(int i) const { return i >= 0 && i < kMaterials ? m_pMaterialCount[i] : nullptr; }
    GUiText* GetRateText() const { return m_pRateText; }
    GUiText* GetCostText() const { return m_pCostText; }
    GUiText* GetMoneyText() const { return m_pMoneyText; }
    GUiText* GetRefinedText() const { return m_pRefinedText; }
    const TSsSkillTable7Entry* GetRefineRow() const { return m_pRefineRow; }

    // 0, or the value that opened the screen: picks the refine table and goes with the request.
    int m_iRefineMode = 0;

  private:
    void _Refresh() override;
    void _OnOK() override;
    unsigned _PageCount() const override;
    void _ClearSelection() override;
    // Only a filled row selects, with its refine row.
    void _OnRow(int iRow) override;
    BOOL _BuildRefineList();
    void _CheckSupportItems();
    // The refine row of the current mode for the record; none for a refine level without a rate.
    const TSsSkillTable7Entry* _MatchRefineRow(const TIsItemRecord& record) const;
    // Empties every slot whose item has support flag 1 (iFlag 1) or flag 2 (iFlag 2).
    void _EmptyFlagged(int iFlag);
    int _SlotOfIcon(const GUiView* pView) const;

    const TSsSkillTable7Entry* m_pRefineRow = nullptr;
    std::unique_ptr<TCtUiRefineSlot> m_pSupport[kSlots];
    GUiText* m_pMaterialName[kMaterials] = {};
    GUiText* m_pMaterialCount[kMaterials] = {};
    GUiText* m_pRateText = nullptr;
    GUiText* m_pRefinedText = nullptr;
    GUiText* m_pCostText = nullptr;
    GUiText* m_pMoneyText = nullptr;
};
