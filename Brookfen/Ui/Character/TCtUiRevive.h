#pragma once
// The death dialog (screen 25) and its angel (screen 26). The dialog offers to play on dead, to ask the
// server for revival, or to get a revival item (the backpack when one is held, else the cash market);
// playing on leaves the angel at the top right, and a click on it brings the dialog back.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtUiRevive : public TCtUiBase
{
  public:
    enum
    {
        UI_REVIVE_WIDTH = 188,
        UI_REVIVE_HEIGHT = 136,
    };
    TCtUiRevive(int iScreenWidth, int iScreenHeight, GUiView* pParent);
    ~TCtUiRevive() override;

    int OnLClick(GUiObject* pChild) override;
    void OnUiOpen() override;
    void OnUiClose() override;

    // Hides the window without closing the screen, so the angel does not come.
    void HideDialog();
    void RefreshItemButton();

    int HasReviveItem() const { return m_bHasReviveItem; }
    GUiTouch* GetReviveButton() const { return m_pRevive; }
    GUiTouch* GetContinueButton() const { return m_pContinue; }
    GUiTouch* GetItemButton() const { return m_pItem; }
    GUiView* GetBackground() const { return m_pBG; }

  private:
    GUiView* m_pBG = nullptr;
    GUiText* m_pCaption = nullptr;
    GUiText* m_pMessage = nullptr;
    GUiTouch* m_pRevive = nullptr;
    GUiTouch* m_pContinue = nullptr;
    GUiTouch* m_pItem = nullptr;
    int m_bHasReviveItem = 0;
};

class TCtUiReviveAngel : public TCtUiBase
{
  public:
    TCtUiReviveAngel(int iX, int iY, const GUiColor& colorKey, BOOL bUseColorKey, BOOL bVisible,
                     GUiView* pParent);
    ~TCtUiReviveAngel() override;

    int OnLClick(GUiObject* pChild) override;
    void OnUiOpen() override;
    void OnUiClose() override;

    GUiTouch* GetIcon() const { return m_pIcon; }

  private:
    GUiTouch* m_pIcon = nullptr;
};
