#pragma once
// The trade screen (50): NPC shops, recycle shops and other players' sell shops.
// Until the screen is built it keeps what its callers hand it, so they can be followed.
#include "Brookfen/Ui/TCtUiBase.h"

#include "Brookfen/Item/TIsItemRecord.h"

class TCtCreature;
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

    // An NPC shop: kinds 1 and 2 buy and sell, 3 and 4 the recycle shop's.
    virtual void OpenTrade(TIsItemList* pGoods, TCtCreature* pNPC, TCtUiCBInterFace* pCallback, int iKind,
                           int iFlag1, int iFlag2)
    {
        m_pItems = pGoods;
        m_pNPC = pNPC;
        m_pCallback = pCallback;
        m_iKind = iKind;
        m_iFlags[0] = iFlag1;
        m_iFlags[1] = iFlag2;
        m_iFlags[2] = 0;
        Visible(TRUE, TRUE);
    }
    virtual void SetNPCName(const GUtString& sName) { m_sNPCName = sName; }
    virtual void SetWaiting(BOOL bWaiting) { m_bWaiting = bWaiting; }
    // Whether a sale or a recycle is under way; the backpack does not toggle then.
    virtual int IsSelling() const { return 0; }
    // The record of that item id loses the count, or goes when the count takes it all.
    virtual void OnItemSold(int iItemID, int iCount)
    {
        if (!m_pItems)
            return;
        auto it = m_pItems->Find(iItemID);
        if (it == m_pItems->end())
            return;
        if (iCount >= it->m_iCount)
            m_pItems->erase(it);
        else
            it->m_iCount -= iCount;
        _RefreshPage(-1);
    }
    // A negative page is the current one.
    virtual void _RefreshPage(int /*iPage*/) {}

    TIsItemList* m_pItems = nullptr;
    TPrPlayer* m_pOwner = nullptr;
    TCtUiCBInterFace* m_pCallback = nullptr;
    int m_iFlags[3] = {};
    GUtString m_sTitle;
    TCtCreature* m_pNPC = nullptr;
    int m_iKind = 0;
    GUtString m_sNPCName;
    BOOL m_bWaiting = FALSE;
};
