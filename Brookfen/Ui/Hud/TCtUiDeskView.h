#pragma once
// The desk view (screen 0): the borderless window under every other screen that takes what the player
// does on the bare world. A press on the world keeps the mouse here until the release; a double click
// goes to the combat HUD first.
#include "Brookfen/Ui/TCtUiBase.h"

#include <optional>

class TCtGameStage;
class TCt3DControl;

class TCtUiDeskView : public TCtUiBase
{
  public:
    TCtUiDeskView(int iX, int iY, int iW, int iH, const GUtString& sImage, const GUiColor& colorKey,
                  BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);

    int OnEvent(GUiObject* pSource, const GUiEvent& e) override;
    // Drags over the bare world are the 3D control's; without one nothing starts or lands.
    int OnDragBegin(GUiView* pView, GUiDragInfo& info) override;
    int OnDragReceive(GUiView* pView, GUiDragInfo& info) override;
    void OnDragAccept(GUiDragInfo& info) override;
    void OnDragReject(GUiDragInfo& info) override;
    void ResetUI() override
    {
        DeleteHouseTip();
        DeleteHouseItemTip();
        HideItemNames();
    }
    // The base update objects are not run here.
    void OnControl(int /*iSteps*/) override {}

    virtual void ShowItemNames() {}
    virtual void HideItemNames() {}
    virtual void RemoveShopSign(int /*iOID*/) {}
    virtual void AddGroundItemLabel(int /*iGroundItemID*/) {}
    virtual void RemoveGroundItemLabel(int /*iGroundItemID*/) {}

    // What a house tip shows beside the pointer: the name line, the owner line and the address line.
    struct HouseTip
    {
        int iX = 0;
        int iY = 0;
        GUtString sHouseName;
        GUtString sOwnerName;
        int iState = 0;
        GUtString sLocation;
    };
    // Replaces any house tip; kept as asked until the tip is drawn, like the item tip below.
    virtual void ShowHouseTip(int iX, int iY, const GUtString& sHouseName, const GUtString& sOwnerName,
                              int iState, const GUtString& sLocation)
    {
        m_HouseTip = HouseTip{iX, iY, sHouseName, sOwnerName, iState, sLocation};
    }
    virtual void DeleteHouseTip() { m_HouseTip.reset(); }
    // The house tip shown, or null.
    const HouseTip* GetHouseTip() const { return m_HouseTip ? &*m_HouseTip : nullptr; }

    // What a house item tip shows beside the pointer.
    struct HouseItemTip
    {
        int iX = 0;
        int iY = 0;
        GUtString sName;
        int iNameRank = 0;
        GUtString sState;
        int iSale = 0;
        int iRight = 0;
        int iPrice = 0;
        int iFriendUse = 0;
    };
    // Replaces any house item tip; until the tip is drawn the view keeps what it was asked to show.
    virtual void ShowHouseItemTip(int iX, int iY, const GUtString& sName, int iNameRank,
                                  const GUtString& sState, int iSale, int iRight, int iPrice, int iFriendUse)
    {
        m_HouseItemTip = HouseItemTip{iX, iY, sName, iNameRank, sState, iSale, iRight, iPrice, iFriendUse};
    }
    virtual void DeleteHouseItemTip() { m_HouseItemTip.reset(); }
    // The house item tip shown, or null.
    const HouseItemTip* GetHouseItemTip() const { return m_HouseItemTip ? &*m_HouseItemTip : nullptr; }

  private:
    TCtGameStage* _GetStage() const;
    TCt3DControl* _GetControl() const;

    std::optional<HouseTip> m_HouseTip;
    std::optional<HouseItemTip> m_HouseItemTip;
};
