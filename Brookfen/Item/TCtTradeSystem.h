#pragma once
// The client's trade system: the one trade the own player can be in, with an NPC shop, a recycle shop or
// another player (with an optional house sale). It keeps the goods and both offers on pages of 6 x 10
// cells, sends the trade requests and turns the server's replies into screen updates and board lines.
// The trade state belongs to this object, so every system (and every test) starts from a clean one.
#include "Brookfen/Ui/TCtUiCBInterFace.h"
#include "Brookfen/Item/TIsItemRecord.h"
#include "Brookfen/Item/TTdTradeSystem.h"
#include "Brookfen/Item/TTdTradeSystemMsg.h"
#include "KLib/Utility/GUtMsgHandler.h"

#include <cstdint>

class TCtCreature;
class TCtUiBase;
class TCtUiTradeNPC;
class TCtUiTradePC;
class TIsItemTableEntry;

enum
{
    TTDTRADESYS_PAGE_WIDTH = 6,
    TTDTRADESYS_PAGE_HEIGHT = 10,
};

class TCtTradeSystem : public TTdTradeSystem, public TCtUiCBInterFace
{
    GUT_DECLARE_MSG_MAP(TCtTradeSystem)

  public:
    enum
    {
        kCommonDialogScreen = 4,
        kItemScreen = 49,
        kTradeNPCScreen = 50,
        kTradePCScreen = 51,
        kGoodsPages = 6,
        kOfferPages = 1,
        // NPC trade kinds.
        kShopBuy = 1,
        kShopSell = 2,
        kRecycleBuy = 3,
        kRecycleSell = 4,
    };

    explicit TCtTradeSystem(GDsApp* pApp);
    ~TCtTradeSystem() override;

    // Clears the trade state and enables the system; the two trade screens are found when first needed.
    void OnInitialize() override;
    int OnParseCommand(int, const GUtString&, int, const GUtString*, GUtString&) override { return 0; }

    // NPC trade.
    void RequestNpcTrade(int iListID, int iNpcOID, int iKind);
    void BuyItem(int iItemNo, int iCount);
    void SellItem(int iItemID, int iCount);
    void RecycleBuyItem(int iItemNo, int iCount);
    void RecycleSellItem(int iItemID, int iCount);
    void FinishNPCTrade();

    // Player trade; 1 when sent.
    int RequestPCTrade(int iTargetOID);
    void AddItem(int iItemID, int iCount);
    void RemoveItem(int iItemID);
    int AddMoney(int64_t llAmount);
    void Confirm_1(int iFlag);
    void CloseDeal();
    void CancelTrade();
    int SellHouse();
    int CancelSellHouse();

    BOOL IsTrading() const { return m_iCurrTargetOID != 0 && m_iCurrTradeID != 0; }
    int GetCurrTarget() const { return m_iCurrTargetOID; }
    void SetCurrTarget(int iOID) { m_iCurrTargetOID = iOID; }
    int GetCurrTradeID() const { return m_iCurrTradeID; }
    int IsItemInOwnOffer(int iItemID) const;
    BOOL GetHouseSaleInfo(GUtString& sText, int& iValue) const;
    // The trade screen is going away.
    void ForgetPCScreen(const TCtUiTradePC* pScreen)
    {
        if (m_pPCScreen == pScreen)
            m_pPCScreen = nullptr;
    }
    int GetHouseSaleFlag() const { return m_iHouseSale; }
    void ClearTradeState();

    TIsItemList& GetGoods() { return m_Goods; }
    TIsItemList& GetOwnOffer() { return m_OwnOffer; }
    TIsItemList& GetPartnerOffer() { return m_PartnerOffer; }
    const GUtString& GetHouseText() const { return m_sHouseText; }

    // The screens' answers.
    void OnOK() override;
    void OnCancel() override { _RejectInvitation(); }
    void OnBuyOK(int iItem, int iCount) override { BuyItem(iItem, iCount); }
    void OnSellOK(int iItem, int iCount) override { SellItem(iItem, iCount); }
    void OnRecycleBuyOK(int iItem, int iCount) override { RecycleBuyItem(iItem, iCount); }
    void OnRecycleSellOK(int iItem, int iCount) override { RecycleSellItem(iItem, iCount); }
    void OnTradeFinish() override { FinishNPCTrade(); }

    // First fit of a record on the list's pages (page outermost, then column, then row); 1 when placed.
    int PlaceRecord(TIsItemList& list, const TIsItemRecord& record, int iPages);
    // The page's cells (row * 6 + column) hold list indexes or -1; false when the page is inconsistent.
    bool BuildGrid(const TIsItemList& list, int iPage, int* piCells);
    int _OnBuyItem(int iItemNo);
    const TIsItemTableEntry* _GetItemData(int iItemNo);

    // Handlers.
    void _OnRejectNpcTrade(GUtMsg* pMsg, GUtMsgSource);
    void _OnAcceptNpcTrade(GUtMsg* pMsg, GUtMsgSource);
    void _OnBuyItemFail(GUtMsg* pMsg, GUtMsgSource);
    void _OnBuyItemOK(GUtMsg* pMsg, GUtMsgSource);
    void _OnSellItemFail(GUtMsg* pMsg, GUtMsgSource);
    void _OnSellItemOK(GUtMsg* pMsg, GUtMsgSource);
    // Taken and dropped: nothing on the client follows the server's end of an NPC trade.
    void _OnFinishNPCTrade(GUtMsg*, GUtMsgSource) {}
    void _OnRequestPCTrade(GUtMsg* pMsg, GUtMsgSource);
    void _OnRejectPCTrade(GUtMsg* pMsg, GUtMsgSource);
    void _OnStartPCTrading(GUtMsg* pMsg, GUtMsgSource);
    void _OnPCAddItem(GUtMsg* pMsg, GUtMsgSource);
    void _OnPCRemoveItem(GUtMsg* pMsg, GUtMsgSource);
    void _OnPCUpdateMoney(GUtMsg* pMsg, GUtMsgSource);
    void _OnPCConfirm(GUtMsg* pMsg, GUtMsgSource);
    void _OnPCCancelTrade(GUtMsg* pMsg, GUtMsgSource);
    void _OnPCCloseDealFail(GUtMsg* pMsg, GUtMsgSource);
    void _OnPCCloseDealOK(GUtMsg* pMsg, GUtMsgSource);
    void _OnPCTradeFail(GUtMsg* pMsg, GUtMsgSource);
    void _OnPCSellHouse(GUtMsg* pMsg, GUtMsgSource);
    void _OnPCCancelSellHouse(GUtMsg* pMsg, GUtMsgSource);
    void _OnRecycleBuyItemFail(GUtMsg* pMsg, GUtMsgSource);
    void _OnRecycleBuyItemOK(GUtMsg* pMsg, GUtMsgSource);
    void _OnRecycleSellItemFail(GUtMsg* pMsg, GUtMsgSource);
    void _OnRecycleSellItemOK(GUtMsg* pMsg, GUtMsgSource);

  protected:
    // Reaching the rest of the game; tests answer these.
    virtual TCtUiBase* _GetScreen(int iID);
    virtual void _AddMessage(const GUtString& sText, int iKind);
    virtual GUtString _GameString(int iID, const char* pDefault);
    virtual BOOL _HasStub();
    virtual BOOL _Send(GUtMsg* pMsg);
    virtual int _OwnOID();
    virtual void _Log(int iType, const char* pTitle, const GUtString& sText);
    virtual const TIsItemTableEntry* _ItemRow(int iItemNo);
    // The item numbers of a sale (30) or recycle (60) list; null for an unknown list.
    virtual const int32_t* _SaleList(int iListID);
    virtual const int32_t* _RecycleList(int iListID);
    virtual const TIsItemList* _OwnInventory();
    // FALSE for an unknown NPC; else its creature and its name.
    virtual BOOL _FindNPC(int iOID, TCtCreature*& pCreature, GUtString& sName);
    // FALSE for a player the player system does not know.
    virtual BOOL _FindPlayer(int iOID, GUtString& sName);
    // Attribute 7 of the own player; 0 without one.
    virtual int64_t _OwnMoney();
    virtual void _ShowQuestion(const GUtString& sText);
    virtual void _CloseCommonDialog();

  private:
    // 0 sent; else the refusal was logged.
    bool _SendChecked(GUtMsg& msg, const char* pRefusal, bool bCondition = true);
    bool _Fits(int iValue, int iBits, const char* pWhat);
    // A buy or sell in the open NPC trade, sent when a trade is open and its numbers fit; the answer is awaited.
    template <class M> void _SendDeal(int iItem, int iCount, bool bItemNumber, const char* pRefusal);
    TCtUiTradeNPC* _NPCScreen();
    TCtUiTradePC* _PCScreen();
    void _SetWaiting(BOOL bWaiting);
    void _ClosePCScreen();
    void _RefreshOffers(BOOL bReset);
    void _RejectInvitation();
    bool _CheckTradeID(int iTradeID);
    bool _CheckTarget(int iPlayerOID);
    void _BuildGoodsFromList(const int32_t* piItems, int iCount, int iListID, const char* pListName);
    void _BuildGoodsFromInventory();
    void _Say(const GUtString& sText, int iKind = 0) { _AddMessage(sText, iKind); }
    void _NpcFailure(int iColumn, int iResult, int iItemNo);
    GUtString _ItemName(int iItemNo, bool& bFound);

    TIsItemList m_Goods;
    TIsItemList m_OwnOffer;
    TIsItemList m_PartnerOffer;
    GUtString m_sHouseText;
    TCtUiTradeNPC* m_pNPCScreen = nullptr;
    TCtUiTradePC* m_pPCScreen = nullptr;

    int m_iCurrTradeID = 0;
    int m_iCurrTargetOID = 0;
    int m_iHouseSale = 0;
    int m_iHouseValue = 0;
};
