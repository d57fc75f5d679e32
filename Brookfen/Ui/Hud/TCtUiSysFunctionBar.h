#pragma once
// The function-key bars in the bottom-left corner: the system bar (screen 6) opens the character,
// inventory, social and system screens; the robot bar (screen 27, TCtUiRobotFunctionBar.h) the login
// bonus, limit gauge, party recruitment, quests, events, big map and the form switch. Both slide out to
// the left by a small tab and come back after a short animation on it.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiTouch;

// What both bars share: their views and the slide's state; the sliding itself.
class TCtFunctionBarSlide
{
  public:
    // Folding: while x is above a bound, move left by its step. Unfolding likewise to the right.
    struct Stage
    {
        int iBound;
        int iStep;
    };

    // Builds the strip, the keys at (18 + 33 i, 19), both tabs and the animation in the bar.
    void Build(TCtUiBase& bar, const char* pStrip, const char* const* ppKeyImages, int iKeys, int iCloseTabX,
               int iOpenTabX);
    // The bar's Visible, after the window's own.
    void AfterVisible(BOOL bShow);
    // One update of a running slide; TRUE when the bar moved or changed state.
    void Step(TCtUiBase& bar, int iSteps, const Stage* pFold, int iFoldEnd, int iFoldPlace);
    // Hides or shows the keys.
    void ShowKeys(BOOL bShow);
    // A click on either tab starts (or keeps) the slide: TRUE.
    BOOL ClickTab(const GUiObject* pChild);
    // The key's index; -1 for another child.
    int KeyOf(const GUiObject* pChild) const;
    // The keys' tips and cursors go, then every view.
    void Delete(TCtUiBase& bar);

    GUiTouch* m_pFunctionKey[10] = {};
    int m_iKeys = 0;
    GUiView* m_pBackground = nullptr;
    GUiTouch* m_pCloseTab = nullptr;
    GUiTouch* m_pOpenTab = nullptr;
    GUiView* m_pOpenAnim = nullptr;
    int m_iAnimStep = 0;
    int m_iAnimStepLimit = 3;
    int m_iAnimFrame = 0;
    BOOL m_bFolded = FALSE;
    BOOL m_bSliding = FALSE;
    BOOL m_bOpenAnimating = FALSE;
    // Called when the fold completes and on each unfolding update (the robot bar's new mark).
    void (*m_pOnFolded)(void* pOwner) = nullptr;
    void (*m_pOnUnfolding)(void* pOwner) = nullptr;
    void* m_pOwner = nullptr;
};

class TCtUiSysFunctionBar : public TCtUiBase
{
  public:
    enum
    {
        kKeys = 10,
    };
    TCtUiSysFunctionBar(int iX, int iY, int iW, int iH, const GUtString& sImage, const GUiColor& colorKey,
                        BOOL bUseColorKey, BOOL bVisible, GUiView* pParent = nullptr, BOOL bCreateNow = TRUE);
    ~TCtUiSysFunctionBar() override;

    int OnLClick(GUiObject* pChild) override;
    void OnControl(int iSteps) override;
    void Visible(BOOL bShow, BOOL bSecond) override;

    GUiTouch* GetKey(int i) const { return (i >= 0 && i < kKeys) ? m_Slide.m_pFunctionKey[i] : nullptr; }
    GUiTouch* GetCloseTab() const { return m_Slide.m_pCloseTab; }
    GUiTouch* GetOpenTab() const { return m_Slide.m_pOpenTab; }
    BOOL IsFolded() const { return m_Slide.m_bFolded; }
    BOOL IsSliding() const { return m_Slide.m_bSliding; }

  private:
    TCtFunctionBarSlide m_Slide;
};
