#pragma once
// The PK ranking (screen 76): one row per ranked player with name, career, fame title and fame points,
// in three columns that scroll together. Shown and filled by the PK system.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiMessageBoardEx;

class TCtUiPKRanking : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 76,
        NORMAL_FONT = 1,
        UI_PK_RANKING_WIDTH = 368,
        UI_PK_RANKING_HEIGHT = 212,
    };
    TCtUiPKRanking(int iX, int iY, BOOL bVisible, GUiView* pParent);
    ~TCtUiPKRanking() override;

    int OnLClick(GUiObject* pChild) override;
    // Nothing to run per step.
    void OnControl(int) override {}
    GUtString UiName() override { return GUtString("UiPKRanking"); }
    void ResetUI() override { Visible(FALSE, TRUE); }
    void OnUiClose() override { Visible(FALSE, TRUE); }
    void Visible(BOOL bShow, BOOL bRecursive) override;
    using TCtUiBase::Visible;

    void AddRanking(int iRank, const GUtString& sName, int iCareer, int iFame);
    void ClearRanking();

    int GetRankCount() const { return m_iRankCount; }
    // 0 rank and name, 1 career and fame title, 2 fame points.
    GUiMessageBoardEx* GetColumn(int i) const;
    GUiTouch* GetCancel() const { return m_pCancel; }
    GUiTouch* GetClose() const { return m_pClose; }

  private:
    GUiTouch* m_pCancel = nullptr;
    GUiTouch* m_pClose = nullptr;
    GUiFont m_Fonts[3];
    GUiText* m_pHeadings[6] = {};
    GUiView* m_pBG = nullptr;
    int m_iRankCount = 0;
    GUiMessageBoardEx* m_pRankBoard = nullptr;
    GUiMessageBoardEx* m_pCareerBoard = nullptr;
    GUiMessageBoardEx* m_pFameBoard = nullptr;
};
