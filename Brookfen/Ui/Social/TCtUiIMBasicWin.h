#pragma once
// An instant-message window (screens 53 to 56).
// Until the screen is built it holds its slot and answers its callers neutrally.
#include "Brookfen/Ui/TCtUiBase.h"

class TCtIMSystem;

class TCtUiIMBasicWin : public TCtUiBase
{
  public:
    explicit TCtUiIMBasicWin(GUiView* pParent)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    // Whether the view is its input field.
    virtual BOOL IsInputView(const GUiView* /*pView*/) const { return FALSE; }
    void OnUiOpen() override { Visible(TRUE, TRUE); }
    void OnUiClose() override { Visible(FALSE, TRUE); }

    virtual void SetIMSystem(TCtIMSystem* pSystem) { m_pIMSystem = pSystem; }
    TCtIMSystem* GetIMSystem() const { return m_pIMSystem; }
    // The partner shown as the title, and the petition value a line to a GM goes back with.
    virtual void SetPartner(int iPartnerID, const GUtString& sName, int iPetitionValue)
    {
        m_iPartnerID = iPartnerID;
        m_sPartnerName = sName;
        m_iPetitionValue = iPetitionValue;
    }
    int GetPartnerID() const { return m_iPartnerID; }
    // Colour 0 the own echo, 1 incoming and stored lines, 3 warnings.
    virtual void AddLine(const GUtString& /*sText*/, int /*iColor*/) {}
    virtual void ClearBoard() {}

  protected:
    TCtIMSystem* m_pIMSystem = nullptr;
    int m_iPartnerID = 0;
    GUtString m_sPartnerName;
    int m_iPetitionValue = 0;
};
