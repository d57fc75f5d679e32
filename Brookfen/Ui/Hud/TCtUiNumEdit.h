#pragma once
// A small window for typing a positive whole number: a five-character right-aligned field and an OK
// button on a background button. The screen that opened it hears the number through its OnOK(int).
#include "Brookfen/Ui/TCtUiBase.h"

class GUiEdit;
class GUiTouch;

class TCtUiNumEdit : public TCtUiBase
{
  public:
    enum
    {
        UI_NUMEDIT_WIDTH = 120,
        UI_NUMEDIT_HEIGHT = 40,
        UI_NUMEDIT_EDIT_WIDTH = 60,
        UI_NUMEDIT_EDIT_HEIGHT = 35,
        kMaxDigits = 5,
    };

    // At (0, 0), hidden.
    explicit TCtUiNumEdit(GUiView* pParent = nullptr);
    ~TCtUiNumEdit() override;

    // Keeps the owner and empties the field; the caller shows the window.
    void Open(TCtUiBase* pOwner);
    // OK hands a number above 0 to the owner; nothing happens without one.
    int OnLClick(GUiObject* pView) override;

    TCtUiBase* GetOwner() const { return m_pOwner; }
    GUiEdit* GetEdit() const { return m_pEdit; }
    GUiTouch* GetOK() const { return m_pOK; }
    GUiTouch* GetBack() const { return m_pBack; }

  private:
    TCtUiBase* m_pOwner = nullptr;
    GUiTouch* m_pBack = nullptr;
    GUiEdit* m_pEdit = nullptr;
    GUiTouch* m_pOK = nullptr;
};
