#pragma once
// The robot function bar (screen 27): login bonus with its blinking "new" mark, limit gauge, party
// recruitment, quest log, events, big map and the switch to robot form.
#include "Brookfen/Ui/Hud/TCtUiSysFunctionBar.h"

class TPrPlayer;

class TCtUiRobotFunctionBar : public TCtUiBase
{
  public:
    enum
    {
        kKeys = 7,
        TUI_SYS_FUNCTION_KEY_LOGINBONUS = 0,
        kLoginBonusScreen = 113,
        kLimitGaugeScreen = 99,
        kRecruitScreen = 93,
        kQuestLogScreen = 77,
        kEventScreen = 85,
        kMapScreen = 79,
    };
    TCtUiRobotFunctionBar(int iX, int iY, int iW, int iH, const GUtString& sImage, const GUiColor& colorKey,
                          BOOL bUseColorKey, BOOL bVisible, GUiView* pParent = nullptr, BOOL bCreateNow = TRUE);
    ~TCtUiRobotFunctionBar() override;

    int OnLClick(GUiObject* pChild) override;
    void OnControl(int iSteps) override;
    void Visible(BOOL bShow, BOOL bSecond) override;
    void SetLoginBonusNewMark(int iFlag);

    GUiTouch* GetKey(int i) const { return (i >= 0 && i < kKeys) ? m_Slide.m_pFunctionKey[i] : nullptr; }
    GUiTouch* GetCloseTab() const { return m_Slide.m_pCloseTab; }
    GUiTouch* GetOpenTab() const { return m_Slide.m_pOpenTab; }
    GUiView* GetNewMark() const { return m_pNewMark; }
    BOOL IsFolded() const { return m_Slide.m_bFolded; }

  protected:
    // The own player; the form switch and its test (1 when a switch is possible).
    virtual TPrPlayer* _Me();
    virtual int _CanRobotSwitch();
    virtual void _AskRobotSwitch();

  private:
    void _UpdateKeyLooks();

    TCtFunctionBarSlide m_Slide;
    BOOL m_bNewMark = FALSE;
    float m_fNewMarkAlpha = 1.0f;
    float m_fNewMarkAlphaStep = -0.04f;
    GUiView* m_pNewMark = nullptr;
};
