#pragma once
// The house information panel (screen 44): a snapshot of one house taken at opening (name, owner,
// visits, state, time limit) and, for its owner, the growth level with what the next one needs and
// brings, and a button asking for it. Its controls exist only while it is open.
#include "Brookfen/Ui/TCtUiBase.h"

#include <cstdint>

class GUiMessageBoardEx;
class GUiText;
class GUiTouch;
class TCtHouse;
class TCtHouseSystem;
class TPrPlayer;

class TCtUiHouseInfo : public TCtUiBase
{
  public:
    enum
    {
        kWidth = 262,
        kHeight = 214,
        kLines = 11,
    };
    TCtUiHouseInfo(GUiView* pParent, int iScreenID);
    ~TCtUiHouseInfo() override;

    virtual void SetHouseSystem(TCtHouseSystem* pSystem) { m_pSystem = pSystem; }
    // Centred on (x, y); nothing while open already or without a house.
    void Open(TCtHouse* pHouse, int iX, int iY);
    void Close();
    BOOL IsOpened() const { return m_bOpen; }
    int GetHouseID() const { return m_iHouseID; }
    // The charge time the server answered while open: kept as text, not shown (every line is taken).
    void UpdateChargeTime(int iState, int iRemain);
    const GUtString& GetChargeText() const { return m_sCharge; }

    int OnLClick(GUiObject* pChild) override;
    void ResetUI() override;
    void OnUiClose() override;

    GUiText* GetLine(int i) const { return i >= 0 && i < kLines ? m_apLines[i] : nullptr; }
    GUiText* GetLevelTitle() const { return m_pLevel; }
    GUiMessageBoardEx* GetAPBoard() const { return m_pAPBoard; }
    GUiTouch* GetGrowthButton() const { return m_pGrowth; }
    GUiText* GetGrowthCaption() const { return m_pGrowthCaption; }
    GUiTouch* GetOKButton() const { return m_pOK; }
    GUiTouch* GetCloseButton() const { return m_pClose; }
    int GetScreenID() const { return m_iScreenID; }

  protected:
    // Seams: the server clock and the own player.
    virtual uint32_t _ServerTime();
    virtual TPrPlayer* _Me();

  private:
    void _CreateControls();
    void _DestroyControls();
    void SetHouseInfo(TCtHouse* pHouse);
    void SetGrowthInfo(TCtHouse* pHouse);
    void _SetGrowthVisible(BOOL bShow);

    int m_iScreenID;
    GUiView* m_pFace = nullptr;
    GUiText* m_apLines[kLines] = {};
    GUiTouch* m_pOK = nullptr;
    GUiTouch* m_pClose = nullptr;
    BOOL m_bOpen = FALSE;
    int m_iHouseID = 0;
    GUiMessageBoardEx* m_pAPBoard = nullptr;
    GUiTouch* m_pGrowth = nullptr;
    GUiText* m_pGrowthCaption = nullptr;
    GUiText* m_pLevel = nullptr;
    GUtString m_sCharge;
    TCtHouseSystem* m_pSystem = nullptr;
};
