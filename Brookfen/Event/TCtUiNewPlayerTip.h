/*
 * Declares three screens on top of TCtUiBase with a common build: a deque owns the child controls,
 * and plain pointers pick out those needed later. The picture window is filled one AddPicture at a
 * time, the text window by a single SetText. Both keep a zero-based page between 0 and m_iLastPage
 * and drop their content in OnUiClose, so it has to be supplied again for the next opening.
 */
#pragma once
// The new-player tip screens: the picture window (screen 82), the text window (screen 83) and the tip
// button (screen 84) that announces waiting tips. Both windows switch tips off when they close with
// their check box off, and ask for the button again when more tips wait.
#include "Brookfen/Ui/TCtUiBase.h"

#include <deque>

class GUiText;
class GUiTouch;
class GUiView;
class TCtNewPlayerTipSystem;

// The widths apply to the windows and their frame views alike. The heights are those of the frame
// views only; the windows themselves are 498 and 185 high.
enum
{
    UI_AUTO_TIP_VIEW_WIDTH_PIC = 706,
    UI_AUTO_TIP_VIEW_HEIGHT_PIC = 530,
    UI_AUTO_TIP_VIEW_WIDTH_TEXT = 630,
    UI_AUTO_TIP_VIEW_HEIGHT_TEXT = 214,
};

class TCtUiNewPlayerTipByPic : public TCtUiBase
{
  public:
    TCtUiNewPlayerTipByPic(int iX, int iY, BOOL bVisible, GUiView* pParent);
    ~TCtUiNewPlayerTipByPic() override;

    int OnLClick(GUiObject* pClicked) override;
    // Keys are not handled here; closing by ESC is switched on in the constructor through
    // CanBeCloseByESC.
    int OnKeyDown(BYTE) override { return 0; }
    void Visible(BOOL bShow, BOOL bFlag) override;
    void OnUiOpen() override { Visible(TRUE, TRUE); }
    void OnUiClose() override;

    void AddPicture(const GUtString& sName);
    int GetPage() const { return m_iPage; }
    int GetLastPage() const { return m_iLastPage; }
    int GetKeepTips() const { return m_bKeepTips; }
    const GUtString& GetCounterText() const;
    const GUtString& GetPictureName() const;
    GUiTouch* PreviousButton() const { return m_pPrevious; }
    GUiTouch* NextButton() const { return m_pNext; }
    GUiTouch* CloseButton() const { return m_pClose; }
    GUiTouch* CheckBox() const { return m_pCheck; }

  protected:
    // Virtual so that a subclass can supply another tip system; this class takes the stage's and
    // may return null.
    virtual TCtNewPlayerTipSystem* _TipSystem();

  private:
    void _DrawPage();
    void _Clear();

    // Image names, one to a page, in the order they were added.
    std::deque<GUtString> m_vPictures;
    int m_iPage = 0;
    // Is 0 for no pictures as well as for one, so _DrawPage checks the list size itself.
    int m_iLastPage = 0;
    // Held as 0 or 1 because the number also goes into the check box's image sequence.
    int m_bKeepTips = 1;
    // In order of creation, parents before children; the pointers below refer to entries in it and
    // must not be deleted separately.
    std::deque<GUiObject*> m_vOwned;
    GUiView* m_pFrame = nullptr;
    GUiView* m_pPicture = nullptr;
    GUiText* m_pCounter = nullptr;
    GUiTouch* m_pClose = nullptr;
    GUiTouch* m_pCheck = nullptr;
    GUiTouch* m_pPrevious = nullptr;
    GUiTouch* m_pNext = nullptr;
};

class TCtUiNewPlayerTipByText : public TCtUiBase
{
  public:
    enum
    {
        kLines = 6,
    };
    TCtUiNewPlayerTipByText(int iX, int iY, BOOL bVisible, GUiView* pParent);
    ~TCtUiNewPlayerTipByText() override;

    int OnLClick(GUiObject* pClicked) override;
    int OnKeyDown(BYTE) override { return 0; }
    void Visible(BOOL bShow, BOOL bFlag) override;
    void OnUiOpen() override { Visible(TRUE, TRUE); }
    void OnUiClose() override;

    // Lines of at most 68 bytes that never cut a double-byte character, then page 0.
    void SetText(const GUtString& sText);
    const std::deque<GUtString>& GetLines() const { return m_vLines; }
    // Takes a row on screen, 0 to kLines - 1, whatever page is shown.
    const GUtString& GetLineText(int i) const;
    int GetPage() const { return m_iPage; }
    int GetLastPage() const { return m_iLastPage; }
    int GetKeepTips() const { return m_bKeepTips; }
    const GUtString& GetCounterText() const;
    GUiTouch* PreviousButton() const { return m_pPrevious; }
    GUiTouch* NextButton() const { return m_pNext; }
    GUiTouch* CloseButton() const { return m_pClose; }
    GUiTouch* CheckBox() const { return m_pCheck; }

  protected:
    virtual TCtNewPlayerTipSystem* _TipSystem();

  private:
    void _DrawPage();
    void _Clear();

    // The whole text cut into lines, over all pages.
    std::deque<GUtString> m_vLines;
    int m_iPage = 0;
    // Has to agree with kLines, since _DrawPage fills kLines rows starting at m_iPage times this
    // number.
    int m_iLinesPerPage = kLines;
    // Must be at least 2, or a double-byte character would never fit and SetText would not get
    // past it.
    int m_iLineBytes = 68;
    int m_iLastPage = 0;
    int m_bKeepTips = 1;
    std::deque<GUiObject*> m_vOwned;
    GUiText* m_pLines[kLines] = {};
    GUiText* m_pCounter = nullptr;
    GUiTouch* m_pClose = nullptr;
    GUiTouch* m_pCheck = nullptr;
    GUiTouch* m_pPrevious = nullptr;
    GUiTouch* m_pNext = nullptr;
};

class TCtUiNewPlayerTipButton : public TCtUiBase
{
  public:
    TCtUiNewPlayerTipButton(int iX, int iY, BOOL bVisible, GUiView* pParent);
    ~TCtUiNewPlayerTipButton() override;

    uint32_t ClassID() const override { return 0x2000022; }
    int OnLClick(GUiObject* pClicked) override;
    int OnKeyDown(BYTE) override { return 0; }
    void Visible(BOOL bShow, BOOL bFlag) override;

    GUiView* ClickArea() const { return m_pClickArea; }
    GUiTouch* Animation() const { return m_pAnimation; }

  protected:
    virtual TCtNewPlayerTipSystem* _TipSystem();

  private:
    // Owns both children below, the animation first.
    std::deque<GUiObject*> m_vOwned;
    GUiTouch* m_pAnimation = nullptr;
    GUiView* m_pClickArea = nullptr;
};
