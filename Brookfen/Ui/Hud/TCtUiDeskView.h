#pragma once
// The desk view (screen 0): the borderless window under every other screen that takes what the player
// does on the bare world. A press on the world keeps the mouse here until the release; a double click
// goes to the combat HUD first.
#include "Brookfen/Ui/TCtUiBase.h"

#include <optional>
#include <vector>

class TCtGameStage;
class TCt3DControl;
class TCtGroundItemNames;
class GUiText;

class TCtUiDeskView : public TCtUiBase
{
  public:
    enum
    {
        UI_MESSAGE_WIDTH = 132,
        PLAYER_MESSAGE_LEN = 124,
        kShopSignWidth = 150,
        kSignHeight = 24,
        // Bytes a message sign shows before it is cut with "...".
        kMessageCut = 16,
        kTipLayer = 65531,
        kTipLineHeight = 15,
    };

    TCtUiDeskView(int iX, int iY, int iW, int iH, const GUtString& sImage, const GUiColor& colorKey,
                  BOOL bUseColorKey, BOOL bVisible, GUiView* pParent);
    ~TCtUiDeskView() override;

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
    // Places the signs and runs the label check; the base update objects are not run here.
    void OnControl(int iSteps) override;
    // Registers the camera observers of the desk and of the labels with the 3D control.
    void AttachToControl();

    virtual void ShowItemNames();
    virtual void HideItemNames();
    virtual void AddGroundItemLabel(int iGroundItemID);
    virtual void RemoveGroundItemLabel(int iGroundItemID);
    TCtGroundItemNames* GetItemNames() const { return m_pItemNames; }

    // An empty name only removes the sign.
    virtual void SetShopSign(int iPlayerID, const GUtString& sShopName, int iKind);
    virtual void RemoveShopSign(int iOID) { SetShopSign(iOID, GUtString(), 0); }
    // An empty text only removes the sign.
    virtual void ShowPlayerMessage(int iPlayerID, const GUtString& sText, const float* pfWorldPos, BOOL bRobot);
    virtual void RemovePlayerMessage(int iPlayerID);

    struct Sign
    {
        int iPlayerID = 0;
        GUiView* pBG = nullptr;
        GUiText* pText = nullptr;
    };
    const std::vector<Sign>& GetShopSigns() const { return m_ShopSigns; }
    const std::vector<Sign>& GetMessageSigns() const { return m_MessageSigns; }
    int* GetCameraObserver() { return &m_iCameraObserver; }

    // False outside 0 to 9; otherwise true unless that popup menu is shown.
    BOOL IsPopupMenuClosed(int iIndex) const;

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
    virtual void ShowHouseTip(int iX, int iY, const GUtString& sHouseName, const GUtString& sOwnerName,
                              int iState, const GUtString& sLocation);
    virtual void DeleteHouseTip();
    // The house tip shown, or null.
    const HouseTip* GetHouseTip() const { return m_HouseTip ? &*m_HouseTip : nullptr; }
    // Its lines: the name line (parent of the others), the owner line, the address line; null when none.
    GUiText* GetHouseTipText(int i) const { return i >= 0 && i < 3 ? m_apHouseTip[i] : nullptr; }

    // What a house item tip shows beside the pointer; iRight is not shown, iFriendUse highlights.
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
    virtual void ShowHouseItemTip(int iX, int iY, const GUtString& sName, int iNameRank,
                                  const GUtString& sState, int iSale, int iRight, int iPrice, int iFriendUse);
    virtual void DeleteHouseItemTip();
    // The house item tip shown, or null.
    const HouseItemTip* GetHouseItemTip() const { return m_HouseItemTip ? &*m_HouseItemTip : nullptr; }
    GUiText* GetHouseItemTipText(int i) const { return i >= 0 && i < 3 ? m_apHouseItemTip[i] : nullptr; }

  private:
    TCtGameStage* _GetStage() const;
    TCt3DControl* _GetControl() const;
    void _PlaceShopSigns();
    void _PlaceMessageSigns();
    // The screen point over the head of a player at that world position.
    void _HeadToScreen(const float* pfPos, BOOL bRobot, int& riX, int& riY);
    // The tip's first line at x + 16 (or left of the pointer at the right edge) and y - iAbove (or y +
    // iBelow near the top), shown.
    void _PlaceTip(GUiText* pFirst, int iWidth, int iX, int iY, int iAbove, int iBelow);

    GUiFont m_MessageFont;
    GUiText* m_apHouseItemTip[3] = {};
    GUiText* m_apHouseTip[3] = {};
    std::vector<Sign> m_ShopSigns;
    std::vector<Sign> m_MessageSigns;
    int m_iCameraObserver = 0;
    float m_afLastPos[3] = {0, 0, 0};
    TCtGroundItemNames* m_pItemNames = nullptr;
    std::optional<HouseTip> m_HouseTip;
    std::optional<HouseItemTip> m_HouseItemTip;
};
