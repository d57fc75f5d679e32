#pragma once
// The trade screen (50): NPC trades and other players' sell shops.
// Until the screen is built it keeps what its callers hand it, so they can be followed.
#include "Brookfen/TCtUiBase.h"

#include "Brookfen/TIsItemRecord.h"

class TCtUiCBInterFace;
class TPrPlayer;
class TCtUiTradeNPC : public TCtUiBase
{
  public:
    enum
    {
        kScreenID = 50,
    };
    explicit TCtUiTradeNPC(GUiView* pParent = nullptr)
        : TCtUiBase(0, 0, 0, 0, GUtString(), GUiColor(255, 0, 255), TRUE, FALSE, pParent)
    {
    }
    void OnUiClose() override { Visible(FALSE, TRUE); }
    // Another player's sell shop: its offers, priced and bought through the callback.
    virtual void OpenPlayerShop(TIsItemList* pItems, TPrPlayer* pOwner, TCtUiCBInterFace* pCallback,
                                int iFlag1, int iFlag2, int iFlag3)
    {
        m_pItems = pItems;
        m_pOwner = pOwner;
        m_pCallback = pCallback;
        m_iFlags[0] = iFlag1;
        m_iFlags[1] = iFlag2;
        m_iFlags[2] = iFlag3;
        Visible(TRUE, TRUE);
    }
    virtual void SetTitle(const GUtString& sTitle) { m_sTitle = sTitle; }

    TIsItemList* m_pItems = nullptr;
    TPrPlayer* m_pOwner = nullptr;
    TCtUiCBInterFace* m_pCallback = nullptr;
    int m_iFlags[3] = {};
    GUtString m_sTitle;
};
