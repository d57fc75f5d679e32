#pragma once
// The recruitment pop-up (screen 95): a read-only detail window of one board entry, placed beside the
// board while the pointer rests on its row. It remembers the entry's index in the recruitment system's
// list, not the entry, so a refreshed board shows whatever entry now holds that index.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiFont;
class GUiText;

class TCtUiRecruitPop : public TCtUiBase
{
  public:
    enum
    {
        kWidth = 262,
        kHeight = 268,
        OUTPUT_TEXT_NUM = 6,
        kLabels = 8,
        kCommentLines = 3,
    };

    TCtUiRecruitPop(int iX, int iY, BOOL bVisible, GUiView* pParent);
    ~TCtUiRecruitPop() override;

    // Beside the board (left, top, width, height on the screen), or beside the anchor when the board
    // leaves no room; nothing while a view or window is dragged.
    void ShowAt(int iIndex, GUiView* pAnchor, int iLeft, int iTop, int iWidth, int iHeight);
    // Fills the pop-up from the entry at that index, or hides it when there is none.
    void ShowEntry(int iIndex);
    void Refresh();

    void ResetUI() override;
    void OnUiClose() override;
    void Visible(BOOL bVisible, BOOL bRecursive) override;

    int GetIndex() const { return m_iIndex; }
    GUiText* GetValue(int i) const { return i >= 0 && i < OUTPUT_TEXT_NUM ? m_pValue[i] : nullptr; }
    GUiText* GetComment(int i) const { return i >= 0 && i < kCommentLines ? m_pComment[i] : nullptr; }

  private:
    GUiFont* m_pNormalFont = nullptr;
    GUiFont* m_pBlackFont = nullptr;
    GUiView* m_pBG = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiText* m_pLabel[kLabels] = {};
    GUiText* m_pValue[OUTPUT_TEXT_NUM] = {};
    GUiText* m_pComment[kCommentLines] = {};
    int m_iIndex = 0;
};
