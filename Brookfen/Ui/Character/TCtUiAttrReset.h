#pragma once
// The attribute reset screen (screen 33): the player takes points from the six basic attributes, each
// take costing one reset point, gives the freed points to others and sends the new values. Its widgets
// are built on every show from the character's current values and deleted on every hide.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiMessageBoard;

class TCtUiAttrReset : public TCtUiBase
{
  public:
    enum
    {
        UI_ATTR_RESET_WIDTH = 262,
        UI_ATTR_RESET_HEIGHT = 210,
        kAttrCount = 6,
        // Each value goes out in 8 bits.
        kMaxSentValue = 255,
    };
    explicit TCtUiAttrReset(GUiView* pParent);
    ~TCtUiAttrReset() override;

    int OnLClick(GUiObject* pChild) override;
    GUtString UiName() override { return GUtString("UI_ATTR_RESET"); }
    void ResetUI() override { Visible(FALSE, TRUE); }
    // Showing builds a fresh widget set (an old one is deleted first); hiding deletes it.
    void Visible(BOOL bShow, BOOL bSecond) override;
    using TCtUiBase::Visible;

    GUiTouch* GetDecrease(int i) const { return i >= 0 && i < kAttrCount ? m_pDecrease[i] : nullptr; }
    GUiTouch* GetIncrease(int i) const { return i >= 0 && i < kAttrCount ? m_pIncrease[i] : nullptr; }
    GUiText* GetAttrValue(int i) const { return i >= 0 && i < kAttrCount ? m_pAttrValue[i] : nullptr; }
    GUiText* GetCanAdd() const { return m_pCanAdd; }
    GUiText* GetUsed() const { return m_pUsed; }
    GUiText* GetResetPoint() const { return m_pResetPoint; }
    GUiTouch* GetClear() const { return m_pClear; }
    GUiTouch* GetOK() const { return m_pOK; }
    GUiTouch* GetGiveUp() const { return m_pGiveUp; }
    GUiView* GetBG() const { return m_pBG; }

  private:
    void _Build();
    void _Delete();
    void _Change(int i, int iDelta);

    GUiView* m_pBG = nullptr;
    GUiText* m_pTitle = nullptr;
    GUiText* m_pNameLabel = nullptr;
    GUiText* m_pName = nullptr;
    GUiText* m_pAttrName[kAttrCount] = {};
    GUiTouch* m_pDecrease[kAttrCount] = {};
    GUiText* m_pAttrValue[kAttrCount] = {};
    GUiTouch* m_pIncrease[kAttrCount] = {};
    GUiText* m_pCanAddLabel = nullptr;
    GUiText* m_pUsedLabel = nullptr;
    GUiText* m_pResetPointLabel = nullptr;
    GUiText* m_pCanAdd = nullptr;
    GUiText* m_pUsed = nullptr;
    GUiText* m_pResetPoint = nullptr;
    GUiTouch* m_pClear = nullptr;
    GUiTouch* m_pOK = nullptr;
    GUiTouch* m_pGiveUp = nullptr;
    GUiMessageBoard* m_pWarning = nullptr;
};
