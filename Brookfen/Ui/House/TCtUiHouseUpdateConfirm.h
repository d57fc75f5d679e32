#pragma once
// The house update confirmation (screen 104): the modal last word on an update route the update window
// has checked. Update sends it through the house system; every way of closing gives the world back its
// clicks as they were when the dialog opened (the kick-out mode keeps them off). Its controls are made
// at the first opening and kept.
#include "Brookfen/Ui/House/TCtUiHouseDialogFrame.h"
#include "Brookfen/Ui/TCtUiBase.h"

#include <cstdint>

class TCtHouseSystem;

class TCtUiHouseUpdateConfirm : public TCtUiBase
{
  public:
    enum
    {
        // Scripts have no name for it.
        kScreenID = 104,
        kWidth = 256,
        kHeight = 80,
    };
    // Centred on a screen of that size.
    TCtUiHouseUpdateConfirm(int iScreenWidth, int iScreenHeight, GUiView* pParent);
    ~TCtUiHouseUpdateConfirm() override;

    void SetHouseSystem(TCtHouseSystem* pSystem) { m_pSystem = pSystem; }
    // Shows the message for the house and route and makes the dialog modal; a second opening while shown
    // replaces the three and stays modal.
    void Open(const GUtString& sMessage, int iHouse, int iRoute);
    int GetHouseID() const { return m_iHouseID; }
    int GetRoute() const { return m_uRoute; }

    int OnLClick(GUiObject* pChild) override;
    void OnUiClose() override;

    GUiText* GetTitle() const { return m_Frame.pTitle; }
    GUiText* GetMessage() const { return m_pMessage; }
    GUiTouch* GetUpdateButton() const { return m_Frame.pOK; }
    GUiTouch* GetCancelButton() const { return m_Frame.pCancel; }
    GUiTouch* GetCloseButton() const { return m_Frame.pClose; }

  private:
    void _CreateControls();

    int m_iHouseID = 0;
    uint8_t m_uRoute = 0;
    TCtUiHouseDialogFrame m_Frame;
    GUiText* m_pMessage = nullptr;
    // Whether the world took clicks before the dialog took them away.
    int m_bPickBefore = 1;
    TCtHouseSystem* m_pSystem = nullptr;
};
