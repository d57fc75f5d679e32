/*
 * Lets the player pick a worn item that fits a repair recipe and asks the skill system to repair
 * it. Open stores the recipe, skill and level and shows the first page. _Refresh then looks up the
 * recipe, compares its materials with the inventory, rebuilds the item list and shows OK only when
 * the materials suffice and a filled row is selected. _OnOK sends the request and hides the
 * screen.
 */
#include "Brookfen/Ui/Craft/TCtUiRepair.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Data/TCrCommon.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Fight/TSsSkillTable.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemSystem.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TPrPlayer.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"

#include <algorithm>

TCtUiRepair::TCtUiRepair(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiItemListScreen(iX, iY, 314, 222, "uirpbg90", bVisible, pParent)
{
    _BuildBackground("uirpbg00");
    _BuildDurability(1);
    _Text(156, 96, 142, 13, GameString(1004, "修理所需的材料"), 1);
    m_pPageText = _Text(50, 191, 72, 13, GUtString("1 / 1"), 1);
    // The fifth line starts at 113 + 60 = 173 and ends at 186, just above the rate text at 190.
    for (int i = 0; i < kMaterials; ++i)
    {
        m_pMaterialName[i] = _Text(156, 113 + 15 * i, 112, 13, GUtString(""), 1);
        m_pMaterialCount[i] = _Text(273, 113 + 15 * i, 25, 13, GUtString("255"), 1);
    }
    _BuildRows(kRows, 15, 42, 18, 135, 13, 1);
    m_pRateText = _Text(156, 190, 142, 13, GUtString(""), 1);
    const Frames three = {{0, 1, 1, 2}};
    const Frames one = {{0, 0, 0, 0}};
    _BuildKeys(206, 2, three, one, three);
    LayerSort();
}

void TCtUiRepair::Open(int iParam, int iSkillID, int iLevel)
{
    m_iRecipeID = iParam;
    m_iSkillID = iSkillID;
    m_iSkillLevel = iLevel;
    // The three values must be stored first, because the refresh looks the recipe up by
    // m_iRecipeID.
    _ShowPage(0);
}

void TCtUiRepair::_BuildRepairList()
{
    // Cleared before the checks, so a missing recipe or inventory leaves an empty list, not the
    // previous one.
    m_ItemList.clear();
    TIsItemList* pInventory = _Inventory();
    if (!m_pRecipe || !pInventory)
        return;
    for (const TIsItemRecord& r : *pInventory)
    {
        TIsItemRecordEx ex(r);
        const TIsItemTableEntry* pRow = ex.GetItemData();
        // The level must match exactly; a recipe for level 3 does not take items of level 2.
        if (!pRow || pRow->m_iItemLV != m_pRecipe->m_iRepairItemLv)
            continue;
        // Only items that have durability and have lost some are listed: with a maximum of 100, 99
        // qualifies and 100 does not.
        if (!pRow->HasEnduring() || r.m_iEnduring >= pRow->m_iMaxEnduring)
            continue;
        // Tested before the recipe's part, so parts 240 and 250 stay out even when the recipe
        // takes every part.
        if (pRow->m_iPart == 240 || pRow->m_iPart == 250)
            continue;
        // Part -1 in the recipe accepts any part.
        if (m_pRecipe->m_iRepairItemPart == -1 || m_pRecipe->m_iRepairItemPart == pRow->m_iPart)
            m_ItemList.push_back(r);
    }
}

unsigned TCtUiRepair::_PageCount() const
{
    // 8 items give 7 / 8 + 1 = 1 page and 9 give 2. The empty case is split off because size() - 1
    // would wrap around.
    return m_ItemList.empty() ? 1 : (unsigned)(m_ItemList.size() - 1) / kRows + 1;
}

unsigned TCtUiRepair::_NextPage() const
{
    // Stops at the last page: with 2 pages, page index 1 stays 1. The subtraction cannot wrap
    // because _PageCount is at least 1.
    return std::min(m_iCurPage + 1, _PageCount() - 1);
}

void TCtUiRepair::_Refresh()
{
    for (int i = 0; i < kMaterials; ++i)
    {
        m_pMaterialName[i]->Text(GUtString(""));
        m_pMaterialCount[i]->Text(GUtString(""));
    }
    _ClearRows();
    m_pRateText->Text(GUtString(""));
    _ShowDurability(nullptr);
    m_pOKTouch->Visible(FALSE, TRUE);
    TSsSkillTable6* pRecipes = GetSkillTable6();
    // Looked up anew on each refresh and before _BuildRepairList, which filters by it.
    m_pRecipe = pRecipes ? pRecipes->Find(m_iRecipeID) : nullptr;
    if (!m_pRecipe)
    {
        Visible(FALSE, TRUE);
        return;
    }
    BOOL bCanRepair = TRUE;
    static const TIsItemList kNoItems;
    const TIsItemList* pInventory = _Inventory();
    const TIsItemList& items = pInventory ? *pInventory : kNoItems;
    // Input i keeps line i, so an unused input leaves a blank line between the others.
    for (int i = 0; i < kMaterials; ++i)
    {
        TIsItemTable* pTable = GetItemTable();
        const int iItemNo = m_pRecipe->m_iInputItemNo[i];
        const TIsItemTableEntry* pRow = pTable && iItemNo != 0 ? pTable->Find(iItemNo) : nullptr;
        if (!pRow)
            continue;
        const unsigned uHave = (unsigned)TCtItemSystem::GetItemCount(items, iItemNo);
        // Needing 5 and holding 3 marks the name with the select font and keeps OK hidden.
        const bool bShort = uHave < (unsigned)m_pRecipe->m_iInputItemAmount[i];
        m_pMaterialName[i]->Font(bShort ? *m_pSelectFont : *m_pNormalFont);
        if (bShort)
            bCanRepair = FALSE;
        m_pMaterialName[i]->Text(pRow->m_sName);
        m_pMaterialCount[i]->Text(_Decimal(m_pRecipe->m_iInputItemAmount[i]));
    }
    // The screen always shows a rate of 100, whatever the recipe.
    m_pRateText->Text(GameString(1005, "成功率: ") + _Decimal(100));
    _BuildRepairList();
    if (m_ItemList.empty())
        bCanRepair = FALSE;
    else
    {
        GUtString sPage;
        sPage.Printf("%d / %d", (int)m_iCurPage + 1, (int)_PageCount());
        m_pPageText->Text(sPage);
        if ((size_t)m_iCurPage * kRows > m_ItemList.size())
            return;
        const int iFilled = _FillRows(m_iCurPage * kRows,
                                      [&](const TIsItemRecord& r)
                                      {
                                          _ShowDurability(&r);
                                          return TRUE;
                                      });
        // A selection below the last filled row points at no item. With 9 items the second page
        // fills one row, so row 3 there cannot be confirmed.
        if (m_iSelect >= iFilled)
            bCanRepair = FALSE;
    }
    if (bCanRepair && m_iSelect >= 0)
        m_pOKTouch->Visible(TRUE, TRUE);
}

void TCtUiRepair::_OnOK()
{
    if (m_ItemList.empty() || m_iSelect < 0)
        return;
    // m_iSelect counts within the page: row 3 on page index 1 is list entry 8 + 3 = 11.
    const size_t uIndex = (size_t)m_iCurPage * kRows + (size_t)m_iSelect;
    if (uIndex > m_ItemList.size())
        return;
    TCtSkillSystem* pSkills = _Skills();
    if (uIndex < m_ItemList.size() && pSkills)
        pSkills->AskRepairItem(m_iSkillID, m_iSkillLevel, m_ItemList[uIndex].m_iUniqueID);
    Visible(FALSE, TRUE);
}
