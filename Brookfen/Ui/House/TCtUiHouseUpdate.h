#pragma once
// The house update window (screen 43): what a new time limit costs in the current city region, paid with
// AP or with material items. A route button checks the player's AP or items, tells him what he lacks, and
// otherwise leaves the choice to the confirmation (screen 104), which sends it. The colours only show
// what is missing; no button is ever disabled. The world takes no clicks while it is shown.
#include "Brookfen/House/THsHouseInfo.h"
#include "Brookfen/Ui/TCtUiBase.h"

#include <cstdint>

class GUiText;
class GUiTouch;

class TCtUiHouseUpdate : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 43,
        kX = 400,
        kY = 300,
        kWidth = 306,
        kHeight = 179,
        kRouteAP = 0,
        kRouteItems = 1,
    };
    explicit TCtUiHouseUpdate(GUiView* pParent);
    ~TCtUiHouseUpdate() override;

    // Nothing while open already: the first house and its costs stay. Without an update row for the
    // size type in the current city region the window stays closed.
    void Open(int iHouse, int iSize);
    BOOL IsOpened() const { return m_bOpen; }
    int GetHouseID() const { return m_iHouseID; }
    int GetSizeType() const { return m_iSizeType; }
    int GetRoute() const { return m_uRoute; }

    int OnLClick(GUiObject* pChild) override;
    void ResetUI() override;
    void OnUiClose() override;
    // Holds the world's lock reason exactly while shown.
    void Visible(BOOL bShow, BOOL bAll) override;
    using TCtUiBase::Visible;

    GUiText* GetNotice(int i) const { return i == 0 ? m_pNotice1 : i == 1 ? m_pNotice2 : nullptr; }
    GUiText* GetAPCost() const { return m_pAPCost; }
    GUiText* GetItemLabel() const { return m_pItemLabel; }
    GUiText* GetItemValue() const { return m_pItemValue; }
    GUiText* GetAPLine() const { return m_pAPLine; }
    GUiTouch* GetAPButton() const { return m_pAPButton; }
    GUiTouch* GetItemButton() const { return m_pItemButton; }
    GUiTouch* GetCloseButton() const { return m_pClose; }

  private:
    void _CreateControls();
    void _RefreshInfo();
    // The update row of the size type in the current region's city; FALSE without one.
    static BOOL _FindUpdateRow(int iSize, THsHouseUpdateInfo& out);
    // What the own player has of the material item.
    static uint32_t _OwnedMaterial(int iItemNo);

    BOOL m_bOpen = FALSE;
    int m_bResult = 0;
    // A copy of the row found at opening.
    THsHouseUpdateInfo m_Info;
    int m_iHouseID = 0;
    int m_iSizeType = 0;
    uint8_t m_uRoute = kRouteAP;
    GUiView* m_pFace = nullptr;
    GUiText* m_pNotice1 = nullptr;
    GUiText* m_pNotice2 = nullptr;
    GUiText* m_pAPLabel = nullptr;
    GUiText* m_pAPCost = nullptr;
    GUiText* m_pItemLabel = nullptr;
    GUiText* m_pItemValue = nullptr;
    GUiText* m_pAPLine = nullptr;
    GUiTouch* m_pAPButton = nullptr;
    GUiTouch* m_pItemButton = nullptr;
    GUiTouch* m_pClose = nullptr;
};
