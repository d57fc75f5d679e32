/*
 * Builds and runs the making window. OpenBySkill stores the skill and recipe, and _RefreshMakeList
 * then rebuilds everything shown from the inventory, the learned level and the selection indices.
 * That refresh groups recipes by product in m_MakeList, picks the current recipe, and has
 * _ShowRequirements work out the maximum count on which the make button and the count field
 * depend. Clicks, scrolling and the make reply change an index or offset and then refresh again,
 * mostly followed by _SetMakeCount(1), because a refresh writes the maximum into the count field.
 * A request goes out through the skill system, and m_bWaitReply blocks another until SetWaitReply
 * clears it.
 */
#include "Brookfen/Ui/Craft/TCtUiMake.h"

#include "Brookfen/Client/TCtMain.h"
#include "Brookfen/Creature/TCtPlayer.h"
#include "Brookfen/Data/TCtCommonData.h"
#include "Brookfen/Fight/TCtSkillSystem.h"
#include "Brookfen/Fight/TSsSkillTable.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Item/TIsItemTable.h"
#include "Brookfen/Player/TPrAttrObj.h"
#include "Brookfen/Ui/Item/TCtUiItemDoc.h"
#include "Brookfen/Ui/TCtUiNumbers.h"
#include "Brookfen/Ui/TCtUiStage.h"
#include "Brookfen/Ui/TCtUiSystem.h"
#include "KLib/UI/GUiEdit.h"
#include "KLib/UI/GUiSlider.h"
#include "KLib/UI/GUiSystem.h"
#include "KLib/UI/GUiText.h"
#include "KLib/UI/GUiTouch.h"
#include "KLib/Utility/GUtDelete.h"

#include <algorithm>
#include <set>
#include <string>

namespace
{
const GUiColor kOrange(250, 100, 0);

// Takes long long so that counts, amounts and costs of any integer width go through one
// conversion.
GUtString Decimal(long long llValue)
{
    return GUtString(std::to_string(llValue).c_str());
}

// Frames 0 idle, 1 hovered or checked, 2 hovered and checked.
void ButtonFrames(GUiTouch* p)
{
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_IDLE_CHECK, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN_CHECK, 0, 2, 0.0f);
}

// The scroll arrows have a pressed frame, where the other buttons have checked ones.
void ArrowFrames(GUiTouch* p)
{
    p->SetImageSequence(GUiObject_ST_IDLE, 0, 0, 0.0f);
    p->SetImageSequence(GUiObject_ST_MOUSE_IN, 0, 1, 0.0f);
    p->SetImageSequence(GUiObject_ST_L_MOUSE_DOWN, 0, 2, 0.0f);
}

// Recipe id 0 means no recipe and gives null, as does a table that is not loaded. Callers have to
// test the result.
const TSsSkillTable6Entry* Recipe(int iRecipeID)
{
    return iRecipeID != 0 && TSsSkillSystem::ms_pSkillTable6 ? TSsSkillSystem::ms_pSkillTable6->Find(iRecipeID)
                                                                : nullptr;
}

const TSsSkillTableEntry* SkillRow(int iSkillID)
{
    return TSsSkillSystem::ms_pSkillTable ? TSsSkillSystem::ms_pSkillTable->Find(iSkillID) : nullptr;
}
} // namespace

// Creates the child controls and leaves the lists empty. No skill is known yet, so the first real
// content comes with OpenBySkill.
TCtUiMake::TCtUiMake(int iX, int iY, BOOL bVisible, GUiView* pParent)
    : TCtUiBase(iX, iY, kWidth, kHeight, GUtString("uimibg90"), GUiColor_Purple, TRUE, bVisible, pParent, TRUE)
{
    m_pNormalFont = new GUiFont(g_sStandardFont1, 12, 12, 0, 0, GUiColor_White, GUiColor_White, FALSE, FALSE);
    m_pHighlightFont = new GUiFont(g_sStandardFont1, 12, 12, 0, 0, kOrange, kOrange, FALSE, TRUE);
    // Layers are relative to the window: background -1, captions 0, values and rows 1, item icons
    // 2, buttons and scroll bar 3. _SetIcon relies on the same scheme when it makes icons later.
    const int iLayer = GetLayerOffset();
    auto place = [&](GUiView* p, int iLayerDelta)
    {
        p->SetImageColorKey(GUiColor_Purple, TRUE);
        p->SetLayerOffset(iLayer + iLayerDelta);
        p->Visible(bVisible, TRUE);
    };
    auto text = [&](int x, int y, int w, int h, const GUtString& s, int iAlign, int iLayerDelta)
    {
        auto* p = new GUiText(x, y, w, h, this, s, iAlign, *m_pNormalFont, TRUE);
        p->BackgroundColor(GUiColor_Purple);
        place(p, iLayerDelta);
        return p;
    };
    // The owner is a parameter because the two scroll arrows belong to the scroll bar, while the
    // other buttons belong to the window.
    auto touch = [&](int x, int y, int w, int h, const char* pImage, GUiView* pOwner)
    {
        auto* p = new GUiTouch(x, y, w, h, pOwner);
        p->SetImage(GUtString(pImage));
        place(p, 3);
        return p;
    };

    m_pBackground = new GUiView(0, 0, kWidth, kHeight, this);
    m_pBackground->SetImage(GUtString("uimibg00"));
    m_pBackground->SetOpaque(0.8f);
    place(m_pBackground, -1);
    m_pProductTitle = text(83, 21, 122, 13, GameString(989, "make item name."), GUiText::ALIGN_CENTER, 0);
    m_pMaterialTitle = text(399, 21, 142, 13, GameString(990, "need material."), GUiText::ALIGN_CENTER, 0);
    m_pToolTitle = text(399, 119, 142, 13, GameString(991, "need tool."), GUiText::ALIGN_CENTER, 0);
    m_pCountLabel = text(13, 192, 126, 13, GameString(992, "make num."), GUiText::ALIGN_LEFT, 0);
    // Rows are 16 pixels apart: row 0 is at y 38 and row 8 at 38 + 128 = 166. They are enabled
    // because OnLClick selects a product through them.
    for (int i = 0; i < kProductRows; ++i)
    {
        m_apProduct[i] = text(15, 38 + 16 * i, 123, 13, GUtString(), GUiText::ALIGN_CENTER, 1);
        m_apProduct[i]->Enable(TRUE, TRUE);
    }
    for (int i = 0; i < kMaterialRows; ++i)
    {
        m_apMaterial[i] = text(399, 38 + 16 * i, 112, 13, GUtString(), GUiText::ALIGN_CENTER, 1);
        m_apAmount[i] = text(516, 38 + 16 * i, 25, 13, GUtString(), GUiText::ALIGN_CENTER, 1);
    }
    for (int i = 0; i < kToolRows; ++i)
        m_apTool[i] = text(399, 136 + 16 * i, 142, 13, GUtString(), GUiText::ALIGN_CENTER, 1);
    m_pSuccessRate = text(13, 208, 126, 13, GUtString(), GUiText::ALIGN_LEFT, 1);
    m_pAPLine = text(399, 173, 142, 13, GUtString(), GUiText::ALIGN_CENTER, 1);
    m_pMoneyLine = text(399, 192, 142, 13, GUtString(), GUiText::ALIGN_CENTER, 1);

    m_pCountField = new GUiEdit(102, 189, 36, 13, this, GUtString(), GUiText::ALIGN_CENTER, *m_pNormalFont, TRUE);
    m_pCountField->BackgroundColor(GUiColor_Purple);
    m_pCountField->BGFocusColor(GUiColor_Purple);
    // Four bytes allow typed counts up to 9999. The real bounds are applied later, in OnControl,
    // OnKeyDown and _MakeRequest.
    m_pCountField->MaxStringByte(4);
    place(m_pCountField, 1);

    m_pAllButton = touch(118, 208, 44, 14, "uicmbu01b", this);
    AddTip(m_pAllButton, GameString(1301, "all"));
    m_pOneButton = touch(74, 208, 44, 14, "uicmbu00b", this);
    AddTip(m_pOneButton, GameString(1300, "one"));
    m_pCloseButton = touch(kWidth - 38, 2, 16, 16, "uicmcl00", this);
    m_pMakeButton = touch(455, 209, 44, 14, "uicmbu02b", this);
    AddTip(m_pMakeButton, GameString(239, "OK"));
    m_pCancelButton = touch(502, 209, 44, 14, "uicmbu03b", this);
    AddTip(m_pCancelButton, GameString(240, "Cancel"));
    for (GUiTouch* p : {m_pAllButton, m_pOneButton, m_pCloseButton, m_pMakeButton, m_pCancelButton})
        ButtonFrames(p);

    mScrollBar = new GUiScrollBar(141, 36, 12, 147, TRUE, FALSE, this, 0, 0);
    mScrollBar->BarImage(12, 20, GUtString("uiitsc01"), 0, FALSE, GUiColor_Purple);
    place(mScrollBar, 3);
    mScrollBar->MaxValue(0);
    mScrollBar->CurValue(0);
    m_pScrollUp = touch(0, 0, 12, 16, "uifls01", mScrollBar);
    // Placed relative to the bar: 147 - 16 = 131 puts the 16 pixel arrow at its lower end.
    m_pScrollDown = touch(0, 147 - 16, 12, 16, "uifls02", mScrollBar);
    ArrowFrames(m_pScrollUp);
    ArrowFrames(m_pScrollDown);
    mScrollBar->ButtonIcons(m_pScrollUp, m_pScrollDown);

    m_pGemTitle = text(252, 40, 95, 13, GameString(-1, "付与される霊珠"), GUiText::ALIGN_CENTER, 1);
    m_pRateLabel = text(252, 191, 95, 13, GameString(-1, "付与確率:"), GUiText::ALIGN_LEFT, 1);
    m_pRateValue = text(252, 191, 95, 13, GUtString(), GUiText::ALIGN_RIGHT, 1);
    // Variant row k stands for the k-th recipe of the selected product, the same index that
    // m_iSelRecipe holds.
    for (int i = 0; i < kVariantRows; ++i)
    {
        m_apVariant[i] = text(254, 57 + 16 * i, 123, 13, GUtString(), GUiText::ALIGN_CENTER, 1);
        m_apVariant[i]->Enable(TRUE, TRUE);
    }

    _ClearMakeList();
    _HideMaterials();
    _HideTools();
    _HideAddOptions();
    m_iSelRecipe = 0;
    // Set directly, because a virtual call made by the base constructor does not reach the Visible
    // override of this class.
    m_bShow = bVisible != FALSE;
    WindowMovable(TRUE);
    SetDragArea(GUiRect(0, 0, kWidth, 20));
    LayerSort();
    m_bWaitReply = false;
}

// Deletes the controls in an order that keeps links between them valid: tips first, then the
// scroll arrows before their bar, and the fonts after the texts built with them.
TCtUiMake::~TCtUiMake()
{
    // The close button is left out because it was never given a tip.
    for (GUiTouch* p : {m_pAllButton, m_pOneButton, m_pMakeButton, m_pCancelButton})
        RemoveTip(p);
    // The bar has to let go of its arrows before they are deleted, or it would keep pointers to
    // freed buttons.
    if (mScrollBar)
        mScrollBar->ButtonIcons(nullptr, nullptr);
    GUtDeleteAndClear(m_pScrollUp);
    GUtDeleteAndClear(m_pScrollDown);
    GUtDeleteAndClear(mScrollBar);
    for (GUiText*& p : m_apProduct)
        GUtDeleteAndClear(p);
    for (GUiText*& p : m_apMaterial)
        GUtDeleteAndClear(p);
    for (GUiText*& p : m_apAmount)
        GUtDeleteAndClear(p);
    for (GUiText*& p : m_apTool)
        GUtDeleteAndClear(p);
    for (GUiText*& p : m_apVariant)
        GUtDeleteAndClear(p);
    for (GUiText** pp : {&m_pProductTitle, &m_pMaterialTitle, &m_pToolTitle, &m_pCountLabel, &m_pSuccessRate,
                         &m_pAPLine, &m_pMoneyLine, &m_pGemTitle, &m_pRateLabel, &m_pRateValue})
        GUtDeleteAndClear(*pp);
    GUtDeleteAndClear(m_pCountField);
    for (GUiTouch** pp : {&m_pAllButton, &m_pOneButton, &m_pCloseButton, &m_pMakeButton, &m_pCancelButton})
        GUtDeleteAndClear(*pp);
    GUtDeleteAndClear(m_pOutputIcon);
    GUtDeleteAndClear(m_pAddOptionIcon);
    GUtDeleteAndClear(m_pBackground);
    GUtDeleteAndClear(m_pNormalFont);
    GUtDeleteAndClear(m_pHighlightFont);
    m_MakeList.clear();
}

// Clears what the previous skill left, fills the product rows, then selects the first one. The
// count is set last, because each refresh with a current recipe overwrites the field with the
// maximum.
void TCtUiMake::OpenBySkill(int iRecipeID, int iSkillID, int iLevel)
{
    for (GUiText* p : m_apProduct)
        p->Text(GUtString());
    for (int i = 0; i < kMaterialRows; ++i)
    {
        m_apMaterial[i]->Text(GUtString());
        m_apAmount[i]->Text(GUtString());
    }
    for (GUiText* p : m_apTool)
        p->Text(GUtString());
    for (GUiText* p : {m_pSuccessRate, m_pAPLine, m_pMoneyLine})
        p->Text(GUtString());
    m_pCountField->Text(GUtString());
    m_iPageOffset = 0;
    m_iRecipeID = iRecipeID;
    m_iSkillID = iSkillID;
    m_iSkillLevel = iLevel;
    m_iSelRow = -1;
    m_iMaxMakeCount = 0;
    m_iSelectItemNo = 0;
    // Hidden here because a refresh changes this button only when it finds a current recipe. A
    // skill with no products would otherwise keep the button of the previous one.
    m_pMakeButton->Visible(FALSE, TRUE);
    // This first pass runs with no row selected and only fills the product texts. _SelectRow needs
    // them, since it refuses a row whose text is empty.
    _RefreshMakeList();
    m_iSelRecipe = 0;
    _SelectRow(0);
    _SetMakeCount(1);
}

// The selection is kept, so the same product is shown with its new counts. The reply wait is not
// cleared here; that is done through SetWaitReply.
void TCtUiMake::OnMakeResult()
{
    if (!m_bShow)
        return;
    _RefreshMakeList();
    _SetMakeCount(1);
}

// Ignores a row that is out of range or empty, so an empty product list leaves m_iSelRow at -1.
void TCtUiMake::_SelectRow(int iRow)
{
    if (iRow < 0 || iRow >= kProductRows || m_apProduct[iRow]->Text().IsEmpty())
        return;
    m_iSelRow = iRow;
    _RefreshMakeList();
}

// With a maximum of 0 the field keeps the 0 written by the refresh, and _MakeRequest sends nothing
// for it. _CountText is the unconditional form.
void TCtUiMake::_SetMakeCount(int iCount)
{
    if (m_iMaxMakeCount != 0)
        _CountText(iCount);
}

void TCtUiMake::_CountText(int iCount)
{
    m_pCountField->Text(Decimal(iCount));
}

void TCtUiMake::_ClearMakeList()
{
    m_MakeList.clear();
}

void TCtUiMake::_HideMaterials()
{
    for (int i = 0; i < kMaterialRows; ++i)
    {
        m_apMaterial[i]->Visible(FALSE, TRUE);
        m_apAmount[i]->Visible(FALSE, TRUE);
    }
}

void TCtUiMake::_HideTools()
{
    for (GUiText* p : m_apTool)
        p->Visible(FALSE, TRUE);
}

void TCtUiMake::_HideAddOptions()
{
    for (GUiText* p : m_apVariant)
        p->Visible(FALSE, TRUE);
}

// The map keeps products in ascending item number, which is also their order on screen. Recipes of
// one product stay in the order they are added, that is by skill level, and become its variants.
void TCtUiMake::_AddMakeList(int iItemNo, int iRecipeID)
{
    m_MakeList[iItemNo].push_back(iRecipeID);
}

// The bar's value is the number of products skipped at the top. With 12 products and 9 rows the
// maximum is 3; with 9 or fewer it is 0 and the bar is hidden. A value that has fallen out of
// range goes back to the top, not to the new maximum.
void TCtUiMake::_UpdateScrollBar()
{
    const int iMax = std::max((int)m_MakeList.size() - kProductRows, 0);
    if (mScrollBar->MaxValue() != iMax)
        mScrollBar->MaxValue(iMax);
    if (mScrollBar->CurValue() > iMax || mScrollBar->CurValue() < 0)
        mScrollBar->CurValue(0);
    mScrollBar->Visible(iMax > 0 ? TRUE : FALSE, TRUE);
}

// The largest count for one request, whatever the materials allow. An item without a table row
// gives 0.
int TCtUiMake::_GetMakeLimit(int iItemNo) const
{
    const TIsItemTableEntry* pItem = TCtUiStage::ItemRow(iItemNo);
    if (!pItem)
        return 0;
    return pItem->m_iPart == 255 ? kGeneralItemLimit : 1;
}

// Lists held items that fit the part of the recipe in m_iRecipeID, one record for each item
// number. That field therefore has to be set before the list is built.
TIsItemList TCtUiMake::_GetPartItemList(const TIsItemList& inventory) const
{
    TIsItemList list;
    const TSsSkillTable6Entry* pRecipe = Recipe(m_iRecipeID);
    if (!pRecipe)
        return list;
    std::set<int> taken;
    for (const TIsItemRecord& r : inventory)
    {
        if (taken.count(r.m_iItemNo))
            continue;
        // Counts over the whole inventory, so the first record of an item number already answers
        // for all the others with that number.
        const int iUsable = TCtItemSystem::CountUsableItems(inventory, r.m_iItemNo, pRecipe->m_iItemLevel,
                                                            [](int iNo) { return TCtUiStage::ItemRow(iNo); });
        if (iUsable < 1)
            continue;
        // Marked before the part is checked, so an item of the wrong part is not counted again for
        // its other records.
        taken.insert(r.m_iItemNo);
        const TIsItemTableEntry* pItem = TCtUiStage::ItemRow(r.m_iItemNo);
        if (pItem && pItem->m_iPart == pRecipe->m_iItemPart)
            list.push_back(r);
    }
    return list;
}

// Lists held items of the recipe's part that carry a prefix, a postfix or at least one option.
// Unlike _GetPartItemList, it keeps every matching record, because two items of the same number
// can differ in these values.
TIsItemList TCtUiMake::_GetOptionItemList(const TIsItemList& inventory) const
{
    TIsItemList list;
    const TSsSkillTable6Entry* pRecipe = Recipe(m_iRecipeID);
    if (!pRecipe)
        return list;
    for (const TIsItemRecord& r : inventory)
    {
        if (r.m_RandValue.iPrefixNo == 0 && r.m_RandValue.iPostfixNo == 0 && r.m_OptionList.Size() == 0)
            continue;
        const TIsItemTableEntry* pItem = TCtUiStage::ItemRow(r.m_iItemNo);
        if (pItem && pItem->m_iPart == pRecipe->m_iItemPart)
            list.push_back(r);
    }
    return list;
}

// Hides and clears first, then gathers the products, then fills the visible rows, then shows the
// requirements of the selected variant. The order matters: the scroll range depends on the
// finished map, and the requirements depend on the recipe found while filling rows. If a game
// object or the skill row is missing, it stops after the clearing.
void TCtUiMake::_RefreshMakeList()
{
    _ClearMakeList();
    _HideMaterials();
    _HideTools();
    _HideAddOptions();
    _SetOutputIcon(0);
    _SetAddOptionIcon(0);
    _SetAddOptionRate(-1.0f);

    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtItemSystem* pItems = pStage ? pStage->GetItemSystem() : nullptr;
    TCtSkillSystem* pSkills = pStage ? pStage->GetSkillSystem() : nullptr;
    TCtMe* pMe = TCtUiStage::Me();
    const TSsSkillTableEntry* pSkill = SkillRow(m_iSkillID);
    if (!pItems || !pSkills || !pMe || !pSkill)
        return;
    const TIsItemList& inventory = pItems->GetInventory();

    // A skill the player has not learned leaves this at 0, so no recipe is gathered. Empty slots
    // are skipped, so a skill id of 0 never matches one.
    int iLearned = 0;
    for (int i = 0; i < PR_SKILL_NUM; ++i)
        if (pMe->GetSkill(i) != 0 && pMe->GetSkill(i) == m_iSkillID)
        {
            iLearned = pMe->GetSkillLv(i);
            break;
        }
    // Levels come with the player's data; the skill row has 80.
    iLearned = std::min(iLearned, (int)TSsSkillSystem::kMaxLevel);
    // Level n has its recipe at index n - 1, so a learned level of 3 reads entries 0, 1 and 2.
    // Levels without a valid recipe are passed over.
    for (int n = 1; n <= iLearned; ++n)
    {
        const int iRecipeID = pSkill->m_iParam[n - 1];
        const TSsSkillTable6Entry* pRecipe = Recipe(iRecipeID);
        if (!pRecipe)
            continue;
        // Type 0 makes the fixed outputs of the recipe. Types 1 and 2 work on items the player
        // holds, so their products come from the inventory.
        switch (pRecipe->m_iMakeType)
        {
        case 0:
            for (int s = 0; s < TSsSkillTable6Entry::OUTPUTS; ++s)
                if (TCtUiStage::ItemRow(pRecipe->m_iOutputItemNo[s]))
                    _AddMakeList(pRecipe->m_iOutputItemNo[s], iRecipeID);
            break;
        case 1:
        case 2:
        {
            // Kept in members because OnLClick needs the full list sizes to decide whether there
            // is a further page.
            TIsItemList& rList = pRecipe->m_iMakeType == 1 ? m_PartItemList : m_OptionItemList;
            rList = pRecipe->m_iMakeType == 1 ? _GetPartItemList(inventory) : _GetOptionItemList(inventory);
            // Takes one page of the list: an offset of 9 gives entries 9 to 17, or fewer where the
            // list ends.
            for (int i = m_iPageOffset; i >= 0 && i < (int)rList.size() && i < m_iPageOffset + kProductRows; ++i)
                if (rList[i].m_iItemNo != 0 && TCtUiStage::ItemRow(rList[i].m_iItemNo))
                    _AddMakeList(rList[i].m_iItemNo, iRecipeID);
            break;
        }
        default:
            break;
        }
    }

    _UpdateScrollBar();
    const TSsSkillTable6Entry* pCurrent = nullptr;
    bool bCanMake = false;
    auto it = m_MakeList.begin();
    // Skips the products scrolled off the top. _GetSelectItems repeats this walk, so the two must
    // stay in step.
    for (int iSkip = mScrollBar->CurValue(); iSkip > 0 && it != m_MakeList.end(); --iSkip)
        ++it;
    for (int g = 0; g < kProductRows; ++g)
    {
        GUiText* pRow = m_apProduct[g];
        if (it == m_MakeList.end())
        {
            // Rows past the last product are emptied, so nothing stale can be clicked.
            pRow->Text(GUtString());
            pRow->Font(*m_pNormalFont);
            continue;
        }
        const int iProduct = it->first;
        const std::list<int>& recipes = it->second;
        ++it;
        const TIsItemTableEntry* pItem = TCtUiStage::ItemRow(iProduct);
        int iAmount = 0;
        // m_iSelRow is a position on screen, not an index into the map. With the bar at 2, row 3
        // stands for the product at index 5, so scrolling moves the selection to another product.
        if (g == m_iSelRow)
        {
            pRow->Font(*m_pHighlightFont);
            m_iSelectItemNo = iProduct;
            _SetOutputIcon(iProduct);
            int k = 0;
            // k also advances over a recipe that cannot be found, so it stays equal to the variant
            // row index and comparable with m_iSelRecipe.
            for (auto r = recipes.begin(); r != recipes.end() && k < kVariantRows; ++r, ++k)
            {
                const TSsSkillTable6Entry* pRecipe = Recipe(*r);
                if (!pRecipe)
                    continue;
                GUiText* pVariant = m_apVariant[k];
                const bool bSelected = k == m_iSelRecipe;
                if (bSelected)
                {
                    // Finds the level that teaches this recipe, since the request names a level
                    // and not a recipe. A match at index 4 gives level 5, and the lowest level
                    // wins if several share the recipe.
                    for (int p = 0; p < (int)TSsSkillSystem::kMaxLevel; ++p)
                        if (pSkill->m_iParam[p] == *r)
                        {
                            m_iSkillLevel = p + 1;
                            break;
                        }
                    pCurrent = pRecipe;
                    // _ShowRequirements passes this id to the maximum count, and the next refresh
                    // uses it to filter the held items.
                    m_iRecipeID = *r;
                    bCanMake = true;
                    _SetAddOptionIcon(pRecipe->mAddOptionNo);
                    _SetAddOptionRate(pRecipe->mAddOptionRate);
                    pVariant->Font(*m_pHighlightFont);
                }
                else
                    pVariant->Font(*m_pNormalFont);
                // Only a variant with a known gem gets a visible row, labelled with the gem's
                // name. A recipe without a gem can still be the current one, with no row of its
                // own.
                if (pRecipe->mAddOptionNo != 0)
                {
                    const TIsItemTableEntry* pGem = TCtUiStage::ItemRow(pRecipe->mAddOptionNo);
                    if (!pGem)
                        continue;
                    pVariant->Text(pGem->m_sName);
                    pVariant->Visible(TRUE, TRUE);
                }
                else if (bSelected)
                    _SetAddOptionRate(-1.0f); // only the selected variant decides the rate
                for (int s = 0; s < TSsSkillTable6Entry::OUTPUTS; ++s)
                    if (pRecipe->m_iOutputItemNo[s] == iProduct)
                    {
                        iAmount = pRecipe->m_iOutputItemAmount[s];
                        break;
                    }
            }
        }
        else
            pRow->Font(*m_pNormalFont);
        GUtString sName = pItem ? pItem->m_sName : GUtString();
        // The amount stays 0 for rows that are not selected, so only the selected product can show
        // one: an amount of 3 adds " x 3" to the name.
        if (iAmount > 1)
            sName = sName + " x " + Decimal(iAmount);
        pRow->Text(sName);
        pRow->Visible(TRUE, TRUE);
    }

    if (pCurrent)
    {
        // Has to come before the count and the buttons, because it sets m_iMaxMakeCount. The field
        // starts at that maximum, and most callers then lower it to 1.
        bCanMake = _ShowRequirements(*pCurrent, inventory, bCanMake);
        _CountText(m_iMaxMakeCount);
        m_pMakeButton->Visible(bCanMake ? TRUE : FALSE, TRUE);
        m_pCountField->Enable(bCanMake ? TRUE : FALSE, TRUE);
    }
    LayerSort();
}

// Fills the right side of the window and can only turn bCanMake from true to false. It also leaves
// m_iMaxMakeCount set for the caller.
bool TCtUiMake::_ShowRequirements(const TSsSkillTable6Entry& recipe, const TIsItemList& inventory, bool bCanMake)
{
    TCtMe* pMe = TCtUiStage::Me();
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtSkillSystem* pSkills = pStage ? pStage->GetSkillSystem() : nullptr;
    if (!pMe || !pSkills)
        return false;
    int iMaterial = 0, iTool = 0;
    for (int i = 0; i < TSsSkillTable6Entry::INPUTS; ++i)
    {
        const int iItemNo = recipe.m_iInputItemNo[i];
        const TIsItemTableEntry* pItem = iItemNo != 0 ? TCtUiStage::ItemRow(iItemNo) : nullptr;
        if (!pItem)
            continue;
        const int iHeld = TCtItemSystem::GetItemCount(inventory, iItemNo);
        const int iNeed = recipe.m_iInputItemAmount[i];
        // An input with an amount is a material, and one with amount 0 is a tool, of which at
        // least one must be held. Needing 3 and holding 2 is short; a tool is short only when none
        // is held.
        const bool bShort = iNeed > 0 ? iHeld < iNeed : iHeld < 1;
        if (bShort)
            bCanMake = false;
        const GUiFont& font = bShort ? *m_pHighlightFont : *m_pNormalFont;
        if (iNeed > 0)
        {
            // The shortage was already counted above, so a material that finds no free row still
            // prevents making.
            if (iMaterial >= kMaterialRows)
                continue;
            m_apMaterial[iMaterial]->Text(pItem->m_sName);
            m_apMaterial[iMaterial]->Font(font);
            m_apMaterial[iMaterial]->Visible(TRUE, TRUE);
            m_apAmount[iMaterial]->Text(Decimal(iNeed));
            m_apAmount[iMaterial]->Visible(TRUE, TRUE);
            ++iMaterial;
        }
        else if (iTool < kToolRows)
        {
            m_apTool[iTool]->Text(pItem->m_sName);
            m_apTool[iTool]->Font(font);
            m_apTool[iTool]->Visible(TRUE, TRUE);
            ++iTool;
        }
    }
    // A shortage of AP or money only changes the font below. For make types 0 and 1 both values
    // also go into the maximum count, and a result of 0 there clears bCanMake.
    const int iAP = pMe->GetAttr(4);
    const int iMoney = pMe->GetAttr(7);
    if (recipe.m_iInputAP != 0)
    {
        m_pAPLine->Text(GameString(993, "必要AP: ") + Decimal(recipe.m_iInputAP));
        m_pAPLine->Font(iAP < recipe.m_iInputAP ? *m_pHighlightFont : *m_pNormalFont);
    }
    if (recipe.m_iInputMoney != 0)
    {
        m_pMoneyLine->Text(GameString(994, "必要金額: ") + Decimal(recipe.m_iInputMoney));
        m_pMoneyLine->Font(iMoney < recipe.m_iInputMoney ? *m_pHighlightFont : *m_pNormalFont);
    }
    int iRate = 0;
    if (recipe.m_iMakeType == 0)
    {
        // The rate is asked for the first filled output: if slot 0 is empty and slot 1 is not,
        // slot 1 is used.
        int iSlot = 0;
        while (iSlot < TSsSkillTable6Entry::OUTPUTS && recipe.m_iOutputItemNo[iSlot] == 0)
            ++iSlot;
        iRate = (int)TSsSkillSystem::GetMakeSuccessRate(pMe, &recipe, iSlot);
    }
    else
        iRate = TCtUiNumbers::Percent(recipe.m_fProbability[0]);
    m_pSuccessRate->Text(GameString(995, "成功率 ") + Decimal(iRate));

    switch (recipe.m_iMakeType)
    {
    case 0:
        m_iMaxMakeCount = (int)pSkills->GetMaxMakeCount(inventory, (unsigned)iAP, (unsigned)iMoney, m_iRecipeID);
        break;
    case 1:
        m_iMaxMakeCount = (int)pSkills->GetMaxMakeCountOfItem(inventory, (unsigned)iAP, (unsigned)iMoney,
                                                              m_iRecipeID, m_iSelectItemNo);
        break;
    // This type works on one particular item, so the count is fixed at 1.
    case 2:
        m_iMaxMakeCount = 1;
        break;
    default:
        break;
    }
    if (m_iMaxMakeCount == 0)
        bCanMake = false;
    return bCanMake;
}

// Replaces the view behind rpIcon, so a pointer kept from an earlier call is no longer valid.
// Without an item or icon name the old view is only hidden, and it is deleted at the next real
// icon or in the destructor.
void TCtUiMake::_SetIcon(GUiView*& rpIcon, int iItemNo, int iX, int iY, bool bAdjust)
{
    const TIsItemTableEntry* pItem = TCtUiStage::ItemRow(iItemNo);
    if (!pItem || pItem->m_sIconName.IsEmpty())
    {
        if (rpIcon)
            rpIcon->Visible(FALSE, TRUE);
        return;
    }
    GUtDeleteAndClear(rpIcon);
    // Moves small items towards the middle of the output area. An item 1 cell wide and 2 high,
    // placed at 159, 56, lands at 187, 84 with a size of 28 by 56.
    const int iAdjX = bAdjust && pItem->m_iWidth == 1 ? 1 : 0;
    const int iAdjY = bAdjust && pItem->m_iHeight <= 2 ? 1 : 0;
    rpIcon = new GUiView(iX + iAdjX * MAKE_ITEM_ICON_GRID_SIZE, iY + iAdjY * MAKE_ITEM_ICON_GRID_SIZE,
                         pItem->m_iWidth * MAKE_ITEM_ICON_GRID_SIZE, pItem->m_iHeight * MAKE_ITEM_ICON_GRID_SIZE, this);
    rpIcon->SetImage(pItem->m_sIconName);
    rpIcon->BackgroundColor(GUiColor_Purple);
    rpIcon->SetImageColorKey(GUiColor_Purple, TRUE);
    rpIcon->SetLayerOffset(GetLayerOffset() + 2);
    rpIcon->Visible(TRUE, TRUE);
    rpIcon->Create();
}

void TCtUiMake::_SetOutputIcon(int iItemNo)
{
    _SetIcon(m_pOutputIcon, iItemNo, 159, 56, true);
}

void TCtUiMake::_SetAddOptionIcon(int iItemNo)
{
    _SetIcon(m_pAddOptionIcon, iItemNo, 350, 189, false);
}

// A rate of exactly -1 means there is none to show and hides the value. Callers pass that literal,
// so the exact comparison holds.
void TCtUiMake::_SetAddOptionRate(float fRate)
{
    if (fRate == -1.0f)
    {
        m_pRateValue->Visible(FALSE, TRUE);
        return;
    }
    // The single-precision rate widened before the product: a rate stored as 0.29 shows 28.
    m_pRateValue->Text(Decimal(TCtUiNumbers::Percent(fRate)) + "%");
    m_pRateValue->Visible(TRUE, TRUE);
}

// Finds the product and gem behind the current selection by the same walk as _RefreshMakeList.
// Both results are 0 when no row is selected or the row is past the last product.
void TCtUiMake::_GetSelectItems(int& iProduct, int& iGem) const
{
    iProduct = iGem = 0;
    if (m_iSelRow == -1)
        return;
    auto it = m_MakeList.begin();
    for (int iSkip = mScrollBar->CurValue(); iSkip > 0 && it != m_MakeList.end(); --iSkip)
        ++it;
    for (int g = 0; g < kProductRows && it != m_MakeList.end(); ++g, ++it)
    {
        if (g != m_iSelRow)
            continue;
        iProduct = it->first;
        int k = 0;
        for (auto r = it->second.begin(); r != it->second.end() && k < kVariantRows; ++r, ++k)
            if (k == m_iSelRecipe)
            {
                const TSsSkillTable6Entry* pRecipe = Recipe(*r);
                iGem = pRecipe ? pRecipe->mAddOptionNo : 0;
            }
        return;
    }
}

void TCtUiMake::_MakeRequest()
{
    // Only one request may be open at a time; a second click just shows the message.
    if (m_bWaitReply)
    {
        TCtUiStage::Message(GameString(1885, "wait reply."), 3);
        return;
    }
    unsigned uCount = (unsigned)m_pCountField->Text().ToInteger();
    if (uCount == 0)
        return;
    // Taken unsigned, a negative entry counts as more than any maximum.
    uCount = std::min(uCount, (unsigned)m_iMaxMakeCount);
    if (uCount == 0)
        return;
    // The item limit comes after the maximum. A typed 120 with a maximum of 80 becomes 80, then 50
    // for a general item or 1 for any other.
    const int iLimit = _GetMakeLimit(m_iSelectItemNo);
    if ((int)uCount > iLimit)
        uCount = (unsigned)iLimit;
    TCtGameStage* pStage = TCtGameStage::GameStage();
    TCtSkillSystem* pSkills = pStage ? pStage->GetSkillSystem() : nullptr;
    // Sent before the refresh, so the level, item and count are those the player saw when
    // clicking.
    const BOOL bSent = pSkills ? pSkills->AskMakeItem(m_iSkillID, m_iSkillLevel, m_iSelectItemNo, (int)uCount, 0)
                               : FALSE;
    _RefreshMakeList();
    _SetMakeCount(1);
    // Without a link nothing went out, so there is no reply to wait for.
    if (bSent)
        m_bWaitReply = true;
}

// Finds the control by comparing pointers. Each branch that changes the selection or the page
// refreshes first and then puts the count back to 1.
int TCtUiMake::OnLClick(GUiObject* pChild)
{
    if (!pChild)
        return 1;
    if (pChild == m_pCloseButton || pChild == m_pCancelButton)
        Visible(FALSE, TRUE);
    else if (pChild == m_pAllButton)
    {
        // Fills in the most that one request can carry, the smaller of the maximum and the item
        // limit.
        if (m_iMaxMakeCount > 0)
            _CountText(std::min(m_iMaxMakeCount, _GetMakeLimit(m_iSelectItemNo)));
    }
    else if (pChild == m_pOneButton)
    {
        if (m_iMaxMakeCount > 0)
            _CountText(1);
    }
    else if (pChild == m_pMakeButton)
        _MakeRequest();
    else if (pChild == m_pScrollUp)
    {
        if (m_iPageOffset >= kProductRows)
        {
            // The row index would point to a different product on the new page, so the selection
            // is dropped.
            m_iSelRow = -1;
            m_iPageOffset -= kProductRows;
            _RefreshMakeList();
            _SetMakeCount(1);
        }
    }
    else if (pChild == m_pScrollDown)
    {
        // Another page exists if more than 9 entries remain from the current offset. With 20 items
        // the offset goes 0, 9, 18 and stops there, as only 2 remain.
        if ((int)m_PartItemList.size() - m_iPageOffset > kProductRows ||
            (int)m_OptionItemList.size() - m_iPageOffset > kProductRows)
        {
            m_iSelRow = -1;
            m_iPageOffset += kProductRows;
            _RefreshMakeList();
            _SetMakeCount(1);
        }
    }
    else
    {
        for (int i = 0; i < kProductRows; ++i)
            if (pChild == m_apProduct[i] && !m_apProduct[i]->Text().IsEmpty())
            {
                m_iSelRow = i;
                _RefreshMakeList();
                _SetMakeCount(1);
                return 1;
            }
        // Hidden variant rows keep their old text, so visibility has to be tested as well as the
        // text.
        for (int k = 0; k < kVariantRows; ++k)
            if (pChild == m_apVariant[k] && m_apVariant[k]->IsVisible() && !m_apVariant[k]->Text().IsEmpty())
            {
                m_iSelRecipe = k;
                _RefreshMakeList();
                _SetMakeCount(1);
                return 1;
            }
    }
    return 1;
}

// Acts only while the count field has the focus. Enter (13) corrects the number and gives up the
// focus, but sends no request.
int TCtUiMake::OnKeyDown(BYTE uKey)
{
    if (GUiSystem::Focus() != m_pCountField)
        return 0;
    if (uKey == 13)
    {
        const int iValue = m_pCountField->Text().ToInteger();
        // Zero, negative or non-numeric leftovers become 1, and anything above the maximum becomes
        // the maximum. The limit per item is left to OnControl.
        if (iValue <= 0)
            _CountText(1);
        else if ((unsigned)iValue > (unsigned)m_iMaxMakeCount)
            _CountText(m_iMaxMakeCount);
        GUiSystem::Focus(nullptr);
    }
    return 1;
}

void TCtUiMake::OnControl(int iSteps)
{
    if (!m_bShow)
        return;
    // The bar's value is polled here, and a change since the last call triggers a refresh. That
    // refresh puts the maximum in the count field.
    const int iOld = m_iScrollPos;
    m_iScrollPos = mScrollBar->CurValue();
    if (iOld != m_iScrollPos)
        _RefreshMakeList();
    // Comes after the refresh, so it also caps the maximum just written: 120 becomes 50 for a
    // general item. Low or empty entries are left alone, so the player can go on typing.
    const int iLimit = _GetMakeLimit(m_iSelectItemNo);
    if (m_pCountField->Text().ToInteger() > iLimit)
        _CountText(iLimit);
    TCtUiBase::OnControl(iSteps);
}

// Shows the item description for the output icon or the gem icon; other children are ignored.
int TCtUiMake::OnMouseIn(const GUiObject* pChild)
{
    if (!pChild || (pChild != m_pOutputIcon && pChild != m_pAddOptionIcon))
        return 1;
    auto* pDoc = m_pUISystem ? dynamic_cast<TCtUiItemDoc*>(m_pUISystem->Get(kItemDocScreen)) : nullptr;
    if (!pDoc)
        return 1;
    int iProduct = 0, iGem = 0;
    _GetSelectItems(iProduct, iGem);
    // The icon views hold no item number, so it is looked up again from the selection.
    const int iItemNo = pChild == m_pOutputIcon ? iProduct : iGem;
    if (iItemNo == 0)
        return 1;
    GUiView* pIcon = const_cast<GUiView*>(static_cast<const GUiView*>(pChild));
    // The record is empty because the product does not exist yet; the description is found by the
    // item number.
    pDoc->ShowItemDoc(TIsItemRecord(), iItemNo, 0, pIcon,
                      GUiRect(pIcon->LX(), pIcon->LY(), pIcon->LX() + pIcon->Width(), pIcon->LY() + pIcon->Height()),
                      kScreenID, 0, 0);
    return 1;
}

// Closing needs only the base class, so there is no cast to the description type here.
int TCtUiMake::OnMouseOut(const GUiObject* pChild)
{
    if (pChild && (pChild == m_pOutputIcon || pChild == m_pAddOptionIcon))
        if (TCtUiBase* pDoc = m_pUISystem ? m_pUISystem->Get(kItemDocScreen) : nullptr)
            pDoc->CloseUi();
    return 1;
}

// Only hides the window. The selection and lists stay until OpenBySkill resets or rebuilds them.
void TCtUiMake::ResetUI()
{
    Visible(FALSE, TRUE);
}

// Keeps m_bShow in step with the real visibility. OnControl and OnMakeResult do nothing while it
// is false.
void TCtUiMake::Visible(BOOL bShow, BOOL bRecursive)
{
    m_bShow = bShow != FALSE;
    TCtUiBase::Visible(bShow, bRecursive);
}
