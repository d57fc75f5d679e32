#pragma once
// The in-game system menu (screen 29): a column of up to seven buttons to go back to the game, enter an
// item card, ask a game master, log in again, return to character selection, open the options or quit.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiText;
class GUiTouch;

class TCtUiGameSystem : public TCtUiBase
{
  public:
    enum
    {
        UI_GAMESYSTEM_WIDTH = 112,
        UI_GAMESYSTEM_HEIGHT = 180,
        ITEM_COUNT = 7,
        // Not created in site-login mode.
        ITEM_RELOGIN = 3,
        ITEM_ITEMCARD = 1,
    };
    explicit TCtUiGameSystem(GUiView* pParent);
    ~TCtUiGameSystem() override;

    int OnLClick(GUiObject* pChild) override;
    int OnKeyDown(BYTE uKey) override;
    void OnUiOpen() override { Visible(TRUE, TRUE); }
    void OnUiClose() override { Visible(FALSE, TRUE); }
    // Buttons back to their first look, then the window; the item-card rule after every show and hide.
    void Visible(BOOL bShow, BOOL bSecond) override;
    using TCtUiBase::Visible;

    // Items outside 0 to 6 do nothing.
    void ExecuteMenuItem(int iItem);

    // Null for an item that was not created.
    GUiTouch* GetButton(int iItem) const;
    GUiText* GetTitle() const { return m_pTitle; }
    static const char* ItemName(int iItem);

  private:
    GUiText* m_pTitle = nullptr;
    GUiView* m_pBackground = nullptr;
    GUiView* m_pFrame = nullptr;
    GUiTouch* m_apButton[ITEM_COUNT] = {};
};
