#pragma once
// The buy question (screen 42): asks whether the player wants the build area he clicked. Buy asks the
// house system for the buy lock again with the confirmation set; any other way of closing drops the
// purchase without a word to the server. The world takes no clicks while it is shown.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiText;
class GUiTouch;
class TCtHouseSystem;

class TCtUiHouseQuestion : public TCtUiBase
{
  public:
    enum
    {
        // Scripts have no name for it.
        kScreenID = 42,
        kX = 192,
        kY = 232,
        kWidth = 416,
        kHeight = 136,
    };
    TCtUiHouseQuestion(GUiView* pParent, int iScreenID);
    ~TCtUiHouseQuestion() override;

    virtual void SetHouseSystem(TCtHouseSystem* pSystem) { m_pSystem = pSystem; }
    // Nothing while open already: the first area stays.
    void Open(int iBuildArea);
    BOOL IsOpened() const { return m_bOpen; }
    int GetBuildArea() const { return m_iBuildArea; }

    int OnLClick(GUiObject* pChild) override;
    void ResetUI() override;
    void OnUiClose() override;
    // Holds the world's lock reason exactly while shown.
    void Visible(BOOL bShow, BOOL bAll) override;
    using TCtUiBase::Visible;

    GUiText* GetQuestion() const { return m_pQuestion; }
    GUiText* GetLine(int i) const { return i >= 0 && i < 3 ? m_apLines[i] : nullptr; }
    GUiText* GetBottomLine() const { return m_pBottom; }
    GUiTouch* GetBuyButton() const { return m_pBuy; }
    GUiTouch* GetCancelButton() const { return m_pCancel; }
    GUiTouch* GetCloseButton() const { return m_pClose; }

  private:
    void _CreateControls();
    void _DestroyControls();
    void _RefreshText();

    BOOL m_bOpen = FALSE;
    int m_bAnswer = 0;
    int m_iBuildArea = 0;
    GUiView* m_pFace = nullptr;
    GUiText* m_pQuestion = nullptr;
    GUiText* m_apLines[3] = {};
    GUiText* m_pBottom = nullptr;
    GUiTouch* m_pBuy = nullptr;
    GUiTouch* m_pCancel = nullptr;
    GUiTouch* m_pClose = nullptr;
    TCtHouseSystem* m_pSystem = nullptr;
};
