#pragma once
// The recruitment board (screen 93): the entries the recruitment system holds, five to a page. The player
// pages, selects a row, applies to that party, whispers to its leader or deletes the own party's entry,
// and opens the entry editor for the own party. The board asks the recruitment system for pages and
// never talks to the server itself.
#include "Brookfen/Ui/TCtUiBase.h"
#include "Brookfen/Ui/TCtUiCBInterFace.h"

class GUiFont;
class GUiText;
class GUiTouch;

namespace Qm
{
class CGroupSystemCT;
}

// The scene name of a region's quarter; empty when the scene-file table has no row for the region.
GUtString TCtRecruitSceneName(int iRegion, int iQuarter);

class TCtUiGroupRecruit : public TCtUiBase, public TCtUiCBInterFace
{
  public:
    enum
    {
        kWidth = 448,
        kHeight = 262,
        kRows = 5,
        kColumns = 5,
        // Columns of a row.
        kNo = 0,
        kParty = 1,
        kLeader = 2,
        kRank = 3,
        kLocation = 4,
    };

    TCtUiGroupRecruit(int iX, int iY, BOOL bVisible, GUiView* pParent);
    ~TCtUiGroupRecruit() override;

    int OnLClick(GUiObject* pView) override;
    int OnMouseIn(const GUiObject* pChild) override;
    int OnMouseOut(const GUiObject* pChild) override;
    // A double click is not a second click.
    int OnLDBClick(const GUiObject*) override { return 0; }
    // Also the delete question's Cancel.
    void OnCancel() override;
    void OnOK() override;
    void ResetUI() override;
    void OnUiOpen() override;
    void OnUiClose() override;
    // Showing clears the selection, asks for the current page and draws what is held.
    void Visible(BOOL bVisible, BOOL bRecursive) override;

    // Asks for the current page first when bRequest is set; then draws. The selection is cleared: another
    // entry may now sit in the selected row.
    virtual void Refresh(int bRequest);
    // "New" with no own entry; otherwise "update", which also clears the selection.
    virtual void SetRecruitCaption(BOOL bNoEntry);

    int DrawPage();
    int GetRowCount();
    void ClearSelection();

    unsigned int GetPage() const { return m_uPage; }
    int GetSelected() const { return m_iSelected; }
    GUiText* GetCell(int iRow, int iColumn) const
    {
        return iRow >= 0 && iRow < kRows && iColumn >= 0 && iColumn < kColumns ? m_pCell[iRow][iColumn] : nullptr;
    }
    GUiText* GetPageText() const { return m_pPageText; }
    GUiTouch* GetCloseButton() const { return m_pClose; }
    GUiTouch* GetPrevButton() const { return m_pPrev; }
    GUiTouch* GetNextButton() const { return m_pNext; }
    GUiTouch* GetFirstButton() const { return m_pFirst; }
    GUiTouch* GetLastButton() const { return m_pLast; }
    GUiTouch* GetRecruitButton() const { return m_pRecruit; }
    GUiTouch* GetApplyButton() const { return m_pApply; }
    GUiTouch* GetWhisperButton() const { return m_pWhisper; }
    GUiTouch* GetDeleteButton() const { return m_pDelete; }
    const GUiFont* GetHighlightFont() const { return m_pHighlightFont; }
    const GUiFont* GetNormalFont() const { return m_pNormalFont; }

  private:
    Qm::CGroupSystemCT* _Recruits() const;
    TCtUiBase* _Screen(int iID) const;
    int RequestPage(unsigned int uPage);
    void ReloadPage();
    void HideRowButtons();
    void _Message(int iID, const char* pUtf8);
    void _OnRecruitButton();
    void _ClosePopup();
    // The row whose cell the child is, or -1.
    int _RowOf(const GUiObject* pChild) const;

    unsigned int m_uPage = 0;
    int m_iSelected = -1;
    GUiFont* m_pNormalFont = nullptr;
    GUiFont* m_pBlackFont = nullptr;
    GUiFont* m_pHighlightFont = nullptr;
    int m_aiRowParty[kRows] = {};
    GUiView* m_pBG = nullptr;
    GUiText* m_pHead[kColumns] = {};
    GUiText* m_pCell[kRows][kColumns] = {};
    GUiText* m_pPageText = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiTouch* m_pClose = nullptr;
    GUiTouch* m_pPrev = nullptr;
    GUiTouch* m_pNext = nullptr;
    GUiTouch* m_pFirst = nullptr;
    GUiTouch* m_pLast = nullptr;
    GUiTouch* m_pRecruit = nullptr;
    GUiTouch* m_pApply = nullptr;
    GUiTouch* m_pWhisper = nullptr;
    GUiTouch* m_pDelete = nullptr;
};
