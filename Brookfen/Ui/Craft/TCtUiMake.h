#pragma once
// The making screen (61): every product the recipes of a making skill make, up to the learned level; the
// variants of the selected product with their spirit gems; the current variant's materials, tools, AP,
// money and success rate; and the make request with its count, which waits for the skill system's reply.
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Ui/TCtUiBase.h"

#include <list>
#include <map>

class GUiEdit;
class GUiScrollBar;
class GUiText;
class GUiTouch;
class TSsSkillTable6Entry;

class TCtUiMake : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 61,
        kItemDocScreen = 13,
        kWidth = 556,
        kHeight = 226,
        kProductRows = 9,
        kVariantRows = 7,
        kMaterialRows = 5,
        kToolRows = 2,
        MAKE_ITEM_ICON_GRID_SIZE = 28,
        // Largest count of one request for a general item (part 255); any other item is made one at a time.
        kGeneralItemLimit = 50,
    };

    TCtUiMake(int iX, int iY, BOOL bVisible, GUiView* pParent);
    ~TCtUiMake() override;

    // Opened by the skill system after it showed the screen: the recipe of the level used, the skill, the
    // level. The wait for a reply is left as it is.
    void OpenBySkill(int iRecipeID, int iSkillID, int iLevel);
    // The skill system's make reply: lists and count again while shown.
    void OnMakeResult();
    void SetWaitReply(bool bWait) { m_bWaitReply = bWait; }
    bool IsWaitReply() const { return m_bWaitReply; }

    int OnLClick(GUiObject* pChild) override;
    void OnControl(int iSteps) override;
    int OnKeyDown(BYTE uKey) override;
    int OnMouseIn(const GUiObject* pChild) override;
    int OnMouseOut(const GUiObject* pChild) override;
    void ResetUI() override;
    void Visible(BOOL bShow, BOOL bRecursive) override;
    using TCtUiBase::Visible;

    int GetRecipeID() const { return m_iRecipeID; }
    int GetSkillID() const { return m_iSkillID; }
    int GetSkillLevel() const { return m_iSkillLevel; }
    int GetSelRow() const { return m_iSelRow; }
    int GetSelRecipe() const { return m_iSelRecipe; }
    int GetSelectItemNo() const { return m_iSelectItemNo; }
    int GetMaxMakeCount() const { return m_iMaxMakeCount; }
    const std::map<int, std::list<int>>& GetMakeList() const { return m_MakeList; }
    GUiText* GetProductRow(int i) const { return i >= 0 && i < kProductRows ? m_apProduct[i] : nullptr; }
    GUiText* GetVariantRow(int i) const { return i >= 0 && i < kVariantRows ? m_apVariant[i] : nullptr; }
    GUiText* GetMaterialName(int i) const { return i >= 0 && i < kMaterialRows ? m_apMaterial[i] : nullptr; }
    GUiText* GetMaterialAmount(int i) const { return i >= 0 && i < kMaterialRows ? m_apAmount[i] : nullptr; }
    GUiText* GetToolName(int i) const { return i >= 0 && i < kToolRows ? m_apTool[i] : nullptr; }
    GUiText* GetSuccessRate() const { return m_pSuccessRate; }
    GUiText* GetAPLine() const { return m_pAPLine; }
    GUiText* GetMoneyLine() const { return m_pMoneyLine; }
    GUiText* GetRateValue() const { return m_pRateValue; }
    GUiEdit* GetCountField() const { return m_pCountField; }
    GUiTouch* GetAllButton() const { return m_pAllButton; }
    GUiTouch* GetOneButton() const { return m_pOneButton; }
    GUiTouch* GetCloseButton() const { return m_pCloseButton; }
    GUiTouch* GetMakeButton() const { return m_pMakeButton; }
    GUiTouch* GetCancelButton() const { return m_pCancelButton; }
    GUiTouch* GetScrollUp() const { return m_pScrollUp; }
    GUiTouch* GetScrollDown() const { return m_pScrollDown; }
    GUiScrollBar* GetScrollBar() const { return mScrollBar; }
    GUiView* GetOutputIcon() const { return m_pOutputIcon; }
    GUiView* GetAddOptionIcon() const { return m_pAddOptionIcon; }
    const GUiFont& GetNormalFont() const { return *m_pNormalFont; }
    const GUiFont& GetHighlightFont() const { return *m_pHighlightFont; }

  private:
    void _RefreshMakeList();
    void _SelectRow(int iRow);
    void _SetMakeCount(int iCount);
    void _SetOutputIcon(int iItemNo);
    void _SetAddOptionIcon(int iItemNo);
    void _SetAddOptionRate(float fRate);
    void _GetSelectItems(int& iProduct, int& iGem) const;
    void _ClearMakeList();
    void _HideMaterials();
    void _HideTools();
    void _HideAddOptions();
    void _AddMakeList(int iItemNo, int iRecipeID);
    void _UpdateScrollBar();
    int _GetMakeLimit(int iItemNo) const;
    TIsItemList _GetPartItemList(const TIsItemList& inventory) const;
    TIsItemList _GetOptionItemList(const TIsItemList& inventory) const;
    // The inputs, AP, money, rate and maximum count of the current recipe; FALSE when making is not possible.
    bool _ShowRequirements(const TSsSkillTable6Entry& recipe, const TIsItemList& inventory, bool bCanMake);
    void _MakeRequest();
    // An icon view made anew for the item at the place, or the old one hidden.
    void _SetIcon(GUiView*& rpIcon, int iItemNo, int iX, int iY, bool bAdjust);
    void _CountText(int iCount);

    GUiFont* m_pNormalFont = nullptr;
    GUiFont* m_pHighlightFont = nullptr;
    GUiView* m_pBackground = nullptr;
    GUiText* m_pProductTitle = nullptr;
    GUiText* m_pMaterialTitle = nullptr;
    GUiText* m_pToolTitle = nullptr;
    GUiText* m_pCountLabel = nullptr;
    GUiText* m_apProduct[kProductRows] = {};
    GUiText* m_apMaterial[kMaterialRows] = {};
    GUiText* m_apAmount[kMaterialRows] = {};
    GUiText* m_apTool[kToolRows] = {};
    GUiText* m_pSuccessRate = nullptr;
    GUiText* m_pAPLine = nullptr;
    GUiText* m_pMoneyLine = nullptr;
    GUiEdit* m_pCountField = nullptr;
    GUiTouch* m_pAllButton = nullptr;
    GUiTouch* m_pOneButton = nullptr;
    GUiTouch* m_pCloseButton = nullptr;
    GUiTouch* m_pMakeButton = nullptr;
    GUiTouch* m_pCancelButton = nullptr;
    GUiScrollBar* mScrollBar = nullptr;
    GUiTouch* m_pScrollUp = nullptr;
    GUiTouch* m_pScrollDown = nullptr;
    GUiText* m_pGemTitle = nullptr;
    GUiText* m_pRateLabel = nullptr;
    GUiText* m_pRateValue = nullptr;
    GUiText* m_apVariant[kVariantRows] = {};
    GUiView* m_pOutputIcon = nullptr;
    GUiView* m_pAddOptionIcon = nullptr;

    bool m_bShow = false;
    int m_iSelRow = -1;
    int m_iSelRecipe = 0;
    int m_iPageOffset = 0;
    int m_iSelectItemNo = 0;
    int m_iMaxMakeCount = 0;
    int m_iRecipeID = 0;
    int m_iSkillID = 0;
    int m_iSkillLevel = 0;
    int m_iScrollPos = 0;
    bool m_bWaitReply = false;
    std::map<int, std::list<int>> m_MakeList;
    TIsItemList m_PartItemList;
    TIsItemList m_OptionItemList;
};
