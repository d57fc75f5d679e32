#pragma once
// The aid-rate dialog (screen 90): a member sets the own aid rate, 0 to 50 percent, in a two-digit edit.
// Its widgets exist only while it is open.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiEdit;
class GUiText;
class GUiTouch;

class TCtUiGuildAidRate : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 90,
        GAR_WINDOW_W = 212,
        GAR_WINDOW_H = 68,
        // The player attributes of the guild number and of the aid rate.
        kGuildAttr = 6,
        kAidRateAttr = 28,
    };
    TCtUiGuildAidRate(GUiView* pParent, int iScreenID);
    ~TCtUiGuildAidRate() override;

    int OnLClick(GUiObject* pChild) override;

    void Open(int iPlayerOID);
    void Close();
    BOOL IsOpen() const { return IsVisible(); }
    int GetTarget() const { return m_iTarget; }

    GUiText* NameLine() const { return m_pName; }
    GUiEdit* RateEdit() const { return m_pEdit; }
    GUiTouch* OkButton() const { return m_pOK; }
    GUiTouch* CancelButton() const { return m_pCancel; }

  private:
    int m_iScreenID;
    int m_iTarget = 0;
    GUiFont* m_pCaptionFont = nullptr;
    GUiFont* m_pDefaultFont = nullptr;
    GUiView* m_pBG = nullptr;
    GUiText* m_pCaption = nullptr;
    GUiText* m_pName = nullptr;
    GUiEdit* m_pEdit = nullptr;
    GUiText* m_pPercent = nullptr;
    GUiTouch* m_pOK = nullptr;
    GUiTouch* m_pCancel = nullptr;
};
