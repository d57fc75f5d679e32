#pragma once
// The PK region chooser (screen 75): one line per PK area the server offers, with its player count; the
// chosen line's region and area go to the PK system's enter request. Shown and filled by the PK system.
#include "Brookfen/Ui/TCtUiBase.h"

#include <vector>

class GUiMessageBoardEx;

class TCtUiEnterPKScene : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 75,
        NORMAL_FONT = 1,
        UI_PK_ENTERSCENE_WIDTH = 276,
        UI_PK_ENTERSCENE_HEIGHT = 200,
    };
    TCtUiEnterPKScene(int iX, int iY, BOOL bVisible, GUiView* pParent);
    ~TCtUiEnterPKScene() override;

    int OnLClick(GUiObject* pChild) override;
    // Nothing to run per step.
    void OnControl(int) override {}
    GUtString UiName() override { return GUtString("UiEnterPKScene"); }
    void ResetUI() override { Visible(FALSE, TRUE); }
    void OnUiClose() override { Visible(FALSE, TRUE); }
    void Visible(BOOL bShow, BOOL bRecursive) override;
    using TCtUiBase::Visible;

    // Appends one line; nothing without the region's scene row or for an area outside 0..3.
    void AddRegion(int iRegionID, int iAreaIndex, int iPlayers);
    void ClearRegions();

    int GetRegionCount() const { return m_iRegionCount; }
    int GetSelectedLine() const { return m_iSelectedLine; }
    int GetRegionID(int iLine) const;
    int GetAreaIndex(int iLine) const;
    GUiMessageBoardEx* GetRegionBoard() const { return m_pRegionBoard; }
    GUiTouch* GetConfirm() const { return m_pConfirm; }
    GUiTouch* GetCancel() const { return m_pCancel; }
    GUiTouch* GetClose() const { return m_pClose; }

  private:
    GUiTouch* m_pConfirm = nullptr;
    GUiTouch* m_pCancel = nullptr;
    GUiTouch* m_pClose = nullptr;
    GUiFont m_Fonts[3];
    GUiText* m_pTitle = nullptr;
    GUiText* m_pPrompt = nullptr;
    GUiText* m_pNumberHeading = nullptr;
    GUiText* m_pNameHeading = nullptr;
    GUiText* m_pPlayersHeading = nullptr;
    GUiView* m_pBG = nullptr;
    GUiMessageBoardEx* m_pRegionBoard = nullptr;
    int m_iRegionCount = 0;
    int m_iSelectedLine = -1;
    std::vector<int> m_vRegionIDs;
    std::vector<int> m_vAreaIndexes;
};
