#pragma once
// The party panel (screen 72) at the lower right: the own party's name and, per member, the name over
// an HP bar and a thin MP bar, live for members known and near, grey and full for the others, with the
// combo gauge above it. It shows itself exactly while a refresh finds the own party.
#include "Brookfen/Social/TGpGroupMsg.h"
#include "Brookfen/Ui/TCtUiBase.h"

class GUiBar;
class GUiText;
class TCtGroupSystem;

class TCtUiGroupInfo : public TCtUiBase
{
  public:
    enum
    {
        UI_GROUPINFO_WIDTH = 130,
        UI_GROUPINFO_HEIGHT = 144,
        kMembers = 6,
        kBarMax = 31,
        kComboMax = 5,
        kRefreshSteps = 30,
    };
    TCtUiGroupInfo(int iX, int iY, BOOL bVisible, GUiView* pParent);
    ~TCtUiGroupInfo() override;

    int WidgetChanged(GUiWidget* pWidget) override;
    using TCtUiBase::WidgetChanged;
    // The mediator's build step: the panel builds its parts in its constructor.
    void CreateWidgets() override {}
    int OnLClick(GUiObject* pView) override;
    int OnRClick(GUiObject* pView) override;
    void OnControl(int iSteps) override;
    // Any request to show the panel hides it; its refresh shows it.
    void Visible(BOOL bVisible, BOOL bRecursive) override;

    virtual void RefreshGroupInfo();
    void RefreshMembers();
    // Clamped to 0 to 5.
    void SetComboGauge(int iValue);

    const TGpGroupInfo& GetGroupInfo() const { return m_Info; }
    GUiText* GetPartyName() const { return m_pPartyName; }
    GUiText* GetMemberName(int i) const { return i >= 0 && i < kMembers ? m_pMemberName[i] : nullptr; }
    GUiBar* GetMemberHP(int i) const { return i >= 0 && i < kMembers ? m_pMemberHP[i] : nullptr; }
    GUiBar* GetMemberMP(int i) const { return i >= 0 && i < kMembers ? m_pMemberMP[i] : nullptr; }
    GUiView* GetHighlight() const { return m_pHighlight; }
    GUiBar* GetComboGauge() const { return m_pCombo; }
    static int GetStepCount() { return s_iSteps; }

  protected:
    virtual TCtGroupSystem* _GroupSystem();

  private:
    int _NameSlot(const GUiObject* pView) const;
    // The slot's member avatar when it has a member the client knows.
    BOOL _KnownMember(int iSlot) const;
    int _Click(GUiObject* pView);

    TGpGroupInfo m_Info;
    TGpGroupInfo m_Shown;
    GUiView* m_pBG = nullptr;
    GUiText* m_pPartyName = nullptr;
    GUiBar* m_pMemberHP[kMembers] = {};
    GUiBar* m_pMemberMP[kMembers] = {};
    GUiText* m_pMemberName[kMembers] = {};
    GUiView* m_pHighlight = nullptr;
    GUiBar* m_pCombo = nullptr;
    // One for the program: the game has one panel.
    static int s_iSteps;
};
