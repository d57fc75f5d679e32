#pragma once
// The skill window (screen 58): the own player's learned and learnable skills of the human and the robot
// form, with use levels, learn / forget / use through the skill system and drags onto the shortcut bar;
// two more tabs list the skills of the worn equipment. Hovering an icon writes the skill's document into
// a popup board (TCtUiSkillTip.cpp). The window sends nothing itself.
#include "Brookfen/Fight/TSsSkillSystem.h"
#include "Brookfen/Item/TCtItemSystem.h"
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "KLib/UI/GUiBaseTypes.h"

#include <map>
#include <memory>
#include <vector>

class GUiMessageBoardEx;
class GUiText;
class GUiTouch;
class GUiView;
class TFsSkillTable1Entry;
class TSsSkillTableEntry;
class TSsSkillTableSynergyEntry;

class TCtUiSkill : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        kScreenID = 58,
        UI_SKILL_WIDTH = 448,
        UI_SKILL_HEIGHT = 320,
        kTabs = 4,
        kLeftRows = 5,
        kRightRows = 8,
        kCommonDialogScreen = 4,
        kPlayerShopScreen = 68,
        kMaxTipHeight = 500,
    };
    struct Page
    {
        int m_iPage = 1;
        int m_iPageCount = 0;
    };

    TCtUiSkill(int iX, int iY, BOOL bVisible, GUiView* pParent);
    ~TCtUiSkill() override;

    int OnLClick(GUiObject* pChild) override;
    int OnDragBegin(GUiView* pView, GUiDragInfo& info) override;
    int OnDragReceive(GUiView*, GUiDragInfo&) override { return 0; }
    // A skill dragged out stays in the window however the drop ends; the window has no per-frame work.
    void OnDragAccept(GUiDragInfo&) override {}
    void OnDragReject(GUiDragInfo&) override {}
    void OnControl(int) override {}
    GUtString UiName() override { return GUtString("UiSkill"); }
    int OnMouseIn(const GUiObject* pChild) override;
    int OnMouseOut(const GUiObject*) override { return 0; }
    void ResetUI() override { Visible(FALSE, TRUE); }
    void OnUiOpen() override;
    void OnUiClose() override;
    // Refused while the player shop is open; a show rebuilds the current tab.
    void Visible(BOOL bShow, BOOL bRecursive) override;
    using TCtUiBase::Visible;
    // The forget confirmation.
    void OnOK() override;
    using TCtUiBase::OnOK;

    // Nothing while hidden; a redraw only when the AP or a learned list changed, unless the selection resets.
    virtual void RefreshSkillPage(BOOL bResetSelection);
    void SetAP(int iAP);
    // While busy the window shows the idle cursor and takes only the tabs, close and Cancel.
    virtual void SetBusy(BOOL bBusy);
    // After the extra-skill-slot count changed.
    virtual void RefreshIfLearnedTab();
    BOOL IsBusy() const { return m_bBusy; }

    // The document of one icon (row 1-5 of a learned tab, 0 for an equipment skill id); false, and nothing
    // written, without the rows it needs.
    bool BuildSkillTip(int& iSkillID, int iRow);
    void AddTipLine(const GUtString& sText, int iFont);
    void AppendTargetLine(int iSkillID);
    void AppendEffectLines(int iSkillID);
    void AppendCostLines(int iSkillID);
    void AppendSynergyLines(int iSkillID);
    bool AppendSpecialEffectLines(int iSkillID);
    bool IsElementAttackUniform(int iSkillID);
    bool IsElementDefenceUniform(int iSkillID);
    void AppendSynergyBonusLines(int iSkillID, const TSsSkillTableSynergyEntry& synergy);
    void AddSynergyTipLine(const GUtString& sText);
    bool IsEnemyTargetSkill(int iSkillID);

    // Skill kinds of a job-skill row, or of the selected skill's row when none is given.
    bool IsPassiveSkill(const TSsSkillTableEntry* pRow = nullptr);
    bool IsMakeSkill(const TSsSkillTableEntry* pRow = nullptr);
    int GetSelectedSkillID();
    static TSsSkillTableEntry* GetJobSkillRow(int iSkillID);
    static GUtString GetSkillDisplayName(int iSkillID, int iLevel);

    // What tests read.
    int GetTab() const { return m_iTab; }
    int GetSelected() const { return m_iSelected; }
    int GetLearnableOffset() const { return m_iLearnableOffset; }
    int GetTipLineCount() const { return m_iTipLineCount; }
    const Page& GetPage(int iTab) const { return m_aPage[iTab & 3]; }
    int GetCurrentLv(int iRow) const { return m_iCurrentLv[iRow]; }
    int GetLearnedLv(int iRow) const { return m_iLearnedLv[iRow]; }
    GUiTouch* GetTabButton(int i) const { return m_pTabButton[i]; }
    GUiTouch* GetCloseButton() const { return m_pCloseButton; }
    GUiTouch* GetLearnButton() const { return m_pLearnButton; }
    GUiTouch* GetForgetButton() const { return m_pForgetButton; }
    GUiTouch* GetUseButton() const { return m_pUseButton; }
    GUiTouch* GetCancelButton() const { return m_pCancelButton; }
    GUiText* GetAPText() const { return m_pAPText; }
    GUiTouch* GetNextPageButton() const { return m_pNextPageButton; }
    GUiTouch* GetPrevPageButton() const { return m_pPrevPageButton; }
    GUiText* GetPageText() const { return m_pPageText; }
    GUiText* GetLearnableListTitle() const { return m_pLearnableListTitle; }
    GUiTouch* GetSkillIcon(int r) const { return m_pSkillIcon[r]; }
    GUiText* GetSkillNameText(int r) const { return m_pSkillName[r]; }
    GUiTouch* GetLevelUpButton(int r) const { return m_pLevelUpButton[r]; }
    GUiTouch* GetLevelDownButton(int r) const { return m_pLevelDownButton[r]; }
    GUiText* GetLevelText(int r) const { return m_pLevelText[r]; }
    GUiTouch* GetLearnableIcon(int r) const { return m_pLearnableIcon[r]; }
    GUiText* GetLearnableName(int r) const { return m_pLearnableName[r]; }
    GUiText* GetLearnableAP(int r) const { return m_pLearnableAP[r]; }
    GUiTouch* GetScrollUpButton() const { return m_pScrollUpButton; }
    GUiTouch* GetScrollDownButton() const { return m_pScrollDownButton; }
    GUiMessageBoardEx* GetDescBoard() const { return m_pDescBoard; }
    GUiMessageBoardEx* GetPopUpBoard() const { return m_pPopUpBoard; }
    GUiView* GetPopUpView() const { return m_pPopUpSkillCationView; }
    GUiView* GetShadow(int i) const { return m_pShadow[i]; }
    GUiView* GetBackView() const { return m_pBackView; }

  private:
    void SelectTab(int iTab, bool bClicked);
    void ShowListColumns(bool bShow);
    void Refresh(bool bForce, int iWhich);
    void ReloadLearnedList();
    void RefreshLearnedList();
    void RefreshLearnableList();
    int GetNextLevelCostAP();
    void LearnSelectedSkill();
    void UseSelectedSkill();
    void HidePopup();
    void ShowEquipSkillPage();
    void FetchEquipSkills();
    void SelectEquipSkillRow(int iRow);
    std::vector<TCtItemSkillEntry>& EquipList();
    int LeftPageIndex() const;
    int FindRow(GUiTouch* const* ppRows, int iCount, const GUiObject* p) const;
    int FindRow(GUiText* const* ppRows, int iCount, const GUiObject* p) const;
    template <class T> T* Own(T* p);

    int m_iTab = 0;
    Page m_aPage[kTabs];
    TSsSkillInfoList m_LearnedList;
    TSsSkillInfoList m_LearnableList;
    TSsSkillInfoList m_LearnedSnapshot;
    std::vector<TCtItemSkillEntry> m_RobotEquipSkillList;
    std::vector<TCtItemSkillEntry> m_HumanEquipSkillList;
    GUiFont m_NormalFont;
    GUiFont m_HighLightFont;
    GUiFont m_SmallFont;

    std::vector<std::unique_ptr<GUiObject>> m_vOwned;
    GUiView* m_pBackView = nullptr;
    GUiText* m_pCaption = nullptr;
    GUiTouch* m_pTabButton[kTabs] = {};
    GUiText* m_pUsableListTitle = nullptr;
    GUiText* m_pUsableLevelTitle = nullptr;
    GUiText* m_pLearnableListTitle = nullptr;
    GUiTouch* m_pCloseButton = nullptr;
    GUiTouch* m_pLearnButton = nullptr;
    GUiTouch* m_pForgetButton = nullptr;
    GUiTouch* m_pUseButton = nullptr;
    GUiTouch* m_pCancelButton = nullptr;
    GUiText* m_pAPText = nullptr;
    GUiTouch* m_pNextPageButton = nullptr;
    GUiTouch* m_pPrevPageButton = nullptr;
    GUiText* m_pPageText = nullptr;
    GUiTouch* m_pSkillIcon[kLeftRows] = {};
    GUiText* m_pSkillName[kLeftRows] = {};
    GUiTouch* m_pLevelUpButton[kLeftRows] = {};
    GUiTouch* m_pLevelDownButton[kLeftRows] = {};
    GUiText* m_pLevelText[kLeftRows] = {};
    GUiTouch* m_pLearnableIcon[kRightRows] = {};
    GUiText* m_pLearnableName[kRightRows] = {};
    GUiText* m_pLearnableAP[kRightRows] = {};
    GUiTouch* m_pScrollUpButton = nullptr;
    GUiTouch* m_pScrollDownButton = nullptr;
    GUiMessageBoardEx* m_pDescBoard = nullptr;

    int m_iCurrentLv[kLeftRows] = {};
    int m_iLearnedLv[kLeftRows] = {};
    int m_iLearnableOffset = 0;
    std::map<int, int> m_CurrentLvMap;
    int m_iSelected = 0;
    BOOL m_bBusy = FALSE;
    int m_iShownAP = 0;
    int m_iForgetSkillID = -1;
    int m_iSkillKind = 0;
    int m_iTipLineCount = 0;
    GUiMessageBoardEx* m_pPopUpBoard = nullptr;
    GUiView* m_pPopUpSkillCationView = nullptr;
    GUiView* m_pShadow[kLeftRows] = {};
};
