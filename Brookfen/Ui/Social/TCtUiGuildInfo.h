#pragma once
// The guild information window (screen 15): the guild's icon, name, leader, level, progress, counts,
// averages, redoubt and the level's five bonuses. The leader edits the redoubt in place, opens the icon
// chooser and the mentor-brigade settings. It owns the first guild kind's current tab and the guild key.
#include "Brookfen/Ui/Social/TCtGuildTabs.h"
#include "Brookfen/Ui/TCtUiBase.h"

#include <vector>

class GUiBar;
class GUiIMEEdit;
class GUiText;
class GUiTouch;
class TCtGuildSystem;

class TCtUiGuildInfo : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 15,
        UI_GUILD_INFO_WIDTH = 448,
        UI_GUILD_INFO_HEIGHT = 196,
        kBonuses = 5,
        kRedoubtBytes = 16,
    };
    TCtUiGuildInfo(const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    // As the game UI system makes it.
    explicit TCtUiGuildInfo(GUiView* pParent) : TCtUiGuildInfo(GUiColor_Purple, TRUE, TRUE, pParent) {}
    ~TCtUiGuildInfo() override;

    int OnLClick(GUiObject* pChild) override;
    int OnKeyDown(BYTE uKey) override;
    int UIOnOffSwitch() override;
    void OnUiOpen() override;
    void OnUiClose() override;

    virtual void RefreshGuildInfo();
    virtual void SetRefreshPending(bool b) { m_bRefreshPending = b; }
    bool IsRefreshPending() const { return m_bRefreshPending; }
    void SwitchTab(int iTab);
    // The stage's question, so that typing into the redoubt does not trigger hot keys.
    virtual BOOL IsInputView(const GUiView* pView) const;
    BOOL IsRedoubtEditFocused() const;
    int GetCurrentTab() const { return m_iCurrentTab; }
    void SetCurrentTab(int i) { m_iCurrentTab = i; }

    GUiText* NameValue() const { return m_pName; }
    GUiText* LeaderValue() const { return m_pLeader; }
    GUiText* LevelValue() const { return m_pLevel; }
    GUiText* ExpValue() const { return m_pExp; }
    GUiText* CountO() const { return m_pCountO; }
    GUiText* CountA() const { return m_pCountA; }
    GUiText* AverageH() const { return m_pAverageH; }
    GUiText* AverageR() const { return m_pAverageR; }
    GUiText* RedoubtValue() const { return m_pRedoubt; }
    // 0 experience, 1 attack, 2 magic attack, 3 hit, 4 evasion.
    GUiText* BonusValue(int i) const { return i >= 0 && i < kBonuses ? m_apBonus[i] : nullptr; }
    GUiBar* ExpBar() const { return m_pExpBar; }
    GUiView* Icon() const { return m_pIcon; }
    GUiTouch* IconSetButton() const { return m_pIconSet; }
    GUiTouch* MentorButton() const { return m_pMentor; }
    GUiTouch* SecondKindButton() const { return m_pSecondKind; }
    GUiTouch* RedoubtButton() const { return m_pRedoubtButton; }
    GUiIMEEdit* RedoubtEdit() const { return m_pRedoubtEdit; }
    GUiTouch* CloseButton() const { return m_pClose; }
    GUiTouch* Tab(int i) const { return m_Tabs.Tab(i); }

  private:
    GUiText* _Text(int x, int y, int w, int iAlign, const GUtString& s, int iLayerAdd = 2);
    GUiTouch* _Button(int x, int y, int w, int h, const char* pImage, int iLayerAdd);
    void _CloseIconList();
    TCtUiBase* _Screen(int iID) const;
    // An edit left without Enter gives the redoubt its text back.
    void _AbandonRedoubtEdit();

    int m_iCurrentTab = 0;
    bool m_bRefreshPending = false;
    bool m_bIconShown = false;
    bool m_bIconSetShown = false;
    GUiFont m_Font;
    GUtString m_sRedoubtBeforeEdit;
    TCtGuildTabs m_Tabs;
    std::vector<GUiView*> m_Owned;
    GUiTouch* m_pClose = nullptr;
    GUiTouch* m_pSecondKind = nullptr;
    GUiText* m_pName = nullptr;
    GUiText* m_pLeader = nullptr;
    GUiText* m_pLevel = nullptr;
    GUiText* m_pExp = nullptr;
    GUiText* m_pCountO = nullptr;
    GUiText* m_pCountA = nullptr;
    GUiText* m_pAverageH = nullptr;
    GUiText* m_pAverageR = nullptr;
    GUiText* m_pRedoubt = nullptr;
    GUiText* m_apBonus[kBonuses] = {};
    GUiTouch* m_pRedoubtButton = nullptr;
    GUiIMEEdit* m_pRedoubtEdit = nullptr;
    GUiBar* m_pExpBar = nullptr;
    GUiView* m_pBarBG = nullptr;
    GUiView* m_pIcon = nullptr;
    GUiTouch* m_pIconSet = nullptr;
    GUiTouch* m_pMentor = nullptr;
};
