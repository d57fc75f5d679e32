#pragma once
// The housing region list (screen 34): the regions the server offers, one numbered row each; the player
// picks one and travels there. While shown, the own player's 3D control is locked. Its controls live as
// long as the window; only the rows come and go.
#include "Brookfen/Ui/TCtUiBase.h"

#include <vector>

class GUiMessageBoardEx;
class GUiText;
class GUiTouch;

class TCtUiHouseRgnList : public TCtUiBase
{
  public:
    enum
    {
        kWidth = 276,
        kHeight = 200,
        kRowHeight = 15,
        // Bytes a row and a region name take at most.
        kRowBytes = 67,
    };
    TCtUiHouseRgnList(int iX, int iY, BOOL bMovable, GUiView* pParent);
    ~TCtUiHouseRgnList() override;

    // Nothing for a region without a row in the scene table.
    virtual void AddRegion(int iRegion);
    void ClearRegions();
    const std::vector<int>& GetRegions() const { return m_vRegions; }
    int GetSelectedRow() const { return m_iSelected; }

    void Visible(BOOL bVisible, BOOL bRecursive) override;
    int OnLClick(GUiObject* pChild) override;
    GUtString UiName() override { return GUtString("UiHouseRgnList"); }

    GUiMessageBoardEx* GetBoard() const { return m_pBoard; }
    GUiTouch* GetConfirmButton() const { return m_pConfirm; }
    GUiTouch* GetCancelButton() const { return m_pCancel; }
    GUiTouch* GetCloseButton() const { return m_pClose; }

  private:
    GUiTouch* m_pConfirm = nullptr;
    GUiTouch* m_pCancel = nullptr;
    GUiTouch* m_pClose = nullptr;
    GUiFont* m_apFont[3] = {};
    GUiText* m_pTitle = nullptr;
    GUiText* m_pPrompt = nullptr;
    GUiText* m_pNumberHeading = nullptr;
    GUiText* m_pNameHeading = nullptr;
    GUiView* m_pFace = nullptr;
    int m_iRows = 0;
    int m_iSelected = -1;
    GUiMessageBoardEx* m_pBoard = nullptr;
    std::vector<int> m_vRegions;
};
