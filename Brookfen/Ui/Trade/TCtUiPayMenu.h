#pragma once
// The pay menu (screen 106): three wide buttons that lead to the cash market (21), the warehouse of bought
// items (97) and the fortune box (101). The H key toggles it; its widgets are built at the first opening.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiPayMenu : public TCtUiBase
{
  public:
    enum
    {
        UI_PAY_MENU_WIDTH = 148,
        UI_PAY_MENU_HEIGHT = 120,
        kScreenID = 106,
        kMarketScreen = 21,
        kPayBankScreen = 97,
        kFortuneScreen = 101,
        kButtons = 3,
        aButtonWidth = 130,
        aButtonHeight = 18,
    };

    TCtUiPayMenu(int iWidth, int iHeight, const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible,
                 GUiView* pParent);
    ~TCtUiPayMenu() override;

    int OnLClick(GUiObject* pChild) override;
    void OnControl(int iSteps) override;
    GUtString UiName() override { return GUtString("UiPayMenu"); }
    void OnUiOpen() override;
    void OnUiClose() override;

    GUiView* GetBackground() const { return m_pBackground; }
    GUiTouch* GetCloseTouch() const { return m_pCloseTouch; }
    GUiTouch* GetButton(int i) const { return i >= 0 && i < kButtons ? m_pButton[i] : nullptr; }
    static int Target(int i);

  private:
    void _CreateWidgets();

    GUiView* m_pBackground = nullptr;
    GUiView* m_pFrame = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiTouch* m_pCloseTouch = nullptr;
    GUiTouch* m_pButton[kButtons] = {};
};
