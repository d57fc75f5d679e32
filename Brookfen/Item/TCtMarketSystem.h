#pragma once
// The item mall: the account's market money ("BP"), the goods catalogue (fetched once while it is
// empty), the two-step purchase (the server prices a cart, then the confirmed cart is ordered) and the
// pieces of a lucky bag for the preview. Enabled by its first OnInitialize.
#include "Brookfen/Item/TCtMarketSystemMsg.h"
#include "Brookfen/Item/TCtItemServiceSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"

#include <vector>

class TCtUiBase;
class TCtUiMarket;
class TCtUiMarketBuyConfirm;
class TIsItemTableEntry;

class TCtMarketSystem : public TCtItemServiceSystem
{
    GUT_DECLARE_MSG_MAP(TCtMarketSystem)

  public:
    enum
    {
        kFirstMsgID = 13838,
        kLastMsgID = 13966,
        kMarketScreen = 21,
        kBuyConfirmScreen = 100,
    };

    explicit TCtMarketSystem(GDsApp* pApp);
    ~TCtMarketSystem() override;


    void RequestGetGold();
    void RequestGetItemList();
    void RequestBuyItemConfirm(const std::vector<int>& vGoodsIDs);
    void RequestBuyItem();
    void RequestTryLuckybag(int iItemID);

    int GetGold() const { return m_iGold; }
    int CountGoods(int16_t iTab, int16_t iSubTab) const;
    void GetGoodsList(int16_t iTab, int16_t iSubTab, std::vector<TMsGoodsRecord>& out) const;
    TMsGoodsRecord GetGoods(int iGoodsID) const;
    int FindGoodsId(int iItemID, int iCount) const;
    const std::vector<TMsGoodsRecord>& GetCatalogue() const { return m_vGoods; }
    const std::vector<int>& GetCart() const { return m_vCart; }
    int GetCartTotal() const { return m_iCartTotal; }
    // Empty for success and unknown codes.
    GUtString GetResultText(int iResult);

    void OnReplyGetGold(GUtMsg* pMsg, GUtMsgSource);
    void OnReplyGetItemList(GUtMsg* pMsg, GUtMsgSource);
    void OnReplyBuyItemConfirm(GUtMsg* pMsg, GUtMsgSource);
    void OnReplyBuyItem(GUtMsg* pMsg, GUtMsgSource);
    void OnReplyTryLuckybag(GUtMsg* pMsg, GUtMsgSource);

  private:
    bool _Failed(int iResult);
    TCtUiMarket* _Market();
    TCtUiMarketBuyConfirm* _BuyConfirm();

    int m_iGold = 0;
    std::vector<TMsGoodsRecord> m_vGoods;
    std::vector<int> m_vCart;
    int m_iCartTotal = 0;
};
