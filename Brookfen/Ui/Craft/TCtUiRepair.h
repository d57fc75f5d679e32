#pragma once
// The material repair screen (63): the player's own repair skill repairs an item of the recipe's level and
// part by spending the recipe's materials. It keeps the NPC repair screen's list; showing it does not
// reset it, Open does, and the item system does not refresh it.
#include "Brookfen/Ui/Craft/TCtUiNpcRepair.h"

class TSsSkillTable6Entry;

class TCtUiRepair : public TCtUiItemListScreen
{
  public:
    enum
    {
        kScreenID = 63,
        kRows = 8,
        kMaterials = 5,
    };
    explicit TCtUiRepair(int iX = 0, int iY = 0, BOOL bVisible = FALSE, GUiView* pParent = nullptr);

    void ResetUI() override { Visible(FALSE, TRUE); }

    // The recipe (a row of the recipe table), the repair skill and its level: page 0, no selection.
    virtual void Open(int iParam, int iSkillID, int iLevel);

    GUiText* GetMaterialName(int i) const { return i >= 0 && i < kMaterials ? m_pMaterialName[i] : nullptr; }
    GUiText* GetMaterialCount(int i) const { return i >= 0 && i < kMaterials ? m_pMaterialCount[i] : nullptr; }
    GUiText* GetRateText() const { return m_pRateText; }
    GUiText* GetPageText() const { return m_pPageText; }
    int GetRecipeID() const { return m_iRecipeID; }
    int GetSkillID() const { return m_iSkillID; }
    int GetSkillLevel() const { return m_iSkillLevel; }

  private:
    void _Refresh() override;
    void _OnOK() override;
    // At least one page, also for an empty list.
    unsigned _PageCount() const override;
    unsigned _NextPage() const override;
    void _BuildRepairList();

    int m_iRecipeID = 0;
    const TSsSkillTable6Entry* m_pRecipe = nullptr;
    int m_iSkillID = 0;
    int m_iSkillLevel = 0;
    GUiText* m_pMaterialName[kMaterials] = {};
    GUiText* m_pMaterialCount[kMaterials] = {};
    GUiText* m_pRateText = nullptr;
    GUiText* m_pPageText = nullptr;
};
