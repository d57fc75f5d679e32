#pragma once
// The note name editor (screen 10): one line under the mini-map whose Enter adds a note at the own
// player's quarter through the mini-map. Built hidden; only the generic screen operations show it.
#include "Brookfen/Ui/TCtUiBase.h"

class GUiIMEEdit;
class GUiTouch;

class TCtUiGPSEdit : public TCtUiBase
{
  public:
    enum
    {
        GPS_EDIT_WIDTH = 128,
        GPS_EDIT_CANCEL_WIDTH = 40,
        GPS_EDIT_CANCEL_HEIGHT = 32,
    };

    explicit TCtUiGPSEdit(GUiView* pParent);
    ~TCtUiGPSEdit() override;

    int OnLClick(GUiObject* pChild) override;
    int OnKeyDown(BYTE uKey) override;

    GUiIMEEdit* GetEdit() const { return m_pEdit; }
    GUiTouch* GetCancel() const { return m_pCancel; }

  private:
    void _Close();
    void _Message(const GUtString& sText);

    GUiIMEEdit* m_pEdit = nullptr;
    GUiTouch* m_pCancel = nullptr;
};
