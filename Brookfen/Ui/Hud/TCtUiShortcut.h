#pragma once
// The shortcut bar (screen 7): twelve slots bound to F1-F12 on four tabs, kept in the user configuration;
// use by click and key, drag and drop, cool-down covers and a fold slide to the right.
#include "Brookfen/Ui/TCtUiBase.h"
#include "KLib/Utility/GUtString.h"

class GUiMessageBoardEx;
class GUiText;
class GUiTouch;
class GUiView;
class GUtConfiguration;
class TCtUiBase;
class TIsItemList;
class TPrPlayer;

// One slot: icon, wrong-form mask, number and cool-down cover.
class TCtShortcut
{
  public:
    enum
    {
        SHORTCUT_WIDTH = 28,
        SHORTCUT_HEIGHT = 28,
    };
    TCtShortcut(int iX, int iY, TCtUiBase* pParent);
    ~TCtShortcut();
    TCtShortcut(const TCtShortcut&) = delete;
    TCtShortcut& operator=(const TCtShortcut&) = delete;

    int m_iKind = 0;
    GUiTouch* m_pIcon = nullptr;
    GUiView* m_pMask = nullptr;
    GUiText* m_pText = nullptr;
    int m_iValue1 = 0;
    int m_iValue2 = 0;
    int m_iValue3 = 0;
    GUiView* m_pCoolDown = nullptr;
};

class TCtUiShortcut : public TCtUiBase
{
  public:
    enum
    {
        kSlots = 12,
        kTabs = 4,
        kKindEmpty = 0,
        kKindItem = 1,
        kKindSkill = 2,
        kKindEquipSkill = 3,
        INIT_SHORTCUTTAB_POS_X = 383,
        INIT_SHORTCUTTAB_POS_Y = -7,
        UI_TAB_WIDTH = 32,
        kItemScreen = 49,
    };

    TCtUiShortcut(int iX, int iY, int iW, int iH, const GUtString& sImage, const GUiColor& colorKey,
                  BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    ~TCtUiShortcut() override;

    void Visible(BOOL bShow, BOOL bSecond) override;
    int OnLClick(GUiObject* pChild) override;
    int OnDragBegin(GUiView* pView, GUiDragInfo& info) override;
    int OnDragReceive(GUiView* pView, GUiDragInfo& info) override;
    void OnDragAccept(GUiDragInfo& info) override;
    void OnDragReject(GUiDragInfo& info) override;
    void OnControl(int iSteps) override;
    int OnMouseIn(const GUiObject* pChild) override;
    int OnMouseOut(const GUiObject* pChild) override;

    void SetShortcut(int iIndex, int iKind, int iValue1, int iValue2, int iValue3);
    void ClearShortcut(int iIndex);
    virtual void LoadShortcuts(int bWithTab);
    virtual void SelectTab(int iTab);
    virtual int GetTab() const { return m_iCurTab; }
    int GetTabCount() const { return kTabs; }
    void SaveTab();
    void LoadTab();
    void ReloadTab();
    void SaveLastTab();
    BOOL LoadLastTab();
    BOOL IsSkillUsableInForm(int iSkillID, int iLevel);
    BOOL IsFormMatched(BOOL bRobot);

    virtual void UseShortcut(int iIndex);
    virtual void UpdateSkillCoolDown(int iGroup, float fElapsed, float fTotal);
    virtual void UpdateItemCoolDown(int iGroup, float fElapsed, float fTotal);
    // Covers (1) or uncovers (0) the slots whose kind bit is in the mask (bit 1 items, 2 skills, 3
    // equipment skills).
    virtual void EnableSlotsByKind(int bCover, int iKindMask);
    virtual void RefreshItemShortcuts();
    virtual void RemoveShortcuts(int iKind, int iValue);
    void SetCoolDownMask(int iIndex, float fElapsed, float fTotal);
    BOOL CanAddItem(int iItemNo);
    BOOL CanAddSkill(int iSkillID, int iLevel);
    BOOL CanAddEquipSkill(int iUniqueID);
    void ShowShortcutTip(BOOL bShow, int iIndex, int iKind);

    const TCtShortcut* GetSlot(int iIndex) const;
    BOOL IsFolded() const { return m_bFolded; }
    BOOL IsMoving() const { return m_bMoving; }
    GUiTouch* GetTabKey(int iTab) const { return (iTab >= 0 && iTab < kTabs) ? m_pTab[iTab] : nullptr; }
    GUiTouch* GetFoldKey() const { return m_pFoldBtn; }
    GUiTouch* GetUnfoldKey() const { return m_pUnfoldBtn; }
    const GUtString& GetTipTitle() const;
    // The hover board's messages, each group's lines joined and the groups one to a line.
    GUtString GetTipText() const;
    GUiMessageBoardEx* GetTipBoard() const { return m_pPopUpMsg; }

  protected:
    // The game's parts the bar reads; null or neutral without a game stage.
    virtual GUtConfiguration* _Config();
    virtual TIsItemList* _Inventory();
    virtual TPrPlayer* _Me();
    virtual void _UseItem(int iUniqueID);
    virtual void _UseSkill(int iSkillID, int iLevel);
    virtual void _UseEquipSkill(int iForm, int iPosition, int iUniqueID);
    virtual void _Message(const GUtString& sText);
    virtual BOOL _IsInventoryWindow(GUiWindow* pWindow);
    // Save(0) of the shortcut configuration.
    void _Save();

  private:
    int _SlotOfIcon(const GUiObject* pView) const;
    BOOL _ReadLabel(const GUtString& sLabel, int aiValues[4]);

    TCtShortcut* m_pShortcut[kSlots] = {};
    GUiView* m_pBG = nullptr;
    GUiTouch* m_pFoldBtn = nullptr;
    GUiTouch* m_pUnfoldBtn = nullptr;
    GUiView* m_pUnfoldFlash = nullptr;
    int m_iOrgX = 0;
    int m_iFlashTime = 0;
    int m_iFlashDelay = 3;
    int m_iFlashFrame = 0;
    BOOL m_bFolded = FALSE;
    BOOL m_bMoving = FALSE;
    BOOL m_bFlash = FALSE;
    BOOL m_bIgnoreAccept = FALSE;
    int m_iCurTab = -1;
    GUiTouch* m_pTab[kTabs] = {};
    GUiView* m_pPopUpFrame = nullptr;
    GUiView* m_pPopUpBoad = nullptr;
    GUiText* m_pPopUpTitle = nullptr;
    GUiMessageBoardEx* m_pPopUpMsg = nullptr;
};

// The job-skill table's name of the skill, empty without a row.
GUtString GetSkillName(int iSkillID);
// The level text of the skill from the level-text table, empty without an entry.
GUtString GetSkillLevelDoc(int iSkillID, int iLevel);
